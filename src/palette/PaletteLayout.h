#pragma once
// Where the control palette window puts its bottom row of buttons and its row of attribute wheels,
// in twips, the window's own units. Plain arithmetic, so the rules can be checked without a window.
#include <array>

namespace PaletteLayout {

constexpr double WheelWidth = 720;
constexpr double WheelHeight = 1005;
constexpr double BottomButtonHeight = 510;
constexpr double InitLeft = 30;
constexpr double ParkedPlace = 45000; // a window parked off screen at (45000, 45000) keeps no place

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
};

enum BottomButton { Init, Release, ReleaseToInit, LampOn, LampOff, BottomButtonCount };

// The five bottom buttons stand edge to edge from initLeft, 40 %, 20 %, 20 %, 10 % and 10 % of the
// window's width, on the window's bottom edge.
std::array<Rect, BottomButtonCount> bottomRow(double windowWidth, double windowHeight,
                                              double initLeft = InitLeft,
                                              double buttonHeight = BottomButtonHeight);

// Lefts of attribute wheels 0 to 10: 0 to 3 from wheel 0 rightwards, 7 to 4 from the right edge
// (left of the vertical scroll bar) leftwards, 8, 9 and 10 in the middle with 9 centred.
std::array<double, 11> wheelLefts(double windowWidth, double scrollBarWidth, double wheel0Left,
                                  double wheelWidth = WheelWidth);

// The size the load gives the window: half the screen's height, 49.5 % of its width.
double loadHeight(double screenHeight);
double loadWidth(double screenWidth);

// The panel's content (what scrolling moves: faders, preset buttons) scrolls under the window's fixed
// frame of tab rows, wheel row and bottom row. The bars show only when that content does not fit
// the panel, and stand beside it: the vertical one at the right edge from the top down to the
// bottom row, the horizontal one on the panel's bottom edge, left of the vertical one's column.
struct ScrollInput {
    double windowWidth = 0;
    double panelTop = 0;      // the top of the panel, under the tab rows
    double panelBottom = 0;   // the wheel row's top while it shows, else the bottom row's top
    double frameBottom = 0;   // the bottom row's top
    double vBarWidth = 0;
    double hBarHeight = 0;
    double contentRight = 0;  // the content's reach with both bars at 0
    double contentBottom = 0;
};
struct ScrollBar {
    bool visible = false;
    Rect place;
    double max = 0;       // the range runs from 0; the last row ends a row gap inside the panel
    double pageStep = 0;
};
struct ScrollFit {
    ScrollBar v, h;
};
constexpr double ScrollEndGap = 250;
ScrollFit scrollBars(const ScrollInput &in);

// The unload keeps the window's place unless it is parked at (45000, 45000), both.
bool keepsPlaceOnUnload(double top, double left);

} // namespace PaletteLayout
