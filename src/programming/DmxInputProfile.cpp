/*
 * Stores table rows of text as schedule records and reads them back, with FieldOfColumn giving the
 * field for each column in both directions. The last two columns are crossed over: column 3 lies
 * in field 6 and column 4 in field 5.
 */
#include "programming/DmxInputProfile.h"
#include "core/ScheduleRecord.h"
#include <algorithm>

namespace
{
// The record field of each table column.
constexpr std::array<int, 5> FieldOfColumn = {0, 1, 2, 6, 5};
} // namespace

bool DmxInputProfile::save(const QString &path, const std::vector<Row> &rows, QString *reason,
                           const SafeFileWriter::Calls &calls)
{
    std::vector<ScheduleRecord> records(rows.size());
    // Each record carries the total, so 3 rows write 3 three times; the cap keeps the number
    // within 16 bits.
    const auto count = int16_t(std::min<size_t>(rows.size(), INT16_MAX));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < FieldOfColumn.size(); ++c)
            records[r].fields[size_t(FieldOfColumn[c])] = rows[r][c].trimmed();
        records[r].rowCount = count;
    }
    return SafeFileWriter::save(path, ScheduleRecord::fileBytes(records), reason, calls);
}

bool DmxInputProfile::load(const QString &path, std::vector<Row> &rows, QString *reason)
{
    std::vector<ScheduleRecord> records;
    // Read into a local list first: on failure the caller's rows stay untouched.
    if (!ScheduleRecord::readFile(path, records, reason))
        return false;
    rows.assign(records.size(), Row{});
    // A field absent from the record becomes an empty cell.
    for (size_t r = 0; r < records.size(); ++r)
        for (size_t c = 0; c < FieldOfColumn.size(); ++c)
            rows[r][c] = records[r].fields[size_t(FieldOfColumn[c])].value_or(QString()).trimmed();
    return true;
}
