#pragma once
// Puts a window in the stacking order without moving or sizing it: -1 (True) keeps it above the
// ordinary windows, -2 returns it among them, 0 brings it to the front of them, 1 sends it to the back.
class QWidget;

namespace Formontop {

enum Order { HWND_NOTOPMOST = -2, HWND_TOPMOST = -1, HWND_TOP = 0, HWND_BOTTOM = 1 };

void setFormOnTop(QWidget *window, int order);
// The callers that pass a flag: true keeps the window on top, false ends that (never "to the back",
// which a flag turned into a number would mean).
inline void setFormOnTop(QWidget *window, bool onTop)
{
    setFormOnTop(window, onTop ? int(HWND_TOPMOST) : int(HWND_NOTOPMOST));
}

} // namespace Formontop
