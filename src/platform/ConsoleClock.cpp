/*
 * Readings come from the system clocks until useManualTime switches over; after that the stored
 * values answer, and advance moves both together.
 */
#include "platform/ConsoleClock.h"
#include <QTime>
#include <chrono>

qint64 ConsoleClock::monotonicMs() const
{
    if (m_manual)
        return m_manualMs;
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

QDateTime ConsoleClock::now() const
{
    return m_manual ? m_manualWall : QDateTime::currentDateTime();
}

int ConsoleClock::secondsSinceMidnight() const
{
    // Integer division drops the fraction: 00:01:30.900 is 90900 ms and gives 90.
    return now().time().msecsSinceStartOfDay() / 1000;
}

void ConsoleClock::useManualTime(const QDateTime &wall, qint64 startMs)
{
    m_manual = true;
    m_manualMs = startMs;
    m_manualWall = wall;
}

void ConsoleClock::advance(qint64 ms)
{
    m_manualMs += ms;
    m_manualWall = m_manualWall.addMSecs(ms);
}

void ConsoleClock::setNowForTest(const QDateTime &wall)
{
    // now() reads this value only in manual mode.
    m_manualWall = wall;
}
