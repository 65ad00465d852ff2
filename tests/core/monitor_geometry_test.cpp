// Monitor geometry: finding the monitors, the desktop they span, centring a window on one.
#include "core/MonitorGeometry.h"
#include "core/ui/clsMonitors.h"
#include "platform/ScreenTwips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using namespace MonitorGeometry;

namespace {

// The work area matches the full monitor except at the bottom, such as 1040 of 1080 pixels. The
// edges must be set before deriveSize, which takes no arguments and works from the record itself.
clsMonitor monitor(int handle, int left, int top, int width, int height, int workHeight)
{
    clsMonitor m;
    m.handle = handle;
    m.Left = m.WorkLeft = left;
    m.Top = m.WorkTop = top;
    m.Right = m.WorkRight = left + width;
    m.Bottom = top + height;
    m.WorkBottom = top + workHeight;
    m.deriveSize();
    return m;
}

} // namespace

TEST(MonitorGeometry, CentringOnAMonitorsWorkArea)
{
    struct Case {
        clsMonitor m;
        int width, height, left, top;
    };
    // Expected values are twips at 15 per pixel. In the first case left is 28800 + (28800 - 6000)
    // / 2 = 40200, and top uses the work height: (15600 - 4500) / 2 = 5550. In the third, 13199 /
    // 2 is cut to 6599 before the negative edge is added, giving -12601 rather than -12600.
    const std::vector<Case> cases = {
        {monitor(2, 1920, 0, 1920, 1080, 1040), 6000, 4500, 40200, 5550},
        {monitor(1, 0, 0, 1920, 1080, 1040), 6000, 4500, 11400, 5550},
        {monitor(3, -1280, -200, 1280, 1024, 1024), 6001, 4500, -19200 + 6599, -3000 + 5430},
        {monitor(1, 0, 0, 800, 600, 600), 15000, 9000, -1500, 0}, // a window larger than the monitor
    };
    for (const Case &c : cases) {
        const TwipPoint p = centreOnMonitor(c.m, 15, 15, c.width, c.height);
        EXPECT_EQ(p.left, c.left) << c.m.handle;
        EXPECT_EQ(p.top, c.top) << c.m.handle;
    }
    const TwipPoint s = centreOnScreen(12000, 9000, 6001, 4500);
    EXPECT_EQ(s.left, 2999);
    EXPECT_EQ(s.top, 2250);
}

TEST(MonitorGeometry, SweepFindsEachMonitorOnceInGridOrder)
{
    const std::vector<clsMonitor> sideBySide = {monitor(7, 0, 0, 1920, 1080, 1040),
                                                monitor(9, 1920, 0, 1920, 1080, 1080)};
    const Desktop d = desktopOf(sideBySide, {});
    EXPECT_EQ(d.width, 3840);
    // A point on no monitor must yield 0 here, as another default would name a monitor that is not
    // there.
    const auto at = [&](int x, int y) { return monitorAt(sideBySide, x, y, DefaultToNull); };
    EXPECT_EQ(sweep(d, at), (std::vector<int>{7, 9}));

    const std::vector<clsMonitor> leftOfPrimary = {monitor(1, 0, 0, 1920, 1080, 1040),
                                                   monitor(2, -1920, 0, 1920, 1080, 1080)};
    const Desktop dl = desktopOf(leftOfPrimary, {});
    EXPECT_EQ(dl.left, -1920);
    const auto atLeft = [&](int x, int y) { return monitorAt(leftOfPrimary, x, y, DefaultToNull); };
    // Order follows position, not the list: monitor 2 is listed last but starts at -1920.
    EXPECT_EQ(sweep(dl, atLeft), (std::vector<int>{2, 1}));

    // A point on no monitor: nothing, the primary one (the one at the origin) or the nearest.
    EXPECT_EQ(monitorAt(leftOfPrimary, 5000, 10, DefaultToNull), 0);
    EXPECT_EQ(monitorAt(leftOfPrimary, -5000, 10, DefaultToPrimary), 1);
    EXPECT_EQ(monitorAt(leftOfPrimary, -5000, 10, DefaultToNearest), 2);
    // Monitor 2 covers x from -1920 to -1; its right edge, 0, already belongs to monitor 1.
    EXPECT_EQ(monitorAt(leftOfPrimary, -1, 0, DefaultToNull), 2);
}

TEST(ClsMonitors, RefreshAndCentreAWindowOnTheMonitorShowingAnother)
{
    const std::vector<clsMonitor> screens = {monitor(1, 0, 0, 1920, 1080, 1040),
                                             monitor(2, 1920, 0, 1920, 1080, 1040)};
    // The callback supplies made-up screens, so two monitors exist whatever the machine has.
    clsMonitors monitors([&] { return screens; });
    ASSERT_EQ(monitors.Monitors.size(), 2u);
    EXPECT_EQ(monitors.Monitors[0].handle, 1);
    EXPECT_EQ(monitors.DesktopWidth(), 3840);
    ASSERT_NE(monitors.monitorByKey(QStringLiteral("2")), nullptr);
    EXPECT_EQ(monitors.monitorByKey(QStringLiteral("2"))->Left, 1920);
    EXPECT_EQ(monitors.ShowMonitorDialog(QStringLiteral("Choose"), QStringLiteral("Monitor"), nullptr, nullptr), 0);

    QWidget reference;
    reference.setGeometry(2000, 100, 300, 200);
    QWidget window;
    window.resize(400, 300); // 6000 x 4500 twips
    // The positions below are worked out at 15 twips per pixel, 1440 / 96, and would be wrong at
    // another scale.
    if (Twips::perPixelX(window.screen()) != 15)
        GTEST_SKIP() << "the test screen is not at 96 dpi";
    // The reference starts at x 2000, on monitor 2, so the window goes to pixel 2680, 370; without
    // a reference it goes to 760, 370 on monitor 1. The window moves although the result is false.
    EXPECT_FALSE(monitors.CenterFormOnMonitor(&window, &reference));
    EXPECT_EQ(window.pos(), QPoint(40200 / 15, 5550 / 15));
    EXPECT_FALSE(monitors.CenterFormOnMonitor(&window));
    EXPECT_EQ(window.pos(), QPoint(11400 / 15, 5550 / 15));
}

TEST(ClsMonitors, WithoutScreenDataOneRecordUnderKeyZero)
{
    // With no screens reported, one record still exists, under key 0 and as wide as Qt's primary
    // screen.
    clsMonitors monitors([] { return std::vector<clsMonitor>{}; });
    ASSERT_EQ(monitors.Monitors.size(), 1u);
    EXPECT_NE(monitors.monitorByKey(QStringLiteral("0")), nullptr);
    EXPECT_EQ(monitors.DesktopLeft(), 0);
    EXPECT_EQ(monitors.Monitors[0].Width, QGuiApplication::primaryScreen()->geometry().width());

    clsMonitors real; // the offscreen platform's own screen, with a stable handle
    ASSERT_FALSE(real.Monitors.empty());
    EXPECT_EQ(real.Monitors[0].handle, real.handleOf(QGuiApplication::primaryScreen()));
}
