/*
 * Turns Qt's button and modifier state into combined key flags and tests a desktop point against a
 * widget's rectangle.
 */
#include "core/ui/MouseWheelKeys.h"

#include <QRect>
#include <QWidget>

namespace modMouseWheel {

int mouseKeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    int keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    return keys;
}

bool isPointInWindow(const QWidget *hWnd, int x, int y)
{
    if (!hWnd)
        return false;
    // A child's geometry is relative to its parent, so its origin is mapped to the desktop first.
    const QRect r = hWnd->isWindow() ? hWnd->frameGeometry()
                                     : QRect(hWnd->mapToGlobal(QPoint(0, 0)), hWnd->size());
    // With left 100 and width 50, x from 100 to 150 counts.
    return r.left() <= x && x <= r.left() + r.width() && r.top() <= y && y <= r.top() + r.height();
}

} // namespace modMouseWheel
