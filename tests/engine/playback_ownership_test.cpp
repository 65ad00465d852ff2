// Channel ownership: the rule of taking a channel by priority and hold, and the takeover at 10.
#include "EngineTestSupport.h"
#include "core/ClsFixture.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackOwnership.h"

namespace {

// Loads small sequence files into playbacks and checks who owns each channel afterwards and what
// level the step's cell holds. Owner, patch, spotlight and blackout entries are written straight
// into the show before the load, because the loader decides from them together with the
// priorities. A refused channel shows in three places that must agree: the show's owner entry, the
// playback's own channel marks and the cell. Tests that loop clear the playbacks and the owners
// each round, since both would carry over.
class OwnershipTest : public EngineTest
{
};

TEST_F(OwnershipTest, RuleOfTakingALoadedLevel)
{
    constexpr int Channel = 10;
    struct Case {
        const char *name;
        int ownerPriority; // 0: the channel has no owner
        int loaderPriority;
        bool spotlight;
        bool blackout;
        int level;
        int expectedOwner;
        int expectedCell;
    };
    // A cell still at 77 was not written. The last row parts the two results: level 0 goes into
    // the cell, yet the channel stays with its owner even against priority 9.
    const Case cases[] = {
        {"lower priority is refused and its cell kept", 5, 4, false, false, 200, 1, 77},
        {"equal priority takes", 5, 5, false, false, 200, 2, 200},
        {"higher priority takes", 5, 9, false, false, 200, 2, 200},
        {"no owner is taken at any priority", 0, 1, false, false, 200, 2, 200},
        {"a held channel refuses", 0, 9, true, false, 200, 0, 77},
        {"a channel held by a blackout is taken", 5, 5, true, true, 200, 2, 200},
        {"level 0 on a foreign channel keeps the owner", 5, 9, false, false, 0, 1, 0},
    };
    patch(1, 20);
    for (const Case &c : cases) {
        manager->registry().reDimAllPlaybackControls();
        std::fill(show.channelOwner.begin(), show.channelOwner.end(), 0);
        // Playback 1 is opened in the rows without an owner too. The 0 there only marks a free
        // channel and is never used as a priority.
        open(1, c.ownerPriority ? c.ownerPriority : 5);
        Playback &loader = open(2, c.loaderPriority);
        show.channelOwner[Channel] = int16_t(c.ownerPriority ? 1 : 0);
        show.channelSpotlight[Channel] = c.spotlight;
        show.channelBlackout[Channel] = c.blackout;
        const QString levelFile = oneStepFile(QStringLiteral("Level%1.ASQ").arg(c.level), Channel, c.level);
        // The same file again: cells the load may not write keep what they held.
        loader.theSequenceFilename = levelFile;
        // No file in the table carries 77, so the value tells a kept cell from a written one.
        loader.stepLevel(Channel, 1) = 77;
        loader.loader().loadSeqenceIntoMemory(levelFile, 0);
        EXPECT_EQ(show.channelOwner[Channel], c.expectedOwner) << c.name;
        EXPECT_EQ(loader.stepLevel(Channel, 1), c.expectedCell) << c.name;
        EXPECT_EQ(loader.myChannels[Channel] != 0, c.expectedOwner == 2) << c.name;
    }
}

TEST_F(OwnershipTest, LevelZeroOnOwnChannelIsTakenAgain)
{
    patch(1, 20);
    Playback &p = open(1);
    // Level 0 does not win a channel from someone else, but on a channel the playback already owns
    // the load must keep the owner and set the playback's mark.
    show.channelOwner[4] = 1;
    p.loader().loadSeqenceIntoMemory(oneStepFile(QStringLiteral("Zero.ASQ"), 4, 0), 0);
    EXPECT_EQ(show.channelOwner[4], 1);
    EXPECT_TRUE(p.myChannels[4]);
    EXPECT_EQ(p.stepLevel(4, 1), 0);
}

TEST_F(OwnershipTest, UnpatchedChannelIsNotWrittenButItsFlagMarkClaims)
{
    AsqBytes f(4);
    f.stepRecord(1, 1, 0.5f, "", 0);
    f.level(1, 30, 140);
    f.flagRecord(2, 1, 0, "0", 0, 0, 1, "1");
    // This mark sits in the flag record, not in the step. It claims channel 30, while the step's
    // level of 140 is dropped because the channel is not patched.
    f.level(2, 30, 255);
    f.timingRecord(3, 0, 0, 0, 0, 0, 0, 0, "");
    f.flagRecord(4, 1, 0, "0", 0, 0, 1, "1");
    const QString file = path(QStringLiteral("Unpatched.ASQ"));
    ASSERT_TRUE(f.save(file));
    Playback &p = open(1);
    p.loader().loadSeqenceIntoMemory(file, 0);
    EXPECT_EQ(p.stepLevel(30, 1), 0);
    EXPECT_EQ(show.channelOwner[30], 1);
}

TEST_F(OwnershipTest, PriorityTenTakesAWholeFixtureAboveThirtyFivePercent)
{
    patch(1, 60);
    auto type = std::make_shared<ClsFixture>();
    type->ChannelsUsed = 20;
    show.fixtureProfiles[1] = type;
    show.fixtureCount = 1;
    show.fixtureProfileIndex[1] = 1;
    show.fixtureStartChannel[1] = 21;
    // The fixture has 20 channels: 7 of them are exactly 35 percent and take just themselves,
    // while 8 are 40 percent and bring in all 20.
    for (const int owned : {7, 8}) {
        manager->registry().reDimAllPlaybackControls();
        std::fill(show.channelOwner.begin(), show.channelOwner.end(), 0);
        AsqBytes f(4);
        f.stepRecord(1, 1, 0.5f, "", 0);
        for (int k = 0; k < owned; ++k)
            f.level(1, 21 + k, 255);
        f.flagRecord(2, 1, 0, "0", 0, 0, 1, "1");
        f.timingRecord(3, 0, 0, 0, 0, 0, 0, 0, "");
        f.flagRecord(4, 1, 0, "0", 0, 0, 1, "1");
        const QString file = path(QStringLiteral("Fixture%1.ASQ").arg(owned));
        ASSERT_TRUE(f.save(file));
        Playback &p = open(1, 10);
        p.loader().loadSeqenceIntoMemory(file, 0);
        int mine = 0;
        for (int c = 21; c <= 40; ++c)
            mine += show.channelOwner[size_t(c)] == 1;
        EXPECT_EQ(mine, owned == 7 ? 7 : 20) << owned;
        // Channel 41 is patched but lies just past the fixture, which covers 21 to 40, so the
        // takeover has to stop before it.
        EXPECT_EQ(show.channelOwner[41], 0);
    }
}

TEST_F(OwnershipTest, ReleaseMyLoneChannelsClearsHandEditsOnOwnPatchedChannels)
{
    patch(1, 2);
    Playback &p = open(1);
    // Channels 1 and 2 are patched and 3 is not, so just channel 1 is both owned by this playback
    // and patched.
    show.channelOwner[1] = show.channelOwner[3] = 1;
    show.channelOwner[2] = 2;
    for (int c : {1, 2, 3})
        show.channelEdited[size_t(c)] = 1;
    p.ownership().releaseMyLoneChannels();
    EXPECT_EQ(show.channelEdited[1], 0);
    EXPECT_EQ(show.channelEdited[2], 1); // someone else's
    EXPECT_EQ(show.channelEdited[3], 1); // unpatched
}

TEST_F(OwnershipTest, ANewFileDoesNotInheritTheOldLevels)
{
    patch(1, 20);
    Playback &p = open(1);
    p.loader().loadSeqenceIntoMemory(oneStepFile(QStringLiteral("First.ASQ"), 5, 200), 0);
    ASSERT_EQ(p.stepLevel(5, 1), 200);
    // Playback 2 now holds the channel at priority 9, so the second load may not write 100. The
    // cell must then be 0 and not the 200 of the first file, because a different file clears the
    // old levels.
    show.channelOwner[5] = 2;
    open(2, 9);
    p.loader().loadSeqenceIntoMemory(oneStepFile(QStringLiteral("Second.ASQ"), 5, 100), 0);
    EXPECT_EQ(p.stepLevel(5, 1), 0);
}

} // namespace
