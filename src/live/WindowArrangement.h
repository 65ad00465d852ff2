#pragma once
// Where the console's windows go for programming and playing, in twips, on one monitor or in dual
// view (two monitors: the button pages and the submaster page on the second, the bar and the
// playback manager across both). Plain maths from the screen, the monitors and the bar; the top bar
// applies the answer to the windows.
#include "live/TopBarLayout.h"
#include <QString>
#include <optional>
#include <vector>

class WindowArrangement
{
public:
    using Rect = TopBarLayout::Rect;

    struct Input {
        double screenWidth = 0;  // S: the primary screen, twips
        double screenHeight = 0; // V
        std::vector<Rect> monitors; // primary first, twips
        double barTop = 0;
        double barHeight = 0;
        double layoutTop = 0;        // the fixture layout window's top
        double managerWidth = 0;     // the playback manager's width
    };

    struct Result {
        bool dualViewMode = false;
        // Dual view: the button pages and the submaster page on the second monitor (on one monitor
        // playback mode places them, pagesAbove and submasterBelow).
        std::optional<Rect> pages;
        std::optional<Rect> submaster;
        double paletteHeight = 0; // the palette and the fixture layout window
        double mainTop = 0;
        std::optional<Rect> manager; // dual view: across both monitors
        std::optional<double> barWidth;
        bool playbackModeEnabled = true;
    };

    // frmTop.getDualMode: two monitors or more and [DualView] "Enabled" reads True.
    static bool getDualMode(int monitorCount, const QString &enabledText);

    static Result oneMonitor(const Input &in);
    static Result dualView(const Input &in);

    // The playback windows on one monitor, placed once while the playback manager is not yet
    // maximised: the manager's normal width (S x 0.995, it is then maximised behind the others), the
    // button pages below the bar at S x 0.995 and V x 0.625, and the submaster page (V x 0.21)
    // below them, V x 0.005 apart. The main window keeps its place under the palette: the pages
    // cover it in playback mode. Pages the operator expanded (V x 0.84) reach over the submaster
    // page, which takes the rest of that height.
    struct Playback {
        double managerWidth = 0;
        Rect pages;
        Rect submaster;
    };
    static Playback playbackWindows(const Input &in);
};
