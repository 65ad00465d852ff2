#include "profiles/ProfileText.h"
#include "core/Rounding.h"
#include <cmath>

namespace ProfileText {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Length of the number that starts at position from (0 when none).
int numberLength(const QString &text, int from)
{
    int i = from;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < text.size() && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        const int expStart = j;
        while (j < text.size() && isDigit(text[j]))
            ++j;
        if (j > expStart)
            i = j;
    }
    return i - from;
}

int skipBlanks(const QString &text, int from)
{
    while (from < text.size() && (text[from] == QLatin1Char(' ') || text[from] == QLatin1Char('\t')))
        ++from;
    return from;
}

} // namespace

double leadingNumber(const QString &text)
{
    const int start = skipBlanks(text, 0);
    const int length = numberLength(text, start);
    if (length == 0)
        return 0.0;
    const double value = text.mid(start, length).toDouble();
    return std::isfinite(value) ? value : 0.0;
}

std::optional<double> wholeTextNumber(const QString &text)
{
    const int start = skipBlanks(text, 0);
    const int length = numberLength(text, start);
    if (length == 0 || skipBlanks(text, start + length) != text.size())
        return std::nullopt;
    const double value = text.mid(start, length).toDouble();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

QString trimBlanks(const QString &text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString trimTrailingBlanks(const QString &text)
{
    int end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

std::optional<int> toInt16(double value)
{
    const double rounded = roundHalfEven(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        return std::nullopt;
    return int(rounded);
}

} // namespace ProfileText
