#pragma once
// Hands the mouse wheel over a window to that window's public mouseWheel(MouseKeys, Rotation, Xpos,
// Ypos) (declare it Q_INVOKABLE, four ints): MouseKeys the button and key flags below, Rotation 120
// per notch (positive away from the operator), Xpos/Ypos the pointer on the desktop in pixels. The
// window's own wheel handling still runs afterwards. Any number of windows can be hooked at once.
#include "core/ui/MouseWheelKeys.h"

class Prompter;
class QWidget;
class WheelHookFilter;

namespace modMouseWheel {

// hooks is the console's hook (WindowHelpers::wheelHooks()). Errors (no window, no mouseWheel
// method) are reported through the prompter when one is given.
void WheelHook(WheelHookFilter &hooks, QWidget *hWnd, Prompter *prompter = nullptr);
// Unhooking a window that carries no hook does nothing.
void WheelUnHook(WheelHookFilter &hooks, QWidget *hWnd, Prompter *prompter = nullptr);
bool isHooked(const WheelHookFilter &hooks, const QWidget *hWnd);

} // namespace modMouseWheel
