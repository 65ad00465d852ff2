// Recording scenes into a playback and saving them: the file a recorded playback writes is the one
// the sequence format gives for the same tables, round trips are byte-identical, and what the
// operator recorded is never lost to a dimmer, a cancel or a refused replace.
#include "ProgrammingTestSupport.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include <QFile>
#include <cstring>

namespace
{

int32_t long32(const QByteArray &bytes, int record, int offset)
{
    int32_t v;
    std::memcpy(&v, bytes.constData() + (record - 1) * 608 + offset, 4);
    return v;
}

uint8_t byteAt(const QByteArray &bytes, int record, int offset)
{
    return uint8_t(bytes[(record - 1) * 608 + offset]);
}

} // namespace

class RecordAndSaveTest : public ProgrammingTest
{
protected:
    // Three steps of channels 1 and 2 recorded with record-and-add; a link on step 3, a command
    // on step 2, the first step renamed.
    Playback &recordThreeSteps()
    {
        Playback &p = open(1);
        own(2, {{3, 99}}); // another playback's channel is never recorded
        const int levels[3][2] = {{255, 128}, {10, 0}, {0, 77}};
        const char *times[3][5] = {{"1.5", "2", "0.5", "0.25", "3"}, {"0.5", "0.75", "0", "0", "0"},
                                   {"4", "5", "1", "2", "0"}};
        for (int j = 0; j < 3; ++j) {
            own(1, {{1, levels[j][0]}, {2, levels[j][1]}});
            for (int b = 0; b < 5; ++b)
                desk[b] = QString::fromLatin1(times[j][b]);
            desk[5] = j == 2 ? QStringLiteral("1") : QStringLiteral("0");
            programming->recordScene(p, true);
        }
        p.stepEdits().setSceneNameForPlayback(1, QStringLiteral("Intro"));
        p.stepEdits().setSceneStringLong(QStringLiteral("4,2,0,Intro"), 2);
        return p;
    }

    // The same tables written by the format module itself.
    static SequenceFile expectedThreeSteps()
    {
        SequenceFile e = SequenceFile::blank(3, 1);
        e.useSequenceFadeTime = -1; // a playback runs its recorded times from the start
        e.useMotionfade = -1;       // and fades from scene to scene from the start
        SequenceFile::UniverseBlock &b = e.blocks[0];
        b.stepLevels(1)[0] = 255;
        b.stepLevels(1)[1] = 128;
        b.stepLevels(2)[0] = 10;
        b.stepLevels(3)[1] = 77;
        b.sceneNames = {QStringLiteral("Intro"), QStringLiteral("Scene  2"), QStringLiteral("Scene  3")};
        b.flag.marks[0] = b.flag.marks[1] = 255;
        b.flag.triggerText = QStringLiteral("1");
        e.timing[0] = {1.5f, 2, 0.5f, 0.25f, 3, 0, 0, true, {}};
        e.timing[1] = {0.5f, 0.75f, 0, 0, 0, 0, 0, true, QStringLiteral("4,2,0,Intro")};
        e.timing[2] = {4, 5, 1, 2, 0, 1, 0, true, {}};
        return e;
    }
};

TEST_F(RecordAndSaveTest, RecordedSaveWritesTheFormatsBytes)
{
    Playback &p = recordThreeSteps();
    programming->saveSequence(p, true, 0, QStringLiteral("1"), 0, QStringLiteral("Three"), false);
    const QByteArray bytes = readAll(sequence(QStringLiteral("Three")));
    ASSERT_EQ(bytes.size(), 8 * 608);
    EXPECT_EQ(bytes, expectedThreeSteps().toBytes());
    EXPECT_EQ(byteAt(bytes, 4, 0), 255); // flag marks of channels 1 and 2, not 3
    EXPECT_EQ(byteAt(bytes, 4, 2), 0);
    EXPECT_EQ(long32(bytes, 8, 574), 1);
    EXPECT_EQ(p.theSequenceFilename, sequence(QStringLiteral("Three")));
    EXPECT_TRUE(QFile::exists(PresetEventFile::companionPath(p.theSequenceFilename)));
    EXPECT_EQ(pages.placed, QStringList{QStringLiteral("Three")});
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(RecordAndSaveTest, TwoUniversesAreWrittenBlockByBlock)
{
    show.redimForMoreUniverses(1024);
    Playback &p = open(1);
    own(1, {{1, 11}, {513, 22}});
    programming->recordScene(p, true);
    programming->recordScene(p, true);
    programming->saveSequence(p, true, 0, QStringLiteral("0"), 0, QStringLiteral("Two"), false);
    const QByteArray bytes = readAll(sequence(QStringLiteral("Two")));
    ASSERT_EQ(bytes.size(), 9 * 608); // 2 steps + flag, 2 steps + flag, 2 timing, trailer
    EXPECT_EQ(byteAt(bytes, 1, 0), 11);
    EXPECT_EQ(byteAt(bytes, 4, 0), 22);  // universe 2, step 1, its channel 1 (513)
    EXPECT_EQ(byteAt(bytes, 6, 0), 255); // universe 2's flag record
    EXPECT_EQ(long32(bytes, 4, 574), 2);
    EXPECT_EQ(QByteArray(bytes.constData() + 5 * 608 + 578, 1), "0");
    EXPECT_EQ(QByteArray(bytes.constData() + 6 * 608 + 36, 12), "IsNewSequenc");
    EXPECT_EQ(long32(bytes, 9, 574), 2);
}

TEST_F(RecordAndSaveTest, SaveLoadSaveIsByteIdenticalAndCutsLongTexts)
{
    Playback &p = recordThreeSteps();
    p.stepEdits().setSceneNameForPlayback(2, QString(60, QLatin1Char('n')));
    p.stepEdits().setSceneStringLong(QString(600, QLatin1Char('c')), 3);
    p.tempo().setAutoTrigger(1, false); // stored times on, as the save leaves it
    programming->saveSequence(p, true, 1, QStringLiteral("1"), 0, QStringLiteral("Round"), false);
    const QString file = sequence(QStringLiteral("Round"));
    const QByteArray first = readAll(file);

    p.loader().loadSeqenceIntoMemory(file, 0);
    EXPECT_EQ(p.stepEdits().getSceneNameForPlayback(2), QString(50, QLatin1Char('n')));
    EXPECT_EQ(p.stepEdits().getSceneStringLong(3), QString(512, QLatin1Char('c')));
    programming->updateSave(p);
    EXPECT_EQ(readAll(file), first);
    EXPECT_TRUE(prompter.shown.empty()); // an update asks nothing, even over its own file
}

TEST_F(RecordAndSaveTest, UpdatedLevelUnderHalfDimmerIsStoredFullNotBlack)
{
    Playback &p = open(1);
    own(1, {{1, 255}, {2, 100}});
    show.channelFadeOut[1] = 1; // intensity: the dimmer scales it
    programming->recordScene(p, true);
    p.setRecordPlusLast(false);
    p.dimmerFactor = 0.5f;
    show.channelValues[1] = 200; // 400 undimmed
    programming->updateCurrentSceneValues(p);
    EXPECT_EQ(p.stepLevel(1, 1), 255);
    EXPECT_EQ(p.stepLevel(2, 1), 100); // not an intensity channel: as it is
    programming->saveSequence(p, true, 0, QStringLiteral("1"), 0, QStringLiteral("Dim"), false);
    EXPECT_EQ(byteAt(readAll(sequence(QStringLiteral("Dim"))), 1, 0), 255);

    p.dimmerFactor = 0;
    programming->updateCurrentSceneValues(p);
    EXPECT_EQ(p.stepLevel(1, 1), 0);
}

TEST_F(RecordAndSaveTest, RecordAndAddBuildsNamedStepsOfOwnedChannels)
{
    Playback &p = open(1);
    own(2, {{3, 99}});
    for (int j = 1; j <= 3; ++j) {
        own(1, {{1, j * 10}});
        programming->recordScene(p, true);
    }
    EXPECT_EQ(p.stepCount, 3);
    EXPECT_EQ(p.currentStep, 3);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(p.stepEdits().getSceneNameForPlayback(j), QStringLiteral("Scene  ") + QString::number(j));
        EXPECT_EQ(p.stepLevel(1, j), j * 10);
        EXPECT_EQ(p.stepLevel(3, j), 0);
        EXPECT_FLOAT_EQ(p.stepFadeUp[size_t(j)], 1.0f);
    }
    EXPECT_TRUE(show.sequenceChanged);
    EXPECT_TRUE(p.getRecordPlusLast());
    show.channelValues[1] = 200;
    programming->updateCurrentSceneValues(p); // ignored right after a record-and-add
    EXPECT_EQ(p.stepLevel(1, 3), 30);
}

TEST_F(RecordAndSaveTest, PlainRecordOnAnEmptyPlaybackMakesStepOne)
{
    Playback &p = open(1);
    own(1, {{1, 42}});
    manager->commands().pressRecord(1, false);
    EXPECT_EQ(p.stepCount, 1);
    EXPECT_EQ(p.stepLevel(1, 1), 42);
    EXPECT_TRUE(show.sequenceChanged);

    // Sizing an empty playback readies step 1 but makes no step.
    Playback &q = open(2);
    manager->commands().resizeMyArrays();
    EXPECT_EQ(q.stepCount, 0);
    EXPECT_EQ(q.currentStep, 1);
}

TEST_F(RecordAndSaveTest, PlainRecordWalksOnThroughTheSequence)
{
    Playback &p = recordThreeSteps();
    p.setCurrentStep(2);
    desk[5] = QStringLiteral("-1"); // no link from the desk: the steps keep theirs
    own(1, {{1, 5}});
    programming->recordScene(p, false);
    EXPECT_EQ(p.stepLevel(1, 2), 5);
    EXPECT_EQ(p.currentStep, 3);
    programming->recordScene(p, false); // step 3 links to step 1
    EXPECT_EQ(p.currentStep, 1);
    EXPECT_EQ(p.stepCount, 3);
}

TEST_F(RecordAndSaveTest, UpdateSaveAfterDeletedStepsWritesExactlyTheNewLength)
{
    Playback &p = recordThreeSteps();
    programming->saveSequence(p, true, 0, QStringLiteral("1"), 0, QStringLiteral("Short"), false);
    p.loader().setMaxSequenceSteps(1);
    programming->updateSave(p);
    EXPECT_EQ(readAll(sequence(QStringLiteral("Short"))).size(), SequenceFile::recordCount(1, 1) * 608);

    // A file deleted meanwhile is not written again.
    QFile::remove(p.theSequenceFilename);
    programming->updateSave(p);
    EXPECT_FALSE(QFile::exists(p.theSequenceFilename));
}

TEST_F(RecordAndSaveTest, CancelAndRefusalChangeNothingAndKeepTheUnsavedMark)
{
    Playback &p = recordThreeSteps();
    ASSERT_TRUE(show.sequenceChanged);
    prompter.files.push_back(std::nullopt); // the save dialog is cancelled
    programming->saveSequence(p, false, 0, QStringLiteral("1"), 0, QString(), false);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].detail, pageFolder()); // the dialog opens in the page folder
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_TRUE(show.sequenceChanged);
    EXPECT_TRUE(p.theSequenceFilename.isEmpty());
    EXPECT_TRUE(QDir(pageFolder()).entryList(QDir::Files).isEmpty());

    prompter.files.push_back(std::nullopt); // the load dialog is cancelled
    p.timerStatus = true;
    programming->loadSequence(p);
    EXPECT_EQ(p.stepCount, 3);
    EXPECT_TRUE(p.timerStatus); // still running
    EXPECT_TRUE(prompter.messages().isEmpty());

    programming->saveSequence(p, true, 0, QStringLiteral("1"), 0, QStringLiteral("Kept"), false);
    const QByteArray saved = readAll(sequence(QStringLiteral("Kept")));
    show.sequenceChanged = true;
    p.loader().setMaxSequenceSteps(1);
    prompter.answers.push_back(Prompter::Answer::No); // not replaced
    programming->saveSequence(p, true, 0, QStringLiteral("1"), 0, QStringLiteral("Kept"), false);
    EXPECT_EQ(prompter.lastMessage(), PlaybackProgramming::ReplaceQuestion);
    EXPECT_EQ(readAll(sequence(QStringLiteral("Kept"))), saved);
    EXPECT_TRUE(show.sequenceChanged);

    // A write that fails is told and leaves the mark.
    QDir(pageFolder()).mkpath(QStringLiteral("Blocked.ASQ"));
    programming->saveSequence(p, true, 0, QStringLiteral("1"), 0, QStringLiteral("Blocked"), false);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Saving Sequence: ")));
    EXPECT_TRUE(show.sequenceChanged);

    prompter.answers.push_back(Prompter::Answer::Yes); // replaced: no second button
    programming->saveSequence(p, true, 0, QStringLiteral("1"), 0, QStringLiteral("Kept"), false);
    EXPECT_FALSE(show.sequenceChanged);
    EXPECT_EQ(pages.placed, QStringList{QStringLiteral("Kept")});
}

// A name typed in the save dialog gets ".ASQ" unless it ends in it: "Intro v1.2" saved as typed was
// no button of the page (the page lists .asq files) while a button "Intro v1" was placed for it.
TEST_F(RecordAndSaveTest, TheSaveDialogGivesADottedNameTheSequenceExtension)
{
    Playback &p = recordThreeSteps();
    for (const QString &typed : {QStringLiteral("Intro v1.2"), QStringLiteral("Outro.asq")}) {
        SCOPED_TRACE(typed.toStdString());
        prompter.files.push_back(QDir(pageFolder()).filePath(typed));
        programming->saveSequence(p, false, 0, QStringLiteral("1"), 0, QString(), false);
        EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
    }
    EXPECT_EQ(QDir(pageFolder()).entryList({QStringLiteral("*.asq")}, QDir::Files),
              (QStringList{QStringLiteral("Intro v1.2.ASQ"), QStringLiteral("Outro.asq")}));
    EXPECT_EQ(pages.placed, (QStringList{QStringLiteral("Intro v1.2"), QStringLiteral("Outro")}));
    EXPECT_EQ(p.theSequenceFilename, QDir(pageFolder()).filePath(QStringLiteral("Outro.asq")));

    // The name with its extension added is asked about before it replaces a sequence.
    prompter.files.push_back(QDir(pageFolder()).filePath(QStringLiteral("Intro v1.2")));
    prompter.answers.push_back(Prompter::Answer::No);
    const QByteArray intro = readAll(sequence(QStringLiteral("Intro v1.2")));
    p.loader().setMaxSequenceSteps(1);
    programming->saveSequence(p, false, 0, QStringLiteral("1"), 0, QString(), false);
    EXPECT_EQ(prompter.lastMessage(), PlaybackProgramming::ReplaceQuestion);
    EXPECT_EQ(readAll(sequence(QStringLiteral("Intro v1.2"))), intro);
}

TEST_F(RecordAndSaveTest, LoadAsksForTheTriggerAndStartsTheSequence)
{
    Playback &p = recordThreeSteps();
    programming->saveSequence(p, true, 0, QStringLiteral("1"), 0, QStringLiteral("Load"), false);
    for (const bool yes : {true, false}) {
        Playback &q = open(yes ? 5 : 6);
        prompter.files.push_back(sequence(QStringLiteral("Load")));
        prompter.answers.push_back(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        programming->loadSequence(q);
        EXPECT_EQ(prompter.lastMessage(), PlaybackProgramming::AutoTriggerQuestion);
        EXPECT_EQ(q.stepCount, 3);
        EXPECT_EQ(q.caption(), QStringLiteral("Load"));
        EXPECT_EQ(q.triggerOption, yes ? 0 : 1);
        EXPECT_EQ(q.continuousRun, yes);
    }
}

TEST_F(RecordAndSaveTest, SavingAllPlaybacksKeepsEachOnItsOwnFile)
{
    Playback &one = recordThreeSteps();
    programming->saveSequence(one, true, 0, QStringLiteral("1"), 0, QStringLiteral("Own"), false);
    one.show();
    Playback &two = open(2);
    two.show();
    own(2, {{5, 50}});
    manager->commands().saveMultiSequences(QStringLiteral("1"), QStringLiteral("Bar"));
    const QString showFolder = programming->folders().showFolder();
    for (int n : {1, 2})
        EXPECT_TRUE(QFile::exists(QDir(showFolder).filePath(QStringLiteral("Bar %1.ASQ").arg(n))));
    EXPECT_EQ(one.theSequenceFilename, sequence(QStringLiteral("Own")));
    EXPECT_EQ(two.stepCount, 1); // an empty playback is saved holding the present output
    EXPECT_TRUE(two.theSequenceFilename.isEmpty());
}
