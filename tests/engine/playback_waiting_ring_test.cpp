// The playbacks that reach a step command inside a frame's first half wait for its second half in a
// ring sized when each playback is made, so that the first half never allocates. However many reach
// theirs in one frame, each command runs once, in the order the playbacks reached them.
#include "RunTestSupport.h"
#include <numeric>

namespace {

class WaitingRingTest : public RunTest
{
};

TEST_F(WaitingRingTest, EveryPlaybackReachingACommandInOneFrameRunsItInOrder)
{
    channel(1, "red");
    // More playbacks than the ring holds before any is made: it must grow as they are made.
    constexpr int Count = 60;
    for (int n = 1; n <= Count; ++n) {
        Playback &p = sequence(n, {{0}, {255}});
        p.stepCommandText[2] = QStringLiteral("cmd %1").arg(n);
        startAt(p, 1, 2);
    }
    // The 1 s fades at 50 ms a frame: every playback reaches step 2 on the same frame, and none the
    // next step before the run ends.
    for (int frame = 0; frame < 30; ++frame)
        manager->HiResTimer1_Timer();

    std::vector<int> inOrder(Count);
    std::iota(inOrder.begin(), inOrder.end(), 1);
    EXPECT_EQ(executor.playbacks, inOrder);
    ASSERT_EQ(executor.commands.size(), size_t(Count));
    EXPECT_EQ(executor.commands.back(), QStringLiteral("cmd %1").arg(Count));
    for (int n = 1; n <= Count; ++n)
        EXPECT_FALSE(manager->registry().findPlayback(n)->waitingForUserInterface()) << "playback " << n;
}

} // namespace
