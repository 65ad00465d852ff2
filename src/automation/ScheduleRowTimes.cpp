/*
 * Reads a row's cells into the numbers and flags that ScheduleRun compares on each tick. The
 * method of() gathers them, and idle() builds on it to name the cell that keeps a row from ever
 * running; its conditions mirror ScheduleRun::due, so the two must change together. The relative
 * start is not part of of(): the run asks relativeStartMs for it separately, because a cell too
 * short to read must leave the earlier start in place.
 */
#include "automation/ScheduleRowTimes.h"
#include "core/ShowFile.h"
#include <cmath>

// Reading ends at the first character that is not a digit, so " 7:" gives 7, "-5x" gives -5 and a
// text without a leading number gives 0.
int64_t ScheduleRowTimes::leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    int64_t value = 0;
    // The limit is tested before a digit is added, so the value can reach 9999999999 at most,
    // which int64_t holds; further digits are ignored.
    for (; i < text.size() && text[i].isDigit() && value < 1'000'000'000; ++i)
        value = value * 10 + text[i].digitValue();
    return negative ? -value : value;
}

std::optional<int64_t> ScheduleRowTimes::relativeStartMs(const QString &cell)
{
    const QString s = ShowFile::trimBlanks(cell);
    if (s.size() < 6)
        return std::nullopt;
    // The parts are taken by position, with neither separators nor ranges checked. "01:02:03.45"
    // splits into "01", "02", "03" and "45" and gives 3723450 ms.
    const int64_t hours = leadingNumber(s.left(2));
    const int64_t minutes = leadingNumber(s.left(5).right(2));
    const int64_t seconds = leadingNumber(s.right(5).left(2));
    const int64_t hundredths = leadingNumber(s.right(2));
    return hours * 3'600'000 + minutes * 60'000 + seconds * 1'000 + hundredths * 10;
}

std::optional<int> ScheduleRowTimes::timeOfDaySeconds(const QString &cell)
{
    const QString s = ShowFile::trimBlanks(cell);
    // The length test must come first: it covers the two separators here and the digits up to
    // index 7 read in the loop.
    if (s.size() < 8 || s[2] != QLatin1Char(':') || s[5] != QLatin1Char(':'))
        return std::nullopt;
    int parts[3];
    for (int p = 0; p < 3; ++p) {
        // The pairs start at 0, 3 and 6; what follows the eighth character does not matter.
        const QChar a = s[p * 3], b = s[p * 3 + 1];
        if (!a.isDigit() || !b.isDigit())
            return std::nullopt;
        parts[p] = a.digitValue() * 10 + b.digitValue();
    }
    // "23:59:59" gives 86399, the highest result; "24:00:00" is refused.
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

ScheduleRowTimes::Trigger ScheduleRowTimes::triggerOf(const QString &cell)
{
    static const std::pair<QLatin1String, Trigger> names[] = {
        {QLatin1String("Relative Time"), Trigger::RelativeTime}, {QLatin1String("System Day/Time"), Trigger::SystemDayTime},
        {QLatin1String("System Time"), Trigger::SystemTime},     {QLatin1String("Media Time"), Trigger::MediaTime},
        {QLatin1String("Media Playlist"), Trigger::MediaPlaylist}, {QLatin1String("MIDI Time"), Trigger::MidiTime},
        {QLatin1String("Loop"), Trigger::Loop},
    };
    for (const auto &[name, trigger] : names)
        if (cell == name)
            return trigger;
    return Trigger::None;
}

int ScheduleRowTimes::dayNumber(const QString &cell)
{
    // The order carries the number: index plus 1 must equal ScheduleClockTexts::weekdayNumber,
    // which the tick compares with it.
    static const QLatin1String days[] = {QLatin1String("Sunday"),   QLatin1String("Monday"), QLatin1String("Tuesday"),
                                         QLatin1String("Wednesday"), QLatin1String("Thursday"), QLatin1String("Friday"),
                                         QLatin1String("Saturday")};
    for (int d = 0; d < 7; ++d)
        if (cell == days[d])
            return d + 1;
    return 0;
}

ScheduleRowTimes ScheduleRowTimes::of(const ScheduleRow &row)
{
    ScheduleRowTimes t;
    t.trigger = triggerOf(row[ScheduleColumn::Trigger]);
    // Event type and start are compared without their blanks, whereas the trigger and day cells
    // must match exactly as they stand.
    t.startMediaFile = ShowFile::trimBlanks(row[ScheduleColumn::EventType]) == QLatin1String("Start Media File");
    const QString start = ShowFile::trimBlanks(row[ScheduleColumn::Start]);
    t.hasStart = !start.isEmpty();
    // With an unreadable start both numbers stay 0, which is also midnight, so a reader has to
    // test startReadable first.
    if (const std::optional<int> seconds = timeOfDaySeconds(start)) {
        t.startReadable = true;
        t.startSeconds = *seconds;
        t.startHundredths = int(leadingNumber(start.right(2)));
    }
    t.day = dayNumber(row[ScheduleColumn::Day]);
    return t;
}

std::optional<ScheduleRowTimes::Idle> ScheduleRowTimes::idle(const ScheduleRow &row)
{
    // A row without an event has nothing to run, so it is not reported even when its other cells
    // are filled.
    if (ShowFile::trimBlanks(row[ScheduleColumn::EventType]).isEmpty())
        return std::nullopt;
    const QString trigger = row[ScheduleColumn::Trigger];
    const ScheduleRowTimes t = of(row);
    switch (t.trigger) {
    // Three cases meet here: "Manual" is fine as it is, while a blank cell and an unknown word get
    // different reasons.
    case Trigger::None:
        if (trigger == QLatin1String("Manual"))
            return std::nullopt;
        return Idle{ScheduleColumn::Trigger, ShowFile::trimBlanks(trigger).isEmpty()
                                                 ? QStringLiteral("no trigger")
                                                 : QStringLiteral("no trigger the run knows")};
    case Trigger::RelativeTime:
        // Any text in the cell is enough, since the run tests only hasStart for this trigger and
        // takes the time from relativeStartMs.
        if (!t.hasStart)
            return Idle{ScheduleColumn::Start, QStringLiteral("no start time")};
        return std::nullopt;
    case Trigger::SystemDayTime:
    case Trigger::SystemTime:
    case Trigger::MediaTime:
    case Trigger::MidiTime:
        if (!t.startReadable)
            return Idle{ScheduleColumn::Start, t.hasStart ? QStringLiteral("a start that is no time of day")
                                                          : QStringLiteral("no start time")};
        // Day 0 never equals a weekday of 1 to 7, so such a row could not fall due.
        if (t.trigger == Trigger::SystemDayTime && t.day == 0)
            return Idle{ScheduleColumn::Day, QStringLiteral("no day")};
        return std::nullopt;
    // These wait for the end of a media file or for the run's age, and need no start or day cell.
    case Trigger::MediaPlaylist:
    case Trigger::Loop: return std::nullopt;
    }
    return std::nullopt;
}
