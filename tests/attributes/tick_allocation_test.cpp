// What runs every frame tick (the pad's dots) and every 50 ms of a held nudge allocates nothing:
// every allocation of this test program is counted around them.
#include "common/CountingAllocator.h"
#include "PaletteRig.h"
#include "attributes/PadPositions.h"
#include "attributes/ui/PanTiltNudges.h"
#include "attributes/ui/PanTiltPad.h"
#include <cstdlib>
#include <new>


namespace
{

using TickAllocation = PaletteRig;

TEST_F(TickAllocation, ThePadsRefreshAndAHeldNudgesTickAllocateNothing)
{
    const long long mark = countedAllocations();
    auto probe = std::make_unique<int>(1);
    ASSERT_EQ(countedAllocations() - mark, 1) << "the counter sees an allocation";

    const int head = addType(QStringLiteral("Head"), {"pan", "panfine", "tilt", "tiltfine", "dimmer"});
    for (int f = 0; f < 60; ++f)
        addFixture(head, 1 + 5 * f);
    analyse();
    for (int f = 1; f <= 60; ++f)
        selection().setSelected(f, true);
    window->cmdMisc1_Click();
    PanTiltPad &pad = *window->findChild<PanTiltPad *>();
    pad.loadAllSelectedFixturePositions(false);

    long long before = countedAllocations();
    for (int tick = 0; tick < 20; ++tick)
        pad.loadAllSelectedFixturePositions(false);
    EXPECT_EQ(countedAllocations() - before, 0) << "nothing moved";

    // The model's refresh of moving dots.
    PadPositions positions(show(), selection(), manager, window->state());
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

} // namespace
