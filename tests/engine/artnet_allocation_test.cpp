// A frame allocates nothing: every allocation of this executable is counted (per thread for the tick,
// and in all for the tick and the sender thread together). The playbacks' crossfades tick through
// whole steps, and frames are sent through the console's own socket to 127.0.0.1, while the count
// must stay still.
#include "common/CountingAllocator.h"
#include "common/CrossfadeShow.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/ArtNetOutput.h"
#include "engine/FrameSender.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "platform/ConsoleClock.h"
#include <QDateTime>
#include "platform/BatchDatagramSocket.h"
#include "platform/Prompter.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <thread>

namespace {

// 32 playbacks crossfading the channels of four-channel fixtures (dimmer, red, green, blue) between
// two steps over one second, motion fade on, each holding its share of the universes. The first
// tick sizes each playback's list of channels to tick (once after a start); every tick after it,
// through the steps' ends and new starts, allocates nothing.
TEST(FrameAllocation, CrossfadingPlaybacksTickWithoutAllocating)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();
    for (const int universes : {1, 4, 16}) {
        ConsoleClock clock;
        clock.useManualTime(QDateTime(QDate(2026, 3, 7), QTime(21, 0)));
        HookRegistry hooks;
        ShowModel show(nullptr, &hooks);
        show.redimForMoreUniverses(universes * ShowModel::UniverseSize);
        ScriptedPrompter prompter;
        PlaybackManager manager(show, prompter, hooks, nullptr, &clock);
        manager.HiResTimer1().setInterval(50);
        crossfade::patchFourChannelFixtures(show);
        constexpr int Playbacks = 32;
        const int share = show.channelCount / Playbacks;
        for (int n = 1; n <= Playbacks; ++n)
            crossfade::startCrossfade(manager, show, n, (n - 1) * share + 1, n * share);
        const auto tick = [&] {
            clock.advance(50);
            manager.HiResTimer1_Timer();
        };
        tick();
        const int stepAtStart = manager.registry().findPlayback(1)->currentStep;
        int stepsTaken = 0;
        const long long before = countedAllocationsOnThisThread();
        for (int frame = 0; frame < 100; ++frame) { // five seconds: several ends of a step
            const int step = manager.registry().findPlayback(1)->currentStep;
            tick();
            stepsTaken += manager.registry().findPlayback(1)->currentStep != step;
        }
        EXPECT_EQ(countedAllocationsOnThisThread() - before, 0) << universes << " universes";
        EXPECT_GE(stepsTaken, 2) << "from step " << stepAtStart;
    }
}

TEST(ArtNetAllocation, AFrameAllocatesNothingOnceRunning)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();
    // The counter sees an allocation at all.
    const long long mark = countedAllocationsOnThisThread();
    auto probe = std::make_unique<int>(1);
    ASSERT_EQ(countedAllocationsOnThisThread() - mark, 1);
    for (const int universes : {1, 4, 16}) {
        ShowModel show;
        show.redimForMoreUniverses(universes * 512);
        MainState state;
        ScriptedPrompter prompter;
        ArtNetOutput artNet(state, prompter, std::make_unique<BatchDatagramSocket>(0));
        artNet.setSenderThread(false); // the packets go out on this thread, counted with the tick
        artNet.setDestination(QStringLiteral("127.0.0.1"));
        FrameSender sender(show, state);
        sender.setArtNet(&artNet);
        artNet.startArtNet();
        ASSERT_TRUE(state.artNetEnabled);
        sender.sendFrameToInterfaces(); // the first frame sizes the buffers

        const long long before = countedAllocationsOnThisThread();
        for (int frame = 0; frame < 50; ++frame) {
            for (int c = 1; c <= show.channelCount; ++c)
                show.channelValues[size_t(c)] = (c + frame) % 256;
            sender.sendFrameToInterfaces();
        }
        EXPECT_EQ(countedAllocationsOnThisThread() - before, 0) << universes << " universes";
    }
}

// A socket of this test's own that takes the packets and is never read (the kernel drops what
// does not fit), so that no receiver on the Art-Net port hears them.
struct Sink {
    Sink()
    {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof local;
        if (::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) == 0)
            port = ntohs(local.sin_port);
    }
    ~Sink() { ::close(fd); }
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    uint16_t port = 0;
};

// Waits until the sender has sent frames beyond count; false after a second without.
bool sentBeyond(const ArtNetOutput &artNet, long long count)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (artNet.writer().framesSent() <= count && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    return artNet.writer().framesSent() > count;
}

// With the sender thread: the tick's handover and the thread's sends, counted in all threads.
TEST(ArtNetAllocation, TheSenderThreadAllocatesNothingPerFrame)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();
    Sink sink;
    ASSERT_NE(sink.port, 0);
    for (const int universes : {1, 16, 63}) {
        ShowModel show;
        show.redimForMoreUniverses(universes * 512);
        MainState state;
        ScriptedPrompter prompter;
        ArtNetOutput artNet(state, prompter, std::make_unique<BatchDatagramSocket>(0));
        artNet.setDestinationPort(sink.port);
        artNet.setDestination(QStringLiteral("127.0.0.1"));
        FrameSender sender(show, state);
        sender.setArtNet(&artNet);
        sender.setFrameIntervalQuery([] { return 1; }); // as fast as the thread goes
        artNet.startArtNet();
        ASSERT_TRUE(artNet.senderRunning());
        for (int frame = 0; frame < 3; ++frame) { // the first frames size the socket's headers
            sender.sendFrameToInterfaces();
            ASSERT_TRUE(sentBeyond(artNet, artNet.writer().framesSent()));
        }

        const long long before = countedAllocations();
        for (int frame = 0; frame < 50; ++frame) {
            for (int c = 1; c <= show.channelCount; ++c)
                show.channelValues[size_t(c)] = (c + frame) % 256;
            sender.sendFrameToInterfaces();
            ASSERT_TRUE(sentBeyond(artNet, artNet.writer().framesSent()));
        }
        EXPECT_EQ(countedAllocations() - before, 0) << universes << " universes";
        artNet.stopArtnet();
    }
}

} // namespace
