// The light's pace in the running console: Art-Net goes out from the frame clock's own thread at its
// deadlines (one wake-up a frame for the light, no sender thread beside it), and keeps its rhythm with
// the last frame while a handler holds the engine; and where the account may not set a real-time
// priority itself, the clock asks RealtimeKit for it and a refusal is told once on the status line.
#include "StartupRig.h"
#include "common/FakeRealtimeKit.h"
#include "common/WithoutSysNice.h"
#include "core/MiscUiHooks.h"
#include "engine/ArtDmxReceiver.h"
#include "engine/ArtNetOutput.h"
#include "pages/SequencePages.h"
#include "platform/BatchDatagramSocket.h"
#include "platform/FrameClock.h"
#include "platform/ThreadPriority.h"
#include <QDirIterator>
#include <QEventLoop>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <thread>

namespace
{

// The kernel ids of this process's threads of that name.
std::vector<quint64> threadsNamed(const QString &name)
{
    std::vector<quint64> ids;
    QDirIterator tasks(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        const QString task = tasks.next();
        if (readAll(task + QStringLiteral("/comm")).trimmed() == name.toUtf8())
            ids.push_back(tasks.fileName().toULongLong());
    }
    return ids;
}

void runLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class LightPace : public StartupRig
{
protected:
    ArtNetOutput &artNet() const { return console->find<DmxOutput>()->artNet(); }
    bool statusShows(const QString &part) const
    {
        const QWidget *window = main->findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
        return main->statusBar()->currentMessage().contains(part) ||
               (window && window->windowTitle().contains(part));
    }
};

// This fixture's tests judged on a real clock: they run alone (scripts/check-realclock).
using LightPaceRealClock = LightPace;

TEST_F(LightPaceRealClock, TheClocksThreadSendsArtNetAndKeepsTheRhythmWhileAHandlerHoldsTheEngine)
{
    ArtDmxReceiver receiver;
    ASSERT_NE(receiver.port(), 0);
    artNetSocket = [] { return std::make_unique<BatchDatagramSocket>(0); };
    writeRuzIni("[Main]\r\nDMX Refresh Rate=20\r\n[ArtNet]\r\nEnabled=True\r\nDestination=127.0.0.1\r\n");
    start();
    artNet().setDestinationPort(receiver.port());
    QCoreApplication::processEvents();
    console->find<SequencePages>()->ports().triggers().buttonTimer_Timer(); // the restore starts Art-Net
    ASSERT_TRUE(console->mainState().artNetEnabled) << artNet().lastError().toStdString();
    EXPECT_TRUE(artNet().writer().paced()) << "the clock's thread sends";
    EXPECT_TRUE(threadsNamed(QStringLiteral("calvero-artnet")).empty()) << "no sender thread of its own";
    runLoop(300);
    ASSERT_TRUE(receiver.waitForCount(5));

    // A handler holding the engine for 200 ms (this thread, outside the loop): the deadlines go on.
    const int64_t holdStart = ArtDmxReceiver::realtimeNs();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int64_t holdEnd = ArtDmxReceiver::realtimeNs();
    runLoop(100);
    artNet().stopArtnet();
    receiver.stop();

    const auto packets = receiver.packetsOf(0);
    int inHold = 0;
    int64_t longest = 0;
    for (size_t i = 1; i < packets.size(); ++i) {
        EXPECT_EQ(packets[i].sequence, packets[i - 1].sequence % 255 + 1) << "packet " << i;
        inHold += packets[i].receivedNs > holdStart && packets[i].receivedNs < holdEnd;
        longest = std::max(longest, packets[i].receivedNs - packets[i - 1].receivedNs);
    }
    EXPECT_GE(inHold, 6) << "the last frame went out again at the deadlines";
    EXPECT_LT(longest, 120'000'000) << "longest gap " << longest / 1e6 << " ms";
}

// The process's real-time run-time cap as it was, put back after the test.
struct RunTimeCapKept {
    rlimit saved{};
    RunTimeCapKept() { ::getrlimit(RLIMIT_RTTIME, &saved); }
    ~RunTimeCapKept() { ::setrlimit(RLIMIT_RTTIME, &saved); }
};

struct SystemBusAt {
    const QByteArray before = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    explicit SystemBusAt(const QString &address) { qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8()); }
    ~SystemBusAt()
    {
        if (before.isEmpty())
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        else
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", before);
    }
};

TEST_F(LightPace, AnOrdinaryAccountsClockAsksRealtimeKitAndARefusalIsToldOnce)
{
    FakeRealtimeKit kit(false);
    if (!kit.started())
        GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps installs it)";
    const RunTimeCapKept kept;
    const SystemBusAt bus(kit.address());
    {
        const WithoutSysNice ordinary; // the clock's thread starts without it, as an operator's would
        start();
    }
    // Told on the status line once start-up's own texts are up.
    for (int i = 0; i < 250 && !statusShows(FakeRealtimeKit::Refusal); ++i)
        runLoop(20);
    EXPECT_TRUE(statusShows(FakeRealtimeKit::Refusal));
    EXPECT_TRUE(statusShows(QStringLiteral("The frame clock's thread runs ")))
        << "the status line says what runs";

    const std::vector<FakeRealtimeKit::Request> requests = kit.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].method, QStringLiteral("MakeThreadRealtime"));
    EXPECT_EQ(requests[0].value, FrameClock::RealtimePriority);
    const std::vector<quint64> clockThreads = threadsNamed(QStringLiteral("calvero-clock"));
    EXPECT_NE(std::find(clockThreads.begin(), clockThreads.end(), requests[0].thread), clockThreads.end())
        << "asked for the clock's own thread";
    EXPECT_FALSE(manager().HiResTimer1().realtime());

    // Paused and started again (a show load): nothing more is asked or told.
    QSignalSpy told(&manager().HiResTimer1(), &FrameClock::realtimeRefused);
    console->hooks().get<StatusTextHooks>().showStatusText(QStringLiteral("Ready"));
    manager().setFrameClockEnabled(false);
    manager().setFrameClockEnabled(true);
    runLoop(100);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_FALSE(statusShows(FakeRealtimeKit::Refusal));
    const auto asked = kit.requests();
    EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                            [](const auto &r) { return r.method == QStringLiteral("MakeThreadRealtime"); }),
              1);
}

// The user-interface thread, whose handlers the clock waits for, asks RealtimeKit for a raised
// priority where the account may not raise it itself.
TEST_F(LightPace, AnOrdinaryAccountsUserInterfaceThreadAsksRealtimeKitForAHigherPriority)
{
    FakeRealtimeKit kit(true);
    if (!kit.started())
        GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps installs it)";
    const RunTimeCapKept kept;
    const SystemBusAt bus(kit.address());
    ASSERT_TRUE(ThreadPriority::setCallingThreadNice(0)); // as a fresh program starts
    {
        const WithoutSysNice ordinary;
        start();
    }
    const auto tid = quint64(::syscall(SYS_gettid));
    const std::vector<FakeRealtimeKit::Request> requests = kit.requests();
    const auto asked = std::find_if(requests.begin(), requests.end(), [tid](const FakeRealtimeKit::Request &r) {
        return r.method == QStringLiteral("MakeThreadHighPriority") && r.thread == tid;
    });
    ASSERT_NE(asked, requests.end()) << "the user-interface thread did not ask";
    EXPECT_EQ(asked->value, ThreadPriority::FrameClockNice);
}

} // namespace
