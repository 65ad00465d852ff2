/*
 * Works out the bar's fixed places once in the constructor and keeps the room left for views and
 * page buttons, which view() and pageButtons() then divide up on request. The order of the
 * constructor's steps matters: the second row hangs from the playback mode button, the clock from
 * the blackout, and the two leftover widths from both.
 */
#include "live/TopBarLayout.h"
#include "core/Rounding.h"
#include <algorithm>

namespace {
constexpr double MenuGap = 20;
constexpr double MenuMaxWidth = 1200;
constexpr double ViewMaxWidth = 1100;
constexpr double PageMaxWidth = 1500;
} // namespace

TopBarLayout::TopBarLayout(double screenWidth, double screenHeight, bool oneConsole) : m_screenWidth(screenWidth)
{
    const double s = screenWidth;
    width = s * 0.995;
    height = oneConsole ? screenHeight * 0.14 : DesignedHeight;
    const double rowHeight = height * 0.42;
    playbackMode = {PlaybackLeft, RowTop, s / 2 - 200, rowHeight};
    programingMode = {s / 2, RowTop, s / 2 - 200, rowHeight};
    const double second = secondRowTop();
    // The menu buttons share the left half; their places are the bar's own design.
    const double menuWidth = std::min(MenuMaxWidth, (s / 2 - 200 - PlaybackLeft - (MenuCount - 1) * MenuGap) / MenuCount);
    // On a screen 19200 wide each menu button gets (9600 - 200 - 100 - 180) / 10 = 912 twips; the
    // 1200 cap acts only on wider screens.
    for (int i = 0; i < MenuCount; ++i)
        menu[size_t(i)] = {PlaybackLeft + i * (menuWidth + MenuGap), second, menuWidth, rowHeight};
    blackOut = {s - BlackOutWidth - 200, second, BlackOutWidth, rowHeight};
    clock = {blackOut.left - ClockWidth - 400, playbackMode.bottom() + 100, ClockWidth, rowHeight};
    // Eleven views fit between the middle and the blackout; the page buttons between the middle and
    // the clock.
    m_viewRoom = std::max(0.0, blackOut.left - 200 - s / 2);
    m_pageWidth = std::max(0.0, std::min(PageMaxWidth, (clock.left - 100 - s / 2 - 6 * PageButtonGap) / PageButtonCount));
}

TopBarLayout::Rect TopBarLayout::view(int index, int shown) const
{
    // Up to eleven views keep the width of an eleventh of the room; with 7700 twips that is 700
    // each, and 21 views shrink to about 367.
    const double w = std::min(ViewMaxWidth, m_viewRoom / std::clamp(shown, 11, ViewCount));
    return {m_screenWidth / 2 + std::clamp(index, 0, ViewCount - 1) * w, secondRowTop(), w, height * 0.42};
}

std::array<TopBarLayout::Rect, TopBarLayout::PageButtonCount> TopBarLayout::pageButtons(bool dualView) const
{
    std::array<Rect, PageButtonCount> buttons{};
    const double top = dualView ? 0 : secondRowTop();
    const double h = roundHalfEven(height * (dualView ? 0.9 : 0.46));
    // The programming button ends 200 twips short of the screen's width, so in dual view the first
    // page button starts 200 twips beyond it.
    double left = dualView ? programingMode.right() + 400 : programingMode.left;
    for (Rect &b : buttons) {
        b = {left, top, dualView ? PageMaxWidth : m_pageWidth, h};
        left = b.right() + PageButtonGap;
    }
    return buttons;
}
