/*
 * Translates Qt key, modifier and mouse values into plain integer codes. A key passes through up
 * to three stages: the keypad codes if the keypad modifier is set, then the ranges that can be
 * computed, then a linear search of the table. The first stage that yields a code ends the lookup,
 * and 0 means that none knew the key. The functions keep no state, so they can be called in any
 * order.
 */
#include "core/VirtualKeys.h"
#include <array>
#include <utility>

namespace VirtualKeys {

namespace {

// Keys whose code is not their character. The shifted symbols of a US keyboard map back to the
// key that carries them, as the key itself is what a shortcut names.
constexpr std::array<std::pair<int, int>, 62> Table{{
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},     {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},      {Qt::Key_Shift, 16},     {Qt::Key_Control, 17},    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, Pause},   {Qt::Key_CapsLock, 20},  {Qt::Key_Escape, Escape}, {Qt::Key_Space, Space},
    {Qt::Key_PageUp, 33},     {Qt::Key_PageDown, 34},  {Qt::Key_End, End},       {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},       {Qt::Key_Up, 38},        {Qt::Key_Right, 39},      {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},      {Qt::Key_Insert, Insert}, {Qt::Key_Delete, Delete}, {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},   {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},      {Qt::Key_Comma, 188},    {Qt::Key_Less, 188},      {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},  {Qt::Key_Greater, 190},   {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},  {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},      {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222}, {Qt::Key_Exclam, 49},
    {Qt::Key_At, 50},         {Qt::Key_NumberSign, 51}, {Qt::Key_Dollar, 52},    {Qt::Key_Percent, 53},
    {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55}, {Qt::Key_Asterisk, 56},  {Qt::Key_ParenLeft, 57},
    {Qt::Key_ParenRight, 48}, {Qt::Key_Clear, 12},     {Qt::Key_Menu, 93},       {Qt::Key_Meta, 91},
    {Qt::Key_Super_L, 91},    {Qt::Key_Super_R, 92},
}};

// The keypad's own codes for its digits and operators.
int keypadCode(int qtKey)
{
    // Qt numbers the digit keys in sequence, so the distance from Key_0 is the digit: Key_7 gives
    // 96 + 7 = 103.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    // 0 hands the key back to the ordinary lookup: the keypad's Enter still becomes 13 through the
    // table.
    default:
        return 0;
    }
}

} // namespace

int fromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Must run before the later stages, which know the same Qt keys: keypad 5 would otherwise give
    // 53 instead of 101.
    if (modifiers & Qt::KeypadModifier)
        if (const int code = keypadCode(qtKey))
            return code;
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // the character itself
    // The function keys are consecutive in Qt: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    for (const auto &[key, code] : Table)
        if (key == qtKey)
            return code;
    return 0;
}

int shiftMask(Qt::KeyboardModifiers modifiers)
{
    // Ctrl with Alt gives 2 + 4 = 6; other modifiers, such as Meta, add nothing.
    return (modifiers & Qt::ShiftModifier ? ShiftMask : 0) | (modifiers & Qt::ControlModifier ? CtrlMask : 0)
           | (modifiers & Qt::AltModifier ? AltMask : 0);
}

int mouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int mouseButtons(Qt::MouseButtons buttons)
{
    // Each button has its own bit, so left and middle together give 1 + 4 = 5.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

} // namespace VirtualKeys
