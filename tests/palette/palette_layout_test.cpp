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
