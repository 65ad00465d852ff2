/*
 * Answers questions about monitor rectangles by arithmetic on the list or callback passed in,
 * keeping no state between calls. A point lookup first tries the rectangles in list order and
 * turns to dwFlags only when none holds the point. Lookups stay in desktop pixels, while the
 * centring functions answer in twips and leave the offset itself to ControlScaling::centredOffset.
 */
#include "core/MonitorGeometry.h"

#include "core/ControlScaling.h"
#include "core/Rounding.h"

#include <algorithm>
#include <climits>

namespace MonitorGeometry {

namespace {

bool holds(const clsMonitor &m, int x, int y)
{
    // Right and Bottom are exclusive, so neighbours do not both claim a shared edge: if one
    // monitor ends at 1920 and the next starts there, x = 1920 belongs to the second.
    return x >= m.Left && x < m.Right && y >= m.Top && y < m.Bottom;
}

long long distanceSquared(const clsMonitor &m, int x, int y)
{
    // Measured to the closest pixel inside, whose last column is Right - 1: x = 1920 against Right
    // = 1920 gives 1, not 0. The squares need long long, since a gap of 50000 pixels already
    // overflows a 32-bit int when squared.
    const long long dx = x < m.Left ? m.Left - x : (x >= m.Right ? x - (m.Right - 1) : 0);
    const long long dy = y < m.Top ? m.Top - y : (y >= m.Bottom ? y - (m.Bottom - 1) : 0);
    return dx * dx + dy * dy;
}

int primaryHandle(const std::vector<clsMonitor> &monitors)
{
    for (const clsMonitor &m : monitors) {
        if (holds(m, 0, 0))
            return m.handle;
    }
    return monitors.empty() ? 0 : monitors.front().handle;
}

} // namespace

Desktop desktopOf(const std::vector<clsMonitor> &monitors, const Desktop &fallback)
{
    if (monitors.empty())
        return fallback;
    // The extremes make the first monitor replace all four edges. Monitors spanning -1280 to 0 and
    // 0 to 1920 give left -1280 and width 3200.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const clsMonitor &m : monitors) {
        left = std::min(left, m.Left);
        top = std::min(top, m.Top);
        right = std::max(right, m.Right);
        bottom = std::max(bottom, m.Bottom);
    }
    return {left, top, right - left, bottom - top};
}

int monitorAt(const std::vector<clsMonitor> &monitors, int x, int y, int dwFlags)
{
    for (const clsMonitor &m : monitors) {
        if (holds(m, x, y))
            return m.handle;
    }
    if (dwFlags == DefaultToPrimary)
        return primaryHandle(monitors);
    // An unknown flag answers 0 like DefaultToNull. The empty list must leave here, because
    // min_element would return end(), which may not be dereferenced.
    if (dwFlags != DefaultToNearest || monitors.empty())
        return 0;
    // On equal distances the monitor earlier in the list wins.
    const auto nearest = std::min_element(monitors.begin(), monitors.end(),
                                          [x, y](const clsMonitor &a, const clsMonitor &b) {
                                              return distanceSquared(a, x, y) < distanceSquared(b, x, y);
                                          });
    return nearest->handle;
}

std::vector<int> sweep(const Desktop &desktop, const std::function<int(int x, int y)> &monitorAtPoint)
{
    std::vector<int> found;
    for (int y = desktop.top; y <= desktop.height; y += 480) {
        for (int x = desktop.left; x <= desktop.width; x += 640) {
            const int handle = monitorAtPoint(x + 320, y + 240);
            // A linear search keeps the order of discovery, which a sorted set would lose.
            if (handle != 0 && std::find(found.begin(), found.end(), handle) == found.end())
                found.push_back(handle);
        }
    }
    return found;
}

TwipPoint centreOnMonitor(const clsMonitor &monitor, double twipsPerPixelX, double twipsPerPixelY,
                          int windowWidth, int windowHeight)
{
    // Rounded to whole twips before centring: at 15 twips per pixel, a work area 1920 pixels wide
    // becomes 28800.
    const double workWidth = roundHalfEven(twipsPerPixelX * (monitor.WorkRight - monitor.WorkLeft));
    const double workHeight = roundHalfEven(twipsPerPixelY * (monitor.WorkBottom - monitor.WorkTop));
    const double left = twipsPerPixelX * monitor.Left + ControlScaling::centredOffset(workWidth, windowWidth);
    const double top = twipsPerPixelY * monitor.Top + ControlScaling::centredOffset(workHeight, windowHeight);
    return {int(roundHalfEven(left)), int(roundHalfEven(top))};
}

TwipPoint centreOnScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight)
{
    return {ControlScaling::centredOffset(screenWidth, windowWidth),
            ControlScaling::centredOffset(screenHeight, windowHeight)};
}

} // namespace MonitorGeometry
