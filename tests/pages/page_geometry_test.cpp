// The placement rules on twips: the snap grid, group membership, the hover zones and the fader curve.
#include "pages/PageGeometry.h"
#include <gtest/gtest.h>

// Twips snap to multiples of 58, or of 288 when shift is exactly 1; 2 and 3 use the fine grid.
// Half a step goes up, as 29 gives 58 and 28 gives 0. Small negatives go down a whole step
// instead: -10 and -20 become -58 although 0 is nearer.
TEST(PageGeometry, SnapToGridKeepsTheFloorRuleOnBothGrids)
{
    struct Case {
        double c;
        int shift;
        double snapped;
    };
    const Case cases[] = {
        {57, 0, 58},   {200, 0, 174}, {203, 0, 232}, {-20, 0, -58}, {28, 0, 0},    {29, 0, 58},
        {1000, 0, 986}, {-10, 0, -58}, {150, 1, 288}, {700, 1, 576}, {143, 1, 0},   {144, 1, 288},
        {1000, 1, 864}, {150, 3, 174}, {700, 2, 696},
    };
    for (const Case &c : cases) {
        const QPointF p = PageGeometry::snapToGrid(c.c, c.c, c.shift);
        EXPECT_EQ(p.x(), c.snapped) << c.c << " shift " << c.shift;
        EXPECT_EQ(p.y(), c.snapped) << c.c << " shift " << c.shift;
    }
}

// Group 1 runs from 1000 up to but not including 3000 across and 2500 down, so two groups that
// share an edge cannot both claim it. Where groups overlap, the lowest number wins.
TEST(PageGeometry, LeftAndTopEdgesAreInsideRightAndBottomOutsideLowestGroupWins)
{
    GroupRects rects;
    rects[1] = {1000, 1000, 2000, 1500, true};
    rects[2] = {2500, 1200, 2000, 1500, true};
    EXPECT_EQ(PageGeometry::returnGroupAtPoint(rects, 1000, 1000), 1);
    EXPECT_EQ(PageGeometry::returnGroupAtPoint(rects, 2999, 2499), 1);
    EXPECT_EQ(PageGeometry::returnGroupAtPoint(rects, 1000, 2500), 0); // bottom edge
    EXPECT_EQ(PageGeometry::returnGroupAtPoint(rects, 3000, 1100), 0); // right edge
    EXPECT_EQ(PageGeometry::returnGroupAtPoint(rects, 2600, 1300), 1); // both: the lower number
    EXPECT_EQ(PageGeometry::returnGroupAtPoint(rects, 3000, 1300), 2);
    rects[1].visible = false;
    EXPECT_EQ(PageGeometry::returnGroupAtPoint(rects, 2600, 1300), 2);
}

TEST(PageGeometry, HoverZonesAreStrictAndEdgesWaitWhileAGroupMoves)
{
    GroupRects rects;
    rects[1] = {1000, 1000, 3000, 2000, true};
    using Z = PageGeometry::Zone;
    EXPECT_EQ(PageGeometry::hitZone(rects, 1100, 1100, true).zone, Z::Corner);
    EXPECT_EQ(PageGeometry::hitZone(rects, 1000, 1100, true).zone, Z::None);
    // The right edge is at 4000 and the bottom at 3000, so the right zone is tried 50 twips inside
    // the group and the bottom zone 50 twips below it.
    EXPECT_EQ(PageGeometry::hitZone(rects, 3950, 2000, true).zone, Z::RightEdge);
    EXPECT_EQ(PageGeometry::hitZone(rects, 2000, 3050, true).zone, Z::BottomEdge);
    EXPECT_EQ(PageGeometry::hitZone(rects, 3950, 2000, false).zone, Z::None);
    EXPECT_EQ(PageGeometry::hitZone(rects, 3950, 2000, true).group, 1);
}

TEST(PageGeometry, DragLimitsAndControlPlaces)
{
    const GroupRect r{1000, 500, 3000, 2000, true};
    EXPECT_FALSE(PageGeometry::widthDragAllowed(r, 2500));
    EXPECT_TRUE(PageGeometry::widthDragAllowed(r, 2501));
    const GroupControlPlaces narrow = PageGeometry::controlPlaces({1000, 500, 1501, 2000, true});
    EXPECT_EQ(narrow.fader.width(), 1);
    // The fader is 1500 twips narrower than the group, and a negative result loses its sign: 1400
    // - 1500 gives 100, not -100.
    EXPECT_EQ(PageGeometry::controlPlaces({1000, 500, 1400, 2000, true}).fader.width(), 100);
    const GroupControlPlaces c = PageGeometry::controlPlaces(r);
    EXPECT_EQ(c.fader.topLeft(), QPointF(1450, 2350));
    EXPECT_EQ(c.modeButton, QPointF(1450 + 1500, 2350));
    EXPECT_EQ(c.highlight, QPointF(1010, 450));
    // Above a floor the fader, its mode button and the name are lifted to end there; the rectangle stays.
    EXPECT_EQ(PageGeometry::controlPlaces(r, 9000).fader.top(), 2350);
    const GroupControlPlaces lifted = PageGeometry::controlPlaces(r, 2600);
    // The name ends 540 twips below the fader's top, so 2600 - 540 = 2060 replaces the usual 500 +
    // 2000 - 150 = 2350.
    EXPECT_EQ(lifted.fader.top(), 2060);
    EXPECT_EQ(lifted.modeButton.y(), 2060);
    EXPECT_EQ(lifted.label.bottom(), 2600);
    // A new group reaches down to where its name ends at the floor, never below a fader's room.
    EXPECT_EQ(PageGeometry::newGroupHeight(500, 9000), 8110);
    EXPECT_EQ(PageGeometry::controlPlaces({1000, 500, 2400, 8110, true}, 9000).label.bottom(), 9000);
    EXPECT_EQ(PageGeometry::newGroupHeight(500, 2000), PageGeometry::MinimumNewGroupHeight);
    EXPECT_FALSE(PageGeometry::heightDragAllowed({1000, 500, 3000, 900, true}, 2000)); // bottom − 150 too high
    EXPECT_TRUE(PageGeometry::heightDragAllowed(r, 1801));
    EXPECT_FALSE(PageGeometry::heightDragAllowed(r, 1800));
}

TEST(PageGeometry, SpeedFadeValuesAndGrey)
{
    // Values follow 5000 - level * level / 2: level 60 gives 5000 - 1800 = 3200, and 99 gives
    // 99.5, rounded to 100. At 100 the formula would reach 0, but 11 is expected.
    const std::pair<int, int> table[] = {{0, 5000}, {10, 4950}, {20, 4800}, {50, 3750}, {60, 3200},
                                         {90, 950}, {98, 198},  {99, 100},  {100, 11}};
    for (auto [level, fade] : table)
        EXPECT_EQ(PageGeometry::speedFadeValue(level), fade) << level;
    EXPECT_EQ(PageGeometry::faderGrey(100), 250);
    EXPECT_EQ(PageGeometry::faderGrey(1), 2); // 2.5 halves to even
}

TEST(PageGeometry, NeighbourTestsAreExact)
{
    std::array<PageButtonState, 4> b;
    b[1].left = 1000, b[1].top = 600;
    b[2].left = 1000, b[2].top = 600;
    b[3].left = 1001, b[3].top = 600;
    EXPECT_EQ(PageGeometry::returnButtonAtSamePlace(b, 3, 1), 2);
    EXPECT_EQ(PageGeometry::returnButtonAtSamePlace(b, 3, 3), 0);
    // A distance of 1155 across or 1160 down counts as next to, while 1161 across does not. The
    // last case sets left back to 1000 so that the vertical distance alone is tested.
    b[3].left = 1000 + 1155;
    EXPECT_TRUE(PageGeometry::isNextToAnotherButton(b, 3, 3));
    b[3].left = 1000 + 1161;
    EXPECT_FALSE(PageGeometry::isNextToAnotherButton(b, 3, 3));
    b[3].left = 1000, b[3].top = 600 + 1160;
    EXPECT_TRUE(PageGeometry::isNextToAnotherButton(b, 3, 3));
}
