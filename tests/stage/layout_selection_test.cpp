/*
 * Drives the layout's mouse handlers with presses, moves and releases, and checks which fixtures
 * end up selected and which stored positions change. A press on an icon selects it, and can drag
 * it only once the simulation timer has ticked five times with the button down; a press on empty
 * plan starts a rubber band. Positions are written back to the show on release, so the drag tests
 * look at the icon during the move and at the show afterwards.
 */
#include "StageRig.h"
#include <QSignalSpy>
#include <map>
#include <gtest/gtest.h>

namespace {

// Icons at scale 1: Top = X + 50, Left = Y (all Y at 100 or more). An icon is 1305 x 990 twips.
struct SelRig : StageRig {
    SelRig()
    {
        addFixture(1150, 950);  // icon 1 at left 950, top 1200
        addFixture(1150, 3100); // icon 2 at left 3100, top 1200
        addFixture(4000, 8000); // icon 3 at left 8000, top 4050
        // A height of 7680 gives icons their design size, and the plan fits the window with room
        // to spare, so both factors stay 1 and the coordinates in the tests can be read directly
        // as twips.
        place(20000, 7680);
    }
    // No tick passes between press and release, so a click cannot turn into a drag. Button 1 is
    // left and 2 is right; shift 1 is Shift and 2 is Ctrl.
    void click(int button, int shift, double x, double y)
    {
        layout->Form_MouseDown(button, shift, x, y);
        layout->Form_MouseUp(button, shift, x, y);
    }
    std::vector<int> selected() const
    {
        std::vector<int> out;
        for (int f = 1; f <= show.fixtureCount; ++f)
            if (selection.isSelected(f))
                out.push_back(f);
        return out;
    }
};

TEST(LayoutSelection, ClearConventionDeselectsEverything)
{
    SelRig rig;
    rig.selection.setSelected(1, true);
    rig.selection.setSelected(3, true);
    // The spies are made after the two selections, so they record only what the clearing sends.
    QSignalSpy rows(&rig.selection, &FixtureSelection::listRowSelected);
    QSignalSpy captions(&rig.selection, &FixtureSelection::strobeCaptionsChanged);
    QSignalSpy groups(&rig.selection, &FixtureSelection::groupTicksCleared);
    rig.selection.clearSelection();
    EXPECT_TRUE(rig.selected().empty());
    EXPECT_EQ(rig.selection.nameColour(1), 16777215);
    ASSERT_GE(captions.count(), 1);
    EXPECT_EQ(captions.last().at(0).toString(), QStringLiteral("Strobe All"));
    EXPECT_EQ(captions.last().at(1).toString(), QStringLiteral("Chase All"));
    EXPECT_GE(groups.count(), 1);
    // A row may be reported several times while clearing; overwriting by row number keeps its last
    // state, the one the list ends with.
    std::map<int, bool> finalRows; // the list ends with no row selected
    for (const auto &args : rows)
        finalRows[args.at(0).toInt()] = args.at(1).toBool();
    EXPECT_FALSE(finalRows[1]);
    EXPECT_FALSE(finalRows[3]);
}

TEST(LayoutSelection, ClearWithoutLayoutWindowStillDeselects)
{
    ShowModel show;
    show.fixtureCount = 3;
    // Built on the show alone, with no FixtureLayout: clearing must not depend on a layout being
    // there.
    FixtureSelection sel(show);
    sel.setSelected(2, true);
    sel.clearSelection();
    EXPECT_EQ(sel.returnSelectCount(), 0);
}

TEST(LayoutSelection, RubberBandTakesIconsInsideItsSlack)
{
    SelRig rig;
    // The press is above icon 1, whose top is 1200, so it starts a band instead of selecting. Icon
    // 1's left edge, 950, is 50 outside the band and still counts; icon 2's, 3100, is 100 outside
    // and does not.
    rig.layout->Form_MouseDown(1, 0, 1000, 1000);
    rig.layout->Form_MouseMove(1, 0, 3000, 2500);
    EXPECT_EQ(rig.selected(), std::vector<int>{1}); // (950, 1200) inside, (3100, 1200) not
    EXPECT_EQ(rig.selection.nameColour(1), 255);
    EXPECT_FALSE(rig.layout->drawnBoxes.empty());
    QSignalSpy captions(&rig.selection, &FixtureSelection::strobeCaptionsChanged);
    rig.layout->Form_MouseUp(1, 0, 3000, 2500);
    EXPECT_TRUE(rig.layout->drawnBoxes.empty());
    ASSERT_EQ(captions.count(), 1);
    EXPECT_EQ(captions.first().at(0).toString(), QStringLiteral("Strobe Selected"));
    EXPECT_EQ(rig.selection.selectedFixture, 1);
}

TEST(LayoutSelection, ClicksSelectAloneAddWithCtrlAndToggleOff)
{
    SelRig rig;
    rig.click(1, 0, 1000, 1300);
    EXPECT_EQ(rig.selected(), std::vector<int>{1});
    rig.click(1, 2, 3200, 1300); // Ctrl adds
    EXPECT_EQ(rig.selected(), (std::vector<int>{1, 2}));
    rig.click(1, 1, 1000, 1300); // Shift on a selected icon deselects only it
    EXPECT_EQ(rig.selected(), std::vector<int>{2});
    rig.click(1, 0, 8100, 4100); // plain click on another icon: it alone
    EXPECT_EQ(rig.selected(), std::vector<int>{3});
    rig.click(1, 2, 100, 100); // Ctrl on empty space keeps the selection
    EXPECT_EQ(rig.selected(), std::vector<int>{3});
    rig.click(1, 0, 100, 100);
    EXPECT_TRUE(rig.selected().empty());
}

TEST(LayoutSelection, RightPressMenuSeesTheEarlierSelectionPlusThePressedIcon)
{
    SelRig rig;
    rig.selection.setSelected(1, true);
    rig.selection.setSelected(2, true);
    std::vector<int> atMenu;
    // The selection is copied while the menu signal is being handled, because by the end of the
    // click only the pressed icon is left selected.
    QObject::connect(&rig.selection, &FixtureSelection::fixtureMenuRequested, [&](int, bool) { atMenu = rig.selected(); });
    rig.click(2, 0, 8100, 4100);
    EXPECT_EQ(atMenu, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rig.selected(), std::vector<int>{3});
}

TEST(LayoutSelection, DragStartsAfterTheFifthTickAndStoresWholeTwips)
{
    SelRig rig;
    rig.layout->Form_MouseDown(1, 0, 1000, 1300); // offsets 50 across, 100 down
    for (int t = 0; t < 4; ++t)
        rig.layout->Simulation_timer_Timer();
    rig.layout->Form_MouseMove(1, 0, 1500.4, 1800.6);
    EXPECT_EQ(rig.icon(1).Left, 950); // four ticks: not yet
    rig.layout->Simulation_timer_Timer();
    EXPECT_EQ(rig.layout->planHoldTicks, 5);
    // The grip offset is kept: 1500.4 - 50 = 1450.4 across and 1800.6 - 100 = 1700.6 down,
    // unrounded until the release.
    rig.layout->Form_MouseMove(1, 0, 1500.4, 1800.6);
    EXPECT_NEAR(rig.icon(1).Left, 1450.4, 1e-9);
    EXPECT_TRUE(rig.show.showChanged);
    rig.layout->Form_MouseUp(1, 0, 1500.4, 1800.6);
    // X is the top less 50, so 1650.6 is stored as 1651; Y is the left, 1450.4, stored as 1450.
    EXPECT_EQ(rig.show.fixturePositionX[1], 1651);
    EXPECT_EQ(rig.show.fixturePositionY[1], 1450);
    EXPECT_EQ(rig.icon(1).Top, 1701); // snapped to the stored place
    EXPECT_EQ(rig.show.fixturePositionX[2], 1150);
}

TEST(LayoutSelection, ClicksAndHiddenIconsKeepTheirStoredPlaces)
{
    SelRig rig;
    rig.show.fixtureLayer[3] = QStringLiteral("Other");
    rig.place(5000, 2000); // both factors below 1: a round trip through them would drift
    rig.selection.setSelected(3, true); // selected, on a layer not shown
    const double x = rig.icon(1).Left + 10, y = rig.icon(1).Top + 10;
    rig.layout->Form_MouseDown(1, 2, x, y);
    // Six ticks are enough to allow a drag, but the mouse never moves, so the release must store
    // nothing, neither for the pressed icon nor for selected fixture 3 on its hidden layer.
    for (int t = 0; t < 6; ++t)
        rig.layout->Simulation_timer_Timer();
    rig.layout->Form_MouseUp(1, 2, x, y);
    EXPECT_EQ(rig.show.fixturePositionX[1], 1150);
    EXPECT_EQ(rig.show.fixturePositionY[1], 950);
    EXPECT_EQ(rig.show.fixturePositionX[3], 4000);
    EXPECT_EQ(rig.show.fixturePositionY[3], 8000);
    EXPECT_FALSE(rig.show.showChanged);
}

TEST(LayoutSelection, UserOnlyOperatorsSelectButNeverMove)
{
    SelRig rig;
    rig.state.userMode = MainState::ModeUserOnly;
    rig.layout->Form_MouseDown(1, 0, 1000, 1300);
    // Held long enough to drag, so only the user mode keeps the icon in place.
    for (int t = 0; t < 6; ++t)
        rig.layout->Simulation_timer_Timer();
    rig.layout->Form_MouseMove(1, 0, 4000, 4000);
    rig.layout->Form_MouseUp(1, 0, 4000, 4000);
    EXPECT_EQ(rig.selected(), std::vector<int>{1});
    EXPECT_EQ(rig.show.fixturePositionX[1], 1150);
}


// A pixel patched onto the matrix shown before the icons were built again: pressing its cell is
// a press on empty picture, and the pixels that have icons still answer.
TEST(LayoutSelection, MatrixCellOfAPixelWithoutItsIconIsEmptyPicture)
{
    StageRig rig;
    rig.addMatrixPixel(QStringLiteral("M"), 1, 1);
    rig.addMatrixPixel(QStringLiteral("M"), 2, 1);
    rig.place(15000, 9000);
    rig.layout->changeFixtureLayer(QStringLiteral("M"));
    rig.addMatrixPixel(QStringLiteral("M"), 3, 1); // no icon yet
    // Showing the layer again takes in the third pixel, while the icons are still the two built by
    // place.
    rig.layout->changeFixtureLayer(QStringLiteral("M"));
    LayoutSelection &mouse = rig.layout->mouse();
    // The distance from one column to the next, cell plus gap: w + 10 falls in column 2 and 2 * w
    // + 10 in column 3, where 0 means no fixture.
    const int w = rig.layout->matrixLayerCellWidth + 45;
    mouse.matrixPressed = true;
    EXPECT_EQ(mouse.fixtureAtPoint(w + 10, 10), 2);
    EXPECT_EQ(mouse.fixtureAtPoint(2 * w + 10, 10), 0);
    mouse.pctMatrix_MouseDown(1, 0, 2 * w + 10, 10);
    mouse.pctMatrix_MouseUp(1, 0, 2 * w + 10, 10);
    EXPECT_TRUE(rig.prompter.messages().empty());
}
} // namespace
