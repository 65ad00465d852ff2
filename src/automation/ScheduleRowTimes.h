#pragma once
// What the schedule run's tick needs of one row, read from its cells once whenever the rows change,
// so that the tick compares numbers and never parses or allocates.
#include "automation/ScheduleRow.h"
#include <QString>
#include <cstdint>
#include <optional>

struct ScheduleRowTimes {
    enum class Trigger : uint8_t { None, RelativeTime, SystemDayTime, SystemTime, MediaTime, MediaPlaylist, MidiTime, Loop };

    Trigger trigger = Trigger::None;
    // The event type is "Start Media File".
    bool startMediaFile = false;
    // The Start cell holds something besides blanks.
    bool hasStart = false;
    // The Start cell reads as a time of day (hh:mm:ss at its front).
    bool startReadable = false;
    // The start's time of day in whole seconds, and its last two characters as a number (the
    // hundredths, or the frame of a time-code row).
    int startSeconds = 0;
    int startHundredths = 0;
    // The Day cell: Sunday 1 .. Saturday 7, 0 for anything else (never matches).
    int day = 0;

    static ScheduleRowTimes of(const ScheduleRow &row);
    // A row with an event that no tick of a run will ever find due, and why: the cell that lacks
    // (no trigger, a start the trigger cannot read, no day) and a few words for the operator.
    // Nothing for a row the run can find due, a "Manual" row (the steps run it), the daily "Loop"
    // and a row with no event.
    struct Idle {
        int column = 0;
        QString reason;
    };
    static std::optional<Idle> idle(const ScheduleRow &row);
    // The trigger cell compared exactly; "Manual", an empty cell and anything unknown are None: the
    // tick never finds them due.
    static Trigger triggerOf(const QString &cell);
    static int dayNumber(const QString &cell);
    // The relative start in milliseconds: hours from the first two characters, minutes from the
    // last two of the first five, seconds from the first two of the last five, hundredths from the
    // last two, each by its leading number ("ab" gives 0). Nothing when the trimmed cell has fewer
    // than six characters (the row keeps the start it had).
    static std::optional<int64_t> relativeStartMs(const QString &cell);
    // The time of day at the front of the trimmed cell, "hh:mm:ss", in seconds.
    static std::optional<int> timeOfDaySeconds(const QString &cell);
    // The leading number of a text, as a cell's number is read: blanks, a sign and digits.
    static int64_t leadingNumber(const QString &text);
};
