#pragma once
// The key flags and the pointer test the wheel hook hands a window: kept apart from the hook's
// functions (modMouseWheel) so the hook's event filter (WheelHookFilter) and they both build on it.
#include <Qt>

class QWidget;

namespace modMouseWheel {

enum MouseKeyFlag { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8, MK_MBUTTON = 16 };

int mouseKeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// Whether the desktop point (x, y) lies in the window's outer rectangle, edges included.
bool isPointInWindow(const QWidget *hWnd, int x, int y);

} // namespace modMouseWheel
