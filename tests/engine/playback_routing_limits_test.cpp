// Requests routed to a playback by number with numbers an operator's triggers and wizards can send
// but the console cannot hold: counts beyond the step memory, numbers beyond 16 bits, extreme steps.
#include "EngineTestSupport.h"
#include "engine/PlaybackStepGrid.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include <climits>

namespace {

class RoutingLimitsTest : public EngineTest
{
protected:
    // Playback 1 with one step: channel 1 at `level`.
    Playback &oneStep(int level = 10)
    {
        Playback &p = open(1);
        p.loader().setMaxSequenceSteps(1);
        p.stepEdits().updateChaserValue(1, 1, level, 1);
        return p;
    }
};

// A step count the memory cannot be sized for, or that the sequence file could not store, is
// refused with a message; the sequence stays as it was, readable and runnable.
TEST_F(RoutingLimitsTest, AStepCountBeyondTheMemoryKeepsTheSequence)
{
    Playback &p = oneStep(200);
    for (const int count : {INT_MAX, INT_MAX - 5, 40000}) {
        SCOPED_TRACE(count);
        const qsizetype before = prompter.messages().size();
        manager->commands().setMaxStepsValue(1, count);
        EXPECT_GT(prompter.messages().size(), before);
        EXPECT_EQ(manager->queries().getMaxSteps(1), 1);
        EXPECT_LE(p.stepCount + 1, p.stepCapacity);
        EXPECT_EQ(manager->commands().getChaserValueTotal(1, 1, 0), 200);
        EXPECT_EQ(PlaybackStepGrid::rows(p).size(), 1u);
        manager->commands().StepFoward(1);
        EXPECT_EQ(manager->queries().returnCurrentStep(1), 1);
    }
    // The largest count a file holds is still taken.
    manager->commands().setMaxStepsValue(1, 32767);
    EXPECT_EQ(manager->queries().getMaxSteps(1), 32767);
    EXPECT_EQ(manager->commands().sendChaserValueFromPlayback(1, 1, 1), 200);
}

// Cut down to 16 bits, 65537 would be 1: the value would land in playback 1, channel 1 or step 1.
TEST_F(RoutingLimitsTest, NumbersBeyondSixteenBitsNameNoPlaybackChannelOrStep)
{
    Playback &p = oneStep(10);
    const struct {
        int channel, step, playback;
    } writes[] = {{1, 1, 65537}, {65537, 1, 1}, {1, 65537, 1}, {-65535, 1, 1}, {1, -65535, 1}};
    for (const auto &w : writes) {
        SCOPED_TRACE(testing::Message() << w.channel << " " << w.step << " " << w.playback);
        EXPECT_FALSE(manager->commands().recieveChaserValueData(w.channel, w.step, 99, w.playback));
        EXPECT_EQ(p.stepLevel(1, 1), 10);
        EXPECT_EQ(p.stepCount, 1);
        EXPECT_EQ(manager->commands().sendChaserValueFromPlayback(w.channel, w.step, w.playback), 0);
    }
    EXPECT_EQ(manager->commands().getChaserValueTotal(65537, 1, 0), 0);
    EXPECT_EQ(manager->commands().getChaserValueTotal(1, 65537, 0), 0);
    EXPECT_EQ(manager->commands().getChaserValueTotal(1, 1, 0), 10);
}

// A playback numbered beyond 16 bits could not own a channel (channelOwner is 16 bits): it would
// leave its channels owned by a number no playback carries, dark and never released.
TEST_F(RoutingLimitsTest, APlaybackNumberBeyondSixteenBitsOpensNothing)
{
    manager->commands().clkAddPlaybackControl(40000, false, true, false);
    manager->commands().StepFoward(40000);
    manager->commands().pressRecord(70000, true);
    EXPECT_EQ(manager->registry().DocumentCount(), 0);
    EXPECT_GE(show.currentPlayback, 0);
    manager->commands().clkAddPlaybackControl(32767, false, true, false);
    EXPECT_NE(manager->registry().findPlayback(32767), nullptr);
    EXPECT_EQ(show.currentPlayback, 32767);
}

// The total of a channel over the steps holds whatever levels the memory holds, without wrapping.
TEST_F(RoutingLimitsTest, TheChannelTotalDoesNotWrap)
{
    oneStep(0);
    Playback &p = *manager->registry().findPlayback(1);
    p.loader().setMaxSequenceSteps(2);
    p.stepLevel(1, 1) = p.stepLevel(1, 2) = INT_MAX;
    EXPECT_EQ(manager->commands().getChaserValueTotal(1, 1, 1), INT_MAX);
    p.stepLevel(1, 1) = p.stepLevel(1, 2) = INT_MIN;
    EXPECT_EQ(manager->commands().getChaserValueTotal(1, 1, 1), INT_MIN);
}

// The lowest step numbers an outside caller can send still leave the playback on a step it holds.
TEST_F(RoutingLimitsTest, ExtremeStepNumbersLeaveTheBackStepOnTheSequence)
{
    oneStep();
    manager->commands().setCurrentStep(1, INT_MIN);
    manager->commands().stepBackWards(1);
    EXPECT_EQ(manager->queries().returnCurrentStep(1), 1);
    manager->commands().fadeFromCurrentOverride(1, INT_MIN, 0);
    manager->commands().StepFoward(1);
    EXPECT_EQ(manager->queries().returnCurrentStep(1), 1);
}

} // namespace
