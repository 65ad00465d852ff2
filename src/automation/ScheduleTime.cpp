/*
 * Converts between a schedule row's start text and its four numbers. fromText cuts the trimmed
 * text at fixed places and lets twoDigits judge each part, so one bad part rejects the whole time;
 * text() writes the numbers back with leading zeros.
 */
#include "automation/ScheduleTime.h"
#include "core/ShowFile.h"

namespace {
// The two characters as a number, or -1 when they are not two digits.
int twoDigits(const QString &part)
{
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1; };
    if (part.size() != 2 || digit(part[0]) < 0 || digit(part[1]) < 0)
        return -1;
    return digit(part[0]) * 10 + digit(part[1]);
}
} // namespace

std::optional<ScheduleTime> ScheduleTime::fromText(const QString &text)
{
    const QString t = ShowFile::trimBlanks(text);
    if (t.size() < 5)
        return std::nullopt;
    ScheduleTime time;
    time.hour = twoDigits(t.left(2));
    time.minute = twoDigits(t.left(5).right(2));
    time.second = twoDigits(t.right(5).left(2));
    time.hundredths = twoDigits(t.right(2));
    // A part that is not two digits arrives here as -1 and fails the lower test. Hundredths need
    // no upper test, because two digits cannot exceed 99.
    if (time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59 || time.second < 0 ||
        time.second > 59 || time.hundredths < 0)
        return std::nullopt;
    return time;
}

QString ScheduleTime::text() const
{
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(hour) + QLatin1Char(':') + two(minute) + QLatin1Char(':') + two(second) + QLatin1Char('.') +
           two(hundredths);
}
