/*
 * Answers placement questions from the rectangles, buttons and numbers passed in, keeping no state
 * between calls. Group searches run upward from slot 1, so where groups overlap the lowest number
 * wins. Button places are compared exactly or within narrow bands, which relies on dragged buttons
 * having been snapped first.
 */
#include "pages/PageGeometry.h"
#include "core/Rounding.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

double PageGeometry::snap(double c, double grid)
{
    const double step = roundHalfEven(grid * 1440);
    if (step <= 0)
        return c;
    // The remainder of the rounded value takes the sign of c; the quotient is the floor of the real one.
    const double r = std::fmod(roundHalfEven(c), step);
    double n = floorWhole(c / step);
    // On the fine grid (step 58), 86 leaves 28 and snaps to 58, while 87 leaves 29 and snaps to
    // 116. A negative c never has a positive remainder, so it stays on the lower line.
    if (r >= step / 2)
        n += 1;
    return n * step;
}

QPointF PageGeometry::snapToGrid(double x, double y, int shift)
{
    const double grid = gridFor(shift);
    return {snap(x, grid), snap(y, grid)};
}

bool PageGeometry::contains(const GroupRect &r, double x, double y)
{
    return r.left <= x && x < r.left + r.width && r.top <= y && y < r.top + r.height;
}

int PageGeometry::returnGroupAtPoint(const GroupRects &rects, double x, double y)
{
    for (size_t k = 1; k < rects.size(); ++k)
        if (rects[k].visible && contains(rects[k], x, y))
            return int(k);
    return 0;
}

PageGeometry::Hit PageGeometry::hitZone(const GroupRects &rects, double x, double y, bool edges)
{
    for (size_t k = 1; k < rects.size(); ++k) {
        const GroupRect &r = rects[k];
        if (!r.visible)
            continue;
        // The corner is tested before the edges of the same group, but a lower-numbered group's
        // edge still beats a later group's corner.
        if (r.top < y && y < r.top + 200 && r.left < x && x < r.left + 200)
            return {int(k), Zone::Corner};
        if (!edges)
            continue;
        const double right = r.left + r.width, bottom = r.top + r.height;
        if (right - 100 < x && x < right + 100 && r.top < y && y < bottom + 100)
            return {int(k), Zone::RightEdge};
        if (bottom - 100 < y && y < bottom + 100 && r.left < x && x < right + 100)
            return {int(k), Zone::BottomEdge};
    }
    return {};
}

GroupControlPlaces PageGeometry::controlPlaces(const GroupRect &r, double floor)
{
    GroupControlPlaces c;
    const double faderWidth = r.width - 1500 > 0 ? r.width - 1500 : 100;
    double faderTop = r.top + r.height - 150;
    // With floor 5000, a group ending at 5000 would have its fader at 4850 and its label ending at
    // 5390, so the fader is lifted to 4460.
    if (floor > 0 && faderTop + FaderHeight + LabelHeight > floor)
        faderTop = std::max(0.0, floor - FaderHeight - LabelHeight);
    c.fader = QRectF(r.left + 450, faderTop, faderWidth, FaderHeight);
    c.modeButton = QPointF(c.fader.left() + c.fader.width(), c.fader.top());
    c.label = QRectF(c.fader.left(), c.fader.top() + c.fader.height(), std::max(0.0, r.width - 800), LabelHeight);
    c.highlight = QPointF(r.left + 10, r.top - 50);
    return c;
}

// For top 1000 and floor 8000 the height is 6610: the fader then starts at 7460 and the label ends
// at 8000.
double PageGeometry::newGroupHeight(double top, double floor)
{
    // The fader stands 150 twips above the rectangle's bottom, the name below it.
    return std::max(MinimumNewGroupHeight, floor - top - (FaderHeight + LabelHeight - 150));
}

// p is read without a check, so it must be a valid index.
int PageGeometry::returnButtonAtSamePlace(std::span<const PageButtonState> buttons, int count, int p)
{
    for (int i = 1; i <= count && i < int(buttons.size()); ++i)
        if (i != p && buttons[size_t(i)].left == buttons[size_t(p)].left && buttons[size_t(i)].top == buttons[size_t(p)].top)
            return i;
    return 0;
}

bool PageGeometry::isNextToAnotherButton(std::span<const PageButtonState> buttons, int count, int p)
{
    const PageButtonState &b = buttons[size_t(p)];
    for (int i = 1; i <= count && i < int(buttons.size()); ++i) {
        const PageButtonState &o = buttons[size_t(i)];
        // One-sided: it matches only when b stands right of o or below it. The distances 1160 and
        // 696 are 20 and 12 steps of the fine grid.
        const bool beside = o.left + 1150 < b.left && b.left < o.left + 1161 && (o.top == b.top || o.top + 696 == b.top);
        if (beside || (o.top + 1160 == b.top && o.left == b.left))
            return true;
    }
    return false;
}

bool PageGeometry::nextInRow(const PageButtonState &c, const PageButtonState &i)
{
    // For buttons 1125 wide, a distance of 1155 passes and 1238 fails.
    const double d = roundHalfEven(i.left - c.left);
    return i.top == c.top && i.width <= d && d < 1.1 * i.width;
}

bool PageGeometry::previousInRow(const PageButtonState &c, const PageButtonState &i)
{
    const double d = roundHalfEven(c.left - i.left);
    return i.top == c.top && i.width <= d && d < 2 * i.width;
}

bool PageGeometry::rowBelow(const PageButtonState &c, const PageButtonState &j)
{
    return c.top + j.height <= j.top && j.top <= c.top + 1.1 * j.height;
}

bool PageGeometry::rowAbove(const PageButtonState &c, const PageButtonState &j)
{
    return c.top - 1.2 * j.height <= j.top && j.top <= c.top - j.height;
}

int PageGeometry::speedFadeValue(int level)
{
    // Level 0 gives 5000, 50 gives 3750, and 100 gives 0, which is raised to 11.
    const double half = roundHalfEven(level / 100.0 * level * 50);
    const int fade = std::abs(int(half) - 5000);
    return fade < 10 ? 11 : fade;
}

int PageGeometry::faderGrey(int level)
{
    return int(roundHalfEven(level * 2.5));
}
