/*
 * Both trims move indexes inward over blanks and copy what lies between, so text of blanks alone
 * comes back empty.
 */
#include "profiles/ProfileText.h"

namespace ProfileText {

QString trimBlanks(const QString &text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    // Stopping at begin keeps the length from going negative.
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

} // namespace ProfileText
