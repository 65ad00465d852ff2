// Step commands run by the console's own executor on real playbacks.
#include "ProgrammingTestSupport.h"
#include "programming/StepCommandService.h"
#include "engine/PlaybackTempo.h"
#include "engine/PlaybackStepEdits.h"

namespace {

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
        service.reset();
        ProgrammingTest::TearDown();
    }
    // Two recorded steps of channel 1.
    Playback &twoSteps(int number)
    {
        Playback &p = open(number);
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
    ASSERT_EQ(manager->registry().findPlayback(4), nullptr);
    const QString failure = manager->runStepCommand(
        QStringLiteral(" 3,C:\\Program Files\\Calvero\\Sequences\\club\\FINALE.asq,4,"), 1, {});
    EXPECT_EQ(failure, QString());
    Playback *four = manager->registry().findPlayback(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(QFileInfo(four->theSequenceFilename).canonicalFilePath(), QFileInfo(saved).canonicalFilePath());
    EXPECT_TRUE(four->getTimerStatus());
}

TEST_F(ConsoleStepCommandTest, AFaultyCommandIsToldAndSwitchesItsPlaybackOff)
{
    Playback &p = twoSteps(3);
    p.stepEdits().setSceneStringLong(QStringLiteral("y,Stage,1,"), 2);
    QStringList told;
    QObject::connect(manager.get(), &PlaybackManager::failureReported, [&](const QString &t) { told << t; });
    p.tempo().setTriggerType(1); // runs on from step to step
    p.setCurrentStep(1);
    p.cmdGo_Click();
    for (int i = 0; i < 200 && p.getTimerStatus(); ++i)
        manager->HiResTimer1_Timer();
    EXPECT_FALSE(p.getTimerStatus());
    EXPECT_EQ(p.currentStep, 2);
    EXPECT_EQ(told, QStringList{QStringLiteral("Error in Sequence Step, Sequence Data has an ErrorType mismatch")});
}

TEST_F(ConsoleStepCommandTest, AStoredPathIsFoundBelowTheSequencesFolder)
{
    ConsoleEventTargets &targets = service->targets();
    QDir(dir.path()).mkpath(QStringLiteral("Sequences/Club"));
    EXPECT_EQ(targets.localSequencePath(QStringLiteral("D:\\x\\Sequences\\Club\\New.ASQ")),
              QDir(dir.path()).filePath(QStringLiteral("Sequences/Club/New.ASQ")));
    EXPECT_EQ(targets.localSequencePath(QStringLiteral("club\\New.ASQ")),
              QDir(dir.path()).filePath(QStringLiteral("Sequences/Club/New.ASQ")));
    EXPECT_EQ(targets.localSequencePath(QStringLiteral("/elsewhere/x.ASQ")), QStringLiteral("/elsewhere/x.ASQ"));
    EXPECT_EQ(targets.localSequencePath(QString()), QString());
}

} // namespace
