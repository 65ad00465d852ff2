#include "triggers/WebRemotePages.h"
#include "platform/Paths.h"
#include "platform/SafeFileWriter.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace
{
struct ShippedBefore {
    const char *file;
    const char *sha256; // of a version shipped before, whose presses the console now refuses
};
// remote.js of the first remote pages: presses by GET without the remote's own field.
constexpr ShippedBefore Earlier[] = {
    {"remote.js", "c760027003056b85cb10b6ca9aaa1b0b5df9e19a3fc44ed2c7ca3b533dfe8121"},
};
// What a page file presses with now; a file without it presses the old way.
constexpr char PressMark[] = "X-Calvero-Remote";

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

QStringList WebRemotePages::refresh(const QString &webRoot, const QString &shippedWebRoot)
{
    QStringList replaced;
    for (const ShippedBefore &earlier : Earlier) {
        const QString name = QLatin1String(earlier.file);
        const QString path = Paths::resolveIn(webRoot, name);
        const QByteArray bytes = bytesOf(path);
        if (bytes.isEmpty() || bytes.contains(PressMark))
            continue;
        const QByteArray shipped = bytesOf(shippedWebRoot + QLatin1Char('/') + name);
        const bool asShipped = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() == earlier.sha256;
        if (!asShipped || shipped.isEmpty()) {
            qWarning().noquote() << "web remote:" << path
                                 << "was changed by hand and presses the old way: the console refuses its presses until it "
                                    "sends them as the remote.js shipped with the console does (a POST with the field "
                                    "X-Calvero-Remote)";
            continue;
        }
        QString why;
        if (SafeFileWriter::save(path, shipped, &why))
            replaced << name;
        else
            qWarning().noquote() << "web remote: cannot put the new" << name << "in place:" << why;
    }
    return replaced;
}
