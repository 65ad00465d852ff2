#include "core/ui/Main.h"
#include "core/Console.h"

Main::Main(Console &console, QWidget *parent) : QMainWindow(parent), m_console(console)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Calvero"));
    resize(1024, 700);
}
