#pragma once
// One row of a schedule as the Scheduler's grid shows it: seven texts, one per grid column. Rows are
// numbered from 1 (row r is record r of the schedule file); the grid's header is no row of these.
#include <QString>
#include <QStringList>
#include <array>

namespace ScheduleColumn {
enum : int { EventType = 0, EventToExecute = 1, Trigger = 2, Day = 3, Start = 4, Length = 5, Playback = 6 };
inline constexpr int Count = 7;
// Each column's width as a part of the grid's width.
inline constexpr std::array<double, Count> WidthFractions = {0.15, 0.35, 0.1, 0.1, 0.1, 0.095, 0.095};
inline QStringList headers()
{
    return {QStringLiteral("Event Type"), QStringLiteral("Event To Execute "), QStringLiteral("Trigger"),
            QStringLiteral("Day"),        QStringLiteral("Start"),             QStringLiteral("Length"),
            QStringLiteral("Playback")};
}
} // namespace ScheduleColumn

using ScheduleRow = std::array<QString, ScheduleColumn::Count>;
