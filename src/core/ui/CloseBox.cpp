/*
 * Adds a small corner button and an Escape shortcut to a window, both leading to closeWindow. The
 * button filters its parent's events to return to the corner on a resize or show and to stay above
 * controls added later. The window owns both button and shortcut.
 */
#include "core/ui/CloseBox.h"
#include <QEvent>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

namespace {
constexpr int Side = 18;
constexpr int Margin = 2;
} // namespace

CloseBox *CloseBox::add(QWidget *window)
{
    return new CloseBox(window);
}

CloseBox::CloseBox(QWidget *window) : QToolButton(window)
{
    setObjectName(QStringLiteral("cmdCloseBox"));
    setToolTip(QStringLiteral("Close"));
    setAccessibleName(QStringLiteral("Close"));
    setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    // Keeps a click on the box from taking the keyboard focus away from the window's controls.
    setFocusPolicy(Qt::NoFocus);
    resize(Side, Side);
    connect(this, &QToolButton::clicked, this, &CloseBox::closeWindow);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &CloseBox::closeWindow);
    window->installEventFilter(this);
    keepInCorner();
}

void CloseBox::closeWindow()
{
    if (QWidget *window = parentWidget())
        window->close();
}

void CloseBox::keepInCorner()
{
    if (const QWidget *window = parentWidget())
        move(window->width() - width() - Margin, Margin);
    raise();
}

bool CloseBox::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
        keepInCorner();
        break;
    // The event arrives while the child is still being constructed, so the raise waits for the
    // event loop.
    case QEvent::ChildAdded:
        // A control made later (a new fader column) would lie over the box.
        if (watched == parentWidget())
            QTimer::singleShot(0, this, &QWidget::raise);
        break;
    default:
        break;
    }
    return QToolButton::eventFilter(watched, event);
}
