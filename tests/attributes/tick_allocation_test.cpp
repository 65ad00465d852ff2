// What runs every frame tick (the pad's dots) and every 50 ms of a held nudge allocates nothing:
// every allocation of this test program is counted around them.
#include "common/CountingAllocator.h"
#include "PaletteRig.h"
#include "attributes/PadPositions.h"
#include "attributes/ui/PanTiltNudges.h"
#include "attributes/ui/PanTiltPad.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include <cstdlib>
#include <new>


namespace
{

// Sixty selected moving heads (pan, pan fine, tilt, tilt fine, dimmer) on channels 1 to 300.
struct TickAllocation : PaletteRig {
    void addSelectedHeads()
    {
        const int head = addType(QStringLiteral("Head"), {"pan", "panfine", "tilt", "tiltfine", "dimmer"});
        for (int f = 0; f < 60; ++f)
            addFixture(head, 1 + 5 * f);
        analyse();
        for (int f = 1; f <= 60; ++f)
            selection().setSelected(f, true);
    }
};

TEST_F(TickAllocation, ThePadsRefreshAndAHeldNudgesTickAllocateNothing)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();
    const long long mark = countedAllocations();
    auto probe = std::make_unique<int>(1);
    ASSERT_EQ(countedAllocations() - mark, 1) << "the counter sees an allocation";

    addSelectedHeads();
    window->cmdMisc1_Click();
    PanTiltPad &pad = *window->findChild<PanTiltPad *>();
    pad.loadAllSelectedFixturePositions(false);

    long long before = countedAllocations();
    for (int tick = 0; tick < 20; ++tick)
        pad.loadAllSelectedFixturePositions(false);
    EXPECT_EQ(countedAllocations() - before, 0) << "nothing moved";

    // The model's refresh of moving dots.
    PadPositions positions(show(), selection(), &manager->queries(), window->state());
    positions.load();
    before = countedAllocations();
    for (int tick = 0; tick < 20; ++tick) {
        for (int f = 0; f < 60; ++f)
            show().channelValues[size_t(1 + 5 * f)] = tick * 10;
        EXPECT_TRUE(positions.refresh(4500, 4500, 0));
    }
    EXPECT_EQ(countedAllocations() - before, 0) << "dots moving";

    PanTiltNudges &nudges = pad.nudges();
    nudges.nudge_MouseDown(PanTiltControl::Left);
    // The first ticks give the channels to the current playback, which sizes its tables once.
    nudges.moveTimer_Timer();
    nudges.moveTimer_Timer();
    before = countedAllocations();
    for (int tick = 0; tick < 20; ++tick)
        nudges.moveTimer_Timer();
    EXPECT_EQ(countedAllocations() - before, 0) << "held nudge";
    nudges.nudge_MouseUp(PanTiltControl::Left);
}

// The same held nudge while the heads' pan and tilt are held by a running chase of two steps, with
// the frame clock ticking between the nudge's ticks: the playback is marked as altered live and
// fades again on every tick, and still nothing is allocated by the nudge or by the frame.
TEST_F(TickAllocation, AHeldNudgeOnChannelsARunningPlaybackHoldsAllocatesNothing)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();
    addSelectedHeads();
    Playback &chase = stepsIn(1, 2, false);
    chase.theSequenceFilename = dir.filePath(QStringLiteral("Sequences/Demo/Sweep.ASQ"));
    for (int f = 1; f <= 60; ++f) {
        for (const int c : {int(show().fixturePanChannel[size_t(f)]), int(show().fixtureTiltChannel[size_t(f)])}) {
            chase.stepLevel(c, 1) = 40;
            chase.stepLevel(c, 2) = 200;
            chase.myChannels[size_t(c)] = 1;
            show().channelOwner[size_t(c)] = 1;
        }
    }
    for (int step = 1; step <= 2; ++step)
        chase.stepEdits().setMyFadeTimes(step, 1, 1, 0, 0, 0);
    chase.tempo().setTriggerType(1);
    chase.useSequenceFadeTime = true;
    chase.currentStep = 2;
    chase.stepAdvance();
    chase.timerStatus = true;
    show().currentPlayback = 1;
    window->cmdMisc1_Click();
    PanTiltNudges &nudges = window->findChild<PanTiltPad *>()->nudges();
    nudges.nudge_MouseDown(PanTiltControl::Right);

    const auto frameAndNudge = [&] {
        clock().advance(PanTiltNudges::MoveInterval);
        manager->HiResTimer1_Timer();
        nudges.moveTimer_Timer();
    };
    // The first rounds size what stays (the recording step, the playback's lists).
    for (int round = 0; round < 3; ++round)
        frameAndNudge();
    const long long before = countedAllocations();
    for (int round = 0; round < 60; ++round)
        frameAndNudge();
    EXPECT_EQ(countedAllocations() - before, 0);
    EXPECT_TRUE(chase.timerStatus);
    EXPECT_TRUE(chase.alteredPlayback);
    EXPECT_EQ(chase.livePlaybackName, QStringLiteral("Sweep"));
    EXPECT_EQ(show().channelOwner[size_t(show().fixturePanChannel[1])], 1) << "the chase still holds pan";
    nudges.nudge_MouseUp(PanTiltControl::Right);
}

} // namespace
