/*
 * Works out positions purely from the sizes passed in, keeping no state, so the functions can be
 * called in any order. The row and wheel functions step from an anchor to its neighbours, while
 * scrollBars settles which bars show before it derives their ranges.
 */
#include "palette/PaletteLayout.h"
#include <algorithm>
#include <cstddef>

namespace PaletteLayout {

std::array<Rect, BottomButtonCount> bottomRow(double windowWidth, double windowHeight, double initLeft,
                                              double buttonHeight)
{
    const double top = windowHeight - buttonHeight;
    const std::array<double, BottomButtonCount> widths{windowWidth / 2.5, windowWidth / 5, windowWidth / 5,
                                                       windowWidth / 10, windowWidth / 10};
    std::array<Rect, BottomButtonCount> row{};
    double left = initLeft;
    for (int i = 0; i < BottomButtonCount; ++i) {
        row[std::size_t(i)] = Rect{left, top, widths[std::size_t(i)], buttonHeight};
        left += widths[std::size_t(i)];
    }
    return row;
}

std::array<double, 11> wheelLefts(double windowWidth, double scrollBarWidth, double wheel0Left, double wheelWidth)
{
    std::array<double, 11> left{};
    left[0] = wheel0Left;
    for (int i = 1; i <= 3; ++i)
        left[std::size_t(i)] = left[std::size_t(i - 1)] + wheelWidth;
    // Wheel 7 is set first because 6 to 4 are measured back from it: with window width 12000, bar
    // 240 and wheel 720 it lands at 11040 and wheel 4 at 8880.
    left[7] = windowWidth - wheelWidth - scrollBarWidth;
    for (int i = 6; i >= 4; --i)
        left[std::size_t(i)] = left[std::size_t(i + 1)] - wheelWidth;
    left[9] = (windowWidth - scrollBarWidth) / 2 - wheelWidth / 2;
    left[8] = left[9] - wheelWidth;
    left[10] = left[9] + wheelWidth;
    return left;
}

double loadHeight(double screenHeight)
{
    return screenHeight - screenHeight * 0.5;
}

double loadWidth(double screenWidth)
{
    return screenWidth - screenWidth * 0.505;
}

ScrollFit scrollBars(const ScrollInput &in)
{
    ScrollFit fit;
    // The vertical bar's column is kept free whether it shows or not (the wheel row and the tab
    // rows leave it), so a bar that comes and goes never pushes the content about.
    const double panelRight = in.windowWidth - in.vBarWidth;
    fit.h.visible = in.contentRight > panelRight;
    // The horizontal bar is decided first because it takes height from the panel; the vertical bar
    // takes no width in return, its column being reserved, so one pass settles both.
    const double bottom = in.panelBottom - (fit.h.visible ? in.hBarHeight : 0);
    fit.v.visible = in.contentBottom > bottom;
    fit.v.place = Rect{panelRight, 0, in.vBarWidth, std::max(0.0, in.frameBottom)};
    fit.h.place = Rect{0, in.panelBottom - in.hBarHeight, std::max(0.0, panelRight), in.hBarHeight};
    if (fit.v.visible) {
        // Content reaching down to 5000 in a room that ends at 4000 gives 1000 + 250 = 1250.
        fit.v.max = in.contentBottom - bottom + ScrollEndGap;
        fit.v.pageStep = std::max(0.0, bottom - in.panelTop);
    }
    if (fit.h.visible) {
        fit.h.max = in.contentRight - panelRight + ScrollEndGap;
        fit.h.pageStep = std::max(0.0, panelRight);
    }
    return fit;
}

bool keepsPlaceOnUnload(double top, double left)
{
    // Both values must match: a window at top 45000 and left 0 still keeps its place.
    return !(top == ParkedPlace && left == ParkedPlace);
}

} // namespace PaletteLayout
