// A window's live values follow a 50 Hz clock at most once per display interval, on the clock's own
// ticks, and the last change is never lost.
#include "core/DisplayThrottle.h"
#include "platform/ConsoleClock.h"
#include <QCoreApplication>
#include <QElapsedTimer>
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
TEST(DisplayThrottle, TheFallbackShowsTheLastChangeOnceTheRequestsStop)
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

} // namespace
