// The Scheduler's rows without the window: the Edit menu's row commands, the rows dropped MP3 files
// make, the texts of the Length cell, the start times and where the timeline places them.
#include "automation/ScheduleFile.h"
#include "automation/ScheduleLengths.h"
#include "automation/ScheduleRows.h"
#include "automation/ScheduleTime.h"
#include "automation/TimelineBoxes.h"
#include "common/TestFiles.h"
#include "engine/SequenceFile.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Rows whose event type names them ("A", "B" …), for following them through the commands.
ScheduleRows named(const QStringList &names)
{
    ScheduleRows rows;
    // A new ScheduleRows begins with one empty row, which has to go before the named ones are
    // added.
    rows.rows.clear();
    for (const QString &name : names) {
        ScheduleRow r;
        r[ScheduleColumn::EventType] = name;
        rows.rows.push_back(r);
    }
    return rows;
}

QStringList names(const ScheduleRows &rows)
{
    QStringList out;
    for (const ScheduleRow &r : rows.rows)
        out << r[ScheduleColumn::EventType];
    return out;
}

TEST(ScheduleRows, InsertGoesAfterTheCurrentRowAndRemoveSparesRowOne)
{
    ScheduleRows rows = named({"A", "B", "C", "D"});
    // Row numbers count from 1 and the new row goes behind the one given, so 2 places it between B
    // and C.
    rows.insertEvent(2);
    EXPECT_EQ(names(rows), (QStringList{"A", "B", "", "C", "D"}));
    EXPECT_TRUE(rows.scheduleChanged);

    rows.scheduleChanged = false;
    EXPECT_FALSE(rows.removeEvent(1));
    EXPECT_FALSE(rows.removeEvent(0));
    EXPECT_EQ(rows.count(), 5);
    EXPECT_TRUE(rows.scheduleChanged) << "a refused removal counts as a change";
    // Row 4 is C by now, because the inserted row has moved it down by one.
    EXPECT_TRUE(rows.removeEvent(4));
    EXPECT_EQ(names(rows), (QStringList{"A", "B", "", "D"}));

    // Row 0 stands for the place before the first row, so an insert there goes to the top.
    rows.insertEvent(0);
    EXPECT_EQ(names(rows).first(), QString());
    rows.addEvent();
    EXPECT_EQ(rows.count(), 6);
    EXPECT_EQ(names(rows).last(), QString());
}

TEST(ScheduleRows, ClearingLeavesOneEmptyRowButKeepsAGridWithoutRowsAndTheFlag)
{
    ScheduleRows rows = named({"A", "B", "C"});
    rows.clearScheduler();
    EXPECT_EQ(names(rows), (QStringList{""}));
    // Clearing does not set the flag: the rows were changed, yet the schedule does not count as
    // edited.
    EXPECT_FALSE(rows.scheduleChanged);
    ScheduleRows none = named({});
    none.clearScheduler();
    EXPECT_EQ(none.count(), 0);
}

TEST(ScheduleRows, DroppedMp3FilesMakeAPlaylistAtTheirPlacesInTheDrop)
{
    ScheduleRows rows; // one empty row, as a fresh window has
    // The return value counts the MP3 files taken, two of three, whatever the case of their
    // extension. The text file's place stays behind as empty row 2. The first file starts at time
    // zero, and the later one waits as a playlist entry for the file before it to end.
    EXPECT_EQ(rows.dropFiles({"/music/x.mp3", "/notes.txt", "/music/Y.MP3"}), 2);
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.rows[0], (ScheduleRow{"Start Media File", "/music/x.mp3", "Relative Time", "", "00:00:00.00", "", ""}));
    EXPECT_EQ(rows.rows[1], ScheduleRow{});
    EXPECT_EQ(rows.rows[2], (ScheduleRow{"Start Media File", "/music/Y.MP3", "Media Playlist", "", "", "", ""}));
    EXPECT_TRUE(rows.scheduleChanged);

    // A file whose place lies beyond the last row goes after it.
    ScheduleRows empty = named({});
    empty.dropFiles({"/a.txt", "/b.txt", "/c.mp3"});
    EXPECT_EQ(names(empty), (QStringList{"Start Media File"}));
    ScheduleRows texts;
    // What counts is the extension at the very end: "/mp3" has none and "/b.mp3.txt" is a text
    // file. With nothing taken, the schedule stays unchanged.
    EXPECT_EQ(texts.dropFiles({"/a.txt", "/mp3", "/b.mp3.txt"}), 0);
    EXPECT_FALSE(texts.scheduleChanged);
}

TEST(ScheduleRows, AButtonRowTakesTheTriggerOfTheRowAbove)
{
    ScheduleRows rows = named({"A", "B", "C"});
    rows.setCell(1, ScheduleColumn::Trigger, QStringLiteral("System Time"));
    // Row 1 has no row above it, and the row above row 3 has an empty trigger; both fall back to
    // Relative Time.
    EXPECT_EQ(rows.defaultTrigger(1), QStringLiteral("Relative Time"));
    EXPECT_EQ(rows.defaultTrigger(2), QStringLiteral("System Time"));
    EXPECT_EQ(rows.defaultTrigger(3), QStringLiteral("Relative Time"));
}

TEST(ScheduleLengths, SequenceSecondsFollowThePatternMediaTimesAreMinutesAndSeconds)
{
    // The first blank and the double one before the unit belong to the text. Trailing zeros go but
    // the point stays, so 2 gives "2."; a zero before the point is dropped, so 0.5 gives ".5"; two
    // decimals are kept, rounded, so 123.456 gives 123.46.
    const std::pair<float, const char *> sequences[] = {
        {2.25f, " 2.25  secs"}, {3.75f, " 3.75  secs"}, {2.0f, " 2.  secs"}, {0.5f, " .5  secs"},
        {12.5f, " 12.5  secs"}, {0.0f, " .  secs"}, {123.456f, " 123.46  secs"},
    };
    for (const auto &[seconds, text] : sequences)
        EXPECT_EQ(ScheduleLengths::sequenceLengthText(seconds), QString::fromLatin1(text)) << seconds;

    // The seconds are rounded before they are split into minutes, so 59.6 becomes 01:00 and not
    // 00:60. Minutes are not carried into hours: 6000 seconds read 100:00.
    const std::pair<double, const char *> media[] = {
        {89.7, "01:30"}, {185.2, "03:05"}, {59.6, "01:00"}, {125.4, "02:05"}, {3.0, "00:03"}, {0.2, "00:00"},
        {6000.0, "100:00"},
    };
    for (const auto &[seconds, text] : media)
        EXPECT_EQ(ScheduleLengths::mediaLengthText(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(ScheduleLengths, TheStepTimesOfASequenceFileAreAddedInSinglePrecision)
{
    QTemporaryDir dir;
    SequenceFile file = SequenceFile::blank(3, 2);
    // 1.5 + 2 + 0.25 = 3.75, and all of these are exact in binary, so the result can be compared
    // for equality. Adding the second block as well would give 30.75.
    file.blocks[0].extraValues = {1.5f, 2.0f, 0.25f};
    file.blocks[1].extraValues = {9.0f, 9.0f, 9.0f}; // the second universe's records are not step times
    QString error;
    ASSERT_TRUE(file.write(dir.filePath(QStringLiteral("Look.ASQ")), &error)) << error.toStdString();
    EXPECT_EQ(ScheduleLengths::sequenceSeconds(dir.filePath(QStringLiteral("Look.ASQ"))), 3.75f);

    writeAll(dir.filePath(QStringLiteral("Empty.ASQ")), QByteArray());
    writeAll(dir.filePath(QStringLiteral("Short.ASQ")), QByteArray(100, '\x01'));
    // An empty, a cut short and a missing file all end without a length and without a crash.
    for (const char *name : {"Empty.ASQ", "Short.ASQ", "Missing.ASQ"})
        EXPECT_FALSE(ScheduleLengths::sequenceSeconds(dir.filePath(QString::fromLatin1(name)))) << name;
}

TEST(ScheduleTime, ACellIsReadByItsCharacterPlaces)
{
    EXPECT_EQ(ScheduleTime::fromText(QStringLiteral("01:02:03.45")), (ScheduleTime{1, 2, 3, 45}));
    // Blanks around the text are removed before the character places are counted.
    EXPECT_EQ(ScheduleTime::fromText(QStringLiteral(" 23:59:59.99 ")), (ScheduleTime{23, 59, 59, 99}));
    // "1:2:3.4" names a time, but its digits are not in the fixed places, so it is refused like an
    // hour of 24 or a minute or second of 60.
    for (const char *bad : {"", "  ", "1:2:3.4", "24:00:00.00", "00:60:00.00", "00:00:60.00", "ab:cd:ef.gh"})
        EXPECT_FALSE(ScheduleTime::fromText(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ((ScheduleTime{3, 15, 40, 20}).text(), QStringLiteral("03:15:40.20"));
}

TEST(TimelineBoxes, AStartTimeIsAPositionInHundredthsOfASecond)
{
    // One minute and 30.5 seconds are 90.5 × 100 = 9050. Unlike ScheduleTime::fromText, which
    // refuses such cells, the timeline puts an empty or unreadable start at 0 so that its row
    // still gets a box.
    const std::pair<const char *, int32_t> cases[] = {
        {"00:00:04.25", 425}, {"00:02:00.00", 12000}, {"", 0},           {"00:01:30.50", 9050},
        {"01:00:00.00", 360000}, {"00:00:10.00", 1000}, {"abc", 0}, {"00:00:00.00:7", 7},
    };
    for (const auto &[text, position] : cases)
        EXPECT_EQ(TimelineBoxes::position(QString::fromLatin1(text)), position) << text;
    // 99999 hours are about 36 thousand million hundredths, far above the 2,147,483,647 that a
    // 32-bit position can hold, so no position is given rather than a wrapped one.
    EXPECT_FALSE(TimelineBoxes::position(QStringLiteral("99999:00:00.00"))) << "beyond the track's numbers";
}

TEST(TimelineBoxes, EveryRowOfTheFileIsABoxAndAFileOfNoRowsIsNone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Show.ASC"));
    // Row c stays empty and must still get a box, at position 0.
    ScheduleRow a, b, c;
    a[ScheduleColumn::Start] = QStringLiteral("00:00:04.25");
    a[ScheduleColumn::EventToExecute] = QStringLiteral("Demo\\Page 1\\Intro.asq");
    b[ScheduleColumn::Start] = QStringLiteral("00:02:00.00");
    b[ScheduleColumn::EventToExecute] = QStringLiteral("Not Applicable");
    ASSERT_TRUE(ScheduleFile::save(path, {a, b, c}));
    const std::vector<TimelineBox> boxes = TimelineBoxes::load(path);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].left, 425);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Demo\\Page 1\\Intro.asq"));
    EXPECT_EQ(boxes[1].left, 12000);
    EXPECT_EQ(boxes[2].left, 0);

    ASSERT_TRUE(ScheduleFile::save(path, {}));
    // The old content is read before the file is written again. The result is a file that holds a
    // whole record and yet counts no rows, so the count decides and not the size.
    writeAll(path, readAll(path) + ScheduleRecord{}.toBytes()); // a record saying 0 rows
    EXPECT_TRUE(TimelineBoxes::load(path).empty());
    EXPECT_TRUE(TimelineBoxes::load(dir.filePath(QStringLiteral("Missing.ASC"))).empty());
}

} // namespace
