// The program: the application object, the data root, and the console's whole run.
#include "app/CalveroProgram.h"
#include "platform/DataRoot.h"
#include "platform/MediaDurationReader.h"
#include <QApplication>

int main(int argc, char **argv)
{
    // Qt picks its media backend once, on first use, from this variable: GStreamer, whatever the
    // environment says, never the ffmpeg backend, which crashes on a machine without a sound card.
    QtMediaDurationReader::selectBackend();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calvero"));
    QApplication::setOrganizationName(QStringLiteral("Calvero"));
    return CalveroProgram::run(DataRoot::locate(QApplication::arguments()), {});
}
