// The program: the application object (with the engine lock), the data root, and the console's whole run.
#include "app/CalveroProgram.h"
#include "platform/DataRoot.h"
#include "platform/MediaDurationReader.h"
#include "platform/ui/ConsoleApplication.h"

int main(int argc, char **argv)
{
    // Qt picks its media backend once, on first use, from this variable: GStreamer, whatever the
    // environment says, never the ffmpeg backend, which crashes on a machine without a sound card.
    QtMediaDurationReader::selectBackend();
    // The application object owns the engine lock that the frame clock's thread shares with this one.
    ConsoleApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calvero"));
    QApplication::setOrganizationName(QStringLiteral("Calvero"));
    return CalveroProgram::run(DataRoot::locate(QApplication::arguments()), {});
}
