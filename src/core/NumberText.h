#pragma once
// Numbers read from text and whole numbers made from real ones, by one set of rules for every
// subsystem, so a value typed in a box, stored in a show, a sequence, a profile or ruz.ini reads
// the same wherever it is read.
//
// A number in a text: an optional sign, decimal digits (0-9 only) with at most one point (".5",
// "5." and "5" are numbers, "." is not), then an optional exponent ("e" or "E", optional sign,
// digits; an "e" without digits is not part of the number). Blanks (white space) may stand
// before it. No decimal comma, no group separators, no "&H" hexadecimal forms, no "inf" or "nan";
// a number too large for a double is no number.
#include "core/Rounding.h"
#include <QStringView>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

namespace NumberText {

// The number the text starts with, after blanks; whatever follows it is ignored, and a text that
// does not start with a number gives 0 ("2.5 s" -> 2.5, "2,5" -> 2, "abc" -> 0, "1e999" -> 0).
double leadingNumber(QStringView text);

// The whole text as a number (blanks around it allowed), or nothing when it holds anything else.
std::optional<double> wholeNumber(QStringView text);

} // namespace NumberText

// True when value fits the whole-number type T.
template <std::integral T> constexpr bool fitsInt(long long value)
{
    return value >= static_cast<long long>(std::numeric_limits<T>::min()) &&
           value <= static_cast<long long>(std::numeric_limits<T>::max());
}

// value rounded half to even into T; nothing when the result does not fit T (or value is no
// number), so a caller never converts out of range.
template <std::integral T> std::optional<T> roundToInt(double value)
{
    const double rounded = roundHalfEven(value);
    if (!(rounded >= double(std::numeric_limits<T>::min()) && rounded <= double(std::numeric_limits<T>::max())))
        return std::nullopt;
    return static_cast<T>(rounded);
}

// value rounded half to even and held to T's range (a value that is no number gives 0).
template <std::integral T> T roundToIntClamped(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = roundHalfEven(value);
    if (rounded <= double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (rounded >= double(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(rounded);
}

namespace NumberText {

// The whole text as a number rounded half to even into T; nothing when the text is no number or
// the result does not fit T (how settings and typed whole numbers are read).
template <std::integral T> std::optional<T> wholeNumberRounded(QStringView text)
{
    const std::optional<double> number = wholeNumber(text);
    return number ? roundToInt<T>(*number) : std::nullopt;
}

} // namespace NumberText

// The whole part of value (cut toward zero) in T; nothing when it does not fit T.
template <std::integral T> std::optional<T> truncateToInt(double value)
{
    const double whole = truncateWhole(value);
    if (!(whole >= double(std::numeric_limits<T>::min()) && whole <= double(std::numeric_limits<T>::max())))
        return std::nullopt;
    return static_cast<T>(whole);
}
