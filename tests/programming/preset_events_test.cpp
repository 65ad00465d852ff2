// The preset events file beside a sequence: its records byte by byte, the reader's checks, the
// writer's step limit (the saving playback's own steps), and the events going with their sequence.
#include "ProgrammingTestSupport.h"
#include "engine/PlaybackLoader.h"
#include <QFile>
#include <cstring>
#include <limits>

namespace
{

// Tests how preset events are turned into fixed-size 1416-byte records, read back, and carried
// beside a sequence as it is saved, loaded, updated and deleted. The plain tests call
// PresetEventFile on byte arrays alone, building events with the helpers here and then checking or
// damaging bytes at fixed offsets. The fixture tests go through the playback and programming
// objects and real files, where the event collection is shared state: a sequence save writes it
// out and empties it, and a load fills it again from the companion file.
clsEvent event(const QString &type, const QString &name, int step)
{
    clsEvent e;
    e.eventType = type;
    e.eventName = name;
    e.eventStepNumber = step;
    e.setEventFixtureNumbers(QStringLiteral("  1,4,7, "));
    return e;
}

// Records count from 0 here. The copy through memcpy avoids a misaligned read and takes the four
// bytes in the machine's own order.
int32_t long32(const QByteArray &bytes, int record, int offset)
{
    int32_t v;
    std::memcpy(&v, bytes.constData() + record * PresetEventFile::RecordSize + offset, 4);
    return v;
}

QByteArray field(const QByteArray &bytes, int record, int offset, int width)
{
    return bytes.mid(record * PresetEventFile::RecordSize + offset, width);
}

// Text must be no longer than the width: the fill is then empty and the text comes back uncut, so
// a comparison with a fixed field would fail.
QByteArray padded(const QByteArray &text, int width)
{
    return text + QByteArray(width - text.size(), ' ');
}

} // namespace

// The fields add up to one record: 32 type, 1024 fixtures, 128 name, two 4-byte numbers, 128
// positions, 64 mark and 32 zero bytes make 1416.
TEST(PresetEventFile, RecordsAreLaidOutByteByByte)
{
    clsEvent shape = event(QStringLiteral("shapes"), QStringLiteral("Circle"), 9);
    shape.xCenter = 128;
    shape.yCenter = -3;
    shape.theXSize = 40;
    shape.shortcutLeft = 1.5f;
    shape.shortcutTop = 0.1f;
    shape.fixtureOffset = 7; // not kept
    const QByteArray bytes =
        PresetEventFile::toBytes({event(QStringLiteral("Color"), QStringLiteral("Red"), 2), shape}, 4);
    ASSERT_EQ(bytes.size(), 2 * 1416);
    EXPECT_EQ(field(bytes, 0, 0, 32), padded("Color", 32));
    // The helper's fixture list has spaces at both ends; they are gone here, and only the field's
    // own padding follows the last comma.
    EXPECT_EQ(field(bytes, 0, 32, 1024), padded("1,4,7,", 1024));
    EXPECT_EQ(field(bytes, 0, 1056, 128), padded("Red", 128));
    EXPECT_EQ(long32(bytes, 0, 1184), 2);
    EXPECT_EQ(long32(bytes, 1, 1184), 4); // beyond the last step: on the last step
    EXPECT_EQ(long32(bytes, 1, 1188), 2);
    EXPECT_EQ(field(bytes, 0, 1192, 128), padded("0,0,0,0,0,0,0,0,0,", 128));
    // Nine values in fixed order: the centre comes first and second, theXSize sixth, shortcutLeft
    // eighth and shortcutTop ninth. The offset of 7 appears nowhere.
    EXPECT_EQ(field(bytes, 1, 1192, 128), padded("128,-3,0,0,0,40,0,1.5,0.1,", 128));
    EXPECT_EQ(field(bytes, 1, 1320, 64), padded("1", 64));
    EXPECT_EQ(field(bytes, 1, 1384, 32), QByteArray(32, '\0'));

    EventCollection back;
    QString error;
    ASSERT_TRUE(PresetEventFile::fromBytes(bytes, back, &error)) << error.toStdString();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].eventFixtureNumbers(), QStringLiteral("1,4,7,"));
    EXPECT_EQ(back[1].xCenter, 128);
    EXPECT_EQ(back[1].yCenter, -3);
    EXPECT_FLOAT_EQ(back[1].shortcutTop, 0.1f);
    EXPECT_EQ(back[1].fixtureOffset, 0);
    // Writing again with the same limit of 4 changes nothing, because the step of 9 already came
    // back as 4.
    EXPECT_EQ(PresetEventFile::toBytes(back, 4), bytes);
}

// A position beyond a single's range is held at the largest single, so that a save and a load give
// back what was read (a position of infinity was written "inf" and came back as 0).
TEST(PresetEventFile, PositionsBeyondASinglesRangeReadBackTheSameAfterASave)
{
    QByteArray bytes = PresetEventFile::toBytes({event(QStringLiteral("shapes"), QStringLiteral("Far"), 1)}, 0);
    // The eighth and ninth values are the two shortcut positions. 4e38 lies just above the largest
    // single, about 3.4e38, and -1e300 far below the lowest. Padding to 128 overwrites the whole
    // field, so no old digits remain.
    const QByteArray far = padded("1,2,3,4,5,6,7,4e38,-1e300,", 128);
    std::memcpy(bytes.data() + 1192, far.constData(), 128);
    EventCollection first, second;
    QString error;
    ASSERT_TRUE(PresetEventFile::fromBytes(bytes, first, &error)) << error.toStdString();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].shortcutLeft, std::numeric_limits<float>::max());
    EXPECT_EQ(first[0].shortcutTop, -std::numeric_limits<float>::max());
    ASSERT_TRUE(PresetEventFile::fromBytes(PresetEventFile::toBytes(first, 0), second, &error)) << error.toStdString();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].shortcutLeft, first[0].shortcutLeft);
    EXPECT_EQ(second[0].shortcutTop, first[0].shortcutTop);
    EXPECT_EQ(PresetEventFile::toBytes(second, 0), PresetEventFile::toBytes(first, 0));
}

TEST(PresetEventFile, ReaderTrustsTheFirstCountButNeverTheEndOfTheFile)
{
    EventCollection three = {event(QStringLiteral("Gobo"), QStringLiteral("A"), 1),
                             event(QStringLiteral("Gobo"), QStringLiteral("B"), 2),
                             event(QStringLiteral("Gobo"), QStringLiteral("C"), 3)};
    QByteArray bytes = PresetEventFile::toBytes(three, 0);
    // The mark sits at offset 1320 of a record, so 1416 + 1320 reaches the second one. Blanking it
    // drops event B, while C behind it is still read.
    std::memset(bytes.data() + 1416 + 1320, ' ', 64); // record 2 unmarked: read, skipped
    EventCollection out;
    ASSERT_TRUE(PresetEventFile::fromBytes(bytes, out, nullptr));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].eventName, QStringLiteral("C"));

    // A file shorter than its count promises: only its whole records, and the damage is said.
    for (int cut : {2 * 1416 + 100, 1416 + 1, 100}) {
        out.clear();
        QString shortened;
        // A short file still counts as a success, with the text filled in as a warning, so callers
        // must look at both. The cuts of 2932, 1417 and 100 bytes hold 2, 1 and 0 whole records.
        EXPECT_TRUE(PresetEventFile::fromBytes(bytes.left(cut), out, &shortened)) << cut;
        EXPECT_EQ(out.size(), cut / 1416 >= 1 ? 1u : 0u) << cut; // record 2 of the two whole ones is unmarked
        EXPECT_FALSE(shortened.isEmpty()) << cut;
    }

    QByteArray huge = bytes;
    // The twelve characters replace exactly "0,0,0,0,0,0," and so end on a comma, leaving the
    // following values intact. Unlike a position too large for a single, which is held at the
    // limit, this refuses the file.
    std::memcpy(huge.data() + 1192, "99999999999,", 12); // beyond a Long
    out.clear();
    QString error;
    EXPECT_FALSE(PresetEventFile::fromBytes(huge, out, &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    // No bytes at all is a valid file without events, not a damaged one.
    EXPECT_TRUE(PresetEventFile::fromBytes(QByteArray(), out, &error));
    EXPECT_TRUE(error.isEmpty());
}

// Adds nothing to its base; it only groups these tests under their own suite name.
class PresetEventsTest : public ProgrammingTest
{
};

TEST_F(PresetEventsTest, SavedEventsAreLimitedByTheSavingPlaybacksSteps)
{
    Playback &other = open(2);
    other.loader().setMaxSequenceSteps(3);
    // Playback 2, with 3 steps, is made the current one while playback 4, with 8, is saved. Step 5
    // must stay 5, where the current playback's limit would give 3, and step 12 must become 8.
    show.currentPlayback = 2;
    Playback &p = open(4);
    p.loader().setMaxSequenceSteps(8);
    events->eventCollection() = {event(QStringLiteral("Color"), QStringLiteral("Red"), 5),
                                 event(QStringLiteral("Color"), QStringLiteral("Blue"), 12)};
    programming->saveSequence(p, true, 4, QStringLiteral("1"), 0, QStringLiteral("Four"), false);
    const QByteArray bytes = readAll(PresetEventFile::companionPath(sequence(QStringLiteral("Four"))));
    ASSERT_EQ(bytes.size(), 2 * 1416);
    EXPECT_EQ(long32(bytes, 0, 1184), 5);
    EXPECT_EQ(long32(bytes, 1, 1184), 8);
    EXPECT_TRUE(events->eventCollection().empty()); // a fresh collection after the save

    // A playback without steps keeps the events' own steps.
    events->eventCollection() = {event(QStringLiteral("Color"), QStringLiteral("Red"), 5)};
    const QString empty = dir.filePath(QStringLiteral("Empty.UQF"));
    // A limit of 0 means no limit, not step 0.
    ASSERT_TRUE(events->saveAsFixtureData(empty, 0));
    EXPECT_EQ(long32(readAll(empty), 0, 1184), 5);
    EXPECT_EQ(show.currentFilePath, empty);

    // No collection at all leaves an empty file.
    events->dropEventCollection();
    // The same path held one record a moment ago, so this also shows that old contents are
    // replaced.
    ASSERT_TRUE(events->saveAsFixtureData(empty, 3));
    EXPECT_EQ(readAll(empty).size(), 0);
}

TEST_F(PresetEventsTest, ALoadedSequenceKeepsItsEventsThroughAResave)
{
    Playback &p = open(1);
    own(1, {{1, 9}});
    programming->recordScene(p, true);
    // The second recording gives the sequence two steps, so the event on step 2 is within the
    // limit and keeps its number.
    programming->recordScene(p, true);
    events->eventCollection() = {event(QStringLiteral("Gobo"), QStringLiteral("Star"), 2)};
    programming->saveSequence(p, true, 1, QStringLiteral("1"), 0, QStringLiteral("Events"), false);
    const QString uqf = PresetEventFile::companionPath(p.theSequenceFilename);
    const QByteArray saved = readAll(uqf);
    ASSERT_EQ(saved.size(), 1416);

    // The save emptied the collection, so the events found next can only come from the companion
    // file. Without them the update below would write that file empty.
    p.loader().loadSeqenceIntoMemory(p.theSequenceFilename, 0);
    ASSERT_EQ(events->eventCollection().size(), 1u);
    programming->updateSave(p);
    EXPECT_EQ(readAll(uqf), saved);

    // A file cut short keeps its whole records, told once.
    const QByteArray two = PresetEventFile::toBytes(
        {event(QStringLiteral("Gobo"), QStringLiteral("Star"), 2), event(QStringLiteral("Gobo"), QStringLiteral("Moon"), 1)}, 0);
    // One whole record and 700 bytes of the second: Star survives and Moon is lost.
    writeAll(uqf, two.left(1416 + 700));
    // Counted before the load, so that exactly one new message can be required.
    const size_t told = prompter.shown.size();
    p.loader().loadSeqenceIntoMemory(p.theSequenceFilename, 0);
    ASSERT_EQ(prompter.shown.size(), told + 1);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Sequence Not Recognized ")));
    ASSERT_EQ(events->eventCollection().size(), 1u);
    EXPECT_EQ(events->eventCollection().front().eventName, QStringLiteral("Star"));

    // Damaged events are told and leave the collection being edited alone.
    QByteArray huge = saved;
    std::memcpy(huge.data() + 1192, "99999999999,", 12);
    writeAll(uqf, huge);
    // Red differs from the Star in the file, which shows whether a refused load touched the
    // collection.
    events->eventCollection() = {event(QStringLiteral("Color"), QStringLiteral("Red"), 1)};
    p.loader().loadSeqenceIntoMemory(p.theSequenceFilename, 0);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Sequence Not Recognized ")));
    ASSERT_EQ(events->eventCollection().size(), 1u);
    EXPECT_EQ(events->eventCollection().front().eventName, QStringLiteral("Red"));
}

TEST_F(PresetEventsTest, AFailedEventsSaveIsToldAndKeepsTheEvents)
{
    events->eventCollection() = {event(QStringLiteral("Color"), QStringLiteral("Red"), 1)};
    // The folder does not exist, so the file cannot be created. The events must outlive the
    // failure, or the operator could not try again.
    EXPECT_FALSE(events->saveAsFixtureData(dir.filePath(QStringLiteral("missing/folder/x.UQF")), 1));
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Saving File ")));
    EXPECT_EQ(events->eventCollection().size(), 1u);
}

TEST_F(PresetEventsTest, DeletingASequenceTrashesItsEventsToo)
{
    Playback &p = open(1);
    own(1, {{1, 9}});
    programming->recordScene(p, true);
    programming->saveSequence(p, true, 0, QStringLiteral("1"), 0, QStringLiteral("Gone"), false);
    const QString file = sequence(QStringLiteral("Gone"));
    // The companion is written even though this test set no events.
    ASSERT_TRUE(QFile::exists(PresetEventFile::companionPath(file)));

    // This one answer is used up by the first delete, which must trash nothing. The second finds
    // no queued answer and goes ahead.
    prompter.answers.push_back(Prompter::Answer::Cancel);
    programming->deleteSequenceFile(p, QStringLiteral("Club/Gone.ASQ"));
    EXPECT_TRUE(trashed.isEmpty());
    programming->deleteSequenceFile(p, QStringLiteral("Club/Gone.ASQ"));
    EXPECT_EQ(prompter.lastMessage(), PlaybackProgramming::DeleteQuestion);
    // The order matters in this comparison: the sequence first, then its companion.
    EXPECT_EQ(trashed, (QStringList{file, PresetEventFile::companionPath(file)}));
}

TEST_F(PresetEventsTest, RemovingAShortcutClearsItAndSavesTheShow)
{
    int saves = 0;
    // Connected without a receiver object, the lambda runs directly inside the emit, so the count
    // is complete when the click returns.
    QObject::connect(programming.get(), &PlaybackProgramming::saveShow, [&saves] { ++saves; });
    show.sequenceShortcutFiles[6] = QStringLiteral("Club\\Missing.ASQ");
    // The click counts shortcuts from 0 and the show's table from 1, so 5 clears entry 6.
    programming->removepath_Click(5);
    EXPECT_EQ(prompter.lastMessage(), PlaybackProgramming::RemoveQuestion);
    EXPECT_TRUE(show.sequenceShortcutFiles[6].isEmpty());
    EXPECT_EQ(saves, 1);
}
