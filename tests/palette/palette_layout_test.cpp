// Where the palette window puts its bottom row and its attribute wheels, when it keeps its place,
// and how a typed wheel value is held to a level.
#include "palette/DirectWheelValue.h"
#include "palette/PaletteLayout.h"
#include <gtest/gtest.h>

namespace
{

TEST(PaletteLayout, BottomRowFillsTheWidthEdgeToEdgeFromInit)
{
    for (double w : {9000.0, 7777.0}) {
        const auto row = PaletteLayout::bottomRow(w, 6000);
        EXPECT_DOUBLE_EQ(row[PaletteLayout::Init].left, 30);
        EXPECT_DOUBLE_EQ(row[PaletteLayout::Init].width, w * 0.4);
        for (int i = 1; i < PaletteLayout::BottomButtonCount; ++i)
            EXPECT_DOUBLE_EQ(row[size_t(i)].left, row[size_t(i - 1)].right()) << i;
        // Together exactly the window's width, so the last ends 30 twips beyond its right edge.
        EXPECT_DOUBLE_EQ(row[PaletteLayout::LampOff].right(), w + 30);
        for (const auto &r : row)
            EXPECT_DOUBLE_EQ(r.top, 6000 - 510);
    }
}

TEST(PaletteLayout, WheelsRunFromBothEdgesWithThreeInTheMiddle)
{
    const auto left = PaletteLayout::wheelLefts(9000, 255, 30);
    const double expected[] = {30, 750, 1470, 2190, 5865, 6585, 7305, 8025, 3292.5, 4012.5, 4732.5};
    // 7: right edge less the scroll bar; 6 to 4 leftwards from it; 9 centred, 8 and 10 beside it.
    for (int i = 0; i <= 10; ++i)
        EXPECT_DOUBLE_EQ(left[size_t(i)], expected[i]) << i;
}

TEST(PaletteLayout, AParkedWindowKeepsNoPlace)
{
    EXPECT_FALSE(PaletteLayout::keepsPlaceOnUnload(45000, 45000));
    EXPECT_TRUE(PaletteLayout::keepsPlaceOnUnload(45000, 0));
    EXPECT_TRUE(PaletteLayout::keepsPlaceOnUnload(0, 45000));
    EXPECT_TRUE(PaletteLayout::keepsPlaceOnUnload(300, 0));
}

TEST(PaletteLayout, ScrollBarsShowOnlyForContentBeyondThePanel)
{
    // A window 9000 wide, panel from 880 down to the wheel row at 4000, bottom row at 5000; bars 240.
    const auto input = [](double right, double bottom) {
        PaletteLayout::ScrollInput in;
        in.windowWidth = 9000;
        in.panelTop = 880;
        in.panelBottom = 4000;
        in.frameBottom = 5000;
        in.vBarWidth = in.hBarHeight = 240;
        in.contentRight = right;
        in.contentBottom = bottom;
        return in;
    };
    const struct {
        double right, bottom;
        bool v, h;
        double vMax, hMax;
    } cases[] = {
        {0, 0, false, false, 0, 0},              // an empty panel
        {8760, 4000, false, false, 0, 0},        // touching both edges still fits
        {8000, 4001, true, false, 251, 0},       // one twip too low: scrolls to the row gap below it
        {8761, 3800, true, true, 290, 251},      // too wide: the horizontal bar takes the panel's foot
        {8761, 3700, false, true, 0, 251},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << "," << c.bottom);
        const PaletteLayout::ScrollFit fit = PaletteLayout::scrollBars(input(c.right, c.bottom));
        EXPECT_EQ(fit.v.visible, c.v);
        EXPECT_EQ(fit.h.visible, c.h);
        EXPECT_DOUBLE_EQ(fit.v.max, c.vMax);
        EXPECT_DOUBLE_EQ(fit.h.max, c.hMax);
        // The vertical bar: the right edge's column from the top down to the bottom row; the
        // horizontal one: on the panel's foot, left of that column.
        EXPECT_DOUBLE_EQ(fit.v.place.left, 8760);
        EXPECT_DOUBLE_EQ(fit.v.place.top, 0);
        EXPECT_DOUBLE_EQ(fit.v.place.height, 5000);
        EXPECT_DOUBLE_EQ(fit.h.place.top, 3760);
        EXPECT_DOUBLE_EQ(fit.h.place.right(), 8760);
    }
}

TEST(DirectWheelValue, OutOfRangeNumbersBecomeTheNearestLevel)
{
    const struct {
        const char *typed, *committed;
    } cases[] = {{"300", "255"}, {"-4", "0"}, {"255", "255"}, {"0", "0"}, {"12.6", "12.6"}, {"abc", "abc"},
                 {"", ""},       {"256x", "255"}};
    for (const auto &c : cases)
        EXPECT_EQ(DirectWheelValue::committedText(QLatin1String(c.typed)), QLatin1String(c.committed)) << c.typed;
}

} // namespace
