// The frame clock's sleep: to its deadline and no earlier when nobody wakes it, at once when a wake
// came between its ticket and its sleep, and soon after a wake from another thread.
#include "platform/WakeWord.h"
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

TEST(WakeWordRealClock, SleepsToItsDeadlineAndNoWakeIsLost)
{
    WakeWord word;
    using Clock = WakeWord::Clock;

    // Nobody wakes it: the deadline, not before.
    Clock::time_point start = Clock::now();
    EXPECT_FALSE(word.sleepUntil(word.ticket(), start + 30ms));
    EXPECT_GE(Clock::now() - start, 30ms);

    // A deadline already gone: at once.
    EXPECT_FALSE(word.sleepUntil(word.ticket(), start));

    // A wake between the ticket and the sleep: the sleep returns at once, timed or not.
    uint32_t ticket = word.ticket();
    word.wakeAll();
    start = Clock::now();
    EXPECT_TRUE(word.sleepUntil(ticket, start + 5s));
    word.sleep(ticket);
    EXPECT_LT(Clock::now() - start, 1s);

    // A wake from another thread during the sleep.
    ticket = word.ticket();
    std::thread waker([&] {
        std::this_thread::sleep_for(20ms);
        word.wakeAll();
    });
    start = Clock::now();
    EXPECT_TRUE(word.sleepUntil(ticket, start + 5s));
    EXPECT_LT(Clock::now() - start, 2s);
    waker.join();
}
