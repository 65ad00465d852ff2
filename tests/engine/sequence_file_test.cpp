// The .ASQ format: a file built byte by byte from the record layout is read, loaded into a show and
// written back unchanged; corrupt files are refused before anything is allocated or changed.
#include "common/TestFiles.h"
#include "EngineTestSupport.h"
#include "engine/SequenceFile.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include <QFile>
#include <array>

namespace {

// Two universes, three steps: records 1-3 universe 1's steps, 4 its flag record, 5-7 universe 2's
// steps, 8 its flag record, 9-11 the timing records, 12 the trailer.
AsqBytes twoUniverseFile(const QByteArray &trigger)
{
    // The size is (3 steps + 1 flag record) * 2 universes + 3 timing records + 1 trailer = 12; a
    // changed step or universe count has to change it too.
    AsqBytes f(12);
    const QByteArray scenes[] = {"Intro", "", "Finale"};
    for (int u = 0; u < 2; ++u) {
        for (int j = 1; j <= 3; ++j) {
            // Records count from 1 and each universe takes four, so step 2 of the second universe
            // is 1 * 4 + 2 = record 6.
            const int r = u * 4 + j;
            f.stepRecord(r, 3, 0.25f * j, scenes[j - 1], -1);
            if (u == 0) {
                f.i16(r, 570, -1); // stored step times on
                // This text differs from every trigger the tests pass in, so a reader that took
                // the trigger from universe 1's step records would fail the trigger check.
                f.text(r, 578, 30, "3");
            } else {
                f.i16(r, 570, -1); // the flag record's fade-from-current
                f.i32(r, 574, 2);
                f.text(r, 578, 30, trigger);
            }
        }
        // The fade-from-current up time is stored as a number and the down time as text, which is
        // why 1.5 and "2.5" are passed differently.
        f.flagRecord(u * 4 + 4, 3, 1.5f, "2.5", -1, -1, 2, trigger);
    }
    f.level(1, 1, 255);
    f.level(1, 2, 128);
    f.level(2, 1, 10);
    f.level(3, 5, 77);
    f.level(5, 1, 200);  // channel 513
    f.level(7, 512, 99); // channel 1024, step 3
    // Slot 7 is marked here but has no level in any step, so a load that took channels from levels
    // alone would miss it.
    for (int slot : {1, 2, 5, 7})
        f.level(4, slot, 255);
    for (int slot : {1, 512})
        f.level(8, slot, 255);
    // The times run fade up, fade down, delay up, delay down, follow; then come the next step,
    // wait-for-go (-1 is on) and the command text.
    f.timingRecord(9, 1.0f, 2.0f, 0.5f, 0.25f, 3.0f, 3, -1, "4,2,0,Intro");
    f.timingRecord(10, 0.5f, 0.75f, 0, 0, 0, 0, 0, "");
    f.timingRecord(11, 4.0f, 5.0f, 1.0f, 2.0f, 0, 1, 0, "0,0,0,Stop");
    f.flagRecord(12, 3, 1.5f, "2.5", -1, -1, 2, trigger);
    for (int slot = 1; slot <= 512; ++slot)
        f.level(12, slot, 0);
    return f;
}

class SequenceFileTest : public EngineTest
{
protected:
    // Loads the file into playback 3 and hands back its path if asked. The save is checked with
    // EXPECT because ASSERT returns without a value and does not compile in a function that
    // returns one.
    Playback &loadTwoUniverseFile(const QByteArray &trigger, QString *file = nullptr)
    {
        // The show must have its second universe before the load, otherwise channels 513 and 1024
        // have no place and the load reports a missing universe.
        show.redimForMoreUniverses(1024);
        // The patch is sparse on purpose for the ownership checks: channel 3 is patched but unused
        // by the file, and channel 7 is used but not patched.
        patch(1, 5);
        patch(513, 513);
        patch(1024, 1024);
        const QString p = path(QStringLiteral("Two.ASQ"));
        EXPECT_TRUE(twoUniverseFile(trigger).save(p));
        Playback &playback = open(3);
        playback.loader().loadSeqenceIntoMemory(p, 0);
        if (file)
            *file = p;
        return playback;
    }
};

// "True" selects the same trigger type as "1", so a writer that rebuilt the text from the type
// would change the bytes. The text itself has to survive the round trip.
TEST_F(SequenceFileTest, FormatRoundTripIsByteIdentical)
{
    for (const QByteArray &trigger : {QByteArray("2"), QByteArray("True")}) {
        const QByteArray bytes = twoUniverseFile(trigger).bytes();
        SequenceFile file;
        QString error;
        ASSERT_TRUE(SequenceFile::fromBytes(bytes, file, &error)) << error.toStdString();
        EXPECT_EQ(file.stepCount, 3);
        EXPECT_EQ(file.universeCount, 2);
        EXPECT_EQ(file.toBytes(), bytes) << trigger.toStdString();
    }
}

TEST_F(SequenceFileTest, LoadsLevelsTimesLinksCommandsAndTrigger)
{
    Playback &p = loadTwoUniverseFile("2");
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(p.stepCount, 3);
    EXPECT_EQ(p.sequenceUniverses, 2);
    // A channel is 512 * (universe - 1) + slot, so slot 512 of record 7 is channel 1024 in step 3.
    // The two zero cells catch levels that slip into a neighbouring step.
    const struct { int channel, step, level; } cells[] = {
        {1, 1, 255}, {2, 1, 128}, {1, 2, 10}, {5, 3, 77}, {513, 1, 200}, {1024, 3, 99}, {2, 2, 0}, {513, 2, 0}};
    for (const auto &c : cells)
        EXPECT_EQ(p.stepLevel(c.channel, c.step), c.level) << c.channel << "/" << c.step;
    // Levels and flag marks take the channels; the unpatched channel 7 only by its mark.
    for (int c : {1, 2, 5, 7, 513, 1024})
        EXPECT_EQ(show.channelOwner[size_t(c)], 3) << c;
    // Channel 3 is patched but has neither level nor mark, so it must stay without an owner.
    EXPECT_EQ(show.channelOwner[3], 0);

    EXPECT_TRUE(p.fadeFromCurrentScene);
    EXPECT_FLOAT_EQ(p.fadeFromCurrentFadeUpTime, 1.5f);
    EXPECT_FLOAT_EQ(p.fadeFromCurrentFadeDownTime, 2.5f);
    // Step arrays count from 1; entry 0 holds the fade-from-current times again.
    EXPECT_FLOAT_EQ(p.stepFadeUp[0], 1.5f);
    EXPECT_FLOAT_EQ(p.stepFadeDown[0], 2.5f);

    EXPECT_FLOAT_EQ(p.stepFadeUpStored[1], 1.0f);
    EXPECT_FLOAT_EQ(p.stepFadeDownStored[1], 2.0f);
    EXPECT_FLOAT_EQ(p.stepDelayUp[1], 0.5f);
    EXPECT_FLOAT_EQ(p.stepDelayDown[1], 0.25f);
    EXPECT_FLOAT_EQ(p.stepFollow[1], 3.0f);
    EXPECT_FLOAT_EQ(p.stepFadeUp[3], 4.0f);
    EXPECT_EQ(p.stepNextStep[1], 3);
    EXPECT_EQ(p.stepNextStep[3], 1);
    EXPECT_TRUE(p.stepWaitForGo[1]);
    EXPECT_FALSE(p.stepWaitForGo[2]);
    EXPECT_EQ(p.stepCommandText[1], QStringLiteral("4,2,0,Intro"));
    EXPECT_EQ(p.stepCommandText[3], QStringLiteral("0,0,0,Stop"));
    EXPECT_EQ(p.stepSceneName[1].trimmed(), QStringLiteral("Intro"));
    // The name keeps the padding of its 50-character field in memory, hence the trimmed() in the
    // check before.
    EXPECT_EQ(p.stepSceneName[1].size(), 50);
    // The single in step 2's record: 0.25 * 2 = 0.5.
    EXPECT_FLOAT_EQ(p.stepSpareValue[2], 0.5f);
    EXPECT_TRUE(p.useMotionfade);
    EXPECT_EQ(p.tempo().getTriggerType(), 2); // Audio
    EXPECT_EQ(p.currentStep, 0);
    EXPECT_EQ(p.loadTime, clockSeconds);
    EXPECT_EQ(show.currentPlayback, 3);
}

TEST_F(SequenceFileTest, SavingTheLoadedSequenceWritesTheSameBytes)
{
    // Audio switches stored times off in memory, so the file comes back identical for the other two.
    for (const QByteArray &trigger : {QByteArray("1"), QByteArray("0")}) {
        QString file;
        Playback &p = loadTwoUniverseFile(trigger, &file);
        const QString out = path(QStringLiteral("Back.ASQ"));
        QString error;
        ASSERT_TRUE(p.loader().writeSequenceFile(out, 3, p.tempo().triggerText(), 0, &error)) << error.toStdString();
        EXPECT_EQ(readAll(out), readAll(file)) << trigger.toStdString();
        // Both rounds use playback 3, and a save takes its flag marks from the channel owners.
        // Clearing both makes the second file depend on its own load and not on what the first
        // round left.
        manager->registry().reDimAllPlaybackControls();
        std::fill(show.channelOwner.begin(), show.channelOwner.end(), 0);
    }
}

// One universe gives 3 steps + 1 flag record, then 3 timing records and the trailer, 8 in all. No
// file is loaded first, so the layout comes from the writer alone.
TEST_F(SequenceFileTest, ThreeStepsOneUniverseIsEightRecords)
{
    patch(1, 1);
    Playback &p = open(1);
    p.loader().setMaxSequenceSteps(3);
    p.stepLevel(1, 2) = 300; // out of range: saved as 0 and set to 0
    // The owner is the number of the playback being saved; this is what puts the 255 mark in the
    // flag record.
    show.channelOwner[1] = 1;
    const QString out = path(QStringLiteral("Three.ASQ"));
    ASSERT_TRUE(p.loader().writeSequenceFile(out, 0, QStringLiteral("1"), 0, nullptr));
    const QByteArray bytes = readAll(out);
    ASSERT_EQ(bytes.size(), 8 * 608);
    // Takes the record number from 1 and the offset from 0. The copy through memcpy avoids reading
    // an int16_t from an address that may not be aligned.
    auto i16 = [&](int record, int offset) {
        int16_t v;
        std::memcpy(&v, bytes.constData() + (record - 1) * 608 + offset, 2);
        return v;
    };
    EXPECT_EQ(i16(1, 516), 3);
    EXPECT_EQ(i16(3, 516), 3);
    EXPECT_EQ(i16(4, 568), -1);
    EXPECT_EQ(uint8_t(bytes[3 * 608]), 255); // flag mark of channel 1
    // Merely narrowing 300 to a byte would leave 300 - 256 = 44 here, so the zero shows that the
    // range was checked.
    EXPECT_EQ(uint8_t(bytes[608]), 0);       // step 2, channel 1
    EXPECT_EQ(p.stepLevel(1, 2), 0);
    int32_t universes;
    std::memcpy(&universes, bytes.constData() + 3 * 608 + 574, 4);
    EXPECT_EQ(universes, 1);
}

TEST_F(SequenceFileTest, TimingKeptWhenStoredTimesAreOffIsWrittenBack)
{
    patch(1, 1);
    AsqBytes f(4);
    f.stepRecord(1, 1, 0.5f, "", 0);
    f.level(1, 1, 50);
    f.flagRecord(2, 1, 0, "0", 0, 0, 1, "0");
    f.timingRecord(3, 2, 3, 0.5f, 0.25f, 4, 7, -1, "4,1,0,Loop");
    f.flagRecord(4, 1, 0, "0", 0, 0, 1, "0");
    const QString file = path(QStringLiteral("Off.ASQ"));
    ASSERT_TRUE(f.save(file));
    Playback &p = open(1);
    p.loader().loadSeqenceIntoMemory(file, 0);
    // Not used while stored times are off ...
    EXPECT_FALSE(p.useSequenceFadeTime);
    EXPECT_EQ(p.stepNextStep[1], 0);
    EXPECT_TRUE(p.stepCommandText[1].isEmpty());
    // ... the fade-time slider sets the fades in effect ...
    p.currentStep = 1;
    p.tempo().setFadeTimeSliderValue(800);
    // The fade in effect has to differ from the recorded 2, or the check of the saved times would
    // pass even if the save wrote the slider's value.
    EXPECT_NE(p.stepFadeUp[1], 2.0f);
    // ... but a save does not erase what the file recorded, times included.
    const SequenceFile saved = p.loader().toSequenceFile(0, QStringLiteral("0"), 0);
    // The file's timing vector counts from 0, unlike the playback's step arrays, so this is step
    // 1.
    const SequenceFile::TimingRecord &t = saved.timing[0];
    EXPECT_EQ((std::array<float, 5>{t.fadeUp, t.fadeDown, t.delayUp, t.delayDown, t.follow}),
              (std::array<float, 5>{2, 3, 0.5f, 0.25f, 4}));
    EXPECT_EQ(t.nextStep, 7);
    EXPECT_EQ(t.waitForGo, -1);
    EXPECT_EQ(t.commandText, QStringLiteral("4,1,0,Loop"));
    // Switched on, the stored times are the recorded ones.
    p.tempo().setUseSequenceFadetime(true);
    EXPECT_EQ(p.stepFadeUp[1], 2.0f);
    EXPECT_EQ(p.stepFadeDown[1], 3.0f);
}

TEST_F(SequenceFileTest, CorruptFilesAreRefusedAndChangeNothing)
{
    patch(1, 10);
    // The step count goes into record 1 and the universe count into the last record; cutBytes are
    // then taken off the end.
    struct Case {
        const char *name;
        int records;
        int steps;
        int universes;
        int cutBytes;
    };
    // Three steps in one universe need 8 records, so 5 are too few. One step with no universes
    // would need just 2 and fits in 4, so it takes a check of the count itself to refuse it.
    // Cutting 200 bytes leaves 408 of the last record, which loses the universe count at offset
    // 574.
    const Case cases[] = {
        {"30000 steps in three records", 3, 30000, 1, 0},
        {"records missing", 5, 3, 1, 0},
        {"huge universe count", 3, 1, 70000, 0},
        {"negative step count", 4, -2, 1, 0},
        {"no universes", 4, 1, 0, 0},
        {"truncated mid-record", 8, 3, 1, 200},
    };
    Playback &p = open(2);
    // A good sequence is loaded first so that a refusal has something to damage: its capacity,
    // step count, file name and owners are compared after each case.
    p.loader().loadSeqenceIntoMemory(oneStepFile(QStringLiteral("Good.ASQ"), 3, 90), 0);
    const int capacity = p.stepCapacity;
    const auto owners = show.channelOwner;
    // A successful load makes its own playback current, so a value other than 2 shows whether a
    // refused one got that far.
    show.currentPlayback = 1;
    for (const Case &c : cases) {
        prompter.shown.clear();
        AsqBytes f(c.records);
        f.i16(1, 516, int16_t(c.steps));
        // Channel 1 is patched, so a load that took channels before refusing would show up in the
        // owners.
        f.level(1, 1, 200);
        f.i32(c.records, 574, c.universes);
        f.bytes().chop(c.cutBytes);
        const QString file = path(QStringLiteral("Bad.ASQ"));
        ASSERT_TRUE(f.save(file));
        p.loader().loadSeqenceIntoMemory(file, 0);
        ASSERT_EQ(prompter.shown.size(), 1u) << c.name;
        EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Sequence Not Recognized "))) << c.name;
        EXPECT_EQ(p.stepCapacity, capacity) << c.name;
        EXPECT_EQ(p.stepCount, 1) << c.name;
        EXPECT_TRUE(p.theSequenceFilename.endsWith(QStringLiteral("Good.ASQ"))) << c.name;
        EXPECT_EQ(show.channelOwner, owners) << c.name;
        EXPECT_EQ(show.currentPlayback, 1) << c.name;
    }
}

TEST_F(SequenceFileTest, ShortLastRecordReadsZeroPadded)
{
    patch(1, 10);
    AsqBytes f(4);
    f.stepRecord(1, 1, 0.5f, "", 0);
    f.level(1, 4, 60);
    f.flagRecord(2, 1, 0, "0", 0, 0, 1, "1");
    f.timingRecord(3, 0, 0, 0, 0, 0, 0, 0, "");
    f.flagRecord(4, 1, 0, "0", 0, 0, 1, "1");
    // The trailer keeps 588 bytes: the universe count at 574 is whole and the text at 578 loses
    // its last 20 characters, so the counts can still be checked.
    f.bytes().chop(20); // the trailer's trigger text is cut short
    const QString file = path(QStringLiteral("Short.ASQ"));
    ASSERT_TRUE(f.save(file));
    Playback &p = open(1);
    p.loader().loadSeqenceIntoMemory(file, 0);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(p.stepLevel(4, 1), 60);
}

TEST_F(SequenceFileTest, UniverseBeyondTheShowIsToldAndSkipped)
{
    patch(1, 512);
    AsqBytes f(2 * 2 + 1 + 1);
    f.stepRecord(1, 1, 0.5f, "", 0);
    f.level(1, 1, 70);
    f.flagRecord(2, 1, 0, "0", 0, 0, 2, "1");
    f.stepRecord(3, 1, 0.5f, "", 0);
    f.level(3, 1, 80);
    f.flagRecord(4, 1, 0, "0", 0, 0, 2, "1");
    // These marks stand for channels 513 to 1024, which this show does not have; taking them would
    // write past the end of the owner table.
    for (int slot = 1; slot <= 512; ++slot)
        f.level(4, slot, 255);
    f.timingRecord(5, 0, 0, 0, 0, 0, 0, 0, "");
    f.flagRecord(6, 1, 0, "0", 0, 0, 2, "1");
    const QString file = path(QStringLiteral("Wide.ASQ"));
    ASSERT_TRUE(f.save(file));
    Playback &p = open(1);
    p.loader().loadSeqenceIntoMemory(file, 0);
    // The message is a warning and not a refusal: universe 1 is still loaded, as the level 70
    // shows.
    EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral("This Sequence cannot be played back. Please add 1 Universes")});
    EXPECT_EQ(p.stepLevel(1, 1), 70);
    // Entry 0 plus 512 channels: the load must not grow the show to fit the file.
    EXPECT_EQ(show.channelOwner.size(), 513u);
}

TEST_F(SequenceFileTest, EmptyFileLoadsNothingAndSaysNothing)
{
    const QString file = path(QStringLiteral("Empty.ASQ"));
    // Opening for writing creates the file with no bytes, and the temporary QFile closes it at the
    // end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    Playback &p = open(1);
    const int capacity = p.stepCapacity;
    p.loader().loadSeqenceIntoMemory(file, 0);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(p.stepCapacity, capacity);
    EXPECT_EQ(p.stepCount, 0);
}

TEST_F(SequenceFileTest, TriggerRewriteTouchesOnlyTheLastFlagRecord)
{
    const QByteArray bytes = twoUniverseFile("1").bytes();
    const QString file = path(QStringLiteral("Trig.ASQ"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    // Closing flushes the buffered bytes to disk before the rewrite opens the file by name.
    out.close();
    QString error;
    ASSERT_TRUE(SequenceFile::rewriteTriggerText(file, QStringLiteral("2"), &error)) << error.toStdString();
    const QByteArray after = readAll(file);
    ASSERT_EQ(after.size(), bytes.size());
    // Record 8 is universe 2's flag record, and the field starts at 7 * 608 + 578 = 4834. The
    // trailer in record 12 holds the trigger text too but must keep its old one.
    const int at = 7 * 608 + 578; // record 8, offset 578
    EXPECT_EQ(after.left(at), bytes.left(at));
    EXPECT_EQ(after.mid(at + 30), bytes.mid(at + 30));
    EXPECT_EQ(after.mid(at, 30), QByteArray("2").leftJustified(30, ' '));

    // A file whose counts do not put a flag record there is left alone.
    AsqBytes bad(12);
    // Three steps and two universes do need 12 records, so the size agrees with the counts; what
    // is lacking is the -1 marker at offset 568 of record 8.
    bad.i16(1, 516, 3);
    bad.i32(12, 574, 2);
    ASSERT_TRUE(bad.save(file));
    EXPECT_FALSE(SequenceFile::rewriteTriggerText(file, QStringLiteral("2"), &error));
    EXPECT_EQ(readAll(file), bad.bytes());
}

} // namespace

namespace {

TEST_F(SequenceFileTest, RewritingTheFlagsOfAGrownSequenceRewritesTheWholeFile)
{
    patch(1, 10);
    const QString file = oneStepFile(QStringLiteral("Grow.ASQ"), 2, 40);
    Playback &p = open(1);
    p.loader().loadSeqenceIntoMemory(file, 0);
    // Steps recorded since the load: the records in place would run into the timing records.
    p.stepEdits().updateChaserValue(2, 2, 90, 1);
    p.loader().saveUseSequenceFadetime();
    SequenceFile saved;
    ASSERT_TRUE(SequenceFile::read(file, saved, nullptr));
    EXPECT_EQ(saved.stepCount, 2);
    // Slots count from 0 within a step, so index 1 is channel 2.
    EXPECT_EQ(saved.blocks[0].stepLevels(2)[1], 90);
    EXPECT_EQ(readAll(file).size(), SequenceFile::recordCount(2, 1) * 608);

    // Same shape: levels and flags from memory, the stored times stay as they are.
    p.stepFadeUp[1] = 9.0f;
    p.stepLevel(2, 1) = 11;
    p.loader().saveUseSequenceFadetime();
    ASSERT_TRUE(SequenceFile::read(file, saved, nullptr));
    EXPECT_EQ(saved.blocks[0].stepLevels(1)[1], 11);
    EXPECT_FLOAT_EQ(saved.timing[0].fadeUp, 0.0f);
}

} // namespace
