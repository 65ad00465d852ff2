// The gradient bar's rules: where a dragged pointer lands, the spare becoming a stop, deleting a
// stop, the typed tick count (kept to the ticks there are) and the pointer's recoloured tip.
#include "MatrixEditorRig.h"
#include "matrix/GradientPointerBar.h"

namespace
{
class GradientPointerBarTest : public MatrixEditorRig
{
protected:
    std::unique_ptr<MatrixEditor> editor;
    void SetUp() override
    {
        MatrixEditorRig::SetUp();
        editor = std::make_unique<MatrixEditor>(show, MatrixCellGeometry::of(console), playbacks, desk);
        editor->loadDefaults(); // red 2, green 50, blue 98, the spare
    }
};
} // namespace

TEST_F(GradientPointerBarTest, ADraggedPointerTakesItsPlaceAndStopsAtTheEnds)
{
    GradientPointerBar bar(*editor);
    struct Case {
        int twips;
        float place;
        int centre;
    };
    const Case cases[] = {{1560, 30, 1560}, {2360, 50, 2360}, {380, 0.5f, 380}, {80, 0, 360}, {360, 0, 360},
                          {4800, 100, 4360}, {4360, 100, 4360}};
    for (const Case &c : cases) {
        const int centre = bar.dragPointer(2, c.twips);
        EXPECT_EQ(centre, c.centre) << c.twips;
        EXPECT_FLOAT_EQ(editor->gradientPointers[2].place, c.place) << c.twips;
        EXPECT_EQ(GradientPointerBar::centreTwips(editor->gradientPointers[2].place), c.centre) << c.twips;
    }
    EXPECT_EQ(editor->gradientPointers.size(), 5u); // no spare was touched
}

TEST_F(GradientPointerBarTest, TheSpareDraggedOntoTheBarBecomesAStopAndANewBlackSpareAppears)
{
    GradientPointerBar bar(*editor);
    editor->drawPointer(0x00FFFF, 4); // the spare coloured first
    bar.dragPointer(4, 1000);
    ASSERT_EQ(editor->gradientPointers.size(), 6u);
    EXPECT_FLOAT_EQ(editor->gradientPointers[4].place, 16);
    EXPECT_EQ(editor->gradientPointers[4].colour, 0x00FFFF);
    EXPECT_FLOAT_EQ(editor->gradientPointers[5].place, -1);
    EXPECT_EQ(editor->gradientPointers[5].colour, 0);
    // Moving the new stop further makes no second spare.
    bar.dragPointer(4, 1200);
    EXPECT_EQ(editor->gradientPointers.size(), 6u);
    // The gradient drawer gets the stops from stop 1 on, the spare last.
    const GradientStops stops = GradientPointerBar::stopsOf(*editor);
    ASSERT_EQ(stops.elements.size(), 5u);
    EXPECT_FLOAT_EQ(stops.elements[3].position, 21);
    EXPECT_FLOAT_EQ(stops.elements[4].position, -1);
}

TEST_F(GradientPointerBarTest, DeletingAStopLeavesTheOthersAndSelectsTheSpare)
{
    GradientPointerBar bar(*editor);
    int examples = 0;
    QObject::connect(editor.get(), &MatrixEditor::examplesDue, [&] { ++examples; });
    bar.deletePointer(2); // green
    ASSERT_EQ(editor->gradientPointers.size(), 4u);
    EXPECT_EQ(editor->gradientPointers[1].colour, 0x0000FF);
    EXPECT_EQ(editor->gradientPointers[2].colour, 0xFF0000);
    EXPECT_FLOAT_EQ(editor->gradientPointers[2].place, 98);
    EXPECT_FLOAT_EQ(editor->gradientPointers[3].place, -1);
    EXPECT_EQ(editor->intSelPointer, 3);
    EXPECT_EQ(examples, 1);
    // The spare and places outside the bar are never deleted.
    bar.deletePointer(3);
    bar.deletePointer(0);
    bar.deletePointer(9);
    EXPECT_EQ(editor->gradientPointers.size(), 4u);
}

TEST(GradientPointerBarTicks, ATypedCountShowsThatManyTicksKeptToTheTicksThereAre)
{
    struct Case {
        const char *typed;
        std::vector<int> ticks; // empty: only the count is checked
        size_t count;
    };
    const Case cases[] = {
        {"3", {360, 2360, 4360}, 3},
        {"5", {360, 1360, 2360, 3360, 4360}, 5},
        {"1", {360, 4360}, 2},   // would divide by zero
        {"0", {360, 4360}, 2},
        {"", {360, 4360}, 2},
        {"26", {}, 26},
        {"40", {}, 26},          // past the last tick
        {"7", {360, 1027, 1693, 2360, 3027, 3693, 4360}, 7},
    };
    for (const Case &c : cases) {
        const std::vector<int> ticks = GradientPointerBar::tickPositions(GradientPointerBar::partsFromText(QString::fromLatin1(c.typed)));
        EXPECT_EQ(ticks.size(), c.count) << c.typed;
        if (!c.ticks.empty()) {
            EXPECT_EQ(ticks, c.ticks) << c.typed;
        }
        EXPECT_EQ(ticks.front(), 360) << c.typed;
        EXPECT_EQ(ticks.back(), 4360) << c.typed;
    }
}

TEST(GradientPointerBarPicture, TheBodyAndOnlyTheMagentaTipTakeTheColour)
{
    const QImage unselected = GradientPointerBar::pointerImage(0x00FF00, false);
    const QImage selected = GradientPointerBar::pointerImage(0x0000FF, true);
    EXPECT_EQ(unselected.pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(unselected.pixel(9, 15), qRgb(0, 255, 0));
    EXPECT_EQ(unselected.pixel(5, 18), qRgb(0, 255, 0)); // the tip's point
    EXPECT_EQ(unselected.pixel(3, 16), qRgb(128, 128, 128)); // a tip pixel that was not magenta
    EXPECT_EQ(selected.pixel(5, 17), qRgb(255, 0, 0));
    EXPECT_EQ(selected.pixel(3, 16), qRgb(255, 255, 255));
    EXPECT_EQ(selected.pixel(0, 0), qRgb(255, 255, 255)); // the selected look
    EXPECT_EQ(qAlpha(unselected.pixel(0, 0)), 0);
}
