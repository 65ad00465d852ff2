// The group GO's crossfade: with a time the playback fades from what is on stage to its step 1 in that
// time; without one only the override goes off.
#include "EngineTestSupport.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"

namespace {
class GroupCrossfadeTest : public EngineTest
{
};
} // namespace

TEST_F(GroupCrossfadeTest, ATimeCrossfadesToStepOneWithTheOverrideOn)
{
    Playback &p = open(1);
    p.loader().setMaxSequenceSteps(2);
    p.stepEdits().updateChaserValue(1, 1, 200, 1);
    manager->commands().setCurrentCrossfadeTime(1, 2.5f);
    EXPECT_TRUE(p.overRideCrossFadeTimes);
    EXPECT_FLOAT_EQ(p.fadeFromCurrentFadeUpTime, 2.5f);
    EXPECT_FLOAT_EQ(p.fadeFromCurrentFadeDownTime, 2.5f);
    EXPECT_TRUE(p.crossfadeFromCurrentShown);
}

TEST_F(GroupCrossfadeTest, NoTimeOnlySwitchesTheOverrideOff)
{
    Playback &p = open(1);
    p.loader().setMaxSequenceSteps(2);
    p.overRideCrossFadeTimes = true;
    p.fadeFromCurrentFadeUpTime = 4;
    manager->commands().setCurrentCrossfadeTime(1, 0);
    EXPECT_FALSE(p.overRideCrossFadeTimes);
    EXPECT_FLOAT_EQ(p.fadeFromCurrentFadeUpTime, 4);
    EXPECT_FALSE(p.crossfadeFromCurrentShown);
    manager->commands().setCurrentCrossfadeTime(99, 1); // no such playback: nothing happens
}
