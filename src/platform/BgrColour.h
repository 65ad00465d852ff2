#pragma once
// Colours as the console stores them: one number with red in the low byte, green in the next and
// blue in the third (what the INI files and the show keep). Every conversion to and from QColor
// goes through here.
#include <QColor>

namespace BgrColour {
inline QColor toColor(int number)
{
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

inline int fromColor(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}
} // namespace BgrColour
