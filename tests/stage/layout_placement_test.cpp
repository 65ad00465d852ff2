/*
 * Checks how the stage plan is fitted to a window: shrink factors, offsets, icon size, layers and
 * the matrix picture. The tests patch fixtures into a StageRig, call place with a window width and
 * height, then compare the layout's factors and the icons' positions. A change made after that
 * needs a further call, such as setFixturePosition or changeFixtureLayer, before the icons are
 * read again.
 */
#include "StageRig.h"
#include <limits>
#include <gtest/gtest.h>

namespace {

// The axes are crossed: x decides top, topScale and negativeXOffset against the height, y decides
// left, leftScale and negativeYOffset against the width. The probe counts fixtures from 1.
struct PlacementCase {
    const char *name;
    std::vector<std::pair<int32_t, int32_t>> fixtures; // (x, y)
    double width, height;
    int probe;
    float topScale, leftScale;
    int32_t negativeXOffset, negativeYOffset;
    double top, left;
};

TEST(LayoutPlacement, PlansShrinkToTheWindowAndPlaceIconsByTheScale)
{
    // Top is (x + negativeXOffset + 50) x topScale and left is (y - negativeYOffset) x leftScale,
    // rounded. In the second case the height needed is 4200 of span plus 1500, so fixture 2 lands
    // at (3000 + 1200 + 50) x 5000/5700 = 3728. In the third, an offset of -50 moves y from 50 to
    // 100 before scaling.
    const PlacementCase cases[] = {
        {"one fixture above the plan", {{-1200, 100}}, 4100, 1500, 1, 1.0f, 1.0f, 1200, 0, 50, 100},
        {"plan -1200..3000 in 5000 twips", {{-1200, 100}, {3000, 100}}, 10000, 5000, 2, 5000.0f / 5700.0f, 1.0f,
         1200, 0, 3728, 100},
        {"fixture left of 100", {{0, 50}}, 2000, 7680, 1, 1.0f, 2000.0f / 4100.0f, 0, -50, 50,
         49 /* 100 x 2000/4100, rounded */},
        {"no shrink when the window is large", {{500, 700}}, 20000, 20000, 1, 1.0f, 1.0f, 0, 0, 550, 700},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        StageRig rig;
        for (auto [x, y] : c.fixtures)
            rig.addFixture(x, y);
        rig.place(c.width, c.height);
        EXPECT_FLOAT_EQ(rig.layout->topScale, c.topScale);
        EXPECT_FLOAT_EQ(rig.layout->leftScale, c.leftScale);
        EXPECT_EQ(rig.layout->negativeXOffset, c.negativeXOffset);
        EXPECT_EQ(rig.layout->negativeYOffset, c.negativeYOffset);
        EXPECT_EQ(rig.icon(c.probe).Top, c.top);
        EXPECT_EQ(rig.icon(c.probe).Left, c.left);
        EXPECT_TRUE(rig.icon(c.probe).Visible);
    }
}

TEST(LayoutPlacement, EmptyPlanKeepsBothFactorsAtOne)
{
    // Without fixtures there is nothing to fit, so even a tiny window must not shrink the plan.
    StageRig rig;
    rig.place(100, 100);
    EXPECT_FLOAT_EQ(rig.layout->topScale, 1.0f);
    EXPECT_FLOAT_EQ(rig.layout->leftScale, 1.0f);
    EXPECT_EQ(rig.layout->currentFixtureLayer(), QStringLiteral("View 1"));
}

TEST(LayoutPlacement, IconsScaleWithTheWindowHeight)
{
    StageRig rig;
    rig.addFixture(0, 200);
    rig.place(20000, 7680); // size factor 1: the icon keeps its design size
    EXPECT_DOUBLE_EQ(rig.icon(1).x_size, 1.0);
    // The size factor is the height over 7680: 11520 gives 1.5, and Shape1 grows from 1245 to
    // 1867.5 without a rebuild.
    rig.layout->setWindowSize(20000, 11520);
    rig.layout->setFixturePosition();
    EXPECT_DOUBLE_EQ(rig.icon(1).x_size, 1.5);
    EXPECT_DOUBLE_EQ(rig.icon(1).part(FixtureIconModel::Shape1).width, 1867.5);
}

TEST(LayoutPlacement, LayersShowTheirOwnIcons)
{
    StageRig rig;
    rig.addFixture(0, 200, QString());                          // "View 1"
    rig.addFixture(0, 300, QStringLiteral("Stage"));
    rig.addFixture(0, 400, QStringLiteral("A layer name of 21 ch")); // 21 characters: shown everywhere
    rig.place(20000, 20000);
    EXPECT_TRUE(rig.icon(1).Visible);
    EXPECT_FALSE(rig.icon(2).Visible);
    EXPECT_TRUE(rig.icon(3).Visible);
    QStringList shown;
    QObject::connect(&rig.selection, &FixtureSelection::fixtureLayerChanged, [&](const QString &l) { shown << l; });
    rig.layout->changeFixtureLayer(QStringLiteral("Stage"));
    EXPECT_FALSE(rig.icon(1).Visible);
    EXPECT_TRUE(rig.icon(2).Visible);
    EXPECT_TRUE(rig.icon(3).Visible);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Stage")});
}

TEST(LayoutPlacement, IconsThatDoNotMatchTheFixturesAreLeftAlone)
{
    StageRig rig;
    rig.addFixture(0, 200);
    rig.place(20000, 20000);
    rig.addFixture(0, 300); // patched, icons not yet rebuilt
    rig.show.fixturePositionY[1] = 5000;
    // Two fixtures but one icon: while the counts differ no position is applied, so icon 1 ignores
    // its new Y of 5000.
    rig.layout->setFixturePosition();
    EXPECT_EQ(rig.icon(1).Left, 200);
}

TEST(LayoutMatrixLayer, FourByThreeMatrixPaintsCellsAndSelectsOnlyItsPixels)
{
    StageRig rig;
    rig.addFixture(0, 200); // an ordinary fixture on "View 1"
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 4; ++column)
            rig.addMatrixPixel(QStringLiteral("Wall"), column, row);
    for (int f = 2; f <= rig.show.fixtureCount; ++f) {
        ClsFixture &p = rig.giveProfile(f, 1, 10 + 3 * f);
        p.ChannelsUsed = 3;
        p.setChannel_prop(1, QStringLiteral("red"));
    }
    rig.selection.resizeIcons(rig.show.fixtureCount);
    rig.place(4500, 2250);
    rig.selection.setSelected(1, true);
    rig.layout->changeFixtureLayer(QStringLiteral("Wall"));

    EXPECT_TRUE(rig.layout->isCurrentLayerMatrix());
    EXPECT_TRUE(rig.layout->pctMatrix.visible);
    EXPECT_DOUBLE_EQ(rig.layout->pctMatrix.width, 3000);
    EXPECT_DOUBLE_EQ(rig.layout->pctMatrix.height, 1500);
    // With a gap of 45 the cells repeat every 750 by 500, so four columns and three rows fill 3000
    // by 1500.
    EXPECT_EQ(rig.layout->matrixLayerCellWidth, 705);
    EXPECT_EQ(rig.layout->matrixLayerCellHeight, 455);
    EXPECT_FALSE(rig.selection.isSelected(1));
    EXPECT_EQ(rig.selection.nameColour(1), 16777215);
    EXPECT_EQ(rig.selection.returnSelectCount(), 12);

    // The pixel at column 4, row 3 takes its colour from the mixer colour at start + red channel.
    const int last = rig.show.fixtureCount;
    rig.show.channelMixedColour[size_t(10 + 3 * last + 1)] = 65280;
    rig.layout->Simulation_timer_Timer();
    // Keys are column and row from zero, so the corner is 3 x 750 = 2250 across and 2 x 500 = 1000
    // down.
    const auto &cell = rig.layout->pctMatrix.cells.at({3, 2});
    EXPECT_EQ(cell.x1, 2250);
    EXPECT_EQ(cell.y1, 1000);
    EXPECT_EQ(cell.x2, 2955);
    EXPECT_EQ(cell.y2, 1455);
    EXPECT_EQ(cell.colour, 65280);
    EXPECT_TRUE(cell.selected); // a red strip from (2250, 1000) to (2955, 1024)

    rig.layout->changeFixtureLayer(QStringLiteral("View 1"));
    EXPECT_FALSE(rig.layout->pctMatrix.visible);
}

// Positions come from the show file unchecked; a fixture at the ends of the 32-bit range must
// shrink the plan, not wrap the sums round to the other side.
TEST(LayoutPlacement, FixturesAtTheEndsOfThePositionRangeStayOnThePlan)
{
    StageRig rig;
    constexpr int32_t far = std::numeric_limits<int32_t>::max();
    constexpr int32_t near = std::numeric_limits<int32_t>::min();
    rig.addFixture(far, far);
    rig.addFixture(near, near);
    const int f = rig.addFixture(0, 0);
    const double W = 20000, H = 20000;
    rig.place(W, H);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_GE(rig.icon(i).Top, 0) << i;
        EXPECT_LE(rig.icon(i).Top, H) << i;
        EXPECT_GE(rig.icon(i).Left, 0) << i;
        EXPECT_LE(rig.icon(i).Left, W) << i;
    }

    // On so shrunk a plan a drag down the window is a long way: stored at the field's end.
    const double x = rig.icon(f).Left + 10, y = rig.icon(f).Top + 10;
    rig.layout->Form_MouseDown(1, 0, x, y);
    // Stands in for the five simulation ticks a press must be held before it can drag.
    rig.layout->planHoldTicks = 5;
    // About 4.29 billion twips are squeezed into 20000, some 214748 to one. Dragging about 50000
    // down therefore asks for over 10 billion, and X must stop at the 32-bit maximum.
    rig.layout->Form_MouseMove(1, 0, x, 3 * H);
    rig.layout->Form_MouseUp(1, 0, x, 3 * H);
    EXPECT_EQ(rig.show.fixturePositionX[size_t(f)], far);
}

} // namespace
