/*
 * Reads numbers by scanning for their extent first and handing exactly that stretch to Qt, so the
 * scan alone decides which spellings count. The helpers take a position and return the one where
 * they stopped. Both public readers share this path and differ in the tail: one ignores it, the
 * other accepts only blanks there.
 */
#include "core/NumberText.h"
#include <QString>

namespace NumberText {

namespace {

// QChar::isDigit would also accept the decimal digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

qsizetype skipBlanks(QStringView text, qsizetype from)
{
    while (from < text.size() && text[from].isSpace())
        ++from;
    return from;
}

qsizetype skipDigits(QStringView text, qsizetype from)
{
    while (from < text.size() && isDigit(text[from]))
        ++from;
    return from;
}

// Length of the number that starts at from (0 when none starts there).
qsizetype numberLength(QStringView text, qsizetype from)
{
    qsizetype i = from;
    if (i < text.size() && isSign(text[i]))
        ++i;
    const qsizetype wholeStart = i;
    i = skipDigits(text, i);
    // Counts digits on both sides of the point together, so ".5" and "5." pass while "+" and "."
    // end with 0.
    qsizetype digits = i - wholeStart;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        const qsizetype fractionStart = ++i;
        i = skipDigits(text, i);
        digits += i - fractionStart;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        // The exponent is tried with a separate index: for "2e+" no digit follows, i stays before
        // the "e" and the length is 1.
        qsizetype j = i + 1;
        if (j < text.size() && isSign(text[j]))
            ++j;
        const qsizetype exponentEnd = skipDigits(text, j);
        if (exponentEnd > j)
            i = exponentEnd;
    }
    return i - from;
}

std::optional<double> finiteNumber(QStringView digits)
{
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

double leadingNumber(QStringView text)
{
    const qsizetype start = skipBlanks(text, 0);
    const qsizetype length = numberLength(text, start);
    if (length == 0)
        return 0.0;
    return finiteNumber(text.mid(start, length)).value_or(0.0);
}

std::optional<double> wholeNumber(QStringView text)
{
    const qsizetype start = skipBlanks(text, 0);
    const qsizetype length = numberLength(text, start);
    // For "5 x" the blanks end at position 2 of 3, so the text is refused; " 5 " reaches its end
    // and passes.
    if (length == 0 || skipBlanks(text, start + length) != text.size())
        return std::nullopt;
    return finiteNumber(text.mid(start, length));
}

} // namespace NumberText
