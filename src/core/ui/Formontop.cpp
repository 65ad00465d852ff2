/*
 * Maps an order number to Qt's stay-on-top flag and to raising or lowering; an unknown number does
 * nothing.
 */
#include "core/ui/Formontop.h"

#include <QWidget>

namespace {

void setStaysOnTop(QWidget *window, bool on)
{
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    // Changing a window's flags hides it; show it again where it was.
    const bool wasVisible = window->isVisible();
    const QPoint pos = window->pos();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible) {
        window->move(pos);
        window->show();
    }
}

} // namespace

namespace Formontop {

void setFormOnTop(QWidget *window, int order)
{
    if (!window)
        return;
    // A child widget stands for the top-level window it sits in.
    window = window->window();
    switch (order) {
    case HWND_TOPMOST:
        setStaysOnTop(window, true);
        // Needed even when the flag is already set, since setStaysOnTop() then returns without
        // touching the window.
        window->raise();
        break;
    case HWND_NOTOPMOST:
        setStaysOnTop(window, false);
        break;
    case HWND_TOP:
        window->raise();
        break;
    case HWND_BOTTOM:
        window->lower();
        break;
    default:
        break;
    }
}

} // namespace Formontop
