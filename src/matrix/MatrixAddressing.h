#pragma once
// What the matrix addressing window decides: which fixture of a pixel matrix sits in which cell.
// It finds the matrix by name, numbers its pixels in one of eight raster orders (rows or columns,
// each direction), swaps two pixels dragged onto each other, and lays the matrix out on the layout
// plan as a grid 270 twips apart. Changes go through the show model's setters; the layout window
// is told through the selection's LayoutWindow, so the plan follows at once.
//
// Only fixtures marked as pixels of the named matrix are ever renumbered or moved: a fixture of
// another kind patched between them keeps its place, and every pixel stays inside the grid.
//
// A matrix found by name, its eight raster orders, the swap of two pixels, `buildMatrixLayout`
// (plan X from the row, Y from the column, 270 twips a cell). Only the named matrix's own pixels
// are moved. Changes go through `ShowModel::setFixtureMatrixPlace` and `setFixturePlanPosition`;
// the layout window is told through `FixtureSelection::LayoutWindow`.
#include <QString>
#include <cstdint>
#include <vector>

class FixtureSelection;
class Prompter;
class ShowModel;

class MatrixAddressing
{
public:
    enum class Orientation { Horizontal, Vertical };
    static constexpr int32_t PlanGrid = 270; // twips between neighbouring pixels on the plan

    MatrixAddressing(ShowModel &show, FixtureSelection &selection, Prompter &prompter);

    QString currentMatrixName;
    int32_t matrixWidth = 1, matrixHeight = 1;
    int32_t firstMatrixFixture = 0, lastMatrixFixture = 0;
    int32_t dragFixture = 0, dragColumn = 0, dragRow = 0;

    void setMatrixName(const QString &theName);
    // Width and height from the largest column and row of the matrix (at least 1) and its first and
    // last fixture (kept as they were when no fixture carries the name).
    bool findMatrixDimension();
    int matrixFixtureAtCell(int column0, int row0) const;
    bool isMatrixPixel(int fixture) const;

    // One cell to draw: its place from 0, the pixel's number in the matrix and its address text.
    struct Cell {
        int column0 = 0, row0 = 0, fixture = 0;
        QString number, address;
    };
    // The cells of the stored addressing, in fixture order.
    std::vector<Cell> cells() const;
    // The start channel as "channel:universe", each number with the blank a non-negative number
    // is written with (" 1: 3" for channel 1025).
    static QString addressText(int32_t startChannel);

    // Numbers every pixel afresh in the order given, then lays the matrix out on the plan.
    void orderMatrix(bool topToBottom, bool leftToRight, Orientation orientation);
    // Plan X from the row and plan Y from the column, 270 twips a cell, for the lowest pixel of each
    // cell of the grid.
    void buildMatrixLayout();
    void switchFixturePositions(int fixtureA, int fixtureB);

    // The drag: a press picks up the pixel of the cell under (x, y) of a picture drawn with cells
    // cellStepX x cellStepY apart; the release on another pixel swaps the two. False when the press
    // could not work out the cell (told to the operator).
    bool pressAt(double x, double y, double cellStepX, double cellStepY);
    // True when two pixels changed places.
    bool releaseAt(double x, double y, double cellStepX, double cellStepY);

private:
    struct Place {
        int32_t column = 0, row = 0;
    };
    Place rasterPlace(int n, bool topToBottom, bool leftToRight, Orientation orientation) const;
    bool cellAt(double x, double y, double cellStepX, double cellStepY, int &column0, int &row0) const;
    void placesChanged();

    ShowModel &m_show;
    FixtureSelection &m_selection;
    Prompter &m_prompter;
};
