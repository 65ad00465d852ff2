// Step commands run by the console's own executor on real playbacks.
#include "ProgrammingTestSupport.h"
#include "programming/StepCommandService.h"
#include "engine/PlaybackTempo.h"
#include "engine/PlaybackStepEdits.h"

namespace {

// Sends step commands through the real manager to recorded two-step playbacks, so that loading,
// starting and stopping truly happen. Failures arrive by two ways: runStepCommand() returns that
// of the command it was given, while one met inside a running playback comes through the
// failureReported signal. No clock runs the playbacks here; the tests call HiResTimer1_Timer()
// themselves. The separate service object serves the path lookup.
class ConsoleStepCommandTest : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        ProgrammingTest::SetUp();
        service = std::make_unique<StepCommandService>(manager->commands(), manager->queries(), show, hooks,
                                                       dir.path());
    }
    void TearDown() override
    {
        // Released before the base fixture is torn down, because it was built on the manager's
        // commands and queries.
        service.reset();
        ProgrammingTest::TearDown();
    }
    // Two recorded steps of channel 1.
    Playback &twoSteps(int number)
    {
        Playback &p = open(number);
        // recordScene() stores the live look, so the level is changed before each call: step 1
        // holds 200 and step 2 holds 50.
        for (int level : {200, 50}) {
            own(number, {{1, level}});
            programming->recordScene(p, true);
        }
        return p;
    }
    std::unique_ptr<StepCommandService> service;
};

TEST_F(ConsoleStepCommandTest, LoadStartFindsASequenceSavedOnAnotherComputerAndMakesItsWindow)
{
    Playback &p = twoSteps(1);
    programming->saveSequence(p, true, 0, QStringLiteral("1"), 0, QStringLiteral("Finale"), false);
    const QString saved = sequence(QStringLiteral("Finale"));
    ASSERT_TRUE(QFile::exists(saved));
    // Playback 4 must not exist yet, or the test would not show that the command creates it.
    ASSERT_EQ(manager->registry().findPlayback(4), nullptr);
    // Only the part below "Sequences" can match on this machine, and "club\FINALE.asq" must find
    // its file despite the different case.
    const QString failure = manager->runStepCommand(
        QStringLiteral(" 3,C:\\Program Files\\Calvero\\Sequences\\club\\FINALE.asq,4,"), 1, {});
    EXPECT_EQ(failure, QString());
    Playback *four = manager->registry().findPlayback(4);
    ASSERT_NE(four, nullptr);
    // Canonical paths compare the files themselves, not the spelling of the path.
    EXPECT_EQ(QFileInfo(four->theSequenceFilename).canonicalFilePath(), QFileInfo(saved).canonicalFilePath());
    EXPECT_TRUE(four->getTimerStatus());
}

TEST_F(ConsoleStepCommandTest, AFaultyCommandIsToldAndSwitchesItsPlaybackOff)
{
    Playback &p = twoSteps(3);
    // "y" is no number, so step 2 fails on its command type; step 1 has no such command and runs
    // normally.
    p.stepEdits().setSceneStringLong(QStringLiteral("y,Stage,1,"), 2);
    QStringList told;
    QObject::connect(manager.get(), &PlaybackManager::failureReported, [&](const QString &t) { told << t; });
    p.tempo().setTriggerType(1); // runs on from step to step
    p.setCurrentStep(1);
    p.cmdGo_Click();
    // The bound of 200 ticks keeps the test from hanging if the playback never switches off.
    for (int i = 0; i < 200 && p.getTimerStatus(); ++i)
        manager->HiResTimer1_Timer();
    EXPECT_FALSE(p.getTimerStatus());
    EXPECT_EQ(p.currentStep, 2);
    EXPECT_EQ(told, QStringList{QStringLiteral("Error in Sequence Step, Sequence Data has an ErrorType mismatch")});
}

TEST_F(ConsoleStepCommandTest, AStoredPathIsFoundBelowTheSequencesFolder)
{
    ConsoleEventTargets &targets = service->targets();
    // Only the folder is made: New.ASQ does not exist, yet its path must resolve, with "club"
    // taking the spelling found on disk.
    QDir(dir.path()).mkpath(QStringLiteral("Sequences/Club"));
    EXPECT_EQ(targets.localSequencePath(QStringLiteral("D:\\x\\Sequences\\Club\\New.ASQ")),
              QDir(dir.path()).filePath(QStringLiteral("Sequences/Club/New.ASQ")));
    EXPECT_EQ(targets.localSequencePath(QStringLiteral("club\\New.ASQ")),
              QDir(dir.path()).filePath(QStringLiteral("Sequences/Club/New.ASQ")));
    // Without a "Sequences" part or a known folder the path comes back as it was given.
    EXPECT_EQ(targets.localSequencePath(QStringLiteral("/elsewhere/x.ASQ")), QStringLiteral("/elsewhere/x.ASQ"));
    EXPECT_EQ(targets.localSequencePath(QString()), QString());
}

// Each playback's steps start the other: every GO runs the other's first step, which starts this
// one again. The nesting is cut off and told; the playbacks stay usable.
TEST_F(ConsoleStepCommandTest, PlaybacksThatStartEachOtherAreStoppedNotNestedWithoutEnd)
{
    Playback &a = twoSteps(1);
    Playback &b = twoSteps(2);
    // Both steps get the command, so the loop closes whichever step a GO lands on.
    for (int step : {1, 2}) {
        a.stepEdits().setSceneStringLong(QStringLiteral(" 1,,2,"), step);
        b.stepEdits().setSceneStringLong(QStringLiteral(" 1,,1,"), step);
    }
    QStringList told;
    QObject::connect(manager.get(), &PlaybackManager::failureReported, [&](const QString &t) { told << t; });
    // The outer command itself counts as done and returns no failure; the cut-off deep inside is
    // told by the signal.
    EXPECT_EQ(manager->runStepCommand(QStringLiteral(" 1,,1,"), 3, {}), QString());
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.first(), QStringLiteral("Error in Sequence Step, Sequence Data has an ErrorOut of stack space"));
    // Every playback caught in the loop is switched off: nothing starts it over again.
    EXPECT_FALSE(a.getTimerStatus());
    EXPECT_FALSE(b.getTimerStatus());
    // Gives any timer left running 200 ticks to act before the last command is tried.
    for (int i = 0; i < 200; ++i)
        manager->HiResTimer1_Timer();
    // Once unwound, a plain command runs again.
    EXPECT_EQ(manager->runStepCommand(QStringLiteral(" 0,,2,"), 3, {}), QString());
}

} // namespace
