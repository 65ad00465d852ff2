#pragma once
// Where the top bar's controls stand, in twips, from the screen's size: the bar across the screen,
// the two mode buttons side by side on the first row, the ten menu buttons, the first view button and
// the blackout on the second, the clock just left of the blackout, and the seven page command buttons
// on the second row's right half (or, in dual view, the whole bar's height beyond the programming
// button, over the second monitor).
#include <array>

class TopBarLayout
{
public:
    struct Rect {
        double left = 0, top = 0, width = 0, height = 0;
        double right() const { return left + width; }
        double bottom() const { return top + height; }
    };
    static constexpr int MenuCount = 10;
    static constexpr int PageButtonCount = 7;
    static constexpr int ViewCount = 21;
    // The bar's height when it is not one console's fixed share of the screen.
    static constexpr double DesignedHeight = 1500;
    static constexpr double RowTop = 60;        // the mode buttons' top
    static constexpr double PlaybackLeft = 100; // the playback mode button's designed place
    static constexpr double BlackOutWidth = 1500;
    static constexpr double ClockWidth = 1300;
    static constexpr double PageButtonGap = 5;

    // Form_Load: S and V are the screen's width and height in twips; oneConsole is [InterfaceType]
    // "oneConsole".
    TopBarLayout(double screenWidth, double screenHeight, bool oneConsole);

    double width = 0;
    double height = 0;
    Rect playbackMode, programingMode, blackOut, clock;
    std::array<Rect, MenuCount> menu{};
    // View button i of `shown`; the buttons after the first follow one another to the right, eleven
    // fitting between the middle and the blackout (more share that room).
    Rect view(int index, int shown = 11) const;
    // layoutPageButtons, in the order Clear All, Release Page, Group Buttons, Reset Page, Default Mode,
    // Button Wizard, Master Pause.
    std::array<Rect, PageButtonCount> pageButtons(bool dualView) const;

private:
    double secondRowTop() const { return playbackMode.bottom() + 40; }
    double m_screenWidth = 0;
    double m_viewRoom = 0;
    double m_pageWidth = 0;
};
