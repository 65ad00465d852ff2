// Builds the Console and shows the windows.
#include "core/Console.h"
#include "core/ui/Main.h"
#include "platform/DataRoot.h"
#include "platform/ui/QtPrompter.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calvero"));

    const QString root = DataRoot::locate(QApplication::arguments());
    QString error;
    if (!DataRoot(root).ensure(DataRoot::shippedDataDir(), &error)) {
        std::fprintf(stderr, "calvero: cannot prepare the data folder %s: %s\n", qPrintable(root),
                     qPrintable(error));
        return 1;
    }

    QtPrompter prompter;
    Console console(root, &prompter);
    Main mainWindow(console);
    mainWindow.show();
    return app.exec();
}
