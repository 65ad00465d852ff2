// The locate highlight, the list selection that copies fixture-list rows onto the plan, and the
// pointer's visibility.
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/HookRegistry.h"
#include "core/ShowModel.h"
#include "patch/FixtureListRows.h"
#include "patch/FixtureLocator.h"
#include "patch/ListSelection.h"
#include "patch/LocateHighlight.h"
#include "patch/PointerVisibility.h"
#include "platform/Prompter.h"
#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A head on six channels: pan, tilt, shutter, dimmer, colour wheel, gobo wheel.
const QStringList HeadChannels{QStringLiteral("pan"),    QStringLiteral("tilt"),  QStringLiteral("shutter"),
                               QStringLiteral("dimmer"), QStringLiteral("color"), QStringLiteral("gobo")};

// A named value range of the test head. The start alone is given, since that is the level the
// locate cases expect: 180 for an open shutter from 180.
struct Range {
    int channel; // profile channel
    const char *name;
    int16_t from;
};

std::shared_ptr<ClsFixture> headType(const std::vector<Range> &ranges)
{
    auto type = std::make_shared<ClsFixture>();
    type->taken = true;
    type->ChannelsUsed = int16_t(HeadChannels.size());
    for (int c = 1; c <= int(HeadChannels.size()); ++c)
        type->setChannel_prop(c, HeadChannels[c - 1]);
    // Counts the ranges given to each channel so that a second one takes the next slot: "Open
    // Shutter" and "Open" on channel 3 become slots 1 and 2. Channels count from 1, hence the
    // extra room.
    std::vector<int> used(HeadChannels.size() + 2, 0);
    for (const Range &r : ranges) {
        const int slot = ++used[size_t(r.channel)];
        // The profile reader keeps channel n's ranges one index up.
        type->setProperties(slot, r.channel + 1, QString::fromLatin1(r.name));
        type->setFrom(slot, r.channel + 1, r.from);
    }
    return type;
}

// Fixture f of type slot k at start, with its shutter and dimmer channels as the analysis finds them.
void patchHead(ShowModel &show, int f, int k, int start)
{
    // The count is only ever raised, so heads can be patched in any order.
    show.fixtureCount = int16_t(std::max<int>(show.fixtureCount, f));
    show.fixtureName[size_t(f)] = QStringLiteral("Head %1").arg(f);
    show.fixtureProfileIndex[size_t(f)] = int16_t(k);
    show.fixtureStartChannel[size_t(f)] = int16_t(start);
    // These offsets must follow HeadChannels, where shutter is third and dimmer fourth: a head at
    // 101 has them on 103 and 104.
    show.fixtureShutterChannel[size_t(f)] = start + 2;
    show.fixtureDimmerChannel[size_t(f)] = int16_t(start + 3);
}

// Reads the six levels of a head in HeadChannels order, beginning at its absolute start channel.
std::array<int32_t, 6> levels(const ShowModel &show, int start)
{
    std::array<int32_t, 6> out{};
    for (int i = 0; i < 6; ++i)
        out[size_t(i)] = show.channelValues[size_t(start + i)];
    return out;
}

} // namespace

struct LocateCase {
    const char *what;
    std::vector<Range> ranges;
    std::array<int32_t, 6> lit; // pan, tilt, shutter, dimmer, colour, gobo
};

class LocateValues : public ::testing::TestWithParam<LocateCase>
{
};

TEST_P(LocateValues, OpensTheHeadFromItsNamedRanges)
{
    ShowModel show;
    show.fixtureProfiles[1] = headType(GetParam().ranges);
    patchHead(show, 1, 1, 101);
    LocateHighlight locate(show);
    // A fixture number with false lights that fixture; the release calls further down pass 0 and
    // true.
    locate.highLightFixture(1, false);
    EXPECT_EQ(levels(show, 101), GetParam().lit) << GetParam().what;
    // All six channels must be marked as edited, even a wheel whose level stays 0.
    for (int c = 101; c <= 106; ++c)
        EXPECT_TRUE(show.channelEdited[size_t(c)]) << c;
}

// Without a usable range, pan and tilt go to the middle at 128, shutter and dimmer to 255 and the
// wheels to 0. A range starting at 0 counts as not found, so the next name is tried: "full on" at
// 0 gives way to "100%" at 240. For the shutter, "Open" is tried only if an "Open Shutter" range
// exists. Blanks around a name do not matter.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LocateValues,
    ::testing::Values(
        LocateCase{"no ranges at all", {}, {128, 128, 255, 255, 0, 0}},
        LocateCase{"open shutter at 180, full on at 250, open wheels",
                   {{3, "Open Shutter", 180}, {4, "full on", 250}, {5, "Open", 30}, {6, " open ", 12}},
                   {128, 128, 180, 250, 30, 12}},
        LocateCase{"open shutter at 0 falls to open", {{3, "Open Shutter", 0}, {3, "Open", 10}}, {128, 128, 10, 255, 0, 0}},
        LocateCase{"no open shutter: open is not asked", {{3, "Open", 10}}, {128, 128, 255, 255, 0, 0}},
        LocateCase{"full on at 0, then 100%", {{4, "full on", 0}, {4, "100%", 240}}, {128, 128, 255, 240, 0, 0}},
        LocateCase{"colour open at 0", {{5, "open", 0}}, {128, 128, 255, 255, 0, 0}}));

TEST(LocateHighlight, LocatingAnotherOrReleasingPutsBackTheLevelsFromOneCopy)
{
    ShowModel show;
    show.fixtureProfiles[1] = headType({});
    patchHead(show, 1, 1, 1);
    patchHead(show, 2, 1, 7);
    // Each channel holds its own number, so a restored level shows which channel it was copied
    // from.
    for (int c = 1; c <= 12; ++c)
        show.channelValues[size_t(c)] = c;
    LocateHighlight locate(show);

    locate.highLightFixture(1, false);
    // Lighting fixture 2 first puts fixture 1 back and clears its edited marks; then channel 7
    // goes from 7 to 128.
    locate.highLightFixture(2, false);
    EXPECT_EQ(levels(show, 1), (std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(show.channelEdited[1]);
    EXPECT_EQ(show.channelValues[7], 128);

    show.channelValues[7] = 99; // a later write to the lit fixture
    locate.highLightFixture(0, true);
    // The copy dates from before the fixture was lit, so channel 7 returns to 7 and the 99 written
    // meanwhile is lost.
    EXPECT_EQ(levels(show, 7), (std::array<int32_t, 6>{7, 8, 9, 10, 11, 12}));
    show.channelValues[7] = 99;
    locate.highLightFixture(0, true);
    EXPECT_EQ(show.channelValues[7], 7) << "a second release restores from the same copy";
}

TEST(LocateHighlight, OneChannelTypeGetsNoWheelButStillItsPan)
{
    ShowModel show;
    auto type = std::make_shared<ClsFixture>();
    type->ChannelsUsed = 1;
    type->setChannel_prop(1, QStringLiteral("pan"));
    // The single channel is both pan and colour channel. Wheel handling without an open range
    // would give 0, so 128 shows that the pan level stands.
    type->colorChannel = 1;
    show.fixtureProfiles[1] = type;
    show.fixtureCount = 1;
    show.fixtureProfileIndex[1] = 1;
    show.fixtureStartChannel[1] = 17;
    show.channelValues[17] = 5;
    // The temporary is gone when the level is checked, so destroying a highlight does not put
    // levels back.
    LocateHighlight(show).highLightFixture(1, false);
    EXPECT_EQ(show.channelValues[17], 128);
}

TEST(LocateHighlight, AFixtureReachingPastTheFrameIsNotRestored)
{
    ShowModel show;
    show.fixtureProfiles[1] = headType({});
    patchHead(show, 1, 1, 509); // channels 509 .. 514 of a 512-channel show
    LocateHighlight locate(show);
    locate.highLightFixture(1, false);
    show.channelValues[509] = 77;
    locate.highLightFixture(0, true);
    // Channel 509 lies inside the frame and still keeps 77: the fixture's restore is skipped and
    // not cut short at 512.
    EXPECT_EQ(show.channelValues[509], 77);
}

TEST(FixtureLocator, AShowLoadOrARemovalForgetsTheLocatedFixture)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console(dir.path(), &prompter);
    ShowModel &show = console.showModel();
    show.fixtureProfiles[1] = headType({});
    patchHead(show, 1, 1, 1);
    patchHead(show, 2, 1, 7);
    auto *locator = new FixtureLocator(console);

    locator->highLightFixture(1, false);
    // Announcing a replaced show must drop the located fixture, whose number and saved levels
    // belong to the old one.
    show.announceShowReplaced();
    EXPECT_EQ(locator->locate().locatedFixture, 0);

    locator->highLightFixture(2, false);
    // The fixture removed is not the located one, yet the locate is forgotten all the same.
    show.removeFixture(1);
    EXPECT_EQ(locator->locate().locatedFixture, 0);
    show.channelValues[1] = 42; // the old copy must not land on whatever sits there now
    locator->highLightFixture(0, true);
    EXPECT_EQ(show.channelValues[1], 42);
}

// --- the list selection -------------------------------------------------------------------------------

namespace {
// A fixture list held in memory, with rows counted from 0. The text and selected vectors must stay
// equally long; isRowSelected accepts a row outside the list and answers false, while rowText and
// setRowSelected need a valid row.
class Rows : public FixtureListRows
{
public:
    std::vector<QString> text;
    std::vector<bool> selected;
    int rowCount() const override { return int(text.size()); }
    QString rowText(int r) const override { return text[size_t(r)]; }
    bool isRowSelected(int r) const override { return r >= 0 && r < rowCount() && selected[size_t(r)]; }
    void setRowSelected(int r, bool s) override { selected[size_t(r)] = s; }
};

// The parts refer to one another, so member order matters: the show comes before the selection and
// locate, and those before the list. Fixture f is on row f - 1 and starts at channel 1 + (f - 1) *
// 6, so fixture 2 is on row 1 and starts at 7.
struct ListRig {
    HookRegistry hooks;
    ShowModel show;
    FixtureSelection selection{show};
    LocateHighlight locate{show};
    ListSelection list{show, selection, hooks, locate};
    Rows rows;
    // Last member, so it is released before the rows and the registry are destroyed.
    HookRegistration registration = hooks.install<FixtureListRows>(rows);

    explicit ListRig(int fixtures)
    {
        show.fixtureProfiles[1] = headType({});
        for (int f = 1; f <= fixtures; ++f) {
            patchHead(show, f, 1, 1 + (f - 1) * 6);
            rows.text.push_back(show.fixtureName[size_t(f)]);
            rows.selected.push_back(false);
        }
        selection.resizeIcons(fixtures);
    }
    std::vector<int> selectedFixtures() const
    {
        std::vector<int> out;
        for (int f = 1; f <= show.fixtureCount; ++f)
            if (selection.isSelected(f))
                out.push_back(f);
        return out;
    }
};
} // namespace

TEST(ListSelection, MouseRowsSelectExactlyTheirFixturesAndTheLowestBecomesCurrent)
{
    ListRig rig(6);
    rig.selection.setSelected(3, true); // an earlier selection goes
    // Rows 1 and 4 stand for fixtures 2 and 5.
    rig.rows.selected[1] = rig.rows.selected[4] = true;

    rig.list.listselect(false, -1);
    EXPECT_EQ(rig.selectedFixtures(), std::vector<int>{3}) << "a keyboard move changes nothing";

    rig.list.listselect(true, -1);
    EXPECT_EQ(rig.selectedFixtures(), (std::vector<int>{2, 5}));
    EXPECT_EQ(rig.selection.selectedFixture, 2);
    EXPECT_EQ(rig.selection.selectedFixtureStartChannel, 7);
    EXPECT_EQ(rig.selection.nameColour(5), FixtureSelection::SelectedColour);

    rig.list.listselect(true, 0); // the palette's fixture menu adds row 0
    EXPECT_EQ(rig.selectedFixtures(), (std::vector<int>{1, 2, 5}));
}

TEST(ListSelection, ARowThatNoLongerNamesItsFixtureLeavesTheIconAlone)
{
    ListRig rig(3);
    rig.rows.selected[0] = rig.rows.selected[2] = true;
    // Fixture 3 is still called "Head 3", so the selected row no longer matches it and must not
    // select it.
    rig.rows.text[2] = QStringLiteral("Renamed elsewhere");
    rig.list.listselect(true, -1);
    EXPECT_EQ(rig.selectedFixtures(), std::vector<int>{1});
}

TEST(ListSelection, InLocateModeTheLowestSelectedFixtureIsTheOneLeftLit)
{
    ListRig rig(3);
    // In this mode selecting rows also lights fixtures. Both 2 and 3 are lit in turn, and the one
    // lit last stays lit.
    rig.selection.findFixtureMode = true;
    rig.rows.selected[1] = rig.rows.selected[2] = true;
    rig.list.listselect(true, -1);
    EXPECT_EQ(rig.locate.locatedFixture, 2);
    EXPECT_EQ(rig.show.channelValues[7], 128);  // fixture 2's pan
    // Fixture 3 starts at 1 + 2 * 6 = 13, and its levels were 0 before.
    EXPECT_EQ(rig.show.channelValues[13], 0);   // fixture 3 lit and put back
    EXPECT_FALSE(rig.show.channelEdited[13]);
}

TEST(PointerVisibility, HideAndShowEndInTheirStateHoweverOftenTheyRan)
{
    PointerVisibility pointer;
    pointer.HideMouse();
    // Qt stacks override cursors and each restore takes off one. After two hides, a single
    // ShowMouse must still leave none, so a repeated hide may not add a second.
    pointer.HideMouse();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    pointer.ShowMouse();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Showing a pointer that is already visible must be harmless too.
    pointer.ShowMouse();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
