#pragma once
// The small text rules of the profile editor: numbers read the way the operator's boxes are read
// (the leading number of a text), and trimming that removes blanks only, never zero bytes.
#include <QString>
#include <optional>

namespace ProfileText {

// The number at the start of the text: blanks skipped, optional sign, digits, one decimal point
// and an exponent; 0 when the text starts with no number ("12.5 deg" gives 12.5, "abc" 0).
double leadingNumber(const QString &text);
// The whole text as a number (blanks around it allowed), or nothing when it is not one.
std::optional<double> wholeTextNumber(const QString &text);
// Leading and trailing blanks (0x20) removed; zero bytes and other characters stay.
QString trimBlanks(const QString &text);
// Trailing blanks removed.
QString trimTrailingBlanks(const QString &text);
// A 16-bit whole number from a real one, halves to even; nothing when it does not fit.
std::optional<int> toInt16(double value);

} // namespace ProfileText
