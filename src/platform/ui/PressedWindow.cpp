#include "platform/ui/PressedWindow.h"
#include <QApplication>
#include <QEvent>
#include <QWidget>

PressedWindow::PressedWindow(QObject *parent) : QObject(parent)
{
    if (qApp)
        qApp->installEventFilter(this);
}

PressedWindow::~PressedWindow()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QWidget *PressedWindow::window() const
{
    return m_window && m_window->isVisible() ? m_window.data() : nullptr;
}

bool PressedWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // Menus that pop up are not the window that asked: the window they belong to stays.
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (window->windowType() != Qt::Popup)
            m_window = window;
    } else if (type == QEvent::KeyPress) {
        // A key (a shortcut) asks from the window that has the keyboard: the active one.
        m_window = nullptr;
    }
    return QObject::eventFilter(watched, event);
}
