// The preset events of a sequence in the file beside it (.UQF) as the preset library reads and
// writes them: against a file built from the record's table, the reader's checks, the steps a
// save keeps, and what a failed save leaves.
#include "PresetPlaybackRig.h"
#include "SourcePaths.h"
#include "common/SaveTrouble.h"
#include <QFileInfo>

namespace
{

// One 1,416-byte record by the table: type, fixtures, name, step, count, shape values, mark, reserved.
QByteArray uqfRecord(const char *type, const char *fixtures, const char *name, int32_t step, int32_t count,
                     const char *shape, const char *mark = "1")
{
    return blankPadded(type, 32) + blankPadded(fixtures, 1024) + blankPadded(name, 128) + le32(step) +
           le32(count) + blankPadded(shape, 128) + blankPadded(mark, 64) + QByteArray(32, '\0');
}

// The golden file: a Color preset on fixtures 2 and 3 at step 1 (no shape: nine zeros) and a shape
// on fixture 2 at step 2.
QByteArray golden()
{
    return uqfRecord("Color", "2,3,", "Blue", 1, 2, "0,0,0,0,0,0,0,0,0,") +
           uqfRecord("shapes", "2,", "Circle", 2, 2, "128,64,3,1,20,40,30,1.5,2,");
}

EventCollection goldenEvents()
{
    clsEvent blue;
    blue.eventType = QStringLiteral("Color");
    blue.setEventFixtureNumbers(QStringLiteral("2,3,"));
    blue.eventName = QStringLiteral("Blue");
    blue.eventStepNumber = 1;
    blue.eventChannelName = QStringLiteral("color"); // not kept
    blue.justDelete = true;                          // not kept
    clsEvent circle;
    circle.eventType = QStringLiteral("shapes");
    circle.setEventFixtureNumbers(QStringLiteral("2,"));
    circle.eventName = QStringLiteral("Circle");
    circle.eventStepNumber = 2;
    circle.xCenter = 128;
    circle.yCenter = 64;
    circle.shapeOffset = 3;
    circle.shapeDirection = 1;
    circle.shapeSpeed = 20;
    circle.theXSize = 40;
    circle.theYSize = 30;
    circle.shortcutLeft = 1.5f;
    circle.shortcutTop = 2;
    circle.fixtureOffset = 9; // not kept
    return {blue, circle};
}

class PresetEventFileTest : public PresetPlaybackRig
{
protected:
    QString sequencePath() const { return dir.filePath(QStringLiteral("Sequences/Lounge/Page 1/Show.ASQ")); }
    QString eventsPath() const { return dir.filePath(QStringLiteral("Sequences/Lounge/Page 1/Show.UQF")); }
};

TEST_F(PresetEventFileTest, WrittenAndReadBackAgainstTheGoldenFile)
{
    const QByteArray bytes = golden();
    ASSERT_EQ(bytes.size(), 2 * 1416);
    EXPECT_EQ(bytes.mid(1188, 4), le32(2));
    EXPECT_EQ(bytes.mid(1416 + 1188, 4), le32(2)); // the count in every record
    EXPECT_EQ(bytes.mid(1320, 1), QByteArray("1"));

    open(4, 3);
    library->myPlayback = 4;
    library->myEventCollection = std::make_shared<EventCollection>(goldenEvents());
    QDir().mkpath(QFileInfo(eventsPath()).absolutePath());
    ASSERT_TRUE(library->saveMyEventCollection(eventsPath()));
    EXPECT_TRUE(readAll(eventsPath()) == bytes);
    EXPECT_EQ(show().currentFilePath, eventsPath());

    // Read back from any path of the sequence; the kept fields come back, the others at their start.
    QString path = sequencePath();
    library->loadEventsIntoCollection(path);
    EXPECT_EQ(path, eventsPath());
    const EventCollection &back = *library->myEventCollection;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].eventFixtureNumbers(), QStringLiteral("2,3,"));
    EXPECT_TRUE(back[0].eventChannelName.isEmpty());
    EXPECT_FALSE(back[0].justDelete);
    EXPECT_EQ(back[1].xCenter, 128);
    EXPECT_EQ(back[1].theYSize, 30);
    EXPECT_FLOAT_EQ(back[1].shortcutLeft, 1.5f);
    EXPECT_EQ(back[1].fixtureOffset, 0);
    // The collection read is the one being edited.
    EXPECT_EQ(events->sharedEventCollection(), library->myEventCollection);
    EXPECT_TRUE(PresetEventFile::toBytes(back, 0) == bytes);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

TEST_F(PresetEventFileTest, TheReaderSkipsUnmarkedRecordsAndReadsOnlyTheWholeOnes)
{
    QDir().mkpath(QFileInfo(eventsPath()).absolutePath());
    const auto load = [this] {
        QString path = sequencePath();
        library->loadEventsIntoCollection(path);
        return *library->myEventCollection;
    };
    // A record marked "0" is read and skipped, but counted: the third is read too.
    writeAll(eventsPath(), uqfRecord("Gobo", "1,", "A", 1, 3, "0,") +
                               uqfRecord("Gobo", "1,", "B", 1, 3, "0,", "0") +
                               uqfRecord("Gobo", "1,", "C", 1, 3, "0,"));
    EventCollection read = load();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].eventName, QStringLiteral("C"));
    EXPECT_TRUE(prompter.shown.empty());

    // A file shorter than its count promises: its whole records, the damage told once.
    writeAll(eventsPath(),
             uqfRecord("Gobo", "1,", "A", 1, 5, "0,") + uqfRecord("Gobo", "1,", "B", 1, 5, "0,").left(900));
    read = load();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].eventName, QStringLiteral("A"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Sequence Not Recognized ")));
    EXPECT_EQ(events->sharedEventCollection(), library->myEventCollection);

    // No events file: no events, no message, and an empty collection being edited.
    QFile::remove(eventsPath());
    prompter.shown.clear();
    read = load();
    EXPECT_TRUE(read.empty());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(events->sharedEventCollection(), library->myEventCollection);
}

TEST_F(PresetEventFileTest, StepsAreHeldToTheSavingPlaybacksLastStep)
{
    QDir().mkpath(QFileInfo(eventsPath()).absolutePath());
    open(1, 2);
    open(4, 3);
    show().currentPlayback = 1; // another playback is current: its two steps do not count
    clsEvent late;
    late.eventType = QStringLiteral("Color");
    late.eventName = QStringLiteral("Red");
    late.eventStepNumber = 7;
    library->myEventCollection = std::make_shared<EventCollection>(EventCollection{late});
    library->myPlayback = 4;
    ASSERT_TRUE(library->saveMyEventCollection(eventsPath()));
    EXPECT_EQ(readAll(eventsPath()).mid(1184, 4), le32(3));
    // A playback without steps keeps the event's own step.
    open(5);
    library->myPlayback = 5;
    ASSERT_TRUE(library->saveMyEventCollection(eventsPath()));
    EXPECT_EQ(readAll(eventsPath()).mid(1184, 4), le32(7));
    // The main window's writer holds them to the steps it is given.
    events->setEventCollection(std::make_shared<EventCollection>(EventCollection{late}));
    ASSERT_TRUE(events->saveAsFixtureData(eventsPath(), 3));
    EXPECT_EQ(readAll(eventsPath()).mid(1184, 4), le32(3));
}

TEST(PresetEventFileWriter, AFailedSaveLeavesTheOldFileWhole)
{
    const EventCollection two = goldenEvents();
    saveTrouble::checkEveryFailure(
        {"PresetEventFile::write", QStringLiteral("Show.UQF"), golden().left(1416),
         [&two](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
             return PresetEventFile::write(path, two, 0, reason, calls);
         }});
}

TEST_F(PresetEventFileTest, AFailedSaveIsToldAndKeepsTheOldFile)
{
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/Show.UQF"));
    library->myEventCollection = std::make_shared<EventCollection>(goldenEvents());
    EXPECT_FALSE(library->saveMyEventCollection(missing));
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Saving File ")));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(PresetEventFileSeed, TheUqfFuzzCorpusHoldsTheGoldenFile)
{
    const QString seed = QStringLiteral(CALVERO_FUZZ_DIR "/corpus/uqf/show-blue-circle.UQF");
    if (qEnvironmentVariableIsSet("CALVERO_WRITE_FUZZ_SEEDS"))
        writeAll(seed, golden());
    EXPECT_TRUE(readAll(seed) == golden()) << "run once with CALVERO_WRITE_FUZZ_SEEDS=1";
}

TEST(PresetFixtureLists, RenumberingDropsTheFixtureAndMovesTheHigherOnesDown)
{
    EXPECT_EQ(clsPalettePreset::renumberFixtureList(3, QStringLiteral("1,3,4,12,")),
              QStringLiteral("1,3,11,"));
    EXPECT_EQ(clsPalettePreset::renumberFixtureList(1, QStringLiteral("11,1,2,")), QStringLiteral("10,1,"));
    EXPECT_EQ(clsPalettePreset::renumberFixtureList(5, QString()), QString());
    QString many;
    for (int i = 1; i <= 250; ++i)
        many += QString::number(i) + QLatin1Char(',');
    // Only the first 200 entries are read; fixture 250 goes with the 50 after them.
    const QString renumbered = clsPalettePreset::renumberFixtureList(250, many);
    EXPECT_EQ(renumbered.count(QLatin1Char(',')), 200);
    EXPECT_TRUE(renumbered.endsWith(QStringLiteral(",200,")));
}

} // namespace
