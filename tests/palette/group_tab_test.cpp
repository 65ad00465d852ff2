// The Groups tab: a button per named group (free numbers skipped without a gap in the row), the
// frames of the groups selected, a modifier adding a group, and the menu's delete and rename.
#include "PaletteWindowRig.h"
#include "core/MainState.h"
#include "palette/PaletteGroups.h"
#include "palette/ui/PaletteGroupTab.h"
#include "palette/ui/PaletteWing.h"
#include "patch/FixtureGroups.h"
#include "programming/GroupMenuItems.h"

using namespace palette_test;

namespace
{
class GroupTabWindow : public PaletteWindowRig
{
protected:
    GroupMenuItems *items = nullptr;

    void SetUp() override
    {
        // The base builds the console that the next two lines dereference, so it has to run first.
        PaletteWindowRig::SetUp();
        new FixtureGroups(*console);
        items = new GroupMenuItems(console->showModel(), console->hooks(), console.get());
    }
    void setGroup(int g, const QString &name, const QString &members)
    {
        console->showModel().setGroup(g, name, members);
        items->loadsyncmem();
    }
    int frameColour(int g) const { return panel().shapeHighLight(g)->borderColor(); }
    bool hasButton(int g) const
    {
        // The bound is tested first, so a number beyond the last button gives false and the panel
        // is never asked for it. After that both the frame's fill style and a visible caption are
        // needed.
        return g < panel().count() && panel().shapeHighLight(g)->fillStyle() == 1 && !panel().imgProperty(g)->isHidden();
    }
};

TEST_F(GroupTabWindow, AShowWithoutGroupsShowsOnlyTheCreateNewButton)
{
    window->cmdGroups_Click();
    EXPECT_EQ(panel().count(), 1);
    EXPECT_FALSE(panel().Image1(0)->isHidden());
    EXPECT_EQ(panel().Image1(0)->toolTip(), QStringLiteral("Create New  Fixture Group"));
    EXPECT_EQ(window->state().currentPaletteCategory, QStringLiteral("Groups"));
}

TEST_F(GroupTabWindow, NamedGroupsFollowTheCreateNewButtonAndAFreeNumberLeavesNoGap)
{
    setGroup(1, QStringLiteral("Front"), QStringLiteral("1,2,"));
    setGroup(2, QStringLiteral("Back"), QStringLiteral("3,"));
    setGroup(4, QStringLiteral("Side"), QStringLiteral("4,5,"));
    setGroup(5, QStringLiteral("X"), QStringLiteral("6,"));
    // A copy taken before the click, so the comparison further down is with the names as they were
    // and not with the live list.
    const auto names = console->showModel().fixtureGroupNames;
    window->cmdGroups_Click();
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(hasButton(1));
    EXPECT_TRUE(hasButton(2));
    EXPECT_FALSE(hasButton(3));
    EXPECT_TRUE(hasButton(4));
    EXPECT_FALSE(hasButton(5)) << "a one-character name is a free slot";
    EXPECT_EQ(panel().imgProperty(4)->text(), QStringLiteral("Side"));
    EXPECT_EQ(panel().imgProperty(4)->toolTip(), QStringLiteral("Side"));
    // 150 twips apart on the create-new button's row; group 4 takes the place after group 2.
    EXPECT_EQ(left(1), 180 + 750 + 150);
    EXPECT_EQ(top(1), 1065);
    // 900 is a button's 750 plus the gap of 150, so the row runs 1080, 1980, 2880 for groups 1, 2
    // and 4.
    EXPECT_EQ(left(2), left(1) + 900);
    EXPECT_EQ(left(4), left(2) + 900);
    EXPECT_EQ(panel().framePlace(4).left, left(4) - 25);
    EXPECT_EQ(console->showModel().fixtureGroupNames, names) << "the palette writes no group name";

    // Past the window's width less 1050 a new row starts at Left 200, 1050 twips lower.
    window->setSizeTwips(2900, 9000);
    // The resize is followed by another click to lay the buttons out for the new width. The limit
    // is now 2900 - 1050 = 1850: group 1 at 1080 still fits, while group 2 would stand at 1980 and
    // wraps to 200, 2115.
    window->cmdGroups_Click();
    EXPECT_EQ(left(2), 200);
    EXPECT_EQ(top(2), 1065 + 1050);
}

TEST_F(GroupTabWindow, APickedGroupIsYellowAndAModifierAddsTheNextOne)
{
    setGroup(2, QStringLiteral("Back"), QStringLiteral("3,"));
    setGroup(4, QStringLiteral("Side"), QStringLiteral("4,5,"));
    window->cmdGroups_Click();
    FixtureSelection &selection = console->fixtureSelection();

    // The arguments are the button index, the mouse button and the modifier. With modifier 0 the
    // second press replaces the first: group 2 falls back to orange and its fixture 3 is
    // deselected.
    panel().imgProperty_MouseDown(2, 1, 0);
    panel().imgProperty_MouseDown(4, 1, 0);
    EXPECT_EQ(frameColour(2), PaletteGroups::Orange);
    EXPECT_EQ(frameColour(4), PaletteGroups::Yellow);
    EXPECT_FALSE(selection.isSelected(3));
    EXPECT_TRUE(selection.isSelected(4));

    for (int shift : {1, 2, 4}) {
        // The plain press on group 2 undoes the pass before, which ended with both groups picked.
        // Without it the later passes could succeed on leftovers, with the modifier doing nothing.
        panel().imgProperty_MouseDown(2, 1, 0);
        panel().imgProperty_MouseDown(4, 1, shift);
        EXPECT_EQ(frameColour(2), PaletteGroups::Yellow) << shift;
        EXPECT_EQ(frameColour(4), PaletteGroups::Yellow) << shift;
        EXPECT_TRUE(selection.isSelected(3) && selection.isSelected(4) && selection.isSelected(5)) << shift;
        // The modifier arrives as an argument of the press; the console-wide shift flag must not
        // be left set by it.
        EXPECT_FALSE(console->mainState().shiftButton);
    }
}

TEST_F(GroupTabWindow, DeleteAnsweredNoRebuildsTheButtonsUnchangedRenameShowsTheNewName)
{
    setGroup(1, QStringLiteral("Front"), QStringLiteral("1,"));
    setGroup(2, QStringLiteral("Back"), QStringLiteral("2,"));
    window->cmdGroups_Click();
    // The menu handlers take no index; they act on the button named here. It stays 1 for all three
    // calls below.
    window->state().pressedButtonIndex = 1;
    // The scripted answer has to be in place before the click, because the handler asks its
    // question while it runs.
    prompter.answers = {Prompter::Answer::No};
    window->groupTab().clkDeleteGroup_Click();
    EXPECT_TRUE(hasButton(1));
    EXPECT_EQ(panel().imgProperty(1)->text(), QStringLiteral("Front"));

    prompter.inputs = {QStringLiteral("Truss")};
    window->groupTab().clkRenameGroup_Click();
    EXPECT_EQ(panel().imgProperty(1)->text(), QStringLiteral("Truss"));

    prompter.answers = {Prompter::Answer::Yes};
    window->groupTab().clkDeleteGroup_Click();
    // Deleting group 1 closes the numbering up: "Back" was group 2 and now stands on button 1. The
    // count of 2 is the create-new button plus this one.
    EXPECT_EQ(panel().imgProperty(1)->text(), QStringLiteral("Back"));
    EXPECT_EQ(panel().count(), 2);
}
// The wing's delete key removes a preset file; a group button stands for none. Held over a
// highlighted group it neither picks the group nor fills the Groups tab with another tab's presets.
TEST_F(GroupTabWindow, TheWingsDeleteKeyLeavesAHighlightedGroupAlone)
{
    write(QStringLiteral("Color"), QStringLiteral("Blue.USF"),
          presetBytes(QStringLiteral("Blue"), QStringLiteral("1,2,3,"), QStringLiteral("Open"), {}));
    // Fixture 1 is in the preset but not in the group "Front" (2 and 3), so picking the group by
    // mistake would show in the selection checked at the end.
    select({1});
    window->cmdColor_Click();
    // Proves that the preset does show on its own tab; otherwise its absence from the Groups tab
    // below would prove nothing.
    ASSERT_NE(shown(QStringLiteral("Blue")), 0);
    setGroup(1, QStringLiteral("Front"), QStringLiteral("2,3,"));
    window->cmdGroups_Click();
    PaletteWing &wing = *window->findChild<PaletteWing *>();
    wing.moveNextHighLight();
    // The delete key acts on the highlighted button, so the test is only meaningful if the
    // highlight really reached group 1.
    ASSERT_EQ(wing.getHighlightedPreset(), 1);

    wing.deleteHighlightedPreset();
    EXPECT_TRUE(window->isTabActive(frmPalettes::cmdGroups));
    EXPECT_TRUE(hasButton(1));
    EXPECT_EQ(panel().imgProperty(1)->text(), QStringLiteral("Front"));
    EXPECT_EQ(shown(QStringLiteral("Blue")), 0) << "no preset on the Groups tab";
    const FixtureSelection &selection = console->fixtureSelection();
    EXPECT_TRUE(selection.isSelected(1) && !selection.isSelected(2) && !selection.isSelected(3));
    // Group button 1 shares its index with a possible preset button, so the file on disk is
    // checked as well as the panel.
    EXPECT_TRUE(QFile::exists(folder(QStringLiteral("Color")) + QStringLiteral("/Blue.USF")));
}
} // namespace
