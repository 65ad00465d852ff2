/*
 * Turns times and positions into the fixed-form texts of the clock labels, cutting fractions down
 * instead of rounding them up. A media position goes through mediaHundredths first, and its result
 * feeds both mediaMinutesSeconds and mediaFraction, so that the two labels agree.
 */
#include "automation/ScheduleClockTexts.h"
#include <cmath>

namespace {
// Pads to two digits but never cuts: 100 hours show as "100".
QString two(int64_t n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

QString ScheduleClockTexts::relativeClock(int64_t elapsedMs)
{
    const int64_t ms = std::max<int64_t>(0, elapsedMs);
    // For 3723450 ms: 1 hour, 2 minutes, 3 seconds and 45 hundredths, so "01:02:03.45".
    const int64_t hours = ms / 3'600'000;
    const int64_t minutes = (ms - hours * 3'600'000) / 60'000;
    const int64_t seconds = (ms - minutes * 60'000 - hours * 3'600'000) / 1'000;
    // The first two of the last three digits: 83456 gives 45.
    const int64_t hundredths = (ms % 1000) / 10;
    return two(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds) + QLatin1Char('.') +
           two(hundredths);
}

QString ScheduleClockTexts::systemTime(const QTime &time, int64_t counterMs)
{
    return QLatin1Char(' ') + two(time.hour()) + QLatin1Char(':') + two(time.minute()) + QLatin1Char(':') +
           two(time.second()) + QLatin1Char('.') + two((std::max<int64_t>(0, counterMs) % 1000) / 10);
}

QString ScheduleClockTexts::dayName(const QDate &date)
{
    static const char *const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // The index stays within 0 to 6 even for an invalid date, whose dayOfWeek is 0 and which
    // therefore reads as Sunday.
    return QString::fromLatin1(names[weekdayNumber(date) - 1]);
}

int ScheduleClockTexts::weekdayNumber(const QDate &date)
{
    // Qt counts Monday 1 … Sunday 7.
    return date.dayOfWeek() % 7 + 1;
}

int64_t ScheduleClockTexts::mediaHundredths(double seconds)
{
    // Converting NaN or an infinity to an integer is undefined, so these are caught before the
    // cast.
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    // A position of 27.8 s may come as 27.79999…: the hundredths it shows are 80.
    return int64_t(std::floor(seconds * 100.0 + 1e-6));
}

QString ScheduleClockTexts::mediaMinutesSeconds(int64_t hundredths)
{
    // Minutes do not roll over into hours: 372500 hundredths are 3725 s and show as "62:05".
    const int64_t seconds = hundredths / 100;
    return two(seconds / 60) + QLatin1Char(':') + two(seconds % 60);
}

QString ScheduleClockTexts::mediaFraction(int64_t hundredths)
{
    return QLatin1Char('.') + two(hundredths % 100);
}
