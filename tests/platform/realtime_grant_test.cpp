// A thread's real-time priority asked the way sound servers ask for theirs: SCHED_FIFO where the
// account may set it, else RealtimeKit on the bus (here a bus of the test's own with a stand-in for
// the daemon), with the run-time cap the daemon asks for set first; a refusal says why.
#include "common/FakeRealtimeKit.h"
#include "common/WithoutSysNice.h"
#include "platform/RealtimeGrant.h"
#include "platform/ThreadPriority.h"
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace
{

// What a thread of its own got, asked without CAP_SYS_NICE (as an ordinary account asks).
struct Asked {
    RealtimeGrant::Outcome outcome;
    pid_t thread = 0;
    int policy = -1;
    int nice = 0;
};

Asked askOnAThreadOfItsOwn(const QString &busAddress, int priority)
{
    Asked asked;
    const WithoutSysNice ordinary;
    std::thread thread([&] {
        asked.thread = pid_t(::syscall(SYS_gettid));
        asked.outcome =
            RealtimeGrant(busAddress).raiseCallingThread(priority, ThreadPriority::FrameClockNice);
        asked.policy = sched_getscheduler(0);
        asked.nice = ThreadPriority::callingThreadNice();
    });
    thread.join();
    return asked;
}

// The process's run-time cap as it was, put back after a test (root may raise it again).
class RunTimeCapKept
{
public:
    RunTimeCapKept() { ::getrlimit(RLIMIT_RTTIME, &m_saved); }
    ~RunTimeCapKept() { ::setrlimit(RLIMIT_RTTIME, &m_saved); }

private:
    rlimit m_saved{};
};

TEST(RealtimeGrant, RealtimeKitIsAskedForTheThreadWithinItsLimitsAndARefusalSaysWhy)
{
    for (const bool grants : {true, false}) {
        SCOPED_TRACE(grants ? "granting" : "refusing");
        FakeRealtimeKit kit(grants);
        if (!kit.started())
            GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps installs it)";
        const RunTimeCapKept kept;
        // Above the daemon's highest priority: asked at its highest.
        const Asked asked = askOnAThreadOfItsOwn(kit.address(), 50);

        const std::vector<FakeRealtimeKit::Request> requests = kit.requests();
        ASSERT_GE(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, QStringLiteral("MakeThreadRealtime"));
        EXPECT_EQ(requests[0].thread, quint64(asked.thread)) << "the thread's kernel id";
        EXPECT_EQ(requests[0].value, FakeRealtimeKit::MaxRealtimePriority);
        // The daemon grants only a process whose real-time run time is capped within its limit.
        rlimit cap{};
        ASSERT_EQ(::getrlimit(RLIMIT_RTTIME, &cap), 0);
        EXPECT_NE(cap.rlim_max, RLIM_INFINITY);
        EXPECT_LE(cap.rlim_max, rlim_t(FakeRealtimeKit::RTTimeUSecMax));
        EXPECT_LT(cap.rlim_cur, cap.rlim_max) << "a thread past the soft cap is told before it is killed";

        if (grants) {
            EXPECT_EQ(asked.outcome.level, RealtimeGrant::Level::RealtimeKit);
            EXPECT_TRUE(asked.outcome.refusal.isEmpty());
            EXPECT_EQ(requests.size(), 1u);
            continue;
        }
        EXPECT_FALSE(asked.outcome.realtime());
        EXPECT_TRUE(asked.outcome.refusal.contains(FakeRealtimeKit::Refusal))
            << asked.outcome.refusal.toStdString();
        EXPECT_TRUE(asked.outcome.refusal.contains(QStringLiteral("RLIMIT_RTPRIO")))
            << asked.outcome.refusal.toStdString();
        EXPECT_EQ(asked.policy, SCHED_OTHER);
        // Then the raised nice value, from the daemon when the account may not set it itself.
        if (asked.outcome.level == RealtimeGrant::Level::Ordinary) {
            ASSERT_EQ(requests.size(), 2u);
            EXPECT_EQ(requests[1].method, QStringLiteral("MakeThreadHighPriority"));
            EXPECT_EQ(requests[1].thread, quint64(asked.thread));
            EXPECT_EQ(requests[1].value, ThreadPriority::FrameClockNice);
        }
        const QString said =
            RealtimeGrant::describe(QStringLiteral("The frame clock's thread"), asked.outcome);
        EXPECT_TRUE(said.startsWith(QStringLiteral("The frame clock's thread runs "))) << said.toStdString();
        EXPECT_TRUE(said.contains(FakeRealtimeKit::Refusal)) << said.toStdString();
    }
}

TEST(RealtimeGrant, NoBusIsARefusalThatSaysSo)
{
    QTemporaryDir dir;
    const Asked asked =
        askOnAThreadOfItsOwn(QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("none")), 10);
    EXPECT_FALSE(asked.outcome.realtime());
    EXPECT_TRUE(asked.outcome.refusal.contains(QStringLiteral("no system bus")))
        << asked.outcome.refusal.toStdString();
}

// Where the account may set SCHED_FIFO itself (root here) nothing is asked of the daemon.
TEST(RealtimeGrant, AnAccountAllowedSchedFifoSetsItItself)
{
    FakeRealtimeKit kit(true);
    if (!kit.started())
        GTEST_SKIP() << "dbus-daemon is not installed";
    RealtimeGrant::Outcome outcome;
    int policy = -1;
    std::thread thread([&] {
        outcome = RealtimeGrant(kit.address()).raiseCallingThread(10, ThreadPriority::FrameClockNice);
        policy = sched_getscheduler(0);
    });
    thread.join();
    if (outcome.level != RealtimeGrant::Level::RealtimeDirect)
        GTEST_SKIP() << "this account may not set SCHED_FIFO itself";
    EXPECT_EQ(policy, SCHED_FIFO);
    EXPECT_TRUE(kit.requests().empty());
}

} // namespace
