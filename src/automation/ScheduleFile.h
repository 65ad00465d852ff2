#pragma once
// The schedule file (.ASC): one ScheduleRecord per schedule row, in grid order, nothing else. The
// record's fields do not follow the grid's columns: the day is the last text of the record.
//
// The `.ASC` file, one `ScheduleRecord` (core) per row; the columns' fields (the day at 346, the
// count at 356 of every record), cells without their blanks, a negative count refused, saves
// through `SafeFileWriter`.
#include "automation/ScheduleRow.h"
#include "core/ScheduleRecord.h"
#include "platform/SafeFileWriter.h"
#include <array>
#include <vector>

namespace ScheduleFile {

// The record field of each grid column.
inline constexpr std::array<int, ScheduleColumn::Count> FieldOfColumn = {0, 1, 2, 6, 3, 4, 5};

// Every cell without its surrounding blanks, every field written (an empty cell is all blanks), and
// the number of rows in every record.
std::vector<ScheduleRecord> toRecords(const std::vector<ScheduleRow> &rows);
// Every field without its surrounding blanks; a field of zero bytes is an empty cell.
std::vector<ScheduleRow> fromRecords(const std::vector<ScheduleRecord> &records);

// Writes the whole file at once: a failed save leaves the old file as it was. False with the reason.
bool save(const QString &path, const std::vector<ScheduleRow> &rows, QString *reason = nullptr,
          const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls());
// The rows of the file: as many as record 1 says, and no more than the file holds. A negative count
// is refused. False with the reason; rows is then left as it was.
bool load(const QString &path, std::vector<ScheduleRow> &rows, QString *reason = nullptr);

} // namespace ScheduleFile
