/*
 * Converts between grid rows and file records and passes the bytes to the core reader and the safe
 * writer. Both directions go through FieldOfColumn and trim blanks, so a saved cell comes back in
 * its own column.
 */
#include "automation/ScheduleFile.h"
#include "core/ShowFile.h"
#include <algorithm>
#include <cstdint>

std::vector<ScheduleRecord> ScheduleFile::toRecords(const std::vector<ScheduleRow> &rows)
{
    std::vector<ScheduleRecord> records(rows.size());
    // The record's count is 16 bits wide, so it is capped at 32767 instead of wrapping to a
    // negative number, which load would refuse.
    const auto count = int16_t(std::min<size_t>(rows.size(), INT16_MAX));
    for (size_t r = 0; r < rows.size(); ++r) {
        // Day, column 3, goes to field 6, while Start, column 4, goes to field 3.
        for (size_t c = 0; c < FieldOfColumn.size(); ++c)
            records[r].fields[size_t(FieldOfColumn[c])] = ShowFile::trimBlanks(rows[r][c]);
        records[r].rowCount = count;
    }
    return records;
}

std::vector<ScheduleRow> ScheduleFile::fromRecords(const std::vector<ScheduleRecord> &records)
{
    std::vector<ScheduleRow> rows(records.size());
    for (size_t r = 0; r < records.size(); ++r)
        for (size_t c = 0; c < FieldOfColumn.size(); ++c)
            rows[r][c] = ShowFile::trimBlanks(records[r].fields[size_t(FieldOfColumn[c])].value_or(QString()));
    return rows;
}

bool ScheduleFile::save(const QString &path, const std::vector<ScheduleRow> &rows, QString *reason,
                        const SafeFileWriter::Calls &calls)
{
    return SafeFileWriter::save(path, ScheduleRecord::fileBytes(toRecords(rows)), reason, calls);
}

bool ScheduleFile::load(const QString &path, std::vector<ScheduleRow> &rows, QString *reason)
{
    std::vector<ScheduleRecord> records;
    if (!ScheduleRecord::readFile(path, records, reason, ScheduleRecord::NegativeCount::Refused))
        return false;
    // Assigned only after the whole read succeeded, which keeps the caller's rows intact on
    // failure.
    rows = fromRecords(records);
    return true;
}
