/*
 * Turns a schedule file into the boxes of the timeline. load reads the records, converts them to
 * rows and asks position for the left edge of each.
 */
#include "automation/TimelineBoxes.h"
#include "automation/ScheduleFile.h"
#include "core/NumberText.h"
#include <QStringList>

std::optional<int32_t> TimelineBoxes::position(const QString &startTime)
{
    static constexpr double Scale[] = {360000, 6000, 100, 1};
    const QStringList fields = startTime.split(QLatin1Char(':'));
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        const double value = i < fields.size() ? NumberText::leadingNumber(fields[i]) : 0;
        // The sum is whole again after each field, and a value beyond int32_t ends the work.
        // "00:01:02.50" goes 0, 6000, 6250, and the absent fourth field adds 0.
        const std::optional<int32_t> whole = roundToInt<int32_t>(sum + value * Scale[i]);
        if (!whole)
            return std::nullopt;
        sum = *whole;
    }
    return int32_t(sum);
}

std::vector<TimelineBox> TimelineBoxes::load(const QString &path)
{
    std::vector<TimelineBox> boxes;
    std::vector<ScheduleRecord> records;
    if (!ScheduleRecord::readFile(path, records))
        return boxes;
    for (const ScheduleRow &row : ScheduleFile::fromRecords(records)) {
        const std::optional<int32_t> left = position(row[ScheduleColumn::Start]);
        if (!left)
            break;
        boxes.push_back({*left, row[ScheduleColumn::EventToExecute]});
    }
    return boxes;
}
