// The strobe settings of one fixture's channels: the lists, adding and deleting roles, and the
// range boxes.
#include "StrobeRig.h"
#include "core/ClsFixture.h"
#include "core/VirtualKeys.h"
#include "live/StrobeChannelSettings.h"

namespace {

// Builds a StrobeChannelSettings over the show's per-channel tables, works its lists and range
// boxes as a user would, and compares both the lists and the tables. The lists are filled when the
// object is constructed, so a test puts role flags and ranges into the tables first. When there
// are rate entries the last one starts out selected, and the range boxes write to the selected
// entry's channel. Deleting clears the channel's table values and rebuilds the lists, which moves
// the selection again.
class StrobeChannelSettingsTest : public StrobeRig
{
protected:
    // Fixture 1: six channels from channel 11.
    void SetUp() override
    {
        auto type = std::make_shared<ClsFixture>();
        // The profile's channel count and the start channel together give the fixture's extent: 11
        // + 6 - 1 = 16, so channels 11 to 16.
        type->ChannelsUsed = 6;
        show.fixtureProfiles[1] = type;
        show.fixtureCount = 1;
        show.fixtureProfileIndex[1] = 1;
        show.fixtureStartChannel[1] = 11;
        const char *functions[] = {"dimmer", "strobe rate", "pan", "tilt", "strobe rate", "shutter"};
        for (int i = 0; i < 6; ++i) {
            // The tables are indexed by channel number: i = 1 lands on channel 12 and i = 4 on
            // channel 15. The function name "strobe rate" gives a channel no strobe role by
            // itself; that takes the flags the tests set.
            show.channelFunction[size_t(11 + i)] = QString::fromLatin1(functions[i]);
            show.channelFixture[size_t(11 + i)] = 1;
        }
    }
    static QStringList captions(const std::vector<StrobeChannelSettings::Item> &items)
    {
        QStringList out;
        for (const auto &item : items)
            out << item.caption + QLatin1Char(' ') + QString::number(item.channel);
        return out;
    }
    // Writes the role straight into the tables, past the settings object, so it has to run before
    // the object is built for the channel to show up in its lists.
    void rateRole(int32_t ch, int low, int high)
    {
        show.channelStrobeRate[size_t(ch)] = 1;
        show.strobeRateLow[size_t(ch)] = low;
        show.strobeRateHigh[size_t(ch)] = high;
    }
};

// With no role flag set there is no selected rate entry, so moving either range box must change no
// channel's range and must not mark the show as changed.
TEST_F(StrobeChannelSettingsTest, AFixtureWithoutStrobeChannelsOffersEveryChannel)
{
    StrobeChannelSettings settings(show, 1);
    EXPECT_EQ(settings.channelItems().size(), 6u);
    EXPECT_EQ(settings.channelItems().front().channel, 11);
    EXPECT_TRUE(settings.rateEntries().empty());
    EXPECT_TRUE(settings.intensityEntries().empty());
    settings.UpDown1_Change(40);
    settings.txtHigh_KeyUp(QStringLiteral("90"));
    for (int32_t ch = 11; ch <= 16; ++ch)
        EXPECT_EQ(show.strobeRateLow[size_t(ch)] + show.strobeRateHigh[size_t(ch)], 0);
    EXPECT_FALSE(show.showChanged);
}

TEST_F(StrobeChannelSettingsTest, AddingAChannelSelectsItAndKeepsItsRange)
{
    // The range is in the tables before the role is; adding the role must show 5 and 250 in the
    // boxes rather than overwrite them.
    show.strobeRateLow[12] = 5;
    show.strobeRateHigh[12] = 250;
    StrobeChannelSettings settings(show, 1);
    settings.addRateChannel(settings.channelItems()[1]);
    EXPECT_TRUE(show.channelStrobeRate[12]);
    EXPECT_EQ(settings.selectedRateChannel(), 12);
    EXPECT_EQ(settings.lowText(), QStringLiteral("5"));
    EXPECT_EQ(settings.highText(), QStringLiteral("250"));
    EXPECT_TRUE(show.showChanged);
    // Adding appends an entry even if the channel is already listed, while the role is a single
    // flag per channel. The rebuild reads the flags, so the two entries become one.
    settings.addRateChannel(settings.channelItems()[1]); // twice until the next rebuild
    EXPECT_EQ(settings.rateEntries().size(), 2u);
    settings.refreshStrobeChannelLists();
    EXPECT_EQ(captions(settings.rateEntries()), QStringList{QStringLiteral("strobe rate 12")});
    settings.addIntensityChannel(settings.channelItems()[0]);
    EXPECT_TRUE(show.channelStrobeIntensity[11]);
    EXPECT_EQ(captions(settings.intensityEntries()), QStringList{QStringLiteral("dimmer 11")});
}

TEST_F(StrobeChannelSettingsTest, TypedRangeValues)
{
    rateRole(12, 10, 200);
    StrobeChannelSettings settings(show, 1);
    ASSERT_EQ(settings.selectedRateChannel(), 12);
    struct Case {
        const char *typed;
        int32_t stored;
    };
    // The cases share one object and build on each other: 0 leaves the stored 10, 400 is cut to
    // 255, and x leaves that 255 standing. Halves round to the even neighbour, so 12.5 gives 12
    // and 13.5 gives 14.
    const Case cases[] = {{"0", 10}, {"255", 255}, {"400", 255}, {"x", 255}, {"12.5", 12}, {"13.5", 14}};
    for (const Case &c : cases) {
        settings.txtLow_KeyUp(QString::fromLatin1(c.typed));
        EXPECT_EQ(show.strobeRateLow[12], c.stored) << c.typed;
    }
    settings.UpDown2_Change(77);
    EXPECT_EQ(show.strobeRateHigh[12], 77);
    EXPECT_EQ(settings.highText(), QStringLiteral("77"));
}

TEST_F(StrobeChannelSettingsTest, TheLastChannelOfThePatchIsEditedLikeAnyOther)
{
    // 507 + 6 - 1 = 512, and since the channel number is the index, the tables need an element at
    // 512 itself.
    show.fixtureStartChannel[1] = 507; // channels 507 .. 512
    show.channelFunction[512] = QStringLiteral("strobe rate");
    rateRole(512, 0, 100);
    StrobeChannelSettings settings(show, 1);
    ASSERT_EQ(settings.selectedRateChannel(), 512);
    settings.txtHigh_KeyUp(QStringLiteral("120"));
    EXPECT_EQ(show.strobeRateHigh[512], 120);
}

TEST_F(StrobeChannelSettingsTest, DeletingTheFirstOfThreeRateEntries)
{
    rateRole(12, 10, 200);
    rateRole(15, 20, 210);
    rateRole(16, 30, 220);
    // Marked as strobing so that the deletion has this to clear besides the role and the range.
    show.channelStrobing[12] = 1;
    StrobeChannelSettings settings(show, 1);
    ASSERT_EQ(settings.rateSelection(), 2);
    settings.selectRateEntry(0);
    EXPECT_EQ(settings.lowText(), QStringLiteral("10"));
    settings.lstStrobeRate_KeyDown(VirtualKeys::Delete);
    EXPECT_FALSE(show.channelStrobeRate[12]);
    EXPECT_FALSE(show.channelStrobing[12]);
    EXPECT_EQ(show.strobeRateLow[12], 0);
    EXPECT_EQ(show.strobeRateHigh[12], 0);
    EXPECT_EQ(settings.rateEntries().size(), 2u);
    // The rebuilt list holds 15 and 16 and selects its last entry, so the selection is index 1,
    // channel 16, and not channel 15, which moved into the deleted entry's place.
    EXPECT_EQ(settings.rateSelection(), 1);
    EXPECT_EQ(settings.selectedRateChannel(), 16);
    EXPECT_TRUE(prompter.shown.empty());
    // Any other key only rebuilds: the last entry is selected again.
    settings.selectRateEntry(0);
    settings.lstStrobeRate_KeyDown('A');
    EXPECT_EQ(settings.selectedRateChannel(), 16);
    EXPECT_TRUE(show.channelStrobeRate[15]);
}

TEST_F(StrobeChannelSettingsTest, DeletingOneRoleOfAChannelWithBothKeepsTheOther)
{
    rateRole(12, 10, 200);
    show.channelStrobeIntensity[12] = 1;
    show.channelStrobing[12] = 1;
    StrobeChannelSettings settings(show, 1);
    settings.selectIntensityEntry(0);
    settings.lstStrobeIntensity_KeyDown(VirtualKeys::Delete);
    EXPECT_FALSE(show.channelStrobeIntensity[12]);
    EXPECT_TRUE(show.channelStrobeRate[12]);
    // Deleting the intensity role ends the strobing mark even though the rate role stays. The
    // range belongs to the rate role and is kept.
    EXPECT_FALSE(show.channelStrobing[12]);
    EXPECT_EQ(show.strobeRateHigh[12], 200);
    EXPECT_TRUE(settings.intensityEntries().empty());

    // The last rate entry gone: the range boxes act on nothing.
    settings.lstStrobeRate_KeyDown(VirtualKeys::Delete);
    // 0 stands for no selection, as channels count from 1. A box still tied to channel 12 would
    // leave 50 in its low end below.
    EXPECT_EQ(settings.selectedRateChannel(), 0);
    settings.UpDown1_Change(50);
    EXPECT_EQ(show.strobeRateLow[12], 0);
}

// The window stays open while a show of fewer universes is loaded: its entries name channels the
// show no longer has, and neither selecting nor deleting them reaches past the show's tables.
TEST_F(StrobeChannelSettingsTest, EntriesBeyondASmallerShowAreLeftAlone)
{
    // The tables must grow before channels 1002 and 1005 can be written.
    show.redimForMoreUniverses(1024);
    show.fixtureStartChannel[1] = 1001;
    rateRole(1002, 30, 200);
    show.channelStrobeIntensity[1005] = 1;
    for (const bool rateList : {true, false}) {
        StrobeChannelSettings settings(show, 1);
        ASSERT_EQ(settings.rateEntries().size(), 1u);
        ASSERT_EQ(settings.intensityEntries().size(), 1u);
        // Shrinking after the object is built leaves it with entries for 1002 and 1005, past the
        // end of the 512-channel show.
        show.redimForMoreUniverses(512);
        // Cleared here so that the check below sees only what selecting and deleting do.
        show.showChanged = false;
        if (rateList) {
            settings.selectRateEntry(0);
            settings.lstStrobeRate_KeyDown(VirtualKeys::Delete);
        } else {
            settings.selectIntensityEntry(0);
            settings.lstStrobeIntensity_KeyDown(VirtualKeys::Delete);
        }
        EXPECT_FALSE(show.showChanged) << (rateList ? "rate" : "intensity");
        // A key press in one list rebuilds both, and the fixture's channels 1001 to 1006 now lie
        // outside the show, so both come out empty.
        EXPECT_TRUE(settings.rateEntries().empty());
        EXPECT_TRUE(settings.intensityEntries().empty());
        EXPECT_EQ(settings.selectedRateChannel(), 0);
        // The second pass, for the other list, needs the larger show and both roles again.
        show.redimForMoreUniverses(1024);
        rateRole(1002, 30, 200);
        show.channelStrobeIntensity[1005] = 1;
    }
}

TEST_F(StrobeChannelSettingsTest, NoFixtureMeansNoChannels)
{
    // Fixture 0 means no fixture, and 5 lies past the fixture count of 1.
    StrobeChannelSettings none(show, 0);
    EXPECT_TRUE(none.channelItems().empty());
    StrobeChannelSettings outside(show, 5);
    EXPECT_TRUE(outside.channelItems().empty());
}

} // namespace
