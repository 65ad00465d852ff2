// Frames that come late: the clock's timer runs a frame for every period passed on the console's
// clock, so fades, delays and follow times keep to the clock's time however late the frames are.
#include "RunTestSupport.h"
#include "platform/ConsoleClock.h"
#include "engine/PlaybackStepEdits.h"
#include <map>

namespace {

constexpr int Period = 20; // ms: 50 frames a second

class LateFrameTest : public RunTest
{
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        clock.useManualTime(QDateTime(QDate(2026, 3, 4), QTime(20, 0)));
        manager.reset();
        manager = std::make_unique<PlaybackManager>(show, prompter, hooks, nullptr, &clock);
        manager->HiResTimer1().setInterval(Period);
        channel(1, "red");
        channel(2, "red");
    }

    // Channel 1 rises 0 -> 255 and channel 2 falls 255 -> 0 in 1 s; with `timed`, channel 1 waits
    // 0.3 s and the step holds 0.2 s first. Returns the clock's start.
    qint64 start(bool timed)
    {
        manager->registry().reDimAllPlaybackControls();
        Playback &p = sequence(1, {{0, 255}, {255, 0}, {0, 255}});
        if (timed)
            p.stepEdits().setMyFadeTimes(1, 1, 1, 0, 0.3f, 0.2f);
        manager->setFrameClockEnabled(false); // as a show load: the clock starts afresh
        manager->setFrameClockEnabled(true);
        manager->frameDriver().frameClockTimeout(); // the clock's first frame, before the run
        startAt(p, 1, 2);
        return clock.monotonicMs();
    }

    // Channel levels after frames at the given gaps, keyed by the time since the start.
    std::map<qint64, std::pair<int, int>> run(bool timed, const std::vector<int> &gaps)
    {
        const qint64 t0 = start(timed);
        std::map<qint64, std::pair<int, int>> seen;
        for (const int gap : gaps) {
            clock.advance(gap);
            manager->frameDriver().frameClockTimeout();
            seen[clock.monotonicMs() - t0] = {value(1), value(2)};
        }
        return seen;
    }

    ConsoleClock clock;
};

TEST_F(LateFrameTest, LateFramesLandWhereOnTimeFramesWould)
{
    // Frames late by up to 200 ms, in all 1.4 s.
    const std::vector<int> late = {20, 200, 35, 120, 20, 180, 65, 200, 40, 100, 20, 200, 200};
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "with a delay and a follow time" : "plain fade");
        const auto onTime = run(timed, std::vector<int>(70, Period));
        const auto held = run(timed, late);
        for (const auto &[at, levels] : held) {
            const auto expected = onTime.at(at / Period * Period);
            EXPECT_EQ(levels, expected) << "at " << at << " ms";
        }
    }
}

TEST_F(LateFrameTest, AOneSecondFadeEndsAtOneSecondHoweverLateTheFrames)
{
    const std::vector<int> late = {20, 200, 35, 120, 20, 180, 65, 200, 40, 100, 20};
    const auto seen = run(false, late);
    EXPECT_LT(seen.at(980).first, 255);
    EXPECT_EQ(seen.at(1000).first, 255);
    EXPECT_EQ(seen.at(1000).second, 0);
    EXPECT_EQ(manager->registry().findPlayback(1)->currentStep, 2); // the step advanced at 1 s
}

TEST_F(LateFrameTest, APauseOfTheClockIsNoTimeMissed)
{
    start(false);
    clock.advance(Period);
    manager->frameDriver().frameClockTimeout();
    const int before = value(1);
    manager->setFrameClockEnabled(false); // a show load
    clock.advance(5000);
    manager->setFrameClockEnabled(true);
    manager->frameDriver().frameClockTimeout();
    EXPECT_EQ(value(1) - before, before); // one period on, not the pause
    // A hold-up is caught up to at most MaxCatchUpMs.
    EXPECT_EQ(manager->frameDriver().framePeriodsDue(), 1);
    clock.advance(60'000);
    EXPECT_EQ(manager->frameDriver().framePeriodsDue(), 1 + PlaybackFrameDriver::MaxCatchUpMs / Period);
}

} // namespace
