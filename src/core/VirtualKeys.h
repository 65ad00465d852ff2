#pragma once
// The key codes the console's keyboard commands and its stored shortcut files speak: the classic
// PC virtual-key numbers (Space 32, End 35, Insert 45, Delete 46, Pause 19, Escape 27, letters and
// digits as their upper-case character, the keypad digits 96 to 105) and the modifier mask 1 Shift,
// 2 Ctrl, 4 Alt added together. Qt's key events are turned into these once, at the key router.
#include <Qt>

namespace VirtualKeys {

constexpr int Pause = 19;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int End = 35;
constexpr int Insert = 45;
constexpr int Delete = 46;

constexpr int ShiftMask = 1;
constexpr int CtrlMask = 2;
constexpr int AltMask = 4;

// The virtual-key code of a Qt key (0 for a key that has none).
int fromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
// The 1/2/4 mask of the modifiers.
int shiftMask(Qt::KeyboardModifiers modifiers);
// The mouse button number the windows' MouseDown/MouseUp handlers take: 1 left, 2 right, 4 middle
// (0 for any other).
int mouseButton(Qt::MouseButton button);
// The buttons held, added together the same way (a MouseMove handler's Button: 1 the left one alone).
int mouseButtons(Qt::MouseButtons buttons);

} // namespace VirtualKeys
