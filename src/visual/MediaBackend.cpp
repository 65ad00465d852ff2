#include "visual/MediaBackend.h"
#include <QElapsedTimer>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMediaBackend, "calvero.media")

namespace
{
// gboolean gst_init_check(int *argc, char ***argv, GError **error): reached by name, since the console
// links only Qt's player; the library stays loaded, and Qt's backend, which links it, shares it.
using GstInitCheck = int (*)(int *, char ***, void **);
} // namespace

void MediaBackend::bringUp()
{
    QElapsedTimer took;
    took.start();
    QLibrary gstreamer(QStringLiteral("gstreamer-1.0"), 0);
    const auto initCheck = reinterpret_cast<GstInitCheck>(gstreamer.resolve("gst_init_check"));
    if (!initCheck) {
        qCWarning(lcMediaBackend, "The media backend is not there (%s): clips cannot be played",
                  qPrintable(gstreamer.errorString()));
        return;
    }
    if (!initCheck(nullptr, nullptr, nullptr)) {
        qCWarning(lcMediaBackend, "The media backend did not start: clips cannot be played");
        return;
    }
    qCDebug(lcMediaBackend, "The media backend is up (%lld ms)", static_cast<long long>(took.elapsed()));
}
