#pragma once
// The 358-byte record of the schedule files (.ASC) and of the DMX-input profiles (.ADI): seven
// fixed text fields and, in every record, the number of rows of the whole file. Text is Windows-1252,
// left-aligned and padded with blanks; a field never written holds zero bytes. Little-endian.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct ScheduleRecord {
    static constexpr int Size = 358;
    static constexpr int Fields = 7;
    static constexpr std::array<int, Fields> Offsets = {0, 25, 280, 305, 318, 331, 346};
    static constexpr std::array<int, Fields> Widths = {25, 255, 25, 13, 13, 15, 10};
    static constexpr int RowCountOffset = 356;

    // Nothing: the field was never written (zero bytes). Longer text is cut to the field's width.
    std::array<std::optional<QString>, Fields> fields;
    int16_t rowCount = 0;

    QByteArray toBytes() const;
    // bytes holds at least Size bytes. A field of zero bytes reads as nothing; trailing blanks and
    // zero bytes are dropped.
    static ScheduleRecord fromBytes(const char *bytes);

    // What a negative count in record 1 means to a reader: no rows (the DMX-input profiles), or a
    // file that cannot be read (the schedules, whose grid must not be emptied by a broken file).
    enum class NegativeCount { ReadsAsNone, Refused };

    // The records of a file: the count comes from record 1 and is held to what the file holds.
    // False with the reason when the file cannot be read, or holds a negative count that is refused.
    static bool readFile(const QString &path, std::vector<ScheduleRecord> &records, QString *reason = nullptr,
                         NegativeCount negative = NegativeCount::ReadsAsNone);
    // The records one after the other, for the one save routine (SafeFileWriter).
    static QByteArray fileBytes(const std::vector<ScheduleRecord> &records);
};
