// The schedule file (.ASC): the byte layout of its records, the count that record 1 gives, and saves
// that never lose the old file.
#include "automation/ScheduleFile.h"
#include "common/SaveTrouble.h"
#include "common/TestFiles.h"
#include "programming/DmxInputProfile.h"
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace
{

// One record as the layout table gives it, built field by field: blank padding, the day at 346.
QByteArray record(const QByteArray &type, const QByteArray &execute, const QByteArray &trigger,
                  const QByteArray &start, const QByteArray &length, const QByteArray &playback,
                  const QByteArray &day, int16_t rows)
{
    // The last argument makes leftJustified cut as well as pad, so a text longer than its field
    // cannot push the later fields out of place.
    const auto field = [](QByteArray text, int width) { return text.leftJustified(width, ' ', true); };
    // The seven widths add up to 356, which puts the row count in the last two bytes of a 358-byte
    // record. The day comes last although it is the fourth cell of a row.
    QByteArray r = field(type, 25) + field(execute, 255) + field(trigger, 25) + field(start, 13) +
                   field(length, 13) + field(playback, 15) + field(day, 10);
    // The two bytes must exist before the count is written through data() at offset 356.
    r.append(2, '\0');
    qToLittleEndian<int16_t>(rows, r.data() + 356);
    return r;
}

// Fills the cells in column order: type, event to execute, trigger, day, start, length, playback.
// The list may hold at most as many texts as a row has columns, since the index is not checked.
ScheduleRow row(std::initializer_list<const char *> cells)
{
    ScheduleRow r;
    int c = 0;
    for (const char *text : cells)
        r[size_t(c++)] = QString::fromUtf8(text);
    return r;
}

// The records' bytes with the count of record 1 set to `rows`.
QByteArray sayingRows(QByteArray bytes, int16_t rows)
{
    // The later records keep their old count, which lets the tests show that the first one
    // decides. The array is passed by value, so the caller's bytes stay as they are; it must hold
    // at least one whole record.
    qToLittleEndian<int16_t>(rows, bytes.data() + 356);
    return bytes;
}

class ScheduleFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("Show.ASC")) const { return dir.filePath(name); }
    // One row with a padded length, one with a day, one wholly empty and one with neither start
    // nor length, so that each field is seen both filled and blank.
    std::vector<ScheduleRow> fourRows() const
    {
        return {row({"Sequence Button", "Demo\\Page 1\\Look.asq", "Relative Time", "", "00:00:01.50", " 2.25  secs", "1"}),
                row({"Stop Playback", "Not Applicable", "System Day/Time", "Friday", "20:15:00.00", "", "All Playbacks"}),
                row({"", "", "", "", "", "", ""}),
                row({"Set Volume Level", "50", "Manual", "", "", "", "N/A"})};
    }
};

TEST_F(ScheduleFileTest, FourRowsSaveToTheTableLayoutByteForByte)
{
    ASSERT_TRUE(ScheduleFile::save(path(), fourRows()));
    // The length loses its outer blank but keeps the two inside it: " 2.25  secs" is stored as
    // "2.25  secs". The empty row still takes up a full record.
    const QByteArray expected =
        record("Sequence Button", "Demo\\Page 1\\Look.asq", "Relative Time", "00:00:01.50", "2.25  secs", "1", "", 4) +
        record("Stop Playback", "Not Applicable", "System Day/Time", "20:15:00.00", "", "All Playbacks", "Friday", 4) +
        record("", "", "", "", "", "", "", 4) + record("Set Volume Level", "50", "Manual", "", "", "N/A", "", 4);
    const QByteArray written = readAll(path());
    ASSERT_EQ(written.size(), 1432);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.mid(358 + 346, 10), QByteArray("Friday    "));
    // Each record repeats the total of 4, low byte first, although loading goes by the first one.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(written.mid(r * 358 + 356, 2), QByteArray("\x04\x00", 2)) << r;
}

TEST_F(ScheduleFileTest, TextIsCutToItsFieldStoredInWindows1252AndReadBackWithoutBlanks)
{
    // 7 characters and 293 more make 300, which is 45 over the width of the field.
    const QString longPath = QStringLiteral("/media/") + QString(293, QLatin1Char('x'));
    ASSERT_EQ(longPath.size(), 300);
    ScheduleRow r = row({"  Start Media File", "", "Media Playlist  ", "", "", "", " 3 "});
    r[ScheduleColumn::EventToExecute] = longPath;
    r[ScheduleColumn::Day] = QStringLiteral("Café");
    ASSERT_TRUE(ScheduleFile::save(path(), {r}));
    const QByteArray written = readAll(path());
    // In Windows-1252 the accented letter is the single byte E9. UTF-8 would use two and shift the
    // padding behind it.
    EXPECT_EQ(written.mid(346, 4), QByteArray("Caf\xE9"));
    EXPECT_EQ(written.mid(0, 25), QByteArray("Start Media File").leftJustified(25, ' '));

    std::vector<ScheduleRow> back;
    ASSERT_TRUE(ScheduleFile::load(path(), back));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0][ScheduleColumn::EventToExecute], longPath.left(255));
    EXPECT_EQ(back[0][ScheduleColumn::EventType], QStringLiteral("Start Media File"));
    EXPECT_EQ(back[0][ScheduleColumn::Trigger], QStringLiteral("Media Playlist"));
    EXPECT_EQ(back[0][ScheduleColumn::Playback], QStringLiteral("3"));
    EXPECT_EQ(back[0][ScheduleColumn::Day], QStringLiteral("Café"));
}

TEST_F(ScheduleFileTest, TheRowsAreThoseRecordOneCountsAndTheFileHolds)
{
    ASSERT_TRUE(ScheduleFile::save(path(), fourRows()));
    const QByteArray four = readAll(path());
    struct Case {
        const char *name;
        QByteArray bytes;
        size_t rows;
    };
    // The rows read are the smaller of the first record's count and the whole records present. 3 ×
    // 358 + 100 bytes hold three whole records, so a count of 4 gives 3; 300 bytes do not hold
    // even one, which is an empty schedule and not an error.
    const Case cases[] = {
        {"record 1 says 2 of 4", sayingRows(four, 2), 2},
        {"32767 in a file of 2 records", sayingRows(four.left(2 * 358), 32767), 2},
        {"a last record cut short is not read", sayingRows(four.left(3 * 358 + 100), 4), 3},
        {"0 rows", sayingRows(four, 0), 0},
        {"shorter than one record", four.left(300), 0},
    };
    for (const Case &c : cases) {
        writeAll(path(), c.bytes);
        std::vector<ScheduleRow> rows;
        QString reason;
        EXPECT_TRUE(ScheduleFile::load(path(), rows, &reason)) << c.name << reason.toStdString();
        EXPECT_EQ(rows.size(), c.rows) << c.name;
        // Finding Friday in row 2 proves that the second record was read from its proper offset,
        // not merely that the number of rows is right.
        if (c.rows >= 2) {
            EXPECT_EQ(rows[1][ScheduleColumn::Day], QStringLiteral("Friday")) << c.name;
        }
    }
}

TEST_F(ScheduleFileTest, ANegativeCountIsRefusedForSchedulesAndReadsAsNoRowForInputProfiles)
{
    ASSERT_TRUE(ScheduleFile::save(path(), fourRows()));
    writeAll(path(), sayingRows(readAll(path()), -1));
    // The target starts out filled, so a load that empties it before refusing the file would be
    // noticed.
    std::vector<ScheduleRow> rows = fourRows();
    QString reason;
    EXPECT_FALSE(ScheduleFile::load(path(), rows, &reason));
    EXPECT_EQ(reason, QStringLiteral("the file says it holds -1 rows"));
    EXPECT_EQ(rows, fourRows()) << "a refused file changes nothing";

    // The same bytes go to the input profile loader, which takes a negative count as no rows and
    // reports success. The two loaders differ here on purpose of the test, so a shared reader must
    // keep both answers.
    std::vector<DmxInputProfile::Row> profile;
    EXPECT_TRUE(DmxInputProfile::load(path(), profile));
    EXPECT_TRUE(profile.empty());
}

TEST_F(ScheduleFileTest, SavingOverALongerFileLeavesNoStaleRecord)
{
    ASSERT_TRUE(ScheduleFile::save(path(), fourRows()));
    // One record replaces four. Were the file written over in place without being shortened, three
    // old records would remain behind the new one.
    ASSERT_TRUE(ScheduleFile::save(path(), {fourRows()[1]}));
    const QByteArray written = readAll(path());
    ASSERT_EQ(written.size(), 358);
    EXPECT_EQ(written.mid(356, 2), QByteArray("\x01\x00", 2));
}

TEST_F(ScheduleFileTest, ASaveThatFailsHalfWayLeavesTheOldFileWhole)
{
    const std::vector<ScheduleRow> rows = fourRows();
    // The old file holds one row and the new save four, so a half-written result cannot be
    // mistaken for the old content.
    ASSERT_TRUE(ScheduleFile::save(path(), {rows[0]}));
    // The helper receives the old bytes to compare with and a save it can run with file calls of
    // its own. The lambda passes on the path it is given, the reason and those calls; rows is
    // captured by reference and outlives the check.
    saveTrouble::checkEveryFailure({"schedule", QStringLiteral("Show.ASC"), readAll(path()),
                                    [&rows](const QString &p, QString *reason, const SafeFileWriter::Calls &calls) {
                                        return ScheduleFile::save(p, rows, reason, calls);
                                    }});
}

} // namespace
