// The fixture list window: rows, the selection both ways, the locate button.
#include "StageConsoleRig.h"
#include "stage/ui/FixtureList.h"
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Opens the fixture list through the same hook the console uses and waits until it is on screen,
// because the row clicks need real item positions. Rows count from 0 and fixtures from 1, so row 4
// is "Head 5".
class FixtureListTest : public StageConsoleRig
{
protected:
    FixtureList *window = nullptr;
    void SetUp() override
    {
        build(6);
        console->hooks().get<ShowLayoutHooks>().showFixtureList();
        window = main->findChild<FixtureList *>();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QListWidget *l = window->List1;
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the list widget itself.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, modifiers, l->visualItemRect(l->item(row)).center());
    }
};

TEST_F(FixtureListTest, MouseRowsSelectTheirFixturesAndArrowKeysOnlyMoveTheRows)
{
    ASSERT_EQ(window->List1->count(), 6);
    EXPECT_EQ(window->List1->item(4)->text(), QStringLiteral("Head 5"));
    clickRow(1);
    clickRow(4, Qt::ControlModifier);
    EXPECT_EQ(selectedFixtures(), (std::vector<int>{2, 5}));
    EXPECT_FALSE(selection().fixtureListMouseDown);

    // Moves from row 4, the last one clicked, to row 5. Only the rows change; fixtures 2 and 5
    // stay selected.
    QTest::keyClick(window->List1, Qt::Key_Down);
    EXPECT_TRUE(list().isRowSelected(5));
    EXPECT_FALSE(list().isRowSelected(1));
    EXPECT_EQ(selectedFixtures(), (std::vector<int>{2, 5})) << "the plan keeps its selection";

    // The plan's selection comes back into the rows.
    select({3});
    // select() only sets the fixture flags. The mouse release on the plan carries them to the
    // rows, which also clears row 5 left by the arrow key.
    selection().layoutWindow()->Form_MouseUp(1, 0, 0, 0);
    EXPECT_TRUE(window->List1->item(2)->isSelected());
    EXPECT_FALSE(window->List1->item(5)->isSelected());
}

TEST_F(FixtureListTest, ARemovalRefillsTheRowsInFixtureOrder)
{
    show().removeFixture(2);
    // The list is filled again when it is shown after an unload. The test goes on using the
    // pointer from SetUp, so the window has to outlive the unload.
    console->hooks().get<ShowLayoutHooks>().unloadFixtureList();
    console->hooks().get<ShowLayoutHooks>().showFixtureList();
    ASSERT_EQ(window->List1->count(), 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(window->List1->item(r)->text(), show().fixtureName[size_t(r + 1)]);
}

TEST_F(FixtureListTest, TheLocateButtonLightsTheCurrentRowAndPutsItBack)
{
    clickRow(2);
    // The button acts on the press, with no release needed, and a second press ends the locating.
    QTest::mousePress(window->cmdLocateFixture, Qt::LeftButton);
    EXPECT_EQ(window->cmdLocateFixture->text(), QStringLiteral("Select one Fixture Above"));
    EXPECT_EQ(list().locateColour, 255) << "red";
    EXPECT_TRUE(selection().findFixtureMode);
    EXPECT_EQ(FixtureLocator::of(*console)->locate().locatedFixture, 3);

    QTest::mousePress(window->cmdLocateFixture, Qt::LeftButton);
    EXPECT_EQ(window->cmdLocateFixture->text(), QStringLiteral("Locate Fixture"));
    EXPECT_FALSE(selection().findFixtureMode);
}

TEST_F(FixtureListTest, LookupByNameAndClearingAllRows)
{
    // Spaces around the name are ignored. An unknown name gives 0, which is no fixture's number as
    // they start at 1.
    EXPECT_EQ(list().returnFixtureNumber(QStringLiteral(" Head 3 ")), 3);
    EXPECT_EQ(list().returnFixtureNumber(QStringLiteral("nobody")), 0);
    clickRow(0);
    list().clearAllSelected();
    EXPECT_FALSE(window->List1->item(0)->isSelected());
}
