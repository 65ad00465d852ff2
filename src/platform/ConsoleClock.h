#pragma once
// The console's one source of time: a steady millisecond count for everything that measures a
// span (fades, taps, lapses, time-outs) and the wall clock for everything that reads the hour
// (daily timers, load stamps, HTTP dates).
//
// The Console owns one and hands it to its models. Tests switch it to manual time and move it on by
// hand, so nothing that depends on time needs the wall clock or a sleep.
#include "platform/FrameBeat.h"
#include <QDateTime>
#include <QtGlobal>

class ConsoleClock
{
public:
    ConsoleClock() = default;
    ConsoleClock(const ConsoleClock &) = delete;
    ConsoleClock &operator=(const ConsoleClock &) = delete;

    // Milliseconds of a steady clock: never goes back, unaffected by changes of the system time.
    qint64 monotonicMs() const;
    // The local wall-clock time.
    QDateTime now() const;
    QDateTime nowUtc() const { return now().toUTC(); }
    // Whole seconds since local midnight.
    int secondsSinceMidnight() const;

    // The frame clock's ticks, which the live windows ride on. Marking a tick or waiting for one is
    // no change of the time, so a clock handed round as const still carries them.
    FrameBeat &frames() const { return m_frames; }

    // --- manual time (tests) ----------------------------------------------------------------------
    // From here on the clock stands still at `wall` (and monotonic `startMs`) until moved by hand.
    void useManualTime(const QDateTime &wall, qint64 startMs = 1'000'000);
    bool manual() const { return m_manual; }
    // Moves both the steady count and the wall clock on.
    void advance(qint64 ms);
    // Sets the wall clock alone (the steady count keeps going from where it is).
    void setNowForTest(const QDateTime &wall);
    // From here on the console's own timers (ConsoleTimer) fire only when a test calls their slots.
    void holdTimers() { m_timersHeld = true; }
    bool timersHeld() const { return m_timersHeld; }

private:
    bool m_manual = false;
    bool m_timersHeld = false;
    qint64 m_manualMs = 0;
    QDateTime m_manualWall;
    mutable FrameBeat m_frames;
};
