// What the fog window writes on a hit and a release.
#include "core/ShowModel.h"
#include "live/FogChannels.h"
#include <gtest/gtest.h>

namespace {

struct FogShow : ::testing::Test {
    ShowModel show;
    // Built from the show, so it has to stay declared after it.
    FogChannels channels{show};

    // A fog or fan channel of 0 means the fixture has none. The fixture count grows to the highest
    // f patched.
    void fixture(int f, int16_t fog, int16_t fan)
    {
        show.fixtureCount = int16_t(std::max<int>(show.fixtureCount, f));
        show.fixtureFogChannel[size_t(f)] = fog;
        show.fixtureFanChannel[size_t(f)] = fan;
    }
};

TEST_F(FogShow, AHitWritesEveryFogAndFanChannelAndAReleaseGivesThemBack)
{
    fixture(1, 10, 11);
    fixture(2, 20, 0); // fog without a fan
    fixture(3, 10, 0); // a second fixture on the same fog channel
    show.channelValues[10] = 90; // whatever a playback had there
    show.channelValues[20] = 80;
    show.channelValues[21] = 70;
    // Fixtures 1 and 3 share channel 10, so three fixtures come to two fog channels, 10 and 20, at
    // 200 and one fan channel, 11, at 60.
    channels.hitFog(200, 60);
    EXPECT_EQ(show.channelValues[10], 200);
    EXPECT_EQ(show.channelValues[20], 200);
    EXPECT_EQ(show.channelValues[11], 60);
    EXPECT_EQ(show.channelValues[21], 70) << "no fan: nothing beside the fog channel";
    EXPECT_TRUE(show.channelEdited[10] && show.channelEdited[11] && show.channelEdited[20]);
    channels.releaseFog();
    // The release ends at 0 with the edited mark cleared; the 90 and 80 from before the hit do not
    // come back.
    for (int ch : {10, 11, 20}) {
        EXPECT_EQ(show.channelValues[size_t(ch)], 0) << ch;
        EXPECT_FALSE(show.channelEdited[size_t(ch)]) << ch;
    }
}

TEST_F(FogShow, AShowWithoutFogIsLeftAlone)
{
    show.fixtureCount = 2;
    show.channelValues[5] = 5;
    // A copy of all the levels, so a stray write to any channel would show and not just one to
    // channel 5.
    const std::vector<int32_t> before = show.channelValues.values();
    channels.hitFog(255, 255);
    channels.releaseFog();
    EXPECT_EQ(show.channelValues, before);
}

TEST_F(FogShow, ANewUniverseKeepsTheReleaseLevels)
{
    fixture(1, 10, 0);
    channels.hitFog(100, 0);
    // The show grows first because redimFoggers is given its new channel count.
    show.redimForMoreUniverses(1024);
    channels.redimFoggers(show.channelCount);
    EXPECT_EQ(channels.releaseLevel(10), 0);
    EXPECT_EQ(channels.releaseLevel(1024), 0);
    // Channel 1000 exists only since the growth from 512 to 1024, so this hit proves that the new
    // range is in use.
    fixture(2, 1000, 0);
    channels.hitFog(100, 0);
    EXPECT_EQ(show.channelValues[1000], 100);
    channels.releaseFog();
    EXPECT_EQ(show.channelValues[1000], 0);
}

TEST_F(FogShow, AFogChannelBeyondThePatchIsPassedOver)
{
    // Channel 600 lies past the 512 patched ones: the hit and the release must skip it, neither
    // failing nor growing the show.
    fixture(1, 600, 0);
    channels.hitFog(100, 0);
    channels.releaseFog();
    EXPECT_EQ(show.channelCount, 512);
}

} // namespace
