// Colour split, linear and radial gradients and the stop pattern, read back pixel by pixel.
#include "matrix/ModGradient.h"
#include "matrix/Picture.h"
#include "platform/Prompter.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
constexpr int32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Yellow = 0x00FFFF, White = 0xFFFFFF,
                  Black = 0;

// The inverse of splitColor: red in the low byte, so rgb(0, 0, 255) is 0xFF0000.
int32_t rgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

// The editor's arrays: stops from index 1, then the sentinel.
GradientStops stopsOf(std::initializer_list<gradientStop> stops)
{
    // Tests list just their real stops; two of them make three elements, with the sentinel at
    // position -1 last.
    GradientStops array{{stops}, 1};
    array.elements.push_back(gradientStop{0, -1});
    return array;
}

class Gradients : public ::testing::Test
{
protected:
    ScriptedPrompter prompter;

    // Draws kind 0, the linear one, on a new picture. Messages go to the shared prompter, so a
    // test can check afterwards that none was shown.
    Picture linear(int w, int h, const GradientStops &stops, float angle)
    {
        Picture picture(QSize(w, h));
        drawGradient(picture, stops, 0, angle, 0, 0, prompter);
        return picture;
    }
};
} // namespace

TEST_F(Gradients, SplitColorGivesTheLowByteAsRed)
{
    // All three bytes differ, so any swap of the colour parts would fail.
    EXPECT_EQ(splitColor(0x0A0B0C), (colorParts{0x0C, 0x0B, 0x0A}));
    EXPECT_EQ(splitColor(0x123456), (colorParts{0x56, 0x34, 0x12}));
    EXPECT_EQ(splitColor(0), (colorParts{0, 0, 0}));
}

TEST_F(Gradients, AtAngleZeroEachColumnIsOneLineOfTheBlend)
{
    const Picture p = linear(20, 6, stopsOf({{Red, 0}, {Blue, 100}}), 0);
    for (int x = 0; x < 20; ++x) {
        // The first and last columns carry the pure end colours, so 20 columns make 19 steps.
        // Column 5 has red 255 * 14 / 19 = 187.9 and blue 255 * 5 / 19 = 67.1, rounded to 188 and
        // 67.
        const int r = int(std::nearbyint(255.0 * (19 - x) / 19)), b = int(std::nearbyint(255.0 * x / 19));
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(p.pixel(x, y), rgb(r, 0, b)) << x << "," << y;
    }
    EXPECT_EQ(p.pixel(5, 0), rgb(188, 0, 67));
    EXPECT_EQ(p.pixel(19, 3), Blue);
    // Ten columns make 9 steps, so column 3 is 255 * 3 / 9 = 85.
    EXPECT_EQ(linear(10, 2, stopsOf({{Black, 0}, {White, 100}}), 0).pixel(3, 1), rgb(85, 85, 85));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Gradients, AtNinetyTheRowsRunFromTopToBottom)
{
    // The same blend turned on its side: 10 rows make 9 steps, so row 3 is again 85.
    const Picture p = linear(6, 10, stopsOf({{Black, 0}, {White, 100}}), 90);
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(p.pixel(x, 0), Black);
        EXPECT_EQ(p.pixel(x, 3), rgb(85, 85, 85));
        EXPECT_EQ(p.pixel(x, 9), White);
    }
}

TEST_F(Gradients, AtAnyAngleEveryPixelIsPainted)
{
    // Drawn on white with stops that are never white: a pixel left white was missed by every line.
    // At 45 and 225 degrees the lines run exactly diagonally and the top row went missing.
    for (float angle : {0.0f, 30.0f, 45.0f, 60.0f, 90.0f, 135.0f, 225.0f, 315.0f}) {
        SCOPED_TRACE(angle);
        // A new white picture for each angle, so pixels painted at one angle cannot hide gaps at
        // the next.
        Picture p(QSize(12, 8), White);
        drawGradient(p, stopsOf({{Red, 2}, {Green, 50}, {Blue, 98}}), 0, angle, 0, 0, prompter);
        // Counted rather than checked one by one, so a bad angle gives one failure with the number
        // of pixels missed.
        int missed = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x)
                missed += p.pixel(x, y) == White;
        EXPECT_EQ(missed, 0);
    }
    // The first line at 45 degrees starts in the top left corner in the first stop's colour.
    Picture p(QSize(12, 8), White);
    drawGradient(p, stopsOf({{Red, 0}, {Blue, 100}}), 0, 45, 0, 0, prompter);
    EXPECT_EQ(p.pixel(0, 0), Red);
}

TEST_F(Gradients, From180DegreesOnTheGradientIsReversed)
{
    // At 200 degrees the lines are slanted and the corners are no pure stop colours, so limits are
    // used here; the exact colour is checked at 180 only.
    for (float angle : {180.0f, 200.0f}) {
        SCOPED_TRACE(angle);
        const Picture p = linear(20, 4, stopsOf({{Red, 0}, {Blue, 100}}), angle);
        const colorParts left = splitColor(p.pixel(0, 0)), right = splitColor(p.pixel(19, 0));
        EXPECT_GT(left.blue, 200);
        EXPECT_LT(left.red, 60);
        EXPECT_GT(right.red, 200);
    }
    EXPECT_EQ(linear(20, 4, stopsOf({{Red, 0}, {Blue, 100}}), 180).pixel(0, 2), Blue);
}

TEST_F(Gradients, StopsInsideTheRangeAreExtendedFlatToTheEnds)
{
    // Given out of order: the sort puts green (20) before yellow (60).
    const Picture p = linear(100, 3, stopsOf({{Yellow, 60}, {Green, 20}}), 0);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(p.pixel(x, 1), Green) << x;
    for (int x = 60; x < 100; ++x)
        EXPECT_EQ(p.pixel(x, 1), Yellow) << x;
    // Place 40 is midway between the stops at 20 and 60. Green is 255 in both and stays so, while
    // red is about half of 255, well inside 100 to 160.
    const colorParts middle = splitColor(p.pixel(40, 1));
    EXPECT_EQ(middle.green, 255);
    EXPECT_GT(middle.red, 100);
    EXPECT_LT(middle.red, 160);
}

TEST_F(Gradients, TwoStopsAtOnePlaceMakeAHardEdge)
{
    // Column x of 100 lies at x / 99 of the way: 48 is at 48.5 percent, before the edge, and 50 at
    // 50.5 percent, just past it.
    const Picture p = linear(100, 3, stopsOf({{Red, 0}, {Red, 50}, {Blue, 50}, {Blue, 100}}), 0);
    EXPECT_EQ(p.pixel(48, 0), Red);
    EXPECT_EQ(p.pixel(50, 0), Blue);
    EXPECT_EQ(p.pixel(51, 0), Blue);
}

TEST_F(Gradients, AnyOtherKindOnlyClearsAndMinusNinetyOverflows)
{
    Picture p(QSize(8, 8), White);
    // Gives the clearing something to remove; on a plain white picture the check below would prove
    // nothing.
    p.line(0, 0, 8, 8, Red);
    drawGradient(p, stopsOf({{Red, 0}, {Blue, 100}}), 2, 0, 0, 0, prompter);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(p.pixel(x, y), White);
    EXPECT_TRUE(prompter.shown.empty());

    // Set away from pixels first, so the last check can tell that the drawing had already switched
    // the scale when the overflow ended it.
    p.setScaleMode(Picture::ScaleMode::Twips);
    drawGradient(p, stopsOf({{Red, 0}, {Blue, 100}}), 0, -90, 0, 0, prompter);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Overflow"));
    EXPECT_EQ(p.scaleMode(), Picture::ScaleMode::Pixels); // left as the failure found it
}

TEST_F(Gradients, OnlyTheSentinelSetsTheBackColour)
{
    Picture p(QSize(4, 4), White);
    // With no real stop before it, the sentinel's own colour, here green, becomes the back colour
    // and fills the picture.
    drawGradient(p, GradientStops{{{Green, -1}}, 1}, 0, 0, 0, 0, prompter);
    EXPECT_EQ(p.backColor(), Green);
    EXPECT_EQ(p.pixel(2, 2), Green);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(Gradients, RadialRingsRunFromTheFirstStopOutsideToTheLastAtTheCentre)
{
    Picture p(QSize(21, 11));
    p.setScaleMode(Picture::ScaleMode::Twips);
    drawGradient(p, stopsOf({{Black, 0}, {White, 100}}), 1, 0, 0, 0, prompter);
    // A drawing that runs to its end gives the caller's scale mode back.
    EXPECT_EQ(p.scaleMode(), Picture::ScaleMode::Twips);
    // Centre (10, 5), R = 11: white in the middle, darker outward, black in the corners.
    EXPECT_GT(splitColor(p.pixel(10, 5)).red, 220);
    // Five pixels from the centre, 5 / 11 of the radius, so it must lie between the centre and the
    // point 10 pixels out.
    const int middle = splitColor(p.pixel(15, 5)).red;
    EXPECT_LT(middle, 255);
    EXPECT_GT(middle, splitColor(p.pixel(20, 5)).red);
    // The corner is the root of 125, about 11.2, from the centre, beyond the radius of 11, so it
    // keeps the first stop's colour.
    EXPECT_EQ(p.pixel(0, 0), Black);
    EXPECT_EQ(p.fillStyle(), Picture::FillStyle::Solid);

    // A first stop at 30: beyond 0.7 R everything keeps its colour.
    Picture q(QSize(21, 11));
    drawGradient(q, stopsOf({{Red, 30}, {Blue, 100}}), 1, 0, 0, 0, prompter);
    EXPECT_EQ(q.pixel(0, 0), Red);
    // 0.7 * 11 = 7.7, and this point is 10 from the centre, so it lies in the flat outer part.
    EXPECT_EQ(q.pixel(20, 5), Red);
    EXPECT_GT(splitColor(q.pixel(10, 5)).blue, 200);
}

TEST_F(Gradients, TheStopPatternLeavesTheLastStopOnEveryEvenDiagonal)
{
    Picture p(QSize(12, 10), White);
    drawStopPattern(p, stopsOf({{Red, 0}, {Blue, 100}}), 1);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Row 0 and column 0 stay white. (3, 1) differs by 2 and is a stroke, (2, 1) differs
            // by 1 and is not. Comparing with 0 also works left of the main diagonal, where the
            // difference is negative: (1, 4) gives -3 % 2 = -1, no stroke.
            const bool stroke = x >= 1 && y >= 1 && (x - y) % 2 == 0;
            EXPECT_EQ(p.pixel(x, y), stroke ? Blue : White) << x << "," << y;
        }
    }
}
