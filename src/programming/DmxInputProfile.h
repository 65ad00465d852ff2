#pragma once
// The DMX-input profile (.ADI): one schedule record (ScheduleRecord) per trigger row, in table
// order. Column 0 goes to field 0, column 1 to field 1, column 2 to field 2, column 4 to field 5 and
// column 3 to field 6; fields 3 and 4 stay zero bytes. Every record carries the number of rows.
#include "platform/SafeFileWriter.h"
#include <QString>
#include <array>
#include <vector>

namespace DmxInputProfile {
using Row = std::array<QString, 5>;

// Cells are written without surrounding blanks. False with the reason; the old file is then kept.
bool save(const QString &path, const std::vector<Row> &rows, QString *reason = nullptr,
          const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls());
// The rows of the file, cells without surrounding blanks, including rows that address nothing.
bool load(const QString &path, std::vector<Row> &rows, QString *reason = nullptr);
} // namespace DmxInputProfile
