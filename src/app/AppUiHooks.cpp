/*
 * Carries the shared utilities' status texts and close-all requests over to the real windows. The
 * constructor installs the object once for each of its two interfaces.
 */
#include "app/AppUiHooks.h"
#include "core/Console.h"
#include "core/ui/Main.h"
#include <QApplication>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>

AppUiHooks::AppUiHooks(Console &console, Main &main)
    : m_console(console),
      m_main(main),
      m_statusText(console.hooks().install<StatusTextHooks>(*this)),
      m_windowUnload(console.hooks().install<WindowUnloadHooks>(*this))
{
}

void AppUiHooks::showStatusText(const QString &text)
{
    // Looked up by object name on each call, so the status bar takes the text while the main
    // window has no such child.
    QWidget *manager = m_main.findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
    if (m_console.mainState().oneConsole || !manager)
        m_main.statusBar()->showMessage(text);
    else
        manager->setWindowTitle(text);
}

void AppUiHooks::unloadAllFormsExcept(const QString &formName)
{
    // Closing one window may close or delete others: take the list first and check each is still there.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() || w == &m_main)
            windows.append(w);
    for (const QPointer<QWidget> &w : windows) {
        // A QPointer turns null once its widget is destroyed, so that test must come before
        // objectName().
        if (!w || w->objectName() == QLatin1String("frmPalettes") || (!formName.isEmpty() && w->objectName() == formName))
            continue;
        w->close();
    }
}
