// The pan and tilt pad: its arithmetic, the dots of the selected moving heads, what a drag writes
// (coarse and fine, locks, edges, one dot or all), the shape centre's cross, hovering, and the dots
// following the output on the frame tick.
#include "PaletteRig.h"
#include "attributes/AttributeHooks.h"
#include "attributes/PadGeometry.h"
#include "attributes/ui/JoystickPad.h"
#include "attributes/ui/PanTiltPad.h"
#include "core/ui/ButtonPlus.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PaletteWheelRow.h"
#include <QLabel>
#include <QScrollBar>
#include <vector>

namespace
{

// Levels fall as x grows: the left edge is the top level and the right end of the travel is 0. The
// fraction of v becomes the fine level, so 63.25 gives 63 and 0.25 x 256 = 64. The number after
// the caption is the 16-bit position, 63 x 256 + 64 = 16192.
TEST(PadGeometry, APointGivesItsLevelsAndLabel)
{
    // A travel of 25600 twips: a point is v = 256 x (1 - x / 25600) exactly.
    const double w = 25600 + PadGeometry::DotSize;
    const struct {
        double x;
        float v;
        int coarse, fine;
        const char *label;
    } cases[] = {{19275, 63.25f, 63, 64, "63 :PAN: 16192"},
                 {12800, 128, 128, 0, "128 :PAN: 32768"},
                 {12900, 127.0f, 126, 0, "126 :PAN: 32512"},
                 {12850, 127.5f, 127, 128, "127 :PAN: 32640"},
                 {25600, 0, 0, 0, "0 :PAN: 0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        const float v = PadGeometry::levelAt(c.x, w);
        EXPECT_FLOAT_EQ(v, c.v);
        EXPECT_EQ(PadGeometry::coarseLevel(v), c.coarse);
        EXPECT_EQ(PadGeometry::fineLevel(v), c.fine);
        EXPECT_EQ(PadGeometry::labelText(v, QStringLiteral("PAN")), QLatin1String(c.label));
    }
    // At x = 0 the formula gives 256, one more than a channel can hold. A point held 20 twips
    // inside gives 256 x (1 - 20 / 25600) = 255.8, which is within the levels.
    EXPECT_FALSE(PadGeometry::inTravel(PadGeometry::levelAt(0, w))) << "the left edge is 256";
    EXPECT_TRUE(PadGeometry::inTravel(PadGeometry::levelAt(PadGeometry::HeldInside, w)));

    // dotPlace is the inverse of levelAt: level 255 lies 25600 / 256 = 100 twips from the left,
    // and level 0 at the far end of the travel. heldPoint pulls a point outside back to between 20
    // and w - 300, and leaves one inside, such as 500, as it is.
    EXPECT_EQ(PadGeometry::dotPlace(0, w), w - 300);
    EXPECT_EQ(PadGeometry::dotPlace(255, w), (w - 300) / 256);
    EXPECT_EQ(PadGeometry::heldPoint(w, w), w - 300);
    EXPECT_EQ(PadGeometry::heldPoint(-40, w), 20);
    EXPECT_EQ(PadGeometry::heldPoint(0, w), 20);
    EXPECT_EQ(PadGeometry::heldPoint(500, w), 500);
}

// The pointer holds the cross by its middle, so half the cross is taken off before the level is
// worked out: 12800 + half gives 12800 and so level 128. crossPlace goes the other way and returns
// the left side of the cross, not its middle.
TEST(PadGeometry, TheShapeCentreStaysWithinTheLevelsWhereverTheCrossIsDragged)
{
    const double w = 25600 + PadGeometry::DotSize;
    const double half = PadGeometry::CrossSize / 2;
    EXPECT_EQ(PadGeometry::shapeCentre(12800 + half, w), 128);
    EXPECT_EQ(PadGeometry::shapeCentre(-5000, w), 255) << "left of the travel";
    EXPECT_EQ(PadGeometry::shapeCentre(w + 9000, w), 0) << "far right no longer folds back";
    EXPECT_EQ(PadGeometry::crossPlace(128, w), 12800);
    EXPECT_EQ(PadGeometry::crossPlace(0, w), 25600);
    // The cross can be caught up to 50 twips outside its square, with the limit itself excluded:
    // from 1000 the left limit is 950, so 951 hits and 950 misses. On the right 1000 + 480 + 50 =
    // 1530 misses too.
    EXPECT_TRUE(PadGeometry::isOnCenterCross(1000 - 49, 1000, 1000, 1000, 480, 480));
    EXPECT_FALSE(PadGeometry::isOnCenterCross(1000 - 50, 1000, 1000, 1000, 480, 480));
    EXPECT_FALSE(PadGeometry::isOnCenterCross(1530, 1200, 1000, 1000, 480, 480));
}

// All sizes are twips. The pad is a square of 8100 - 2048 - 600 = 5452, centred in the window, so
// it starts at 4402 from the left and 1324 from the top. The other controls are placed from its
// edges, and a change of its size moves them all.
TEST(PadGeometry, ThePadFillsTheHeightUnderTheTabsWithItsControlsAround)
{
    PadGeometry::LayoutInput in;
    in.windowWidth = 14256;
    in.windowHeight = 8100;
    in.sliderThickness = 300;
    in.labelWidth = 1800;
    in.labelHeight = 195;
    in.nameWidth = 3600;
    in.nameHeight = 255;
    in.moveWidth = 1800;
    in.moveHeight = 2730;
    in.lockHeight = 255;
    const PadGeometry::Layout l = PadGeometry::layout(in);
    EXPECT_EQ(l.pad.width, 8100 - 2048 - 600);
    EXPECT_EQ(l.pad.height, l.pad.width);
    EXPECT_EQ(l.pad.left + l.pad.width / 2, 14256 / 2);
    EXPECT_EQ(l.pad.top + l.pad.height / 2, 8100 / 2);
    EXPECT_EQ(l.lblPan.top, l.pad.top + l.pad.height + 300);
    // Half the label's width of 1800 is 900, so the tilt label is centred on the pad's right edge.
    EXPECT_EQ(l.lblTilt.left + 900, l.pad.left + l.pad.width);
    EXPECT_EQ(l.cLockPan.top, l.lblPan.top + 195);
    EXPECT_EQ(l.frmMove.left + 1800, l.pad.left);
    // In numbers: the pad ends at 6776, the label starts at 7076, the lock at 7271, and the lock
    // ends at 7526, short of the 7590 where the bottom row begins.
    EXPECT_LT(l.cLockPan.top + l.cLockPan.height, 8100 - 510) << "above the bottom row";
    EXPECT_EQ(l.lblFixtureName.left + 1800, l.pad.left + l.pad.width / 2) << "centred over the pad";
    EXPECT_LT(l.lblFixtureName.top + 255, l.pad.top);
    EXPECT_GT(l.lblFixtureName.top, 880) << "under the tab rows";
}

TEST(PadGeometry, TheShapeFrameStandsWholeRightOfThePad)
{
    // The palette at 1920 x 1080 (950 x 540 pixels) and at 1366 x 768 (676 x 384 pixels).
    struct Case {
        double width, height;
        bool movedUp;
    };
    // The second window is too low for the usual place. By the sum of the test above its pad would
    // be 5760 - 2648 = 3112 high, and less 400 for the flip button that leaves 2712, short of the
    // 3240 the frame needs. The flip and the frame then start above the top of the pad.
    for (const Case c : {Case{14250, 8100, false}, Case{10140, 5760, true}}) {
        SCOPED_TRACE(c.width);
        PadGeometry::LayoutInput in;
        in.windowWidth = c.width;
        in.windowHeight = c.height;
        in.sliderThickness = 300;
        in.labelWidth = 1800;
        in.labelHeight = 195;
        in.lockHeight = 255;
        in.tabRowsBottom = 880;
        in.flipWidth = 1100;
        in.flipHeight = 400;
        in.shapeWidth = 2835;
        in.shapeLeastWidth = 2325;
        in.shapeLeastHeight = 3240;
        const PadGeometry::Layout l = PadGeometry::layout(in);
        const double labelTop = l.lblTilt.top;
        EXPECT_EQ(l.shapeFrame.left, l.sizeY.left + 300);
        EXPECT_EQ(l.shapeFrame.width, 2835);
        EXPECT_EQ(l.flip.top + 400, l.shapeFrame.top) << "the flip over the frame";
        EXPECT_GE(l.shapeFrame.height, 3240) << "the frame whole";
        EXPECT_LE(l.shapeFrame.top + l.shapeFrame.height, labelTop) << "clear of the tilt label";
        EXPECT_GT(l.flip.top, 880) << "under the tab rows";
        if (c.movedUp) {
            EXPECT_LT(l.flip.top, l.pad.top);
        } else {
            EXPECT_EQ(l.flip.top, l.pad.top);
            EXPECT_EQ(l.shapeFrame.height, l.pad.height - 400) << "as tall as the pad";
        }
    }
    // A window narrower than the frame asks: as wide as it reaches, never narrower than the least.
    PadGeometry::LayoutInput narrow;
    narrow.windowWidth = 6000;
    narrow.windowHeight = 5760;
    narrow.shapeWidth = 4000;
    narrow.shapeLeastWidth = 1000;
    const PadGeometry::Layout l = PadGeometry::layout(narrow);
    EXPECT_EQ(l.shapeFrame.left + l.shapeFrame.width, 6000);
}

// Keeps every centre it is given in order, so a test can look at the last one or show that none
// came. The moving flag is stored here and handed back by movingCenter, so the state of a cross
// drag lives in this object during the tests.
class RecordingShapeCenter : public ShapeCenterHooks
{
public:
    std::vector<std::pair<int, int>> centres;
    bool moving = false;
    void setCenter(int x, int y) override { centres.emplace_back(x, y); }
    void setMovingCenter(bool m) override { moving = m; }
    bool movingCenter() const override { return moving; }
};

// Counts the calls instead of making shapes, which shows how often a move of the centre applies
// the shape and its offsets.
class RecordingShapePanel : public PaletteShapePanel
{
public:
    int applied = 0, offsets = 0;
    void applyCurrentShape() override { ++applied; }
    void lstApplyOffset_Click() override { ++offsets; }
};

class PanTiltPadTest : public PaletteRig
{
protected:
    RecordingShapeCenter centre;
    RecordingShapePanel shapes;
    // Declared after the two recorders, so the registrations are destroyed before the objects they
    // refer to. Keep that order.
    HookRegistration centreRegistration, shapesRegistration;

    void SetUp() override
    {
        // The rig's own setup has to come first, because the hooks are installed on its console.
        PaletteRig::SetUp();
        centreRegistration = console->hooks().install<ShapeCenterHooks>(centre);
        shapesRegistration = console->hooks().install<PaletteShapePanel>(shapes);
    }
    PanTiltPad &pad() const { return *window->findChild<PanTiltPad *>(); }
    // The size is read from the widget each time, so the expected places follow the layout of the
    // window instead of fixed numbers.
    double W() const { return pad().frmJoystick()->widthTwips(); }
    double H() const { return pad().frmJoystick()->heightTwips(); }
    // Heads with pan, panfine, tilt and tiltfine from 1, 11, 21; a pan-only scanner at 31.
    void heads(int count = 2)
    {
        // The heads take the fixture numbers from 1 and the scanner the next one, which is 3 with
        // the default count. Here the tilt is the third channel of a head, so channels 3 and 13,
        // and the second and fourth are the fine levels.
        const int head = addType(QStringLiteral("Head"), {"pan", "panfine", "tilt", "tiltfine", "dimmer"});
        for (int i = 0; i < count; ++i)
            addFixture(head, 1 + 10 * i);
        addFixture(addType(QStringLiteral("Scanner"), {"pan", "dimmer"}), 31);
        analyse();
    }
    void openPad() { window->cmdMisc1_Click(); }
    // The x (or y) of a pad point giving level v.
    double pointFor(float v, double extent) const { return (1 - v / 256) * (extent - PadGeometry::DotSize); }
    void dragTo(double x, double y)
    {
        // There is no move between press and release, so the levels have to be written by a plain
        // click as well.
        pad().frmJoystick_MouseDown(1, 0, x, y);
        pad().frmJoystick_MouseUp(1, 0, x, y);
    }
};

TEST_F(PanTiltPadTest, TheJoystickTabShowsADotPerSelectedFixtureWithPanAtItsLevels)
{
    heads();
    select({1, 2, 3});
    show().channelValues[11] = 255; // head 2: pan 255, tilt 0
    openPad();
    JoystickPad &joystick = *pad().frmJoystick();
    ASSERT_TRUE(joystick.isVisible());
    EXPECT_TRUE(window->isTabActive(frmPalettes::cmdMisc1));
    EXPECT_EQ(window->state().currentPaletteCategory, QStringLiteral("Joystick Shape"));
    EXPECT_TRUE(window->wheelRow().oneWheel(0)->isHidden());
    EXPECT_TRUE(window->VScroll1()->isHidden());
    EXPECT_EQ(window->presetPanel().Image1(0)->toolTip(), PanTiltPad::CreateNewPosition);
    EXPECT_EQ(joystick.toolTip(), JoystickPad::PadToolTip);
    EXPECT_EQ(joystick.width(), joystick.height());

    // Taken by reference, so the check after the tick below sees the dots as they are then and not
    // a copy.
    const auto &dots = pad().positions().dots();
    ASSERT_EQ(dots.size(), 3u) << "the pan-only scanner gets a dot too";
    // Level 0 on both axes is the bottom right corner, while pan 255 puts the second dot one
    // level's width from the left edge.
    EXPECT_EQ(dots[0].left, W() - 300);
    EXPECT_EQ(dots[0].top, H() - 300);
    EXPECT_EQ(dots[1].left, (W() - 300) / 256);
    EXPECT_EQ(dots[2].fixture, 3);
    // Opening the tab also hands the shape centre its start in the middle, before anything is
    // dragged.
    EXPECT_EQ(centre.centres.back(), std::make_pair(127, 127));

    // Another tab hides it; the tick then leaves the dots alone.
    window->openTab(frmPalettes::cmdGobo);
    EXPECT_FALSE(joystick.isVisible());
    show().channelValues[1] = 128;
    // Channel 1 now asks for another place, but the dot of a hidden pad keeps the one for level 0.
    // Without this check the tick could go on working for a pad that nobody sees.
    manager->HiResTimer1_Timer();
    EXPECT_EQ(dots[0].left, W() - 300);
}

TEST_F(PanTiltPadTest, ADragWritesCoarseAndFinePanAndTiltIntoEverySelectedHeadButThePanOnlyOne)
{
    heads();
    select({1, 2, 3});
    openPad();
    show().sequenceChanged = false;
    // Pan and tilt get different levels so that swapped axes would show. The tilt label gives 10 x
    // 256 + 64 = 2624.
    dragTo(pointFor(63.25f, W()), pointFor(10.25f, H()));
    for (int start : {1, 11}) {
        SCOPED_TRACE(start);
        EXPECT_EQ(level(start), 63);
        EXPECT_EQ(level(start + 1), 64);
        EXPECT_EQ(level(start + 2), 10);
        EXPECT_EQ(level(start + 3), 64);
        EXPECT_EQ(show().channelOwner[size_t(start)], 1);
        EXPECT_EQ(show().channelOwner[size_t(start + 1)], 1);
    }
    EXPECT_EQ(pad().lblPan()->text(), QStringLiteral("63 :PAN: 16192"));
    EXPECT_EQ(pad().lblTilt()->text(), QStringLiteral("10 :TILT: 2624"));
    EXPECT_EQ(level(31), 0) << "a fixture with pan but no tilt is not moved";
    EXPECT_TRUE(show().sequenceChanged) << "the release records the live output";

    // Beyond the right and bottom edges: level 0; left of and above the pad: 20 twips in.
    dragTo(W() + 500, H() + 500);
    EXPECT_EQ(level(1), 0);
    EXPECT_EQ(level(3), 0);
    dragTo(-300, -1);
    const float in = PadGeometry::levelAt(20, W());
    EXPECT_EQ(level(1), PadGeometry::coarseLevel(in));
    EXPECT_GE(level(1), 254);
}

TEST_F(PanTiltPadTest, ALockKeepsItsAxisAndItsLabel)
{
    heads();
    select({1});
    openPad();
    // A left press on the cross would move the shape centre and not the heads, so level 150 is
    // used and not the middle.
    dragTo(pointFor(150.25f, W()), pointFor(150.25f, H())); // clear of the cross in the middle
    ButtonPlus &lock = *pad().cLockPan();
    EXPECT_EQ(lock.text(), QStringLiteral("Unlocked"));
    emit lock.Click();
    EXPECT_EQ(lock.text(), QStringLiteral("Locked"));
    EXPECT_EQ(lock.faceColor(), 255);
    EXPECT_TRUE(window->state().panLocked);
    const QString panLabel = pad().lblPan()->text();
    // Both axes get new values, but the pan channel and its label keep those of the first drag.
    // The label is compared with the text saved before, which shows that it follows what was
    // written and not the pointer.
    dragTo(pointFor(30.25f, W()), pointFor(40.25f, H()));
    EXPECT_EQ(level(1), 150) << "pan stays";
    EXPECT_EQ(level(3), 40);
    EXPECT_EQ(pad().lblPan()->text(), panLabel);
    emit lock.Click();
    EXPECT_FALSE(window->state().panLocked);
    EXPECT_EQ(lock.faceColor(), PanTiltPad::UnlockedColour);
}

TEST_F(PanTiltPadTest, APressOnADotMovesThatFixtureAloneAndNamesIt)
{
    heads();
    show().fixtureName[2] = QStringLiteral("Spot Right");
    select({1, 2});
    // Moves the second head's dot away from the first, which stays in the corner for level 0, so
    // that the press can hit only one of them.
    show().channelValues[11] = 200;
    show().channelValues[13] = 200;
    openPad();
    // A copy, because the drag changes the dots while the test still needs the place where it
    // began. The press lands 100 twips inside the dot, which is 300 wide.
    const PadPositions::Dot dot = pad().positions().dots()[1];
    pad().frmJoystick_MouseDown(1, 0, dot.left + 100, dot.top + 100);
    EXPECT_EQ(pad().draggedFixture(), 2);
    EXPECT_EQ(pad().lblFixtureName()->text().trimmed(), QStringLiteral("Spot Right"));
    pad().frmJoystick_MouseMove(1, 0, pointFor(50.25f, W()), pointFor(60.25f, H()));
    EXPECT_EQ(level(11), 50);
    EXPECT_EQ(level(13), 60);
    EXPECT_EQ(level(1), 0) << "the other head keeps its place";
    // The release ends the drag of the single fixture: 0 stands for no fixture, and the next press
    // looks for a dot again.
    pad().frmJoystick_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(pad().draggedFixture(), 0);
}

TEST_F(PanTiltPadTest, HoveringOverADotNamesItsFixtureAndHighlightsItsIconUnlessAPlaybackRuns)
{
    heads();
    show().fixtureName[1] = QStringLiteral("Spot Left");
    select({1, 2});
    openPad();
    const PadPositions::Dot dot = pad().positions().dots()[0];
    // Button 0 is a move with nothing pressed. Both heads are at level 0 and their dots lie on
    // each other, so this also shows that the first one found gives the name.
    pad().frmJoystick_MouseMove(0, 0, dot.left + 10, dot.top + 10);
    EXPECT_EQ(pad().lblFixtureName()->text(), QStringLiteral(" Spot Left"));
    EXPECT_TRUE(selection().getHighLight(1));
    pad().frmJoystick_MouseMove(0, 0, 40, 40); // away from every dot
    EXPECT_FALSE(selection().getHighLight(1));

    // With playback 1 running and current, the same hover leaves the icon alone.
    stepsIn(1, 2, true);
    show().currentPlayback = 1;
    pad().frmJoystick_MouseMove(0, 0, dot.left + 10, dot.top + 10);
    EXPECT_FALSE(selection().getHighLight(1));
}

TEST_F(PanTiltPadTest, TheCrossMovesTheShapeCentreOnlyWhileThePlaybackRunsAndNeverBeyondTheLevels)
{
    heads();
    select({1});
    openPad();
    JoystickPad &joystick = *pad().frmJoystick();
    // 100 twips inside the cross's corner, to be sure of a hit.
    const double cx = joystick.crossLeft() + 100, cy = joystick.crossTop() + 100;

    // Stopped: a drag of the cross changes nothing.
    centre.centres.clear();
    pad().frmJoystick_MouseDown(1, 0, cx, cy);
    EXPECT_TRUE(centre.moving) << "a left press on the cross is a right press";
    // The shape centre has to stay as it was, and the press must not fall through to the fixtures
    // either, although pan would change if it were an ordinary drag.
    pad().frmJoystick_MouseMove(1, 0, cx + 300, cy);
    EXPECT_TRUE(centre.centres.empty());
    EXPECT_EQ(level(1), 0) << "nor does it move the fixtures";
    pad().frmJoystick_MouseUp(1, 0, cx + 300, cy);
    EXPECT_FALSE(centre.moving);

    stepsIn(1, 4, true);
    show().currentPlayback = 1;
    playback(1).currentStep = 3;
    // The right button takes the centre from anywhere on the pad, here far from the cross. The
    // step running at the press is kept in the window's state, so it has to be read before the
    // playback goes on.
    pad().frmJoystick_MouseDown(2, 0, 200, 200);
    EXPECT_EQ(window->state().stepAtPress, 3);
    // Both coordinates lie far outside: x = -4000 is held to level 255 and the large y to 0.
    pad().frmJoystick_MouseMove(2, 0, -4000, W() + 9000);
    ASSERT_FALSE(centre.centres.empty());
    EXPECT_EQ(centre.centres.back(), std::make_pair(255, 0)) << "held to the levels";
    EXPECT_EQ(window->state().shapeCenterX, 255);
    EXPECT_EQ(window->state().shapeCenterY, 0);
    // Exactly one call each, although the cross was dragged before: the drag with the playback
    // stopped must not have applied the shape.
    EXPECT_EQ(shapes.applied, 1);
    EXPECT_EQ(shapes.offsets, 1);
    pad().frmJoystick_MouseMove(2, 0, W() / 2, H() / 2);
    // The middle of the pad is not exactly level 128, because levels are measured over the width
    // less one dot and from the left side of the cross. This is why a tolerance is used here,
    // while the place of the cross is exact.
    EXPECT_NEAR(centre.centres.back().first, 128, 6);
    EXPECT_EQ(joystick.crossLeft(), W() / 2 - PadGeometry::CrossSize / 2);
    pad().frmJoystick_MouseUp(2, 0, 0, 0);
    EXPECT_FALSE(centre.moving);
}

TEST_F(PanTiltPadTest, TheFrameTickMovesTheDotsToTheLiveLevels)
{
    heads();
    select({1, 2});
    openPad();
    // One head gets a new level and the other an edited mark, so the place and the picture of a
    // dot are checked apart. Level 128 is halfway along the travel.
    show().channelValues[1] = 128;
    show().channelEdited[11] = 1;
    manager->HiResTimer1_Timer();
    const auto &dots = pad().positions().dots();
    EXPECT_EQ(dots[0].left, (W() - 300) / 256 * 128);
    EXPECT_EQ(dots[1].picture, PadPositions::Edited);
    // The spotlight mark is set on the first head alone and changes its picture on the next tick.
    show().channelSpotlight[1] = 1;
    manager->HiResTimer1_Timer();
    EXPECT_EQ(dots[0].picture, PadPositions::Solo);

    // A selection change makes them again.
    selection().setSelected(2, false);
    emit selection().paletteRefreshRequested();
    EXPECT_EQ(dots.size(), 1u);
}

} // namespace
