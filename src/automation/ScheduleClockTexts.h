#pragma once
// The texts of the Scheduler's clock labels.
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace ScheduleClockTexts {
// The relative clock "hh:mm:ss.cc" of elapsed milliseconds (at least two digits each).
QString relativeClock(int64_t elapsedMs);
// The system time label: " hh:mm:ss." and two digits taken from the millisecond counter.
QString systemTime(const QTime &time, int64_t counterMs);
// The weekday in English, whatever the system's language: "Sunday" … "Saturday".
QString dayName(const QDate &date);
// Sunday 1 … Saturday 7.
int weekdayNumber(const QDate &date);
// The media position in whole hundredths of a second (a position is never read below zero).
int64_t mediaHundredths(double seconds);
// "mm:ss" and ".cc" of a media position in hundredths.
QString mediaMinutesSeconds(int64_t hundredths);
QString mediaFraction(int64_t hundredths);
} // namespace ScheduleClockTexts
