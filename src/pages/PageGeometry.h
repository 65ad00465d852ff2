#pragma once
// The placement rules of a page as plain functions on twips: the snap grid, which group rectangle
// holds a point, the hover zones of a rectangle, where a group's controls stand, the neighbour tests
// of a dragged button and the row rules of group stepping. The page mouse and the groups model call
// these; nothing here knows a widget.
#include "pages/PageButtonState.h"
#include <QPointF>
#include <QRectF>
#include <array>
#include <span>

// A group rectangle in twips; `visible` while its group is loaded.
struct GroupRect {
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
};

// Slots 0 .. 10: element 0 is the template and never a group.
using GroupRects = std::array<GroupRect, 11>;

// Where a group's controls stand, derived from its rectangle.
struct GroupControlPlaces {
    QRectF fader;      // the group fader
    QPointF modeButton;
    QRectF label;      // the name label (its height is the label's own)
    QPointF highlight; // the highlight frame before a button is highlighted
};

class PageGeometry
{
public:
    static constexpr double FineGrid = 0.04;  // inches: 58 twips
    static constexpr double CoarseGrid = 0.2; // inches: 288 twips
    static constexpr double FaderHeight = 300;
    static constexpr double LabelHeight = 240;
    static constexpr double MinimumNewGroupHeight = 1500;

    // One coordinate on a grid of `grid` inches: floor(c / step), one step more when the remainder of
    // the rounded c reaches half a step (so −10 goes to −58 on the fine grid).
    static double snap(double c, double grid);
    // Shift exactly 1 (Shift alone) snaps on the coarse grid, everything else on the fine one.
    static QPointF snapToGrid(double x, double y, int shift);
    static double gridFor(int shift) { return shift == 1 ? CoarseGrid : FineGrid; }

    // Left and top edges inside, right and bottom edges outside.
    static bool contains(const GroupRect &r, double x, double y);
    // The lowest-numbered visible rectangle holding the point; 0 when none.
    static int returnGroupAtPoint(const GroupRects &rects, double x, double y);

    // The hover zones of canIResizeAGroup (all comparisons strict).
    enum class Zone { None, Corner, RightEdge, BottomEdge };
    struct Hit {
        int group = 0;
        Zone zone = Zone::None;
    };
    // The first visible group, lowest number first, whose zone holds the point; the edges are not
    // tested while a group is being moved (`edges` false).
    static Hit hitZone(const GroupRects &rects, double x, double y, bool edges);

    // floor (twips, 0: none): the lowest the name label may reach, the top of whatever the window
    // keeps at its bottom. A group reaching lower shows its fader, mode button and name lifted to end
    // there, so that they stay in the window; the rectangle itself is not moved.
    static GroupControlPlaces controlPlaces(const GroupRect &r, double floor = 0);
    // The height of a new group's rectangle at `top` whose fader and name end at floor, never less
    // than a rectangle a fader can be placed in.
    static double newGroupHeight(double top, double floor);
    // A width drag to x: the new width, or nothing when the drag is too short (1500 twips or less).
    static bool widthDragAllowed(const GroupRect &r, double x) { return x - r.left > 500 && x - r.left - 1000 > 500; }
    static bool heightDragAllowed(const GroupRect &r, double y)
    {
        return y - r.top > 1300 && r.top + r.height - 150 > 1300;
    }

    // Neighbour tests on the buttons 1 .. count (element 0 the template).
    static int returnButtonAtSamePlace(std::span<const PageButtonState> buttons, int count, int p);
    static bool isNextToAnotherButton(std::span<const PageButtonState> buttons, int count, int p);

    // Group stepping: i stands right of c in c's row, within `reach` widths of i (1.1 for next);
    // i stands left of c within `reach` widths (2 for previous).
    static bool nextInRow(const PageButtonState &c, const PageButtonState &i);
    static bool previousInRow(const PageButtonState &c, const PageButtonState &i);
    // j starts the row below c (one to 1.1 heights lower) / ends the row above (1 to 1.2 heights higher).
    static bool rowBelow(const PageButtonState &c, const PageButtonState &j);
    static bool rowAbove(const PageButtonState &c, const PageButtonState &j);

    // Speed mode: the fade-time slider value for a fader level 0 .. 100 (|level²/2 − 5000|, never below 11).
    static int speedFadeValue(int level);
    // The grey of a fader's background: level × 2.5, whole.
    static int faderGrey(int level);
};
