#pragma once
// What the layout's mouse (LayoutSelection) and simulation (LayoutSimulation) work on: the plan's
// scale and the mouse's hold, which they share with the layout, and what they ask of the layout
// that owns them. FixtureLayout answers it, so the parts never include their owner.
#include <QString>
#include <cstdint>
#include <vector>

class ClsFixture;
class FixtureIconModel;
class FixtureSelection;
class IconLiveState;
class MainState;
class Prompter;
class ShowModel;

class LayoutPlan
{
public:
    // --- the scale of the plan to the window and what the parts keep on it ------------------------
    float topScale = 1, leftScale = 1;
    int32_t negativeXOffset = 0, negativeYOffset = 0;
    std::vector<uint8_t> shutterOpen; // 1 .. fixtureCount
    int32_t matrixLayerCellWidth = 0, matrixLayerCellHeight = 0;
    bool planMouseDown = false;
    int32_t planHoldTicks = 0;

    virtual ShowModel &show() const = 0;
    virtual FixtureSelection &selection() const = 0;
    virtual MainState &mainState() const = 0;
    virtual Prompter &prompter() const = 0;
    virtual const QString &programFolder() const = 0;

    // The icons, element 0 the hidden template; nullptr outside.
    virtual int flableCount() const = 0;
    virtual FixtureIconModel *Flable(int i) const = 0;
    // The icons' live look by fixture number (elements 0 .. flableCount() - 1).
    virtual IconLiveState &liveState() = 0;

    // Per-fixture reads, bounded.
    virtual bool isMatrixFixture(int f) const = 0;
    virtual QString matrixNameOf(int f) const = 0;
    virtual int32_t matrixColumnOf(int f) const = 0;
    virtual int32_t matrixRowOf(int f) const = 0;
    virtual const ClsFixture *profileOf(int f) const = 0; // nullptr: no profile

    virtual QString currentFixtureLayer() const = 0;
    virtual bool isCurrentLayerMatrix() const = 0;
    // Places the icons on the plan again.
    virtual void setFixturePosition() = 0;
    // The rubber band: an inverting outline, so drawing a box twice removes it.
    virtual void drawSelectionBox(double x1, double y1, double x2, double y2) = 0;
    virtual void clearDrawing() = 0;
    virtual void paintLayerMatrixCell(int column, int row, int32_t colour, bool selected) = 0;
    // Dragged icons got new stored places.
    virtual void iconsPlaced() = 0;
    // A right press on the matrix picture: the window pops up its "Matrix" menu.
    virtual void matrixMenuWanted() = 0;

protected:
    ~LayoutPlan() = default;
};
