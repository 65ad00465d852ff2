// A window's live values follow a 50 Hz clock at most once per display interval, on the clock's own
// ticks, and the last change is never lost.
#include "core/DisplayThrottle.h"
#include "platform/ConsoleClock.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(DisplayThrottle, ShowsAtMostOncePerIntervalOnTheTicksAndNeverLosesTheLastChange)
{
    ConsoleClock clock;
    clock.useManualTime(QDateTime(QDate(2026, 1, 5), QTime(12, 0)), 1000);
    int value = 0;
    std::vector<int> shown;
    DisplayThrottle throttle([&] { shown.push_back(value); }, clock);

    // Ticks every 20 ms for 200 ms, each changing the value: one showing per 40 ms, the newest value.
    for (int tick = 0; tick < 10; ++tick, clock.advance(20)) {
        value = tick;
        throttle.request();
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 2, 4, 6, 8}));
    // The clock stopped with a change not shown: it is pending, and the fallback shows it.
    EXPECT_TRUE(throttle.pending());
    throttle.flush();
    EXPECT_EQ(shown.back(), 9);
    EXPECT_FALSE(throttle.pending());
    throttle.flush(); // nothing pending: nothing shown
    EXPECT_EQ(shown.size(), 6u);

    // A tick a little early (jitter) still counts as the next interval's.
    clock.advance(37);
    value = 42;
    throttle.request();
    EXPECT_EQ(shown.back(), 42);
}

// The windows paced this way show on the same ticks, whenever each started: a live window every
// second tick and the progress bars every fourth (the 80 ms frames of the clock's count, which
// starts here half-way into one), on ticks where the live window shows too.
TEST(DisplayThrottle, WindowsShowTogetherOnOneGridOfDisplayFrames)
{
    ConsoleClock clock;
    clock.useManualTime(QDateTime(QDate(2026, 1, 5), QTime(12, 0)), 1000);
    std::vector<int> live, progress, late;
    int tick = 0;
    DisplayThrottle liveWindow([&] { live.push_back(tick); }, clock);
    DisplayThrottle bars([&] { progress.push_back(tick); }, clock, nullptr, DisplayThrottle::ProgressIntervalMs);
    DisplayThrottle lateWindow([&] { late.push_back(tick); }, clock);
    for (; tick < 16; ++tick, clock.advance(20)) {
        liveWindow.request();
        bars.request();
        if (tick >= 3) // its first request on an odd tick shows at once, then it joins the grid
            lateWindow.request();
    }
    EXPECT_EQ(live, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14}));
    EXPECT_EQ(progress, (std::vector<int>{0, 2, 6, 10, 14}));
    EXPECT_EQ(late, (std::vector<int>{3, 4, 6, 8, 10, 12, 14}));
}

// The fallback shows the last change once the requests stop, on its own timer, and only that
// change. (That it is not started again for each pending change is what the frame allocation
// tests see.)
TEST(DisplayThrottleRealClock, TheFallbackShowsTheLastChangeOnceTheRequestsStop)
{
    ConsoleClock clock;
    clock.useManualTime(QDateTime(QDate(2026, 1, 5), QTime(12, 0)), 1000);
    int value = 0;
    std::vector<int> shown;
    DisplayThrottle throttle([&] { shown.push_back(value); }, clock, nullptr, 10);
    const auto runFor = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    throttle.request();
    for (value = 1; value <= 20; ++value) { // a request every 5 ms of the clock, pending between
        clock.advance(5);
        throttle.request();
    }
    --value;
    clock.advance(5);
    throttle.request(); // pending, and then nothing more
    const size_t duringStream = shown.size();
    EXPECT_TRUE(throttle.pending());
    runFor(100);
    EXPECT_FALSE(throttle.pending());
    EXPECT_EQ(shown.back(), 20);
    EXPECT_EQ(shown.size(), duringStream + 1);
}

// While the frame clock ticks, a change that waits for its display frame is shown on a tick, with
// no timer of its own; once the ticks stop, its fallback timer takes over, and it stops again when
// they come back. A throttle that goes away while it waits is no longer called.
TEST(DisplayThrottle, APendingChangeRidesOnTheFrameClocksTicksWhileTheyCome)
{
    ConsoleClock clock;
    clock.useManualTime(QDateTime(QDate(2026, 1, 5), QTime(12, 0)), 1000);
    FrameBeat &frames = clock.frames();
    int value = 0;
    std::vector<int> shown;
    DisplayThrottle throttle([&] { shown.push_back(value); }, clock);
    const auto tick = [&] {
        clock.advance(20);
        frames.tick(clock.monotonicMs());
    };
    frames.tick(clock.monotonicMs());

    throttle.request(); // the first change shows at once
    value = 1;
    clock.advance(20);
    throttle.request(); // within the same display frame: it waits
    EXPECT_TRUE(throttle.pending());
    EXPECT_FALSE(throttle.fallbackRunning()) << "the ticks will show it";
    frames.tick(clock.monotonicMs()); // the tick of the request's own frame shows nothing yet
    EXPECT_EQ(shown, (std::vector<int>{0}));
    tick(); // the next display frame's first tick does
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
    EXPECT_FALSE(throttle.pending());
    tick();
    tick();
    EXPECT_EQ(shown.size(), 2u) << "nothing changed, nothing shown";

    // The frame clock stops with a change waiting: the fallback takes it over.
    value = 2;
    throttle.request();
    clock.advance(10);
    value = 3;
    throttle.request();
    ASSERT_TRUE(throttle.pending());
    frames.stop();
    EXPECT_TRUE(throttle.fallbackRunning());
    EXPECT_TRUE(throttle.pending());
    // The ticks come back: the next change waits for them again, and the timer stops.
    frames.tick(clock.monotonicMs());
    value = 4;
    throttle.request();
    EXPECT_FALSE(throttle.fallbackRunning());
    tick();
    tick();
    EXPECT_EQ(shown.back(), 4);

    // Gone while waiting: the next tick calls nobody.
    int doomedShowings = 0;
    auto doomed = std::make_unique<DisplayThrottle>([&] { ++doomedShowings; }, clock);
    doomed->request(); // shown at once
    clock.advance(5);
    doomed->request();
    ASSERT_TRUE(doomed->pending());
    doomed.reset();
    tick();
    tick();
    EXPECT_EQ(doomedShowings, 1);
}

} // namespace
