// The ArtPoll pace under floods of forged sources, on a counted clock: a controller heard before the
// flood is answered at every one of its polls, and the replies of a window stay bounded.
#include "engine/ArtPollPace.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

namespace
{
constexpr uint32_t Controller = 0xC0A80110; // 192.168.1.16

struct Flood {
    const char *what;
    int sources;       // forged addresses, taken in turn
    int pollsPerSecond; // all of them together
};

// Runs a flood from floodStartMs to endMs (the controller polls every 2.5 s from 0) and returns the
// controller's polls and how many of them were answered; most answered in one window beside.
struct FloodRun {
    int polls = 0, answered = 0, mostInAWindow = 0;
};

FloodRun run(const Flood &flood, qint64 floodStartMs, qint64 endMs)
{
    ArtPollPace pace;
    FloodRun r;
    std::map<qint64, int> perWindow;
    qint64 sent = 0; // forged polls so far
    int next = 0;
    for (qint64 now = 0; now <= endMs; ++now) {
        if (now % 2500 == 0) {
            ++r.polls;
            if (pace.allow(Controller, now)) {
                ++r.answered;
                ++perWindow[now / ArtPollPace::WindowMs];
            }
        }
        if (now < floodStartMs)
            continue;
        // As many as the rate asks by this millisecond.
        const qint64 due = (now - floodStartMs + 1) * flood.pollsPerSecond / 1000;
        for (; sent < due; ++sent) {
            const uint32_t forged = 0x0A000000 + uint32_t(next++ % flood.sources);
            if (pace.allow(forged, now))
                ++perWindow[now / ArtPollPace::WindowMs];
        }
    }
    for (const auto &[window, count] : perWindow)
        r.mostInAWindow = std::max(r.mostInAWindow, count);
    return r;
}
} // namespace

TEST(ArtPollPaceTest, AControllerHeardBeforeAFloodIsAnsweredAtEveryPoll)
{
    const Flood floods[] = {
        {"100 sources at 3,000 polls/s", 100, 3000},
        {"1,000 sources at 3,000 polls/s", 1000, 3000},
        {"100 sources at a controller's pace each (40 polls/s)", 100, 40},
        {"63 sources at a controller's pace each, room in the table for all", 63, 60},
        {"one source at 20,000 polls/s", 1, 20000},
    };
    for (const Flood &f : floods) {
        const FloodRun r = run(f, 500, 60'000);
        EXPECT_EQ(r.answered, r.polls) << f.what;
        // Never more than the shared budget and the reservations in any second.
        EXPECT_LE(r.mostInAWindow, ArtPollPace::AllSources + ArtPollPace::Reserved) << f.what;
        std::printf("[ figures  ] %s: the controller answered %d of %d polls, at most %d replies in a second\n", f.what,
                    r.answered, r.polls, r.mostInAWindow);
    }
}

// The reservation is earned by keeping to the pace and kept only while the source does: a source
// that polls too fast loses it, and one heard for the first time during a flood has none.
TEST(ArtPollPaceTest, AReservationIsKeptOnlyAtAControllersPace)
{
    ArtPollPace pace;
    // 200 sources, each too fast, that spend the shared budget of the window.
    const auto flood = [&pace](qint64 now) {
        for (int poll = 0; poll < 3; ++poll)
            for (uint32_t i = 0; i < 200; ++i)
                pace.allow(0x0A000000 + i, now);
    };
    const uint32_t eager = 0xC0A80111, newcomer = 0xC0A80120;
    EXPECT_TRUE(pace.allow(Controller, 0));
    EXPECT_TRUE(pace.allow(eager, 0));
    flood(1000);
    EXPECT_TRUE(pace.allow(Controller, 1001)); // its reservation
    EXPECT_FALSE(pace.allow(Controller, 1002)); // the shared budget is spent
    EXPECT_TRUE(pace.allow(eager, 1003));
    for (qint64 at : {1004, 1005, 1006})
        EXPECT_FALSE(pace.allow(eager, at)); // too fast
    for (qint64 second = 2; second < 10; ++second) {
        flood(second * 1000);
        EXPECT_FALSE(pace.allow(eager, second * 1000 + 1)) << second;
        EXPECT_FALSE(pace.allow(newcomer, second * 1000 + 2)) << second;
        EXPECT_TRUE(pace.allow(Controller, second * 1000 + 3)) << second;
    }
    EXPECT_TRUE(pace.allow(newcomer, 12'000)); // the flood over, it is answered
}
