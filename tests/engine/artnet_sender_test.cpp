// Art-Net's sender thread: the packets keep the frame rate whatever the tick does, re-send the last
// frame when the tick is late, run their sequence on per universe, and follow a changed destination,
// universe count or rate. The threaded cases run on 127.0.0.1 with a receiver of their own;
// scripts/tsan runs this file's suites under ThreadSanitizer.
#include "engine/FrameOutputPort.h"
#include "ArtDmxReceiver.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/ArtNetOutput.h"
#include "engine/ArtNetWriter.h"
#include "engine/FrameSender.h"
#include "engine/PlaybackManager.h"
#include "platform/BatchDatagramSocket.h"
#include "platform/FakeDatagramSocket.h"
#include "platform/Prompter.h"
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(ArtNetSender, ThePhaseMovesTowardHalfAnIntervalOfSlackInSmallSteps)
{
    const nanoseconds interval = milliseconds(20);
    const nanoseconds limit = interval / 40; // 0.5 ms
    const struct {
        nanoseconds slack;
        nanoseconds nudge;
    } cases[] = {
        {interval / 2, nanoseconds(0)},                  // centred: stays
        {nanoseconds(0), limit},                          // came at the deadline: later, at most the limit
        {-milliseconds(5), limit},                        // came after it (a late tick): the same
        {interval, -limit},                               // came right after the previous deadline: earlier
        {interval * 3, -limit},                           // held back: no more than the limit
        {interval / 2 - milliseconds(2), nanoseconds(milliseconds(2)) / 8}, // near the middle: an eighth of the error
        {interval / 2 + milliseconds(2), -nanoseconds(milliseconds(2)) / 8},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ArtNetWriter::phaseNudge(c.slack, interval).count(), c.nudge.count()) << c.slack.count();
    EXPECT_EQ(ArtNetWriter::phaseNudge(milliseconds(1), nanoseconds(0)).count(), 0);
}

// Without the thread (a deadline called by hand): the last frame is sent again with running
// sequence numbers, the newest post wins, and the universe count travels with each frame.
TEST(ArtNetSender, ADeadlineWithoutANewFrameSendsTheLastOneAgain)
{
    FakeDatagramSocket socket;
    socket.open(nullptr);
    socket.setDestination(QStringLiteral("127.0.0.1"), 6454);
    ArtNetWriter writer(socket);
    EXPECT_EQ(writer.sendNewest(), 0); // nothing before the first frame

    writer.levels()[0] = 11;
    writer.levels()[512] = 12;
    writer.post(2, 0);
    writer.levels()[0] = 99; // the back frame after a post belongs to the tick again
    EXPECT_EQ(writer.sendNewest(), 2);
    EXPECT_EQ(writer.sendNewest(), 2); // the tick was late
    ASSERT_EQ(socket.sent.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const QByteArray &p = socket.sent[i].datagram;
        EXPECT_EQ(uint8_t(p[14]), i % 2) << i;             // port-address
        EXPECT_EQ(uint8_t(p[12]), i / 2 + 1) << i;         // its own sequence, running on
        EXPECT_EQ(uint8_t(p[18]), i % 2 ? 12 : 11) << i;   // the frame posted
    }

    // Two posts before a deadline: only the newer goes out, with one universe more.
    for (const uint8_t level : {20, 30}) {
        std::fill_n(writer.levels(), 3 * 512, level);
        writer.post(3, 4);
    }
    socket.sent.clear();
    EXPECT_EQ(writer.sendNewest(), 3);
    ASSERT_EQ(socket.sent.size(), 3u);
    EXPECT_EQ(uint8_t(socket.sent[0].datagram[18]), 30);
    EXPECT_EQ(uint8_t(socket.sent[2].datagram[14]), 6);
    EXPECT_EQ(uint8_t(socket.sent[0].datagram[12]), 3);
    EXPECT_EQ(uint8_t(socket.sent[2].datagram[12]), 1); // a new universe starts its own count
    EXPECT_EQ(writer.framesSent(), 3);
}

// The handover between the tick and the sender takes no lock: a frame taken while posts go on in
// another thread is always one whole posted frame, and never an older one than the last taken.
TEST(ArtNetSender, AFrameTakenWhilePostsGoOnIsWholeAndNeverOlder)
{
    FakeDatagramSocket socket;
    socket.open(nullptr);
    socket.setDestination(QStringLiteral("127.0.0.1"), 6454);
    ArtNetWriter writer(socket);
    constexpr int Universes = 2;
    constexpr int Posts = 20000;
    std::atomic<bool> done{false};
    std::jthread tick([&] { // joined however the test ends
        for (int k = 1; k <= Posts; ++k) {
            std::fill_n(writer.levels(), Universes * 512, uint8_t(k % 251));
            writer.levels()[1] = uint8_t(k >> 8); // the frame's number in its first two levels
            writer.levels()[0] = uint8_t(k & 0xFF);
            writer.post(Universes, 0);
        }
        done = true;
    });
    int last = 0;
    for (bool finished = false; !finished;) {
        finished = done; // every post made before this is taken by the send below
        socket.sent.clear();
        writer.sendNewest();
        if (socket.sent.empty())
            continue; // nothing posted yet
        ASSERT_EQ(socket.sent.size(), size_t(Universes));
        const QByteArray a = socket.sent[0].datagram.mid(18), b = socket.sent[1].datagram.mid(18);
        const int k = uint8_t(a[0]) | uint8_t(a[1]) << 8;
        ASSERT_GE(k, last) << "an older frame after a newer one";
        last = k;
        const char level = char(k % 251);
        ASSERT_EQ(std::count(a.begin() + 2, a.end(), level), 510) << "frame " << k << " torn";
        ASSERT_EQ(std::count(b.begin(), b.end(), level), 512) << "frame " << k << " torn";
    }
    tick.join();
    EXPECT_EQ(last, Posts) << "the last post is the one sent at the end";
}

// A sender thread that misses its deadlines (held here, as when the system takes its processor
// away): each post sends its frame itself, at once and with sequence 0, while the thread is silent;
// the thread then goes on with the newest frame and its own sequence.
class HeldWriter : public ArtNetWriter
{
public:
    using ArtNetWriter::ArtNetWriter;
    std::mutex &threadHold() { return threadLock(); }
};

TEST(ArtNetSenderRealClock, PostsSendTheirFramesWhileTheSenderThreadMissesItsDeadlines)
{
    ArtDmxReceiver receiver;
    ASSERT_NE(receiver.port(), 0);
    BatchDatagramSocket socket(0);
    ASSERT_TRUE(socket.open(nullptr));
    ASSERT_TRUE(socket.setDestination(QStringLiteral("127.0.0.1"), receiver.port()));
    HeldWriter writer(socket);
    writer.setInterval(20);
    const auto post = [&](int level) {
        std::fill_n(writer.levels(), 2 * 512, uint8_t(level));
        writer.post(2, 0);
    };
    writer.start();
    post(1);
    std::this_thread::sleep_for(milliseconds(80));
    EXPECT_EQ(writer.standIns(), 0);
    {
        std::lock_guard hold(writer.threadHold());
        for (int level = 2; level <= 8; ++level) {
            std::this_thread::sleep_for(milliseconds(20));
            post(level);
        }
    }
    // From the second post on the thread has been silent for over 25 ms (however late this test
    // runs: later only makes it longer).
    EXPECT_GE(writer.standIns(), 6);
    std::this_thread::sleep_for(milliseconds(80));
    writer.stop();
    receiver.stop();

    for (int u = 0; u < 2; ++u) {
        SCOPED_TRACE("universe " + std::to_string(u));
        const auto packets = receiver.packetsOf(u);
        int lastStandIn = 0, standIns = 0, lastSequence = 0;
        for (const auto &p : packets) {
            if (p.sequence == 0) {
                EXPECT_GT(p.firstLevel, lastStandIn) << "each stand-in the frame just posted";
                lastStandIn = p.firstLevel;
                ++standIns;
                continue;
            }
            if (lastSequence != 0) {
                EXPECT_EQ(p.sequence, lastSequence % 255 + 1) << "the thread's own run goes on";
            }
            lastSequence = p.sequence;
            if (lastStandIn != 0) {
                EXPECT_EQ(p.firstLevel, 8) << "the thread back with the newest frame";
            }
        }
        EXPECT_EQ(standIns, writer.standIns());
        EXPECT_EQ(lastStandIn, 8);
        ASSERT_FALSE(packets.empty());
        EXPECT_NE(packets.back().sequence, 0) << "the thread sends again";
    }
}

// The console's path on a real clock: the playback manager's frame clock at 50 Hz, the frame
// sender, Art-Net with its sender thread, to a receiver on 127.0.0.1.
class ArtNetSenderThreadRealClock : public ::testing::Test
{
protected:
    static constexpr int Universes = 4;
    static constexpr int IntervalMs = 20;

    void SetUp() override
    {
        ASSERT_NE(receiver.port(), 0);
        show.redimForMoreUniverses(Universes * 512);
        setLevels(10);
        auto owned = std::make_unique<BatchDatagramSocket>(0);
        artNet = std::make_unique<ArtNetOutput>(state, prompter, std::move(owned));
        artNet->setDestinationPort(receiver.port());
        artNet->setDestination(QStringLiteral("127.0.0.1"));
        sender.setArtNet(artNet.get());
        sender.setFrameIntervalQuery([this] { return manager.HiResTimer1().interval(); });
        outputRegistration = hooks.install<FrameOutputPort>(sender);
        manager.HiResTimer1().setInterval(IntervalMs);
        artNet->startArtNet();
        ASSERT_TRUE(state.artNetEnabled) << artNet->lastError().toStdString();
        ASSERT_TRUE(artNet->senderRunning());
    }
    void TearDown() override
    {
        manager.HiResTimer1().stop();
        outputRegistration.reset();
        artNet->stopArtnet();
    }
    void setLevels(int level) { std::fill(show.channelValues.begin() + 1, show.channelValues.end(), level); }
    // Runs the event loop (the frame clock with it) for ms, calling during at its start.
    void runFor(int ms, const std::function<void()> &during = {})
    {
        QEventLoop loop;
        if (during)
            QTimer::singleShot(0, &loop, during);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    ArtDmxReceiver receiver;
    ShowModel show;
    MainState state;
    ScriptedPrompter prompter;
    HookRegistry hooks;
    PlaybackManager manager{show, prompter, hooks};
    FrameSender sender{show, state};
    HookRegistration outputRegistration;
    std::unique_ptr<ArtNetOutput> artNet;
};

// The bound, chosen for a loaded test machine (a virtual one, whose processors the host may take
// away for a while whatever the thread's priority): every gap of every universe is at most 25 ms
// (an interval and a quarter) but for a fifth of them (at least 3 allowed), and none reaches
// 150 ms. A 200 ms hole from the blocked thread, as the tick sending by itself would make, fails it
// at once. 25, not 22: at times this machine wakes every other deadline 2.8 ms late for a whole
// run, the wake probe alone as much as the thread.
TEST_F(ArtNetSenderThreadRealClock, PacketsKeepTheirRhythmWhileTheGuiThreadIsBlocked)
{
    manager.HiResTimer1().start();
    runFor(400);
    int64_t blockStart = 0, blockEnd = 0;
    runFor(400, [&] {
        setLevels(200); // the levels of the next tick, which cannot come until the block is over
        blockStart = ArtDmxReceiver::realtimeNs();
        std::this_thread::sleep_for(milliseconds(200)); // a screen holding up the thread
        blockEnd = ArtDmxReceiver::realtimeNs();
    });
    manager.HiResTimer1().stop();
    artNet->stopArtnet();
    receiver.stop();

    for (int u = 0; u < Universes; ++u) {
        SCOPED_TRACE("universe " + std::to_string(u));
        const auto packets = receiver.packetsOf(u);
        ASSERT_GE(packets.size(), 30u); // about 50 in the second before the stop
        int late = 0;
        int64_t longest = 0;
        int inBlock = 0;
        int64_t firstNew = 0;
        for (size_t i = 0; i < packets.size(); ++i) {
            const auto &p = packets[i];
            if (i > 0) {
                const int64_t gap = p.receivedNs - packets[i - 1].receivedNs;
                longest = std::max(longest, gap);
                late += gap > 25'000'000;
                // A frame the tick sent in a late thread's place (sequence 0) is outside the run.
                if (p.sequence != 0 && packets[i - 1].sequence != 0) {
                    EXPECT_EQ(p.sequence, packets[i - 1].sequence % 255 + 1) << "packet " << i;
                }
            }
            if (p.receivedNs < blockEnd) {
                EXPECT_EQ(p.firstLevel, 10) << "packet " << i << " before the tick could run again";
            }
            if (p.receivedNs > blockStart && p.receivedNs < blockEnd)
                ++inBlock;
            if (p.firstLevel == 200 && firstNew == 0)
                firstNew = p.receivedNs;
            if (firstNew != 0) {
                EXPECT_EQ(p.firstLevel, 200) << "packet " << i << " after the new levels";
            }
        }
        // Well under the 200 ms block: a sender waiting for the blocked thread would show the whole
        // block as one gap. The margin is for a machine busy with other work descheduling the sender.
        EXPECT_LT(longest, 150'000'000) << "longest gap " << longest / 1e6 << " ms";
        EXPECT_LE(late, std::max(3, int(packets.size()) / 5)) << "gaps over 25 ms";
        EXPECT_GE(inBlock, 7) << "the last frame re-sent while the thread was blocked";
        ASSERT_NE(firstNew, 0) << "the frames after the block carry the new levels";
        EXPECT_LT(firstNew - blockEnd, 100'000'000) << (firstNew - blockEnd) / 1e6 << " ms after the block";
    }
}

// A changed universe count, rate and destination reach the running sender; stopping the output
// stops it.
TEST_F(ArtNetSenderThreadRealClock, ChangesReachTheRunningSenderAndStopEndsIt)
{
    ArtDmxReceiver other("127.0.0.2", receiver.port());
    if (other.port() == 0)
        GTEST_SKIP() << "127.0.0.2 cannot be bound here";
    manager.HiResTimer1().start();
    runFor(200);
    // One universe more.
    show.redimForMoreUniverses((Universes + 1) * 512);
    setLevels(10);
    runFor(200);
    EXPECT_FALSE(receiver.packetsOf(Universes).empty());

    // Another rate: the packets follow the clock's new interval.
    const auto gapsFrom = [](const std::vector<ArtDmxReceiver::Packet> &packets, size_t from) {
        std::vector<int64_t> gaps;
        for (size_t i = from + 1; i < packets.size(); ++i)
            gaps.push_back(packets[i].receivedNs - packets[i - 1].receivedNs);
        std::sort(gaps.begin(), gaps.end());
        return gaps.empty() ? int64_t(0) : gaps[gaps.size() / 2];
    };
    EXPECT_NEAR(double(gapsFrom(receiver.packetsOf(0), 0)), 20e6, 4e6);
    manager.HiResTimer1().setInterval(40);
    runFor(100);
    const size_t before = receiver.packetsOf(0).size();
    runFor(400);
    EXPECT_NEAR(double(gapsFrom(receiver.packetsOf(0), before)), 40e6, 6e6);

    // Another destination: the next frames go there, the first receiver hears no more (judged by
    // the kernel's times: a receiver may still be reading what came before).
    artNet->setDestination(QStringLiteral("127.0.0.2"));
    const int64_t changed = ArtDmxReceiver::realtimeNs();
    runFor(200);
    const auto lastTime = [](const ArtDmxReceiver &r) {
        int64_t last = 0;
        for (const auto &p : r.packets())
            last = std::max(last, p.receivedNs);
        return last;
    };
    EXPECT_LT(lastTime(receiver), changed);
    EXPECT_GE(other.count(), 3u * (Universes + 1));
    // One that is no address changes nothing.
    artNet->setDestination(QStringLiteral("lights.local"));
    EXPECT_FALSE(artNet->lastError().isEmpty());
    const int64_t refused = ArtDmxReceiver::realtimeNs();
    runFor(100);
    EXPECT_GT(lastTime(other), refused);

    // Stopped: the thread is gone and nothing more is sent.
    artNet->stopArtnet();
    EXPECT_FALSE(artNet->senderRunning());
    const int64_t stopped = ArtDmxReceiver::realtimeNs();
    runFor(150);
    EXPECT_LT(lastTime(other), stopped);
}

} // namespace
