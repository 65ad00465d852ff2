// The frame clock's one wake-up a frame: at each deadline its thread sends the frame the last period
// made and then makes the next one; a frame whose engine lock a handler holds past its time is given
// up, and the deadlines keep sending the last frame, on time, until the lock comes again. A paused
// clock keeps sending; an output taken off is never called again. This test's thread is the
// user-interface thread of the console's application, holding the engine lock outside its loop.
#include "platform/EngineLock.h"
#include "platform/FrameClock.h"
#include "platform/ui/ConsoleApplication.h"
#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono;

namespace
{

struct CountingTicker : FrameClock::Ticker {
    std::atomic<int> ticks{0};
    bool clockTick() override
    {
        ++ticks;
        return false;
    }
    void timerTick() override { ++ticks; }
};

// Notes each send: when, and how many frames were made before it.
class RecordingOutput : public FrameClock::Output
{
public:
    explicit RecordingOutput(const CountingTicker &ticker) : m_ticker(ticker) {}
    struct Send {
        steady_clock::time_point at;
        int framesMade;
    };
    void sendOnDeadline() override
    {
        const std::lock_guard lock(m_mutex);
        m_sends.push_back({steady_clock::now(), m_ticker.ticks.load()});
    }
    std::vector<Send> sends() const
    {
        const std::lock_guard lock(m_mutex);
        return m_sends;
    }

private:
    const CountingTicker &m_ticker;
    mutable std::mutex m_mutex;
    std::vector<Send> m_sends;
};

EngineLock &appLock()
{
    EngineLock *lock = ConsoleApplication::engineLockOf(QCoreApplication::instance());
    EXPECT_NE(lock, nullptr);
    return *lock;
}

// The sends from index `from` on: each one's distance to the one before, sorted.
std::vector<int64_t> sortedGapsUs(const std::vector<RecordingOutput::Send> &sends, size_t from)
{
    std::vector<int64_t> gaps;
    for (size_t i = std::max<size_t>(from, 1); i < sends.size(); ++i)
        gaps.push_back(duration_cast<microseconds>(sends[i].at - sends[i - 1].at).count());
    std::sort(gaps.begin(), gaps.end());
    return gaps;
}

constexpr int IntervalMs = 10;

TEST(FrameClockOutputRealClock, EachDeadlineSendsTheLastFrameMadeAndAHeldLockRepeatsItOnTime)
{
    CountingTicker ticker;
    RecordingOutput output(ticker);
    FrameClock clock(ticker, &appLock());
    clock.setInterval(IntervalMs);
    clock.setOutput(&output);
    clock.start();
    {
        const EngineLock::Unlocked letGo; // the event loop waiting: the clock runs its frames
        std::this_thread::sleep_for(milliseconds(300));
    }
    const std::vector<RecordingOutput::Send> free = output.sends();
    ASSERT_GE(free.size(), 10u);
    // After the first send every send carries a frame made since the one before.
    int fresh = 0;
    for (size_t i = 2; i < free.size(); ++i)
        fresh += free[i].framesMade > free[i - 1].framesMade;
    EXPECT_GE(fresh, int(free.size() - 2) * 9 / 10);

    // A handler holding the lock for 150 ms (this thread, outside the loop): no frame is made, the
    // deadlines go on sending the last one.
    const int madeBefore = ticker.ticks.load();
    const long long givenUpBefore = clock.framesGivenUp();
    const size_t sentBefore = output.sends().size();
    std::this_thread::sleep_for(milliseconds(150));
    const std::vector<RecordingOutput::Send> held = output.sends();
    EXPECT_LE(ticker.ticks.load(), madeBefore + 1) << "no frame while the lock is held";
    EXPECT_GE(held.size() - sentBefore, 8u) << "the last frame went out again at the deadlines";
    const std::vector<int64_t> gaps = sortedGapsUs(held, sentBefore + 1);
    ASSERT_FALSE(gaps.empty());
    EXPECT_LT(gaps[gaps.size() / 2], 13'000) << "the median gap while the lock was held";
    EXPECT_GE(clock.framesGivenUp() - givenUpBefore, 5);

    // The lock free again: frames are made again.
    {
        const EngineLock::Unlocked letGo;
        std::this_thread::sleep_for(milliseconds(60));
    }
    EXPECT_GT(ticker.ticks.load(), madeBefore + 2);

    // Paused, the wire goes on without frames; taken off, the output hears nothing more.
    clock.stop();
    const int madeAtStop = ticker.ticks.load();
    const size_t sentAtStop = output.sends().size();
    {
        const EngineLock::Unlocked letGo;
        std::this_thread::sleep_for(milliseconds(60));
    }
    EXPECT_EQ(ticker.ticks.load(), madeAtStop);
    EXPECT_GE(output.sends().size() - sentAtStop, 3u);
    clock.setOutput(nullptr);
    const size_t sentAtRemoval = output.sends().size();
    {
        const EngineLock::Unlocked letGo;
        std::this_thread::sleep_for(milliseconds(40));
    }
    EXPECT_EQ(output.sends().size(), sentAtRemoval);
    clock.shutdown();
}

// The timed lock the clock takes: false once its deadline passes while another thread holds it,
// true when the lock comes in time, on the priority-inheriting mutex of the engine lock.
TEST(FrameClockOutputRealClock, TheClocksTimedLockGivesUpAtItsDeadline)
{
    EngineLock &lock = appLock();
    const auto deadlineIn = [](milliseconds from) {
        const auto at = duration_cast<nanoseconds>((steady_clock::now() + from).time_since_epoch()).count();
        return timespec{time_t(at / 1'000'000'000), long(at % 1'000'000'000)};
    };
    bool gotWhileHeld = true;
    steady_clock::duration waited{};
    std::thread clockThread([&] {
        const auto start = steady_clock::now();
        gotWhileHeld = lock.lockForClockUntil(deadlineIn(milliseconds(20)));
        waited = steady_clock::now() - start;
        if (gotWhileHeld)
            lock.unlockForClock(false);
    });
    clockThread.join(); // this thread holds the lock throughout
    EXPECT_FALSE(gotWhileHeld);
    EXPECT_GE(waited, milliseconds(19));
    EXPECT_LT(waited, milliseconds(500));

    bool gotWhenFree = false;
    {
        const EngineLock::Unlocked letGo;
        std::thread freeThread([&] {
            gotWhenFree = lock.lockForClockUntil(deadlineIn(milliseconds(200)));
            if (gotWhenFree)
                lock.unlockForClock(false);
        });
        freeThread.join();
    }
    EXPECT_TRUE(gotWhenFree);
}

} // namespace
