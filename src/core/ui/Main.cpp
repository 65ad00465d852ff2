#include "core/ui/Main.h"
#include "core/Console.h"
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

Main::Main(Console &console, QWidget *parent) : QMainWindow(parent), m_console(console)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(console.mainState().windowTitle());
    resize(1024, 700);
}

QMenu *Main::menuNamed(const QString &title)
{
    for (QAction *action : menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return menuBar()->addMenu(title);
}

void Main::closeEvent(QCloseEvent *event)
{
    if (queryUnload && !queryUnload()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
