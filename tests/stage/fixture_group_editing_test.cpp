// Creating, editing and deleting fixture groups from the layout window's "Groups" commands.
#include "StageConsoleRig.h"
#include "stage/FixtureGroupEditing.h"
#include <QAction>

// Runs the group commands on a console of twelve fixtures, with the popup menu answered from
// `pick`, so a test sets `pick` before it calls a command. Group 1 is already in use when a test
// begins, which makes group 2 the first free one.
class GroupEditingTest : public StageConsoleRig
{
protected:
    FixtureGroupEditing *editing = nullptr;
    int pick = -1; // the entry the popped-up menu is answered with (-1: dismissed)

    void SetUp() override
    {
        build(12);
        editing = console->findChild<FixtureGroupEditing *>();
        ASSERT_NE(editing, nullptr);
        // In place of the real menu, which would wait for a pick.
        QObject::disconnect(editing, &FixtureGroupEditing::popupGroupMenu, nullptr, nullptr);
        // The lambda runs inside the emit, so a picked group has reached selectgroup_Click before
        // the command returns. It reads `pick` at that moment, not when it is connected.
        QObject::connect(editing, &FixtureGroupEditing::popupGroupMenu, [this] {
            if (pick >= 0)
                main->selectgroup_Click(pick);
        });
        show().setGroup(1, QStringLiteral("Front"), QStringLiteral("1,2,"));
        groupMenu->loadsyncmem();
    }
    // Counts over the whole group range, so a leftover or doubled menu element shows wherever it
    // sits.
    int groupElements() const
    {
        int n = 0;
        for (int g = 1; g <= ShowModel::GroupCount; ++g)
            n += groupMenu->element(g) != nullptr;
        return n;
    }
};

TEST_F(GroupEditingTest, CreateProposesTheFirstFreeGroupAndCancelLeavesItFree)
{
    select({2, 6, 11});
    // nullopt is a cancelled prompt. It is the only scripted input, so the second
    // creategroup_Click below falls back to the proposed name.
    prompter.inputs = {std::nullopt};
    editing->creategroup_Click();
    EXPECT_EQ(prompter.shown.back().detail, QStringLiteral("Group 2"));
    EXPECT_EQ(prompter.shown.back().title, QStringLiteral("Please Enter Group Name"));
    EXPECT_TRUE(show().fixtureGroupMembers[2].isEmpty());
    EXPECT_EQ(groupMenu->element(2), nullptr);
    EXPECT_FALSE(show().showChanged);

    editing->creategroup_Click(); // the default name taken
    EXPECT_EQ(show().fixtureGroupMembers[2], QStringLiteral("2,6,11,"));
    ASSERT_NE(groupMenu->element(2), nullptr);
    EXPECT_EQ(groupMenu->element(2)->text(), QStringLiteral("Group 2"));
    EXPECT_TRUE(show().showChanged);

    select({});
    editing->creategroup_Click();
    EXPECT_EQ(prompter.lastMessage(), FixtureGroupEditing::NoSelectionMessage);
}

TEST_F(GroupEditingTest, EditingWorksWithAllGroupsInUseAndOnlyCreatingNeedsAFreeOne)
{
    // With group 1 from SetUp this fills every group, so creating has to refuse while editing an
    // existing group still works.
    for (int g = 2; g <= ShowModel::GroupCount; ++g)
        show().setGroup(g, QStringLiteral("G%1").arg(g), QStringLiteral("3,"));
    select({4});
    editing->creategroup_Click();
    EXPECT_EQ(prompter.lastMessage(), FixtureGroupEditing::NoFreeGroupMessage);

    pick = 200;
    editing->editexistgroup_Click();
    EXPECT_TRUE(groups().editGroupMode);
    // The members are taken from the selection as it stands at the save, not when the edit began:
    // fixture 4 was selected then, yet the group ends up as "5,7,".
    select({5, 7});
    prompter.inputs = {QStringLiteral("Renamed")};
    editing->savechagestogroup_Click();
    EXPECT_EQ(show().fixtureGroupNames[200], QStringLiteral("Renamed"));
    EXPECT_EQ(show().fixtureGroupMembers[200], QStringLiteral("5,7,"));
    EXPECT_FALSE(groups().editGroupMode);
    EXPECT_EQ(groups().groupBeingEdited, 0);

    editing->savechagestogroup_Click();
    EXPECT_EQ(prompter.lastMessage(), FixtureGroupEditing::NoEditMessage);
}

// The first edit leaves group 1 as "3,". Had the dismissed menu kept group 1 as the one being
// edited, the second save would have turned it into "9,".
TEST_F(GroupEditingTest, ADismissedEditMenuStartsNoEdit)
{
    pick = 1;
    editing->editexistgroup_Click(); // group 1 picked, then the edit is saved
    select({3});
    editing->savechagestogroup_Click();
    pick = -1;
    editing->editexistgroup_Click(); // dismissed
    select({9});
    editing->savechagestogroup_Click();
    EXPECT_EQ(prompter.lastMessage(), FixtureGroupEditing::NoEditMessage);
    EXPECT_EQ(show().fixtureGroupMembers[1], QStringLiteral("3,"));
}

TEST_F(GroupEditingTest, AnEditThatEmptiesTheNameEmptiesTheGroupAndItsMenuElement)
{
    pick = 1;
    editing->editexistgroup_Click();
    // An empty name that was confirmed, unlike the nullopt of a cancelled prompt: here it clears
    // the group.
    prompter.inputs = {QString()};
    editing->savechagestogroup_Click();
    EXPECT_TRUE(show().fixtureGroupMembers[1].isEmpty());
    EXPECT_EQ(groupElements(), 0);

    // The freed group is taken again without a second element appearing.
    select({8});
    editing->creategroup_Click();
    EXPECT_EQ(groupElements(), 1);
}

TEST_F(GroupEditingTest, DeleteAsksForThePickedGroupEvenAfterADismissedMenu)
{
    for (int g = 2; g <= 5; ++g)
        show().setGroup(g, QStringLiteral("G%1").arg(g), QString::number(g) + QLatin1Char(','));
    groupMenu->loadsyncmem();
    // `pick` is still -1, so no group is chosen yet, and the later menu click is what carries out
    // the deletion.
    editing->deletegroupclick_Click(); // dismissed: the deletion stays pending
    EXPECT_TRUE(groups().deleteGroupMode);
    prompter.answers = {Prompter::Answer::Yes};
    main->selectgroup_Click(3);
    // Deleting group 3 closes the gap: G4 moves from 4 to 3 and G5 from 5 to 4, so the five menu
    // elements become four.
    EXPECT_EQ(show().fixtureGroupNames[3], QStringLiteral("G4"));
    EXPECT_EQ(show().fixtureGroupNames[4], QStringLiteral("G5"));
    EXPECT_EQ(groupElements(), 4);
    EXPECT_FALSE(groups().deleteGroupMode);
}
