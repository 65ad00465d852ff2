/*
 * Checks that a fixture works out its channel roles and colour flags from the function names
 * stored per channel, and that its tables refuse indexes outside their limits. Storing a name
 * through setChannel_prop also renews the roles, whereas assigning fixtureType does not, so a
 * changed type needs a findColorGoboDimmerChannels call of its own. The role rules are driven from
 * one table of cases. Separate tests cover the empty object, the clearing of old results and the
 * refused writes. A role of 0 means that no channel has it, since channels count from 1.
 */
#include "core/ClsFixture.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// One row of the rule table: the names go in, and just the roles and flags listed are checked, so
// a row can leave out whatever it has no opinion on.
struct RoleCase {
    const char *label;
    QString fixtureType;
    std::vector<std::pair<int, QString>> names; // channel, function name
    // Pointers to members let one loop compare whichever fields a row names.
    std::vector<std::pair<int32_t FixtureRoles::*, int32_t>> roles;
    std::vector<std::pair<bool FixtureRoles::*, bool>> flags;
};

// The type is set before the names because the Par rule reads it while the roles are worked out. A
// refused name is reported with EXPECT_TRUE, as the ASSERT macros cannot be used in a function
// that returns a value.
ClsFixture fixtureWith(const RoleCase &c)
{
    ClsFixture fixture;
    fixture.fixtureType = c.fixtureType;
    for (const auto &[channel, name] : c.names)
        EXPECT_TRUE(fixture.setChannel_prop(channel, name));
    return fixture;
}

} // namespace

TEST(ClsFixture, NewObjectIsEmpty)
{
    const ClsFixture fixture;
    EXPECT_EQ(0, fixture.redChannel);
    EXPECT_EQ(0, fixture.dimmmerChannel);
    EXPECT_EQ(0, fixture.goboRotationChannel);
    EXPECT_FALSE(fixture.rgbFixture || fixture.cmyFixture || fixture.rgbMulti || fixture.hasWhiteOrAmber
                 || fixture.is16BitFixture);
    EXPECT_FALSE(fixture.taken);
    EXPECT_TRUE(fixture.Name.isEmpty());
    EXPECT_EQ(0, fixture.ChannelsUsed);
    EXPECT_TRUE(fixture.Channel_prop(1).isEmpty());
    // The highest range and channel still accepted, so the far corner of the table starts at zero
    // too.
    EXPECT_EQ(0, fixture.from(50, 37));
}

TEST(ClsFixture, RolesFromFunctionNames)
{
    using R = FixtureRoles;
    // Expected zeros matter as much as the hits. In the "speeds" row "m speed" on channel 1 fills
    // speedChannel and "speed" on channel 2 fills speed1Channel, which leaves speed2Channel at 0.
    // In "highest channel wins" both names claim the dimmer, and channel 5 replaces channel 2.
    const std::vector<RoleCase> cases = {
        {"red alone", "LED", {{3, "red"}}, {{&R::redChannel, 3}, {&R::greenChannel, 0}}, {{&R::rgbFixture, true}}},
        {"case and blanks matter", "LED", {{1, "Red"}, {2, "RED"}, {3, "red "}}, {{&R::redChannel, 0}},
         {{&R::rgbFixture, false}}},
        {"highest channel wins", "Moving Yoke", {{2, "dimmer"}, {5, "intensity"}}, {{&R::dimmmerChannel, 5}}, {}},
        {"strobe rate and shutter", "Scanner", {{3, "strobe rate"}, {7, "shutter"}}, {{&R::shutterChannel, 7}}, {}},
        {"par dimmer is its colour", "Par 64", {{1, "dimmer"}}, {{&R::dimmmerChannel, 1}, {&R::colorChannel, 1}}, {}},
        {"par 36 too", "Par 36", {{2, "dimmer"}}, {{&R::colorChannel, 2}}, {}},
        {"led dimmer only", "LED", {{1, "dimmer"}}, {{&R::dimmmerChannel, 1}, {&R::colorChannel, 0}}, {}},
        {"par intensity is no colour", "Par 64", {{1, "intensity"}}, {{&R::colorChannel, 0}}, {}},
        {"panfine alone not 16-bit", "Moving Yoke", {{1, "pan"}, {2, "panfine"}},
         {{&R::panChannel, 1}, {&R::panFineChannel, 2}}, {{&R::is16BitFixture, false}}},
        {"tiltfine is 16-bit", "Moving Yoke", {{4, "tiltfine"}}, {{&R::tiltFineChannel, 4}},
         {{&R::is16BitFixture, true}}},
        {"white and amber mix rgb", "LED", {{1, "white"}, {2, "amber"}},
         {{&R::whiteChannel, 1}, {&R::amberChannel, 2}}, {{&R::rgbFixture, true}, {&R::hasWhiteOrAmber, true}}},
        {"cmy", "Moving Yoke", {{5, "cyan"}, {6, "magenta"}, {7, "yellow"}},
         {{&R::cyanChannel, 5}, {&R::magentaChannel, 6}, {&R::YellowChannel, 7}},
         {{&R::cmyFixture, true}, {&R::rgbFixture, false}}},
        {"cells", "LED", {{1, "red1"}, {6, "green2"}, {9, "blue3"}},
         {{&R::redChannel1, 1}, {&R::greenChannel2, 6}, {&R::blueChannel3, 9}}, {{&R::rgbMulti, true}}},
        {"rotations", "Moving Yoke", {{1, "rotgobo"}, {2, "prism rotate"}, {3, "effects wheel"}, {4, "gobo2 rotation"}},
         {{&R::goboRotationChannel, 1}, {&R::prismRotationChannel, 2}, {&R::prismChannel, 3},
          {&R::gobo2RotationChannel, 4}}, {}},
        {"speeds", "Scanner", {{1, "m speed"}, {2, "speed"}}, {{&R::speedChannel, 1}, {&R::speed1Channel, 2},
         {&R::speed2Channel, 0}}, {}},
        {"channel 37 counts, ChannelsUsed does not limit", "LED", {{12, "zoom"}, {37, "focus"}},
         {{&R::zoomChannel, 12}, {&R::focusChannel, 37}}, {}},
    };
    for (const RoleCase &c : cases) {
        SCOPED_TRACE(c.label);
        ClsFixture fixture = fixtureWith(c);
        // Lower than channels 12 and 37 of the last row. The explicit run below has to find them
        // all the same, which shows that the search goes by the names and not by this count.
        fixture.ChannelsUsed = 8;
        fixture.findColorGoboDimmerChannels();
        for (const auto &[role, expected] : c.roles)
            EXPECT_EQ(expected, fixture.*role);
        for (const auto &[flag, expected] : c.flags)
            EXPECT_EQ(expected, fixture.*flag);
    }
}

TEST(ClsFixture, EveryRunStartsFromNothing)
{
    ClsFixture fixture;
    // Another profile loaded into the same object leaves nothing of the first behind.
    const char *first[] = {"pan", "tilt", "tiltfine", "cyan", "red1", "white", "gobo rotation"};
    // Channels count from 1 and the array from 0, hence c - 1.
    for (int c = 1; c <= 7; ++c)
        fixture.setChannel_prop(c, QLatin1String(first[c - 1]));
    // The guard makes the later checks meaningful: tiltfine, cyan, red1 and white have each raised
    // their flag, so a false flag afterwards means it was cleared.
    ASSERT_TRUE(fixture.is16BitFixture && fixture.cmyFixture && fixture.rgbMulti && fixture.hasWhiteOrAmber);
    for (int c = 1; c <= 7; ++c)
        fixture.setChannel_prop(c, QString());
    EXPECT_EQ(0, fixture.panChannel);
    EXPECT_EQ(0, fixture.goboRotationChannel);
    EXPECT_FALSE(fixture.is16BitFixture || fixture.cmyFixture || fixture.rgbMulti || fixture.hasWhiteOrAmber
                 || fixture.rgbFixture);

    // The second name replaces the first on the same channel, so red has to give up channel 3 as
    // zoom takes it.
    fixture.setChannel_prop(3, QStringLiteral("red"));
    fixture.setChannel_prop(3, QStringLiteral("zoom"));
    EXPECT_EQ(0, fixture.redChannel);
    EXPECT_FALSE(fixture.rgbFixture);
    EXPECT_EQ(3, fixture.zoomChannel);

    // The Par rule reads the kind at the time of the run, both ways.
    fixture.setChannel_prop(1, QStringLiteral("dimmer"));
    // Assigning the type recalculates nothing: colorChannel is still 0 on the next line and
    // becomes 1 only after the explicit run. Going back to LED then has to remove it again.
    fixture.fixtureType = QStringLiteral("Par 64");
    EXPECT_EQ(0, fixture.colorChannel);
    fixture.findColorGoboDimmerChannels();
    EXPECT_EQ(1, fixture.colorChannel);
    fixture.fixtureType = QStringLiteral("LED");
    fixture.findColorGoboDimmerChannels();
    EXPECT_EQ(0, fixture.colorChannel);
}

TEST(ClsFixture, OutOfRangeIndexesStoreNothing)
{
    ClsFixture fixture;
    // Arguments go range first, then channel. The pair 50, 37 is the last valid one, so the
    // refusals at 51 and 38 below are exactly one step too far.
    ASSERT_TRUE(fixture.setProperties(50, 37, QStringLiteral("open")));
    ASSERT_TRUE(fixture.setFrom(1, 1, 10));
    ASSERT_TRUE(fixture.setToo(1, 1, 20));
    // Taken after the accepted writes, so the comparison below covers both the filled cells and
    // the empty ones.
    const ClsFixture before = fixture;

    EXPECT_FALSE(fixture.setChannel_prop(38, QStringLiteral("red")));
    EXPECT_FALSE(fixture.setChannel_prop(0, QStringLiteral("red")));
    EXPECT_FALSE(fixture.setProperties(51, 1, QStringLiteral("x")));
    EXPECT_FALSE(fixture.setProperties(1, 38, QStringLiteral("x")));
    EXPECT_FALSE(fixture.setFrom(51, 1, 5));
    EXPECT_FALSE(fixture.setFrom(0, 1, 5));
    EXPECT_FALSE(fixture.setToo(1, -1, 5));
    EXPECT_EQ(0, fixture.redChannel);
    EXPECT_FALSE(fixture.rgbFixture);
    // Reading out of range is allowed as well and gives an empty name or 0.
    EXPECT_TRUE(fixture.Channel_prop(38).isEmpty());
    EXPECT_EQ(0, fixture.from(51, 1));
    // Goes through the whole table, because a refused write could also do harm by landing in a
    // neighbouring cell.
    for (int c = 1; c <= ClsFixture::MaxChannels; ++c) {
        for (int r = 1; r <= ClsFixture::MaxRanges; ++r) {
            ASSERT_EQ(before.properties(r, c), fixture.properties(r, c));
            ASSERT_EQ(before.from(r, c), fixture.from(r, c));
            ASSERT_EQ(before.too(r, c), fixture.too(r, c));
        }
    }
    EXPECT_EQ(QStringLiteral("open"), fixture.properties(50, 37));
    EXPECT_EQ(10, fixture.from(1, 1));
    EXPECT_EQ(20, fixture.too(1, 1));
}
