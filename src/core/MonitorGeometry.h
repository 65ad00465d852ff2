#pragma once
// The arithmetic of the desktop's monitors: which monitor holds a point, the order in which a sweep
// of the desktop finds them, and where a window goes to sit in the middle of one. Monitor bounds are
// in desktop pixels, window positions and sizes in twips.
#include "core/clsMonitor.h"

#include <functional>
#include <vector>

namespace MonitorGeometry {

// What to answer for a point that lies on no monitor (the platform's dwFlags).
enum NoMonitor { DefaultToNull = 0, DefaultToPrimary = 1, DefaultToNearest = 2 };

struct Desktop {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The box spanning every monitor; the fallback when the list is empty.
Desktop desktopOf(const std::vector<clsMonitor> &monitors, const Desktop &fallback);

// The handle of the monitor that holds the pixel (x, y); for a point on none, by dwFlags: 0, the
// primary monitor's handle (the one at the origin, else the first) or the nearest monitor's.
int monitorAt(const std::vector<clsMonitor> &monitors, int x, int y, int dwFlags);

// The sweep Refresh makes: from the desktop's top-left corner in steps of 640 across and 480 down up
// to the desktop's width and height, asking for the monitor at the middle of each cell. The distinct
// non-zero handles, in the order first met.
std::vector<int> sweep(const Desktop &desktop, const std::function<int(int x, int y)> &monitorAtPoint);

struct TwipPoint {
    int left = 0;
    int top = 0;
};

// CenterFormOnMonitor: a box of the work area's size whose corner is the monitor's corner, and the
// window centred in it.
TwipPoint centreOnMonitor(const clsMonitor &monitor, double twipsPerPixelX, double twipsPerPixelY,
                          int windowWidth, int windowHeight);

// The plain screen centring used when no monitor can be found.
TwipPoint centreOnScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

} // namespace MonitorGeometry
