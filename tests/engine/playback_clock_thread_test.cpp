// The frame clock on its own thread: the first half of each frame runs there, holding the engine
// lock; what it changed reaches the windows, and the step commands it reached run, in the second half
// on this (the user-interface) thread, once however many frames it covers.
#include "RunTestSupport.h"
#include "platform/EngineLock.h"
#include "platform/ui/ConsoleApplication.h"
#include <QCoreApplication>
#include <QSignalSpy>
#include <chrono>
#include <thread>

namespace {

class ClockThreadRealClock : public RunTest
{
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        lock = ConsoleApplication::engineLockOf(QCoreApplication::instance());
        ASSERT_NE(lock, nullptr);
        // The same manager on the console's engine lock: its clock runs on a thread of its own. The
        // console's clock stands still, so every frame stands for one period.
        manager = std::make_unique<PlaybackManager>(show, prompter, hooks, nullptr, nullptr, lock);
        manager->consoleClock().useManualTime(QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
        manager->HiResTimer1().setInterval(Interval);
    }

    // Lets the clock's thread run first halves for ms while this thread does nothing (no second half).
    void clockAlone(int ms)
    {
        const EngineLock::Unlocked letGo;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    // Stops the clock, then lets this thread's event loop do the second half.
    void secondHalf()
    {
        manager->HiResTimer1().stop();
        QCoreApplication::processEvents();
    }

    static constexpr int Interval = 5;
    EngineLock *lock = nullptr;
};

TEST_F(ClockThreadRealClock, AStepCommandReachedOnTheClocksThreadWaitsForTheSecondHalfAndHoldsItsPlayback)
{
    channel(1, "red");
    // 0.05 s fades: ten frames of 5 ms from step to step.
    Playback &p = sequence(1, {{0}, {255}, {0}}, 0.05f);
    p.stepCommandText[2] = QStringLiteral("Tempo 120");
    p.stepWaitForGo[3] = 1;
    startAt(p, 1, 2);
    QSignalSpy told(&p, &Playback::stateChanged);
    manager->HiResTimer1().start();
    clockAlone(300); // sixty frames: step 2 is reached after ten

    EXPECT_TRUE(executor.commands.empty()) << "the command waits for the user-interface thread";
    EXPECT_EQ(p.currentStep, 2) << "and the playback goes no further meanwhile";
    EXPECT_EQ(value(1), 255);
    EXPECT_EQ(told.count(), 0) << "the windows hear of the step in the second half";

    secondHalf();
    EXPECT_FALSE(p.waitingForUserInterface());
    EXPECT_EQ(executor.commands, std::vector<QString>{QStringLiteral("Tempo 120")});
    EXPECT_GE(told.count(), 1);

    // The command ran: the run goes on from step 2, to step 3 which waits for GO.
    manager->HiResTimer1().start();
    clockAlone(200);
    manager->HiResTimer1().stop();
    EXPECT_EQ(p.currentStep, 3); // where it waits for GO
    EXPECT_EQ(value(1), 0);
}

TEST_F(ClockThreadRealClock, OneSecondHalfTellsTheWindowsOnceForTheFramesItCovers)
{
    channel(1, "red");
    Playback &p = sequence(1, {{0}, {255}}, 10.0f);
    startAt(p, 1, 2);
    QSignalSpy ticked(&p, &Playback::ticked);
    QSignalSpy sent(&manager->ticks(), &PlaybackTicks::frameSent);
    QSignalSpy checks(&manager->ticks(), &PlaybackTicks::clockCheckDue);
    manager->HiResTimer1().start();
    clockAlone(250); // about fifty frames, at least the 26 of a clock check
    const int level = value(1);
    secondHalf();

    EXPECT_GT(level, 0) << "the crossfade ran on the clock's thread";
    EXPECT_EQ(ticked.count(), 1);
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(checks.count(), 1);
    EXPECT_EQ(manager->frameDriver().clockTickCounter(), 0);
}

TEST_F(ClockThreadRealClock, APausedClockRunsNoFrameWhileTheLockIsFree)
{
    channel(1, "red");
    Playback &p = sequence(1, {{0}, {255}}, 10.0f);
    startAt(p, 1, 2);
    manager->HiResTimer1().start();
    manager->setFrameClockEnabled(false); // a show load, a resize, the interface search
    clockAlone(100);
    EXPECT_EQ(value(1), 0);
    manager->setFrameClockEnabled(true);
    clockAlone(100);
    manager->HiResTimer1().stop();
    EXPECT_GT(value(1), 0);
}

} // namespace
