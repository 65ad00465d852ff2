// Builds the Console and shows the windows.
#include "core/Console.h"
#include "core/ui/Main.h"
#include "core/ui/ShowFileInstall.h"
#include "platform/DataRoot.h"
#include "platform/WindowPositionStore.h"
#include "platform/ui/QtPrompter.h"
#include "engine/ui/EngineInstall.h"
#include "profiles/ui/ProfilesInstall.h"
#include "stage/ui/StageInstall.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calvero"));
    QApplication::setOrganizationName(QStringLiteral("Calvero"));

    const QString root = DataRoot::locate(QApplication::arguments());
    QString error;
    if (!DataRoot(root).ensure(DataRoot::shippedDataDir(), &error)) {
        std::fprintf(stderr, "calvero: cannot prepare the data folder %s: %s\n", qPrintable(root),
                     qPrintable(error));
        return 1;
    }

    QtPrompter prompter;
    QSettingsWindowPositionStore windowPositions;
    Console console(root, &prompter);
    console.setWindowPositionStore(&windowPositions);

    Main mainWindow(console);
    prompter.setParent(&mainWindow);
    // Show files first: the later installs register their hooks on its flows.
    installShowFiles(console, mainWindow);
    installEngine(console, mainWindow);
    installProfiles(console, mainWindow);
    installStage(console, mainWindow);

    mainWindow.show();
    return app.exec();
}
