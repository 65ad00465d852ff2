#pragma once
// A schedule row's start time, "hh:mm:ss.cc" (hours 00 to 23, minutes, seconds, hundredths), as the
// Start cell holds it and the time editor edits it.
#include <QString>
#include <optional>

struct ScheduleTime {
    int hour = 0, minute = 0, second = 0, hundredths = 0;

    // A cell's text read as the editor takes it: the hour from its first two characters, the minute
    // from the last two of the first five, the second from the first two of the last five and the
    // hundredths from the last two (blanks around the text ignored). Nothing when the text is empty,
    // a part is no two-digit number, or a part is beyond its range.
    static std::optional<ScheduleTime> fromText(const QString &text);
    QString text() const;

    bool operator==(const ScheduleTime &) const = default;
};
