#pragma once
// The mouse on the fixture layout: click, Shift and Ctrl clicks, right click, the rubber band,
// dragging icons and storing their plan positions, and the double click for the fixture properties.
// Coordinates are window twips; button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
#include <cstdint>
#include <vector>

class LayoutPlan;

class LayoutSelection
{
public:
    explicit LayoutSelection(LayoutPlan &layout) : m_layout(layout) {}

    // Public fields of the window.
    float oldx = 0, oldy = 0, startx = 0, starty = 0;

    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void Form_MouseUp(int button, int shift, double x, double y);
    void Form_DblClick();
    void pctMatrix_MouseDown(int button, int shift, double x, double y);
    void pctMatrix_MouseUp(int button, int shift, double x, double y);

    int fixtureAtPoint(double x, double y) const;
    int matrixFixtureAtCell(int column, int row) const;

    bool bandAllowed = false;
    int pressedFixture = 0;
    bool pressedOnIcon = false;
    bool bandCaughtSeveral = false;
    bool matrixPressed = false;
    std::vector<int32_t> dragOffsetX, dragOffsetY; // 1 .. fixtureCount

private:
    LayoutPlan &m_layout;
    // Icons that the current drag really moved: only these get a new stored position.
    std::vector<uint8_t> m_dragged;

    void pressIcon(int button, int shift, double x, double y, int c, bool &ended);
    void startMoving(double x, double y);
    void rememberPressedFixture(int c);
    void rightPressMenu();
    void mirrorIntoList();
    void deselectOthers(int shift);
    void dragIcons(double x, double y);
    void rubberBand(int shift, double x, double y);
    bool insideBand(double L, double T, double W, double H, double x, double y) const;
    void storeMovedPositions();
    void recolourAfterRelease();
};
