// The program: the application object, the data root, and the console's whole run.
#include "app/CalveroProgram.h"
#include "platform/DataRoot.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calvero"));
    QApplication::setOrganizationName(QStringLiteral("Calvero"));
    return CalveroProgram::run(DataRoot::locate(QApplication::arguments()), {});
}
