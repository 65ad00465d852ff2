// Numbering the pixels of a matrix in the eight raster orders, its layout on the plan, swapping two
// pixels by a drag, and the texts of the cells.
#include "MatrixRig.h"
#include "core/FixtureSelection.h"
#include <map>
#include <set>

namespace
{
using Orientation = MatrixAddressing::Orientation;
using Places = std::map<int, std::pair<int, int>>;

// One raster order and a sample of the places it must give. Fixtures left out of the sample are
// covered by the count of distinct cells in the test.
struct OrderCase {
    const char *name;
    Orientation orientation;
    bool leftToRight, topToBottom;
    Places expected; // fixture -> (column, row)
};
} // namespace

using MatrixAddressingRules = MatrixRig;

TEST_F(MatrixAddressingRules, TheEightOrdersFillRowsOrColumnsEachInOneDirection)
{
    const OrderCase cases[] = {
        {"rows, left to right, top down", Orientation::Horizontal, true, true,
         {{20, {1, 1}}, {22, {3, 1}}, {23, {1, 2}}, {28, {3, 3}}}},
        {"rows, right to left, bottom up", Orientation::Horizontal, false, false,
         {{20, {3, 3}}, {22, {1, 3}}, {23, {3, 2}}, {28, {1, 1}}}},
        {"rows, right to left, top down", Orientation::Horizontal, false, true, {{20, {3, 1}}, {23, {3, 2}}, {28, {1, 3}}}},
        {"rows, left to right, bottom up", Orientation::Horizontal, true, false, {{20, {1, 3}}, {23, {1, 2}}, {28, {3, 1}}}},
        {"columns, left to right, top down", Orientation::Vertical, true, true,
         {{20, {1, 1}}, {21, {1, 2}}, {23, {2, 1}}, {28, {3, 3}}}},
        {"columns, right to left, top down", Orientation::Vertical, false, true,
         {{20, {3, 1}}, {21, {3, 2}}, {23, {2, 1}}, {28, {1, 3}}}},
        {"columns, right to left, bottom up", Orientation::Vertical, false, false, {{20, {3, 3}}, {21, {3, 2}}, {28, {1, 1}}}},
        {"columns, left to right, bottom up", Orientation::Vertical, true, false, {{20, {1, 3}}, {22, {1, 1}}, {23, {2, 3}}}},
    };
    addMatrix(QStringLiteral("Wall"), 20, 3, 3);
    addressing.setMatrixName(QStringLiteral("Wall"));
    ASSERT_EQ(addressing.firstMatrixFixture, 20);
    ASSERT_EQ(addressing.lastMatrixFixture, 28);
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The vertical direction is passed first, while OrderCase lists the horizontal one first.
        // Both are bool, so exchanging them would still compile. The cases run on the same matrix
        // one after another, so the result must come from the fixture numbers and not from the
        // places the previous case left.
        addressing.orderMatrix(c.topToBottom, c.leftToRight, c.orientation);
        // Fixture 23 is the fourth pixel. In rows of 3 from the top left it opens row 2 at (1, 2);
        // in columns of 3 it opens column 2 at (2, 1).
        for (const auto &[f, place] : c.expected)
            EXPECT_EQ(placeOf(f), place) << "fixture " << f;
        // Every cell holds exactly one pixel.
        std::set<std::pair<int, int>> cells;
        for (int f = 20; f <= 28; ++f)
            cells.insert(placeOf(f));
        EXPECT_EQ(cells.size(), 9u);
    }
}

TEST_F(MatrixAddressingRules, ThePlanFollowsRowsDownAndColumnsAcross)
{
    addMatrix(QStringLiteral("Wall"), 20, 3, 3);
    // This fixture becomes number 29, right behind the matrix, and shows that the layout stops at
    // the last pixel.
    addFixture(777, 888);
    addressing.setMatrixName(QStringLiteral("Wall"));
    addressing.orderMatrix(true, false, Orientation::Horizontal);
    // Right to left: fixture 22 sits at column 1, row 1; 24 at column 2, row 2; 23 at (3, 2).
    EXPECT_EQ(placeOf(23), std::make_pair(3, 2));
    // X grows with the row and Y with the column, 270 a step. Place (3, 2) gives X = (2 - 1) x 270
    // = 270 and Y = (3 - 1) x 270 = 540.
    EXPECT_EQ(planOf(23), std::make_pair(270, 540));
    EXPECT_EQ(planOf(22), std::make_pair(0, 0));
    EXPECT_EQ(planOf(28), std::make_pair(540, 0));
    EXPECT_EQ(planOf(29), std::make_pair(777, 888));
    EXPECT_EQ(planOf(1), std::make_pair(0, 0));
    EXPECT_GE(layout.placements, 1);
    EXPECT_TRUE(show.showChanged);
}

TEST_F(MatrixAddressingRules, AFixtureOfAnotherKindAmongThePixelsKeepsItsPlaceAndThePixelsStayInTheGrid)
{
    addMatrix(QStringLiteral("Wall"), 1, 3, 2); // 1 .. 6
    // Fixture 3 is a dimmer patched among the pixels; the matrix still spans 1 .. 6.
    show.fixtureMatrixFlag[3].clear();
    show.fixtureMatrixName[3].clear();
    // Place and position are marks that must survive the numbering. 4000 and 5000 are no multiples
    // of the plan's step of 270, so an overwritten value would show.
    show.fixtureMatrixColumn[3] = 3;
    show.fixtureMatrixRow[3] = 1;
    show.fixturePositionX[3] = 4000;
    show.fixturePositionY[3] = 5000;
    addPixel(QStringLiteral("Wall"), 3, 1); // 7 takes the dimmer's cell
    addressing.setMatrixName(QStringLiteral("Wall"));
    const std::pair<bool, bool> directions[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (Orientation o : {Orientation::Horizontal, Orientation::Vertical}) {
        for (const auto &[ltr, ttb] : directions) {
            SCOPED_TRACE(testing::Message() << int(o) << ltr << ttb);
            addressing.orderMatrix(ttb, ltr, o);
            std::set<std::pair<int, int>> cells;
            for (int f : {1, 2, 4, 5, 6, 7}) {
                const auto [column, row] = placeOf(f);
                EXPECT_GE(column, 1);
                // Seven numbers in rows of 3 need a third row, and in columns of 2 a fourth
                // column. The bounds therefore reach one past the 3 x 2 patch.
                EXPECT_LE(column, o == Orientation::Horizontal ? 3 : 4);
                EXPECT_GE(row, 1);
                EXPECT_LE(row, 3);
                cells.insert(placeOf(f));
            }
            EXPECT_EQ(cells.size(), 6u);
            // The dimmer keeps (3, 1) even where a pixel is given the same cell, as pixel 1 is in
            // rows from right to left. That is why it is left out of the count of distinct cells.
            EXPECT_EQ(placeOf(3), std::make_pair(3, 1));
            EXPECT_EQ(planOf(3), std::make_pair(4000, 5000));
        }
    }
    // Rows, left to right: the dimmer's number still takes up a cell, so 7 opens a third row.
    addressing.orderMatrix(true, true, Orientation::Horizontal);
    // If the dimmer's number were skipped, fixture 4 would come third at (3, 1) and fixture 7
    // sixth at (3, 2).
    EXPECT_EQ(placeOf(4), std::make_pair(1, 2));
    EXPECT_EQ(placeOf(7), std::make_pair(1, 3));
}

TEST_F(MatrixAddressingRules, DraggingOneCellOntoAnotherSwapsTheTwoPixels)
{
    addMatrix(QStringLiteral("Wall"), 1, 3, 2);
    addressing.setMatrixName(QStringLiteral("Wall"));
    addressing.orderMatrix(true, true, Orientation::Horizontal);
    // Ordering the matrix places the layout too, so the count is taken after it and a rise can
    // come from the drag alone.
    const int before = layout.placements;
    // Cells 50 x 40 apart: fixture 2 at (2, 1) onto fixture 6 at (3, 2).
    ASSERT_TRUE(addressing.pressAt(60, 10, 50, 40));
    // The point divided by the cell size, cut to a whole number, gives the cell counted from 0. 60
    // / 50 and 10 / 40 give (1, 0), which is column 2, row 1; the release at (140, 70) gives (2,
    // 1), which is column 3, row 2.
    EXPECT_EQ(addressing.dragFixture, 2);
    EXPECT_TRUE(addressing.releaseAt(140, 70, 50, 40));
    EXPECT_EQ(placeOf(2), std::make_pair(3, 2));
    EXPECT_EQ(placeOf(6), std::make_pair(2, 1));
    EXPECT_EQ(planOf(2), std::make_pair(270, 540));
    EXPECT_EQ(planOf(6), std::make_pair(0, 270));
    // Fixtures count from 1, so 0 stands for nothing held.
    EXPECT_EQ(addressing.dragFixture, 0);
    EXPECT_GT(layout.placements, before);
}

TEST_F(MatrixAddressingRules, ADropOnItselfOrOnAnEmptyCellChangesNothing)
{
    addMatrix(QStringLiteral("Wall"), 1, 2, 2);
    addressing.setMatrixName(QStringLiteral("Wall"));
    addressing.orderMatrix(true, true, Orientation::Horizontal);
    // The ordering above has marked the show as changed, so the mark is cleared to see whether a
    // drag sets it.
    show.showChanged = false;
    // Takes the place and the plan position of the four pixels, since a swap changes both.
    const auto snapshot = [this] {
        std::vector<std::pair<int, int>> s;
        for (int f = 1; f <= 4; ++f)
            s.push_back(placeOf(f)), s.push_back(planOf(f));
        return s;
    };
    const auto before = snapshot();
    // A move within one cell, a drop far outside the 2 x 2 grid, and a press out there released on
    // a pixel.
    struct Drag {
        double fromX, fromY, toX, toY;
    } drags[] = {{10, 10, 12, 14}, {10, 10, 500, 500}, {500, 500, 10, 10}};
    for (const Drag &d : drags) {
        addressing.pressAt(d.fromX, d.fromY, 50, 40);
        EXPECT_FALSE(addressing.releaseAt(d.toX, d.toY, 50, 40));
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(show.showChanged);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(MatrixAddressingRules, APressOnCellsTooSmallToTellApartIsToldAndPicksNothingUp)
{
    addMatrix(QStringLiteral("Wall"), 1, 2, 2);
    addressing.setMatrixName(QStringLiteral("Wall"));
    // The width of 0.4 becomes 0 as a whole number, and the division by it is reported through the
    // prompter instead of reaching the caller. The release then finds nothing held and returns
    // false.
    EXPECT_FALSE(addressing.pressAt(10, 10, 0.4, 40));
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("error assigning MAtrix:Division by zero"));
    EXPECT_FALSE(addressing.releaseAt(10, 10, 0.4, 40));
}

TEST_F(MatrixAddressingRules, AMatrixNoFixtureCarriesKeepsTheFixturesFoundBefore)
{
    addMatrix(QStringLiteral("Wall"), 4, 2, 2);
    addressing.setMatrixName(QStringLiteral("Wall"));
    ASSERT_EQ(addressing.matrixWidth, 2);
    addressing.setMatrixName(QStringLiteral("wall")); // names are told apart by case
    // For an unknown name the size falls back to 1 x 1 while the first and last fixture stay at 4
    // and 7. Those two therefore do not tell whether the name was found; the empty cell list does.
    EXPECT_EQ(addressing.matrixWidth, 1);
    EXPECT_EQ(addressing.matrixHeight, 1);
    EXPECT_EQ(addressing.firstMatrixFixture, 4);
    EXPECT_EQ(addressing.lastMatrixFixture, 7);
    EXPECT_TRUE(addressing.cells().empty());
}

TEST_F(MatrixAddressingRules, EachCellShowsItsPixelNumberAndItsChannelAndUniverse)
{
    addMatrix(QStringLiteral("Wall"), 3, 2, 1);
    // 1025 is two universes of 512 and one more, so it must read as channel 1 of universe 3.
    show.fixtureStartChannel[4] = 1025;
    addressing.setMatrixName(QStringLiteral("Wall"));
    const std::vector<MatrixAddressing::Cell> cells = addressing.cells();
    ASSERT_EQ(cells.size(), 2u);
    // Pixel numbers count from the matrix's first fixture: fixture 3 is 1 and fixture 4 is 2. The
    // leading space belongs to the text.
    EXPECT_EQ(cells[0].number, QStringLiteral(" 1"));
    EXPECT_EQ(cells[0].address, QStringLiteral(" 7: 1"));
    EXPECT_EQ(cells[1].column0, 1);
    EXPECT_EQ(cells[1].number, QStringLiteral(" 2"));
    EXPECT_EQ(cells[1].address, QStringLiteral(" 1: 3"));
    // Channels are counted from 1, so one is taken off before dividing by 512 and put back after.
    // Without that, 512 would come out as channel 0 of universe 2.
    EXPECT_EQ(MatrixAddressing::addressText(512), QStringLiteral(" 512: 1"));
    EXPECT_EQ(MatrixAddressing::addressText(513), QStringLiteral(" 1: 2"));
}
