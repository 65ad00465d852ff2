#pragma once
// The matrix editor's small text helpers: the title casing its text effect applies under "Proper"
// (with its two word tests, both matching a word as the end of an entry of their lists, so "v"
// counts as a numeral and "ajo" as a short word), and the converters between its boxes and
// numbers. They keep no state.
#include <QString>
#include <cstdint>
#include <optional>

namespace MatrixValueText
{
QString Titulo(const QString &Expresion);
bool IsRomanic(const QString &Expresion);
// IsName is accepted and not used: title casing always passes False.
bool IsPreposition(const QString &Expresion, bool IsName);
// The number in a box: the locale's thousands separator dropped, then read with "." as the decimal
// point as far as it reads as a number; 0 for text that is no number.
double value(const QString &Valor);
int32_t Bool2Chk(bool Estado);
// True only for a box that exists and is ticked (1); a grey box (2) is False.
bool Chk2Bool(std::optional<int> checkValue);
} // namespace MatrixValueText
