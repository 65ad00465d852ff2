// The Art-Net share of a frame allocates nothing: every allocation of this executable is counted
// (per thread, so the interfaces' writer threads do not count), and frames are sent through the
// console's own socket to 127.0.0.1 while the count must stay still.
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/ArtNetOutput.h"
#include "engine/FrameSender.h"
#include "platform/BatchDatagramSocket.h"
#include "platform/Prompter.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
thread_local long long t_allocations = 0;
} // namespace

void *operator new(std::size_t size)
{
    ++t_allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

TEST(ArtNetAllocation, AFrameAllocatesNothingOnceRunning)
{
    // The counter sees an allocation at all.
    const long long mark = t_allocations;
    auto probe = std::make_unique<int>(1);
    ASSERT_EQ(t_allocations - mark, 1);
    for (const int universes : {1, 4, 16}) {
        ShowModel show;
        show.redimForMoreUniverses(universes * 512);
        MainState state;
        ScriptedPrompter prompter;
        ArtNetOutput artNet(state, prompter, std::make_unique<BatchDatagramSocket>(0));
        artNet.setDestination(QStringLiteral("127.0.0.1"));
        FrameSender sender(show, state);
        sender.setArtNet(&artNet);
        artNet.startArtNet();
        ASSERT_TRUE(state.artNetEnabled);
        sender.sendFrameToInterfaces(); // the first frame sizes the buffers

        const long long before = t_allocations;
        for (int frame = 0; frame < 50; ++frame) {
            for (int c = 1; c <= show.channelCount; ++c)
                show.channelValues[size_t(c)] = (c + frame) % 256;
            sender.sendFrameToInterfaces();
        }
        EXPECT_EQ(t_allocations - before, 0) << universes << " universes";
    }
}

} // namespace
