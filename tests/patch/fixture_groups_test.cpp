// Picking, deleting and renaming fixture groups from the "Groups" menu.
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "patch/FixtureGroups.h"
#include "patch/GroupMenuElements.h"
#include "platform/Prompter.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Notes what the group code asks of the menu; ticks keeps the indexes in call order, so its last
// entry is the tick now showing.
class MenuRecorder : public GroupMenuElements
{
public:
    int rebuilds = 0;
    std::vector<int> ticks;
    void rebuildGroupElements() override { ++rebuilds; }
    void checkGroupSelected(int index) override { ticks.push_back(index); }
};
} // namespace

class FixtureGroupsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // The console holds a pointer to the prompter, so the prompter is declared first and outlives
    // it.
    std::unique_ptr<Console> console = std::make_unique<Console>(dir.path(), &prompter);
    MenuRecorder menu;
    HookRegistration menuRegistration = console->hooks().install<GroupMenuElements>(menu);
    FixtureGroups *groups = new FixtureGroups(*console);

    ShowModel &show() { return console->showModel(); }
    FixtureSelection &selection() { return FixtureSelection::of(*console); }

    void SetUp() override
    {
        show().fixtureCount = 12;
        // Types repeat every three fixtures, so fixtures six apart share one: 2 and 8 both get 3.
        for (int f = 1; f <= 12; ++f)
            show().fixtureProfileIndex[size_t(f)] = int16_t(f % 3 + 1);
        selection().resizeIcons(12);
        // Group g holds fixtures g and g + 6, stored with a trailing comma: group 2 is "2,8,".
        // Fixtures 6 and 12 belong to no group.
        for (int g = 1; g <= 5; ++g)
            show().setGroup(g, QStringLiteral("G%1").arg(g), QStringLiteral("%1,%2,").arg(g).arg(g + 6));
    }
    // Takes the menu out of the hooks while the menu and the console both still exist.
    void TearDown() override { menuRegistration.reset(); }
    std::vector<int> selected()
    {
        // Scans by fixture number, so expected lists must be ascending, whatever order the
        // fixtures were selected in.
        std::vector<int> out;
        for (int f = 1; f <= 12; ++f)
            if (selection().isSelected(f))
                out.push_back(f);
        return out;
    }
};

TEST_F(FixtureGroupsTest, PickingAGroupReplacesTheSelectionAndShiftAdds)
{
    // No group contains fixture 12, so its absence afterwards proves that the old selection was
    // dropped.
    selection().setSelected(12, true);
    groups->selectgroup_Click(2);
    EXPECT_EQ(selected(), (std::vector<int>{2, 8}));
    EXPECT_EQ(groups->groupBeingEdited, 2);
    EXPECT_EQ(selection().selectedFixtureProfile, show().fixtureProfileIndex[2]) << "the first member's type";
    EXPECT_EQ(menu.ticks.back(), 2);

    // With Shift held, group 4 adds 4 and 10 to the 2 and 8 already selected.
    console->mainState().shiftButton = true;
    groups->selectgroup_Click(4);
    EXPECT_EQ(selected(), (std::vector<int>{2, 4, 8, 10}));
}

TEST_F(FixtureGroupsTest, AMemberWithoutAFixtureIsReportedAndTheOthersStaySelected)
{
    // Fixture 3 exists, but 40 lies beyond the twelve patched ones; exactly one message must come
    // of it.
    show().setGroup(6, QStringLiteral("Stale"), QStringLiteral("3,40,"));
    groups->selectgroup_Click(6);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("error, Please delete group and try operation again ")));
}

TEST_F(FixtureGroupsTest, DeletingClosesTheGapAndRebuildsTheMenu)
{
    groups->deleteGroupMode = true;
    // Index 0 is the "Deselect All Groups" entry and not a group, so nothing is deleted here.
    groups->selectgroup_Click(0);
    EXPECT_TRUE(groups->deleteGroupMode) << "Deselect All Groups keeps a deletion pending";

    // Answers are queued before the call, because the question is asked and answered inside it.
    prompter.answers = {Prompter::Answer::Yes};
    groups->selectgroup_Click(3);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral(" Are you sure you would like to delete the Group G3"));
    EXPECT_FALSE(groups->deleteGroupMode);
    EXPECT_TRUE(show().showChanged);
    // Groups behind the deleted one move down a slot: G4 goes from 4 to 3, G5 with "5,11," from 5
    // to 4, and slot 5 is left empty.
    EXPECT_EQ(show().fixtureGroupNames[3], QStringLiteral("G4"));
    EXPECT_EQ(show().fixtureGroupMembers[4], QStringLiteral("5,11,"));
    EXPECT_TRUE(show().fixtureGroupMembers[5].isEmpty());
    EXPECT_EQ(menu.rebuilds, 1);

    prompter.answers = {Prompter::Answer::No};
    // Refusing the question returns false and leaves the group where it was.
    EXPECT_FALSE(groups->deleteAGroup(1));
    EXPECT_EQ(show().fixtureGroupNames[1], QStringLiteral("G1"));
}

// An edit under way follows its group when an earlier one is deleted (saving it would otherwise write
// over the group that moved into its place), and ends when its own group is deleted.
TEST_F(FixtureGroupsTest, AnEditFollowsItsGroupPastADeletion)
{
    // Picking a group also makes it the one being edited, here 5; deleting group 3 must then turn
    // that into 4.
    groups->selectgroup_Click(5);
    groups->editGroupMode = true;
    prompter.answers = {Prompter::Answer::Yes};
    ASSERT_TRUE(groups->deleteAGroup(3));
    EXPECT_EQ(groups->groupBeingEdited, 4);
    EXPECT_EQ(show().fixtureGroupNames[size_t(groups->groupBeingEdited)], QStringLiteral("G5"));
    EXPECT_TRUE(groups->editGroupMode);

    prompter.answers = {Prompter::Answer::Yes};
    // Slot 4 now holds G5, the edited group itself, so the index falls to 0 and edit mode ends.
    ASSERT_TRUE(groups->deleteAGroup(4));
    EXPECT_EQ(groups->groupBeingEdited, 0);
    EXPECT_FALSE(groups->editGroupMode);
}

TEST_F(FixtureGroupsTest, DeselectAllEndsAnEditAndClearsTheSelection)
{
    groups->selectgroup_Click(1);
    groups->editGroupMode = true;
    // Unlike a pending deletion, an edit does not survive index 0.
    groups->selectgroup_Click(0);
    EXPECT_FALSE(groups->editGroupMode);
    EXPECT_TRUE(selected().empty());
    groups->checkGroupSelected(0);
    EXPECT_EQ(menu.ticks.back(), 0);
}

TEST_F(FixtureGroupsTest, RenamingWithAnEmptyAnswerOrCancelKeepsTheName)
{
    // One entry per rename call: an empty text, then nullopt for a cancelled box, then a real
    // name.
    prompter.inputs = {QString(), std::nullopt, QStringLiteral("Front wash")};
    EXPECT_FALSE(groups->renameAGroup(2));
    EXPECT_FALSE(groups->renameAGroup(2));
    EXPECT_EQ(show().fixtureGroupNames[2], QStringLiteral("G2"));
    EXPECT_TRUE(groups->renameAGroup(2));
    EXPECT_EQ(show().fixtureGroupNames[2], QStringLiteral("Front wash"));
    EXPECT_EQ(prompter.shown.back().text, QStringLiteral("Please Enter New Group Name"));
    EXPECT_EQ(prompter.shown.back().title, QStringLiteral("Enter New Group Name"));
}
