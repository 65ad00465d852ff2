/*
 * Computes window places as plain values and moves nothing itself: oneMonitor and dualView give
 * the programming arrangement, playbackWindows the playing one. Optional fields left empty in a
 * Result are places it does not decide.
 */
#include "live/WindowArrangement.h"
#include <algorithm>

namespace {
constexpr double MainGap = 100; // between the fixture layout window and the main window
} // namespace

bool WindowArrangement::getDualMode(int monitorCount, const QString &enabledText)
{
    // Spaces and letter case are ignored, so " true " counts as enabled, but a single monitor
    // rules dual view out.
    return monitorCount >= 2 && enabledText.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

WindowArrangement::Result WindowArrangement::oneMonitor(const Input &in)
{
    const double monitorHeight = in.monitors.empty() ? in.screenHeight : in.monitors.front().height;
    Result r;
    r.dualViewMode = false;
    r.paletteHeight = monitorHeight * 0.5;
    r.mainTop = in.layoutTop + r.paletteHeight + MainGap;
    return r;
}

WindowArrangement::Result WindowArrangement::dualView(const Input &in)
{
    const double v = in.screenHeight;
    // Without a second entry, a monitor of the primary's size is assumed directly to its right.
    const Rect m2 = in.monitors.size() >= 2 ? in.monitors[1] : Rect{in.screenWidth, 0, in.screenWidth, v};
    Result r;
    r.dualViewMode = true;
    const double right = m2.right();
    double managerWidth = in.managerWidth;
    // The manager gets a new place only when its width differs from the second monitor's right
    // edge; the bar is 600 narrower than that edge either way.
    if (in.managerWidth != right) {
        r.manager = Rect{0, 0, right, v * 0.995};
        managerWidth = right;
    }
    r.barWidth = managerWidth - 600;
    const double pagesTop = m2.top + in.barHeight;
    // With a monitor 16200 high and a bar of 1500, the pages take 14700 x 0.675 = 9922.5 below the
    // bar.
    const Rect pages{m2.left, pagesTop, m2.width * 0.98, (m2.height - in.barHeight) * 0.675};
    r.pages = pages;
    r.submaster = Rect{m2.left, pages.bottom() + v * 0.005, m2.width * 0.98, m2.height * 0.25};
    r.playbackModeEnabled = false;
    r.paletteHeight = m2.height * 0.7;
    r.mainTop = in.layoutTop + r.paletteHeight + MainGap;
    return r;
}

WindowArrangement::Playback WindowArrangement::playbackWindows(const Input &in)
{
    const double s = in.screenWidth, v = in.screenHeight;
    Playback p;
    p.managerWidth = s * 0.995;
    p.pages = {0, in.barTop + in.barHeight, s * 0.995, v * 0.625};
    p.submaster = {0, p.pages.bottom() + v * 0.005, s * 0.995, v * 0.21};
    return p;
}
