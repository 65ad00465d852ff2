// The windows of a first start on a real X server: every window shown and on the screen, none over
// another but where the console's design lays them so (the button pages over the main window and
// the fixture list in playback mode; the playback manager maximised behind them all), the main
// window under the palette, the pages below the top bar. Each screen size runs in a server of its
// own (a child of this test under xvfb-run).
#include "XvfbChild.h"
#include "automation/ScheduleRow.h"
#include "automation/ui/Scheduler.h"
#include "pages/SequencePages.h"
#include "pages/ui/SequenceButtonFace.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "triggers/ui/ShortcutCommands.h"
#include "palette/ui/PaletteWheelRow.h"
#include "programming/ui/MainSequenceCommands.h"
#include "programming/ui/sequenceProperties.h"
#include "shapes/ui/SequenceWizardOpener.h"
#include "shapes/ui/frmSequenceWizard.h"
#include "triggers/ui/ButtonWizards.h"
#include "triggers/ui/frmStartWizard.h"
#include "pages/PagePorts.h"
#include "live/ui/MasterFader.h"
#include "StartupRig.h"
#include "core/ShowHooks.h"
#include "core/ShowFileFlows.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/DialogConfirm.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "engine/ui/frmPlayBackControl.h"
#include "engine/ui/frmPlayBackManager.h"
#include "matrix/ui/frmMatrixAddressing.h"
#include "palette/ui/PaletteTabBar.h"
#include "patch/PatchWindowModel.h"
#include "patch/ui/NewWhat.h"
#include "palette/ui/frmPalettes.h"
#include "platform/WindowPositionStore.h"
#include "platform/ui/QtPrompter.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr const char *ChildVariable = "CALVERO_PLACEMENT_CHILD";

// Every window a first start shows: the placed ones and the tool windows that place themselves.
std::vector<QWidget *> shownWindows()
{
    std::vector<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
            windows.push_back(w);
    }
    return windows;
}

// The playback manager maximised behind the other windows: the others lie over it by design.
bool backdrop(const QWidget *w)
{
    return WindowPlacement::isMaximised(w);
}

// A measure in pixels, in twips (15 a pixel), as the console's rules give them.
int twips(int pixels)
{
    return pixels * 15;
}

void printTwips(const char *what, const QRect &frame)
{
    std::printf("%s: left %d top %d width %d height %d twips (%d,%d %dx%d px)\n", what, twips(frame.x()), twips(frame.y()),
                twips(frame.width()), twips(frame.height()), frame.x(), frame.y(), frame.width(), frame.height());
}

// Lets the start-up, a mode switch or an opened window place everything: the placement answers in
// passes of its own.
void settle(int passes = 20)
{
    for (int i = 0; i < passes; ++i)
        QCoreApplication::processEvents();
}

// Whether the X server has every shown window where the console takes it to be: a window manager
// starved by a loaded machine answers a move late, and until it has, the window stands elsewhere.
bool serverAgrees(bool tell = false)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> closing(c, xcb_disconnect);
    if (xcb_connection_has_error(c))
        return true; // nothing to ask: the frames alone say
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    for (QWidget *w : shownWindows()) {
        const auto id = xcb_window_t(w->winId());
        const std::unique_ptr<xcb_translate_coordinates_reply_t, void (*)(void *)> at(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr), std::free);
        const std::unique_ptr<xcb_get_geometry_reply_t, void (*)(void *)> size(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), std::free);
        const QRect server(at ? at->dst_x : 0, at ? at->dst_y : 0, size ? size->width : 0, size ? size->height : 0);
        const QRect ours(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (at && size && server != ours) {
            if (tell)
                std::printf("%s: the X server has %d,%d %dx%d, the console %d,%d %dx%d\n", qPrintable(w->objectName()),
                            server.x(), server.y(), server.width(), server.height(), ours.x(), ours.y(), ours.width(),
                            ours.height());
            return false;
        }
    }
    return true;
}

// Under a window manager: waits `ms`, then on until no shown window's frame has moved for a second
// and the X server has each where the console has it (at most ten more): a loaded machine keeps the
// window manager's framing, and the placement's answer to it, late.
void waitForFrames(int ms)
{
    QTest::qWait(ms);
    const auto frames = [] {
        std::vector<QRect> all;
        for (QWidget *w : shownWindows())
            all.push_back(w->frameGeometry());
        return all;
    };
    std::vector<QRect> last = frames();
    for (int still = 0, waited = 0; still < 4 && waited < 10000; waited += 250) {
        QTest::qWait(250);
        std::vector<QRect> now = frames();
        still = now == last && serverAgrees() ? still + 1 : 0;
        last = std::move(now);
    }
    serverAgrees(true);
}

// What the console has shown settled: under a window manager (CALVERO_PLACEMENT_FRAMED) its frames
// after `framedMs` and on, without one the events the showing posted.
void settleShown(int framedMs)
{
    if (!qEnvironmentVariableIsEmpty("CALVERO_PLACEMENT_FRAMED"))
        waitForFrames(framedMs);
    else
        settle(30);
}

class PlacementChild : public StartupRig
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(ChildVariable))
            GTEST_SKIP() << "runs in the child server only";
        StartupRig::SetUp();
        writeEmptyShow(root, QStringLiteral("Lounge.ACF"));
        writeRuzIni("[StartupConfig]\r\nFile=Lounge.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n");
        build();
    }

    QWidget *window(const char *name) const
    {
        return main->objectName() == QLatin1String(name) ? main.get() : main->findChild<QWidget *>(QLatin1String(name));
    }

    // Every shown window wholly on the screen, none over another: the maximised playback manager lies
    // behind them all, and `under` names the windows the console's design lays under another (in
    // playback mode the main window and the fixture list under the button pages).
    void checkNoneCovered(const char *mode, const std::vector<std::pair<std::string, std::string>> &under = {})
    {
        SCOPED_TRACE(mode);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const std::vector<QWidget *> windows = shownWindows();
        for (QWidget *w : windows)
            std::printf("%s: %s %d,%d %dx%d\n", mode, w->objectName().toStdString().c_str(), w->frameGeometry().x(),
                        w->frameGeometry().y(), w->frameGeometry().width(), w->frameGeometry().height());
        const auto designed = [&under](const std::string &a, const std::string &b) {
            return std::find(under.begin(), under.end(), std::pair(a, b)) != under.end() ||
                   std::find(under.begin(), under.end(), std::pair(b, a)) != under.end();
        };
        for (QWidget *w : windows) {
            const std::string name = w->objectName().toStdString();
            EXPECT_TRUE(screen.contains(w->frameGeometry())) << name << " reaches off the screen";
            for (QWidget *other : windows)
                if (other != w && !backdrop(w) && !backdrop(other) && !designed(name, other->objectName().toStdString()) &&
                    other->frameGeometry().intersects(w->frameGeometry()))
                    ADD_FAILURE() << other->objectName().toStdString() << " overlaps " << name;
        }
    }

    // The main window under the palette (0.005 of the screen below it), 0.995 of the screen wide
    // and 0.12 high; the button pages directly below the bar, as wide and 0.625 high.
    void checkThePartsPlaces(const QRect &paletteFrame)
    {
        const QRect g = QGuiApplication::primaryScreen()->geometry();
        const QRect bar = window("frmTop")->frameGeometry();
        const auto near = [](const QRect &frame, const QRect &expected, const char *what) {
            SCOPED_TRACE(what);
            EXPECT_NEAR(frame.left(), expected.left(), 1);
            EXPECT_NEAR(frame.top(), expected.top(), 1);
            EXPECT_NEAR(frame.width(), expected.width(), 1);
            EXPECT_NEAR(frame.height(), expected.height(), 1);
        };
        const auto px = [](double share, int of) { return int(std::lround(share * of)); };
        near(main->frameGeometry(),
             QRect(0, paletteFrame.bottom() + 1 + px(0.005, g.height()), px(0.995, g.width()), px(0.12, g.height())),
             "main window");
        near(window("frmSequenceShortcuts")->frameGeometry(),
             QRect(0, bar.bottom() + 1, px(0.995, g.width()), px(0.625, g.height())), "button pages");
        printTwips("main window", main->frameGeometry());
        printTwips("button pages", window("frmSequenceShortcuts")->frameGeometry());
        // The maximised manager fills the free area below the bar: raised, it never hides the bar.
        QWidget *manager = window("frmPlayBackManager");
        EXPECT_TRUE(WindowPlacement::isMaximised(manager));
        EXPECT_FALSE(manager->frameGeometry().intersects(bar)) << "the manager reaches over the top bar";
    }

    // Runs the start-up (playback mode: the top bar, the button pages over the main window and the
    // fixture list, the playback manager maximised behind them, the strobe, sound and fog windows),
    // then programming mode (the palette and the layout below the bar, the main window below them,
    // the fixture list hidden), and checks the rectangles of both.
    void startAndCheck()
    {
        startup->Form_Load();
        settle();
        for (const char *name : {"Main", "frmTop", "FixtureList", "frmSequenceShortcuts", "frmPlayBackManager", "frmStrobe",
                                 "frmFogControl", "BeatDetect"}) {
            ASSERT_TRUE(window(name)) << name;
            EXPECT_TRUE(window(name)->isVisible()) << name << " not shown";
        }
        const std::vector<std::pair<std::string, std::string>> underThePages{
            {"Main", "frmSequenceShortcuts"}, {"FixtureList", "frmSequenceShortcuts"}, {"FixtureList", "Main"}};
        checkNoneCovered("playback", underThePages);
        const QRect bar = window("frmTop")->frameGeometry(), screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(bar.top(), screen.top());
        checkThePartsPlaces(window("frmPalettes")->frameGeometry());
        EXPECT_TRUE(WindowPlacement::isMaximised(window("frmPlayBackManager")));
        // The pages lie over the main window, which programming mode brings back.
        QWidget *atMain = QApplication::widgetAt(main->frameGeometry().center());
        EXPECT_TRUE(atMain && atMain->window() == window("frmSequenceShortcuts"));

        console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
        settle();
        for (const char *name : {"frmPalettes", "fixture"})
            EXPECT_TRUE(window(name)->isVisible()) << name << " not shown";
        EXPECT_FALSE(window("FixtureList")->isVisible());
        checkNoneCovered("programming");
        EXPECT_TRUE(WindowPlacement::isMaximised(window("frmPlayBackManager")));
        EXPECT_GT(window("frmPalettes")->frameGeometry().top(), bar.bottom());
        EXPECT_GT(main->frameGeometry().top(), window("frmPalettes")->frameGeometry().bottom());
    }
};

// Runs only inside the child server: a first start, nothing kept.
TEST_F(PlacementChild, FirstStartRectangles)
{
    startAndCheck();
}

// A playback manager kept at the foot of the screen by an earlier start is maximised behind the
// others as at a first start.
TEST_F(PlacementChild, KeptPlaceUnderThePages)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget *manager = window("frmPlayBackManager");
    ASSERT_TRUE(manager);
    manager->setGeometry(0, screen.bottom() - 140, screen.width() * 6 / 10, 130);
    console->windowPositions().setValue(QStringLiteral("Startup"), QStringLiteral("frmPlayBackManager"),
                                        QStringLiteral("0,9960,11940,1980"));
    startAndCheck();
}

// The windows the console's rules measure, on a show whose page has button groups and with the
// pages expanded: the main window and the pages keep their places and sizes (0.84 of the screen
// expanded), the submaster page stands below the pages' normal height.
class MeasuredChild : public PlacementChild, public testing::WithParamInterface<std::pair<bool, bool>>
{
};

TEST_P(MeasuredChild, TheMainWindowAndThePages)
{
    const auto [groups, expanded] = GetParam();
    std::printf("%s groups, %s\n", groups ? "with" : "without", expanded ? "expanded" : "normal");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Sequences/Lounge/Page 1")));
    if (groups)
        writeAll(root + QStringLiteral("/Sequences/Lounge/Page 1/pageSetting.ini"),
                 "[1]\r\ntop=30\r\nleft=500\r\nwidth=5000\r\nheight=4000\r\ncolor=65280\r\nname=Front\r\n");
    if (expanded)
        IniFile::write(ruzIni(), QStringLiteral("expandShortcutWindow"), QStringLiteral("value"), QStringLiteral("True"));
    startup->Form_Load();
    settle();
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    const QRect bar = window("frmTop")->frameGeometry();
    const auto px = [](double share, int of) { return int(std::lround(share * of)); };
    const QRect pages = window("frmSequenceShortcuts")->frameGeometry();
    EXPECT_EQ(pages.top(), bar.bottom() + 1);
    EXPECT_NEAR(pages.width(), px(0.995, g.width()), 1);
    EXPECT_NEAR(pages.height(), px(expanded ? 0.84 : 0.625, g.height()), 1);
    const QRect palette = window("frmPalettes")->frameGeometry();
    EXPECT_NEAR(main->frameGeometry().top(), palette.bottom() + 1 + px(0.005, g.height()), 1);
    EXPECT_NEAR(main->frameGeometry().height(), px(0.12, g.height()), 1);
    EXPECT_NEAR(main->frameGeometry().width(), px(0.995, g.width()), 1);
    printTwips("main window", main->frameGeometry());
    printTwips("button pages", pages);
    QWidget *submasters = window("frmPageSubmasters");
    if (groups) {
        ASSERT_TRUE(submasters && submasters->isVisible());
        const QRect frame = submasters->frameGeometry();
        printTwips("submaster page", frame);
        EXPECT_NEAR(frame.top(), bar.bottom() + 1 + px(0.63, g.height()), 1);
        EXPECT_NEAR(frame.height(), px(0.21, g.height()), 1);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame));
        // Expanded pages take the submaster page's room and lie over it, their tools in sight.
        if (expanded) {
            const QWidget *size = window("frmSequenceShortcuts")->findChild<QWidget *>(QStringLiteral("cmdSizeUpDown"));
            ASSERT_TRUE(size);
            QWidget *hit = QApplication::widgetAt(size->mapToGlobal(size->rect().center()));
            EXPECT_EQ(hit, size);
        }
    } else {
        EXPECT_TRUE(!submasters || !submasters->isVisible());
    }
    // The strobe, fog and sound windows keep their row below the main window, which the submaster
    // page and expanded pages lie over (with the pages started expanded they stood at the top of the
    // screen, shown by the start-up show's load before the main window was).
    const QRect strobe = window("frmStrobe")->frameGeometry();
    printTwips("strobe", strobe);
    EXPECT_GT(strobe.top(), main->frameGeometry().bottom()) << "not below the main window";
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(strobe));
    for (const char *docked : {"frmFogControl", "BeatDetect"}) {
        EXPECT_EQ(window(docked)->frameGeometry().top(), strobe.top()) << docked << " not docked at the strobe window";
    }
}

INSTANTIATE_TEST_SUITE_P(PartsPlaces, MeasuredChild,
                         testing::Values(std::pair(false, false), std::pair(false, true), std::pair(true, false),
                                         std::pair(true, true)));

// A playback window the operator opens (the playback manager's Playbacks menu) shows whole, its
// controls at their smallest size or more and no scroll bar in the manager, which stays maximised
// and comes forward with it: nothing lies over the window, and it stays clear of the fixture list
// kept on top.
class PlaybackWindowChild : public PlacementChild, public testing::WithParamInterface<const char *>
{
};

// Asked for from the Playbacks menu, and as a new playback (the main desk's "NEW Playback", the
// manager's "New Playback"), which once opened cut by the manager's edge at 1366 x 768.
TEST_P(PlaybackWindowChild, APlaybackWindowOpensWhole)
{
    startup->Form_Load();
    settle();
    auto *windows = main->findChild<frmPlayBackManager *>();
    ASSERT_TRUE(windows && windows->isVisible());
    const QRect before = windows->frameGeometry();
    if (std::string_view(GetParam()) == "new")
        manager().commands().clkAddPlaybackControl(0, false, true, false);
    else
        manager().commands().showPlayback(1);
    settle();
    QMdiSubWindow *sub = windows->subWindow(1);
    ASSERT_TRUE(sub && sub->isVisible());
    auto *area = qobject_cast<QMdiArea *>(windows->centralWidget());
    ASSERT_TRUE(area);
    const auto *control = static_cast<frmPlayBackControl *>(sub->widget());
    const QRect frame = windows->frameGeometry();
    std::printf("manager %d,%d %dx%d, playback window %dx%d in %dx%d\n", frame.x(), frame.y(), frame.width(),
                frame.height(), sub->width(), sub->height(), area->viewport()->width(), area->viewport()->height());
    EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry()));
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_GE(control->width(), control->smallestWholeSize().width());
    EXPECT_GE(control->height(), control->smallestWholeSize().height());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame));
    EXPECT_TRUE(WindowPlacement::isMaximised(windows));
    EXPECT_EQ(frame, before) << "the manager had the room";
    const QRect shown(sub->mapToGlobal(QPoint(0, 0)), sub->size());
    EXPECT_TRUE(screen.contains(shown));
    EXPECT_FALSE(shown.intersects(window("FixtureList")->frameGeometry())) << "under the fixture list";
    const QRect inside = shown.adjusted(2, 2, -2, -2);
    for (const QPoint &at : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight(), inside.center()}) {
        QWidget *hit = QApplication::widgetAt(at);
        EXPECT_TRUE(hit && (hit == sub || sub->isAncestorOf(hit)))
            << "at " << at.x() << "," << at.y() << ": " << (hit ? hit->window()->objectName().toStdString() : "nothing");
    }
}

INSTANTIATE_TEST_SUITE_P(AskedFor, PlaybackWindowChild, testing::Values("menu", "new"));

// The fixture layout and the control palette from the View menu in playback mode, where the main
// window and the button pages fill the screen: after programming mode docked the layout under the
// top bar and playback mode hid it, it went down below the playback manager's title, over the pages'
// bottom tools; the palette went straight below the main window, over the pages' tabs, buttons and
// tools. Now, there and at a first start that never left playback mode, each covers no window's
// title or menus, none of the pages' tools and nothing kept on top, lies on no window exactly and
// keeps at least half its size (the palette its whole width); programming mode docks it where it
// docked before. The palette put smaller keeps its controls at their own size on a page that scrolls
// to each of them (down only where only its height is short), and at its
// docked size shows them all without bars. Under a window manager too (FramedByAWindowManager).
struct ViewEntry
{
    const char *window;
    const char *menuText;
    bool afterProgramming;
};

class LayoutInPlaybackChild : public PlacementChild, public testing::WithParamInterface<ViewEntry>
{
};

TEST_P(LayoutInPlaybackChild, LeavesTheToolsFree)
{
    const bool afterProgramming = GetParam().afterProgramming;
    const bool framed = !qEnvironmentVariableIsEmpty("CALVERO_PLACEMENT_FRAMED");
    const auto wait = [] { settleShown(3500); };
    startup->Form_Load();
    wait();
    auto &modes = console->hooks().get<ShowTopBarHooks>();
    QWidget *layout = window(GetParam().window);
    ASSERT_TRUE(layout);
    QRect docked;
    if (afterProgramming) {
        modes.cmdProgramingMode_Click();
        wait();
        docked = layout->frameGeometry();
        printTwips("docked", docked);
        modes.cmdPlaybackMode_Click();
        wait();
    }
    ASSERT_FALSE(layout->isVisible());
    for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
        if (a->text() == QLatin1String(GetParam().menuText))
            a->trigger();
    wait();
    ASSERT_TRUE(layout->isVisible());
    QWidget *pages = window("frmSequenceShortcuts");
    ASSERT_TRUE(pages && pages->isVisible());
    const QRect frame = layout->frameGeometry(), own = main->windowPlacement().ownFrame(layout);
    printTwips("over the others", frame);
    printTwips("its own", own);
    for (QWidget *w : shownWindows())
        std::printf("%s %d,%d %dx%d\n", w->objectName().toStdString().c_str(), w->frameGeometry().x(),
                    w->frameGeometry().y(), w->frameGeometry().width(), w->frameGeometry().height());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame));
    EXPECT_GE(frame.width() * 2, own.width()) << "shrunk to a sliver";
    EXPECT_GE(frame.height() * 2, own.height() - 1) << "shrunk to a sliver";
    for (const char *tools : {"frmTapSync", "frmDmxPilot", "frmPages", "sldrGrandMaster"}) {
        const auto *w = pages->findChild<QWidget *>(QLatin1String(tools));
        ASSERT_TRUE(w) << tools;
        if (w->isVisible()) {
            EXPECT_FALSE(frame.intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) & pages->geometry()))
                << "over " << tools;
        }
    }
    for (QWidget *w : shownWindows()) {
        if (w == layout)
            continue;
        const std::string name = w->objectName().toStdString();
        EXPECT_NE(frame, w->frameGeometry()) << "exactly on " << name;
        int bottom = w->geometry().top();
        if (auto *withMenus = qobject_cast<QMainWindow *>(w); withMenus && withMenus->menuWidget())
            bottom += withMenus->menuWidget()->height();
        const QRect band(w->frameGeometry().topLeft(),
                         QPoint(w->frameGeometry().right(), std::max(bottom - 1, w->frameGeometry().top())));
        EXPECT_FALSE(frame.intersects(band)) << "over the title or menus of " << name;
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            EXPECT_FALSE(frame.intersects(w->frameGeometry())) << "under " << name << ", kept on top";
        }
    }
    EXPECT_FALSE(frame.intersects(main->frameGeometry())) << "over the main window";
    auto *palette = qobject_cast<frmPalettes *>(layout);
    // The bottom row, at the page's foot, and the last tab of the second row, at its right.
    const auto reachable = [palette] {
        std::vector<QWidget *> far;
        for (int i = 0; i < PaletteLayout::BottomButtonCount; ++i)
            far.push_back(palette->button(i));
        far.push_back(palette->tabBar().tab(frmPalettes::cmdMisc4));
        for (QWidget *control : far) {
            palette->pageArea()->ensureWidgetVisible(control, 0, 0);
            settle();
            const QWidget *view = palette->pageArea()->viewport();
            const QRect shown(control->mapTo(view, QPoint(0, 0)), control->size());
            EXPECT_TRUE(view->rect().contains(shown)) << "cut off: " << control->objectName().toStdString();
        }
    };
    if (palette) {
        // Across, the palette keeps its own width (it once took the free corner above the fixture
        // list at half its size); the page keeps the height the palette had as its own and its
        // width, less the vertical bar's where the height alone is short: one bar, not two.
        EXPECT_EQ(frame.width(), own.width()) << "narrowed into the free corner";
        const QSize ownInside = own.size() - (palette->frameGeometry().size() - palette->size());
        EXPECT_EQ(palette->page()->height(), ownInside.height()) << "the page shrank with the window";
        const int down = palette->pageArea()->verticalScrollBar()->isVisible()
                             ? palette->pageArea()->verticalScrollBar()->width()
                             : 0;
        EXPECT_EQ(palette->page()->width(), ownInside.width() - down) << "the page shrank with the window";
        EXPECT_FALSE(palette->pageArea()->horizontalScrollBar()->isVisible()) << "a bar across for the bar down";
        reachable();
        // A turn of the mouse wheel over the bare page scrolls it; over an attribute wheel it is
        // the wheel's alone. (A turn the pointer's control leaves goes on to the scroll area's
        // view; one sent by a program does not, so it is sent to the view at that point.)
        QScrollBar *bar = palette->pageArea()->verticalScrollBar();
        QWidget *view = palette->pageArea()->viewport();
        const auto turn = [view](QWidget *over, const QPoint &at, int rotation) {
            QMouseEvent move(QEvent::MouseMove, at, over->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(over, &move);
            const QPoint inView = view->mapFromGlobal(over->mapToGlobal(at));
            QWheelEvent notch(inView, view->mapToGlobal(inView), QPoint(), QPoint(0, rotation), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &notch);
            settle();
        };
        // Where the palette stands whole there is nothing to scroll: on a bare server at both sizes;
        // under a window manager's frames at 1366 x 768 its page scrolls.
        if (bar->maximum() > 0) {
            // The wheel row stands at the page's foot: in sight, the page is at its bottom or near
            // it, so the notch goes the way the page could still move (up from the bottom).
            palette->pageArea()->ensureWidgetVisible(palette->wheelRow().oneWheel(0), 0, 0);
            settle();
            const int atWheel = bar->value();
            const int rotation = atWheel < bar->maximum() ? -120 : 120;
            turn(palette->wheelRow().oneWheel(0), QPoint(5, 5), rotation);
            EXPECT_EQ(bar->value(), atWheel) << "the page scrolled under a turned wheel";
            bar->setValue(0);
            settle();
            QPoint bare(-1, -1);
            for (int y = 5; y < view->height() && bare.x() < 0; y += 5)
                for (int x = 5; x < view->width() && bare.x() < 0; x += 5)
                    if (!palette->page()->childAt(palette->page()->mapFrom(view, QPoint(x, y))))
                        bare = palette->page()->mapFrom(view, QPoint(x, y));
            ASSERT_GE(bare.x(), 0) << "no bare page in sight";
            turn(palette->page(), bare, -120);
            EXPECT_GT(bar->value(), 0) << "the bare page did not scroll";
        }
    }
    // A window manager framing it may nudge it by a pixel (openbox under load does): that is still
    // the place it was put, not one the operator chose.
    if (afterProgramming && !framed)
        layout->move(layout->pos() + QPoint(1, 0));
    // Programming mode docks it at its own place, the windows as at a first start.
    modes.cmdProgramingMode_Click();
    wait();
    if (afterProgramming) {
        if (framed) {
            // A window manager may frame the window again with extents a pixel apart (openbox now
            // and then does, racing the placement): the frame lands within that pixel.
            const QRect now = layout->frameGeometry();
            printTwips("docked again", now);
            EXPECT_LE((now.topLeft() - docked.topLeft()).manhattanLength(), 1) << "docked elsewhere";
            EXPECT_LE(std::abs(now.width() - docked.width()) + std::abs(now.height() - docked.height()), 2)
                << "docked at another size";
        } else {
            EXPECT_EQ(layout->frameGeometry(), docked);
        }
    }
    if (palette) {
        EXPECT_EQ(palette->page()->size(), palette->size());
        EXPECT_FALSE(palette->pageArea()->verticalScrollBar()->isVisible());
        EXPECT_FALSE(palette->pageArea()->horizontalScrollBar()->isVisible());
        reachable();
    }
    if (!framed)
        checkNoneCovered("programming");
}

INSTANTIATE_TEST_SUITE_P(FromTheViewMenu, LayoutInPlaybackChild,
                         testing::Values(ViewEntry{"fixture", "Fixture Layout", true},
                                         ViewEntry{"fixture", "Fixture Layout", false},
                                         ViewEntry{"frmPalettes", "Control Palette", true},
                                         ViewEntry{"frmPalettes", "Control Palette", false}));

// The button pages opened in programming mode (View > Sequence Shortcuts), where the main window
// stands low under the palette: on the screen, their row of buttons clear of the tools along their
// bottom edge, and the main window's title and menus free. On the small screen the room below the
// main window is too little, so they cover the foot of the main window (they were a sliver there,
// their trigger bar over their buttons).
TEST_F(PlacementChild, TheButtonPagesOpenUsableInProgrammingMode)
{
    startup->Form_Load();
    settle();
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    settle();
    auto *open = main->findChild<QAction *>(QStringLiteral("clkViewSequenceShortcuts"));
    ASSERT_TRUE(open);
    open->trigger();
    settle(30);
    QWidget *pages = window("frmSequenceShortcuts");
    ASSERT_TRUE(pages && pages->isVisible());
    const QRect frame = pages->frameGeometry(), screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::printf("pages %d,%d %dx%d, main %d,%d %dx%d\n", frame.x(), frame.y(), frame.width(), frame.height(),
                main->frameGeometry().x(), main->frameGeometry().y(), main->frameGeometry().width(),
                main->frameGeometry().height());
    EXPECT_TRUE(screen.contains(frame));
    // The first row of buttons (the size template's, 585 + 1125 twips) above the bottom tools.
    const QWidget *tools = pages->findChild<QWidget *>(QStringLiteral("frmTapSync"));
    ASSERT_TRUE(tools);
    EXPECT_GE(tools->y(), (585 + 1125) / 15) << "the bottom tools lie over the buttons";
    const QRect title(main->frameGeometry().topLeft(), QSize(main->frameGeometry().width(),
                                                             main->geometry().top() - main->frameGeometry().top()));
    const QRect menus(main->mapToGlobal(QPoint(0, 0)), QSize(main->width(), main->menuBar()->height()));
    EXPECT_FALSE(frame.intersects(title.united(menus))) << "over the main window's title or menus";
}

// A window kept on top (the effect tool, from the Tools menu) opened in playback mode, then
// programming mode, which puts the main window low under the palette: the tool never covers the
// main window's title or menus. On the small screen, where the room below the main window is too
// little for it, it rises over the palette instead of staying over the menus.
TEST_F(PlacementChild, AToolKeptOnTopLeavesTheMenusFreeAcrossTheModeSwitch)
{
    startup->Form_Load();
    settle();
    auto *open = main->findChild<QAction *>(QStringLiteral("shapegenmenu"));
    ASSERT_TRUE(open);
    open->trigger();
    settle(30);
    QWidget *tool = window("ShapeGeneratorWin");
    ASSERT_TRUE(tool && tool->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char *mode : {"playback", "programming"}) {
        SCOPED_TRACE(mode);
        if (std::string_view(mode) == "programming") {
            console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
            settle(30);
        }
        const QRect frame = tool->frameGeometry();
        const QRect title(main->frameGeometry().topLeft(),
                          QSize(main->frameGeometry().width(), main->geometry().top() - main->frameGeometry().top()));
        const QRect menus(main->mapToGlobal(QPoint(0, 0)), QSize(main->width(), main->menuBar()->height()));
        std::printf("%s: tool %d,%d %dx%d, main %d,%d %dx%d\n", mode, frame.x(), frame.y(), frame.width(),
                    frame.height(), main->frameGeometry().x(), main->frameGeometry().y(), main->frameGeometry().width(),
                    main->frameGeometry().height());
        EXPECT_TRUE(screen.contains(frame));
        EXPECT_FALSE(frame.intersects(title.united(menus))) << "over the main window's title or menus";
    }
}

// The fixture list reloaded (as after the profile editor's changes are taken into the show) places
// itself under the layout window: with the layout window reaching down to the foot of the screen, the
// list is pulled back onto the screen instead of coming back nearly all below it.
TEST_F(PlacementChild, TheFixtureListReloadedUnderATallLayoutStaysOnTheScreen)
{
    startup->Form_Load();
    settle();
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    settle();
    QWidget *layout = window("fixture");
    QWidget *list = window("FixtureList");
    // Programming mode hid the list; the reload shows it again.
    ASSERT_TRUE(layout && layout->isVisible() && list);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect tall = layout->frameGeometry();
    tall.setBottom(screen.bottom() - 12);
    main->windowPlacement().putFrame(layout, tall);
    settle();
    auto &hooks = console->hooks().get<ShowLayoutHooks>();
    hooks.unloadFixtureList();
    hooks.showFixtureList();
    settle();
    const QRect frame = list->frameGeometry();
    std::printf("layout %d,%d %dx%d, list %d,%d %dx%d\n", layout->frameGeometry().x(), layout->frameGeometry().y(),
                layout->frameGeometry().width(), layout->frameGeometry().height(), frame.x(), frame.y(), frame.width(),
                frame.height());
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(screen.contains(frame)) << "the fixture list reaches off the screen";
}

// A window opened with no kept place (the sub-master panel from the View menu) opens where the screen
// has room for it clear of every window shown, next to the main window it was raised from: at
// 1920 x 1080 right below the main window's strip (below the button pages over it in playback mode)
// and under the main window in programming mode. Where there is no such room (1366 x 768) it lies
// over the others clear of their titles and menus and, in programming mode, of the palette; in
// playback mode below the main window. Never over the top bar.
class NoKeptPlaceChild : public PlacementChild
{
protected:
    QWidget *openPanel(const char *entry = "Playback Sub-Master Panel", const char *name = "Submaster")
    {
        for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
            if (a->text() == QLatin1String(entry))
                a->trigger();
        settle();
        QWidget *panel = window(name);
        return panel && panel->isVisible() ? panel : nullptr;
    }

    void openAndCheck(bool programming)
    {
        startup->Form_Load();
        if (programming)
            console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
        settle();
        ASSERT_TRUE(console->windowPositions().value(QStringLiteral("Startup"), QStringLiteral("Submaster")).isEmpty());
        std::vector<QWidget *> before = shownWindows();
        std::erase_if(before, backdrop);
        QWidget *panel = openPanel();
        ASSERT_TRUE(panel);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = panel->frameGeometry();
        std::printf("Submaster %d,%d %dx%d\n", frame.x(), frame.y(), frame.width(), frame.height());
        EXPECT_TRUE(screen.contains(frame));
        EXPECT_FALSE(frame.intersects(window("frmTop")->frameGeometry())) << "over the top bar";
        const bool clear = std::none_of(before.begin(), before.end(),
                                        [&frame](const QWidget *w) { return frame.intersects(w->frameGeometry()); });
        if (clear) {
            EXPECT_GE(frame.height(), panel->sizeHint().height() / 2) << "shrunk to a sliver";
        }
        if (screen.height() >= 1000) {
            EXPECT_TRUE(clear) << "over a window while the screen has room";
            EXPECT_EQ(frame.top(), main->frameGeometry().bottom() + 1) << "not next to the main window";
        }
        // Without room (the strobe, sound and fog windows take the room below the pages at 1366 x 768):
        // over the others, clear of their titles and menus, clear of the palette, or below the main
        // window.
        if (!clear) {
            for (const QWidget *w : before) {
                const QRect band(w->frameGeometry().topLeft(),
                                 QPoint(w->frameGeometry().right(), std::max(w->geometry().top(), w->frameGeometry().top())));
                EXPECT_FALSE(frame.intersects(band)) << "over the title of " << w->objectName().toStdString();
            }
            const QRect menus(main->mapToGlobal(QPoint(0, 0)), QSize(main->width(), main->menuBar()->height()));
            EXPECT_FALSE(frame.intersects(menus)) << "over the main window's menus";
            if (programming) {
                EXPECT_FALSE(frame.intersects(window("frmPalettes")->frameGeometry())) << "over the palette";
            } else {
                EXPECT_GT(frame.top(), main->frameGeometry().bottom()) << "below the main window";
            }
        }
        // Hidden and shown again, it stands where it was.
        panel->hide();
        panel = openPanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->frameGeometry(), frame);
    }
};

TEST_F(NoKeptPlaceChild, InPlaybackMode)
{
    openAndCheck(false);
}

TEST_F(NoKeptPlaceChild, InProgrammingMode)
{
    openAndCheck(true);
}

// The palette picked in the View menu in playback mode, where the main window lies under the button
// pages: it used to open at its docked place over the main window's menus; it opens clear of the
// main window. Programming mode docks it above the main window again.
TEST_F(NoKeptPlaceChild, ThePaletteInPlaybackMode)
{
    startup->Form_Load();
    settle();
    QWidget *palette = openPanel("Control Palette", "frmPalettes");
    ASSERT_TRUE(palette);
    const QRect frame = palette->frameGeometry();
    std::printf("frmPalettes %d,%d %dx%d\n", frame.x(), frame.y(), frame.width(), frame.height());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame));
    EXPECT_FALSE(frame.intersects(main->frameGeometry())) << "over the main window";
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    settle();
    EXPECT_GT(main->frameGeometry().top(), palette->frameGeometry().bottom()) << "not docked above the main window";
}

// The channel properties (a tool window) once opened at the screen's corner, over the top bar and
// the palette: it now opens on the screen below the top bar, and below the palette where there is
// room for it.
TEST_F(NoKeptPlaceChild, ChannelProperties)
{
    startup->Form_Load();
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    settle();
    QWidget *properties = openPanel("Channel Properties", "PROPTYPE");
    ASSERT_TRUE(properties);
    const QRect frame = properties->frameGeometry();
    std::printf("PROPTYPE %d,%d %dx%d\n", frame.x(), frame.y(), frame.width(), frame.height());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame));
    EXPECT_FALSE(frame.intersects(window("frmTop")->frameGeometry())) << "over the top bar";
    // At 1366 x 768 its least height has no room below the palette.
    if (frame.height() <= QGuiApplication::primaryScreen()->availableGeometry().bottom() - window("frmPalettes")->frameGeometry().bottom()) {
        EXPECT_FALSE(frame.intersects(window("frmPalettes")->frameGeometry())) << "over the palette";
    }
}

// The fixture editor (Patch › "Create New Fixture Profile"), which has no kept place, in both modes:
// it once went where the free room held half of it, or below the palette shrunk to the room there,
// its channel rows scrolling out of sight on a screen that holds it whole. It opens whole on the
// screen, below the top bar, its page needing no bar down.
class ProfileEditorChild : public NoKeptPlaceChild, public testing::WithParamInterface<bool>
{
};

TEST_P(ProfileEditorChild, OpensWhole)
{
    startup->Form_Load();
    if (GetParam())
        console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    settle();
    for (QAction *a : main->menuNamed(QStringLiteral("Patch"))->actions())
        if (a->text() == QLatin1String("Create New Fixture Profile"))
            a->trigger();
    settle(30);
    QWidget *editor = window("Light_Editor");
    ASSERT_TRUE(editor && editor->isVisible());
    const auto *page = editor->findChild<QScrollArea *>(QStringLiteral("scrollPage"));
    ASSERT_TRUE(page);
    const QRect frame = editor->frameGeometry(), screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::printf("Light_Editor %d,%d %dx%d, least height %d\n", frame.x(), frame.y(), frame.width(), frame.height(),
                editor->minimumHeight());
    EXPECT_TRUE(screen.contains(frame)) << "reaches off the screen";
    EXPECT_FALSE(frame.intersects(window("frmTop")->frameGeometry())) << "over the top bar";
    EXPECT_FALSE(page->verticalScrollBar()->isVisible()) << "shrunk: its rows scroll";
    EXPECT_GE(page->viewport()->height(), page->widget()->minimumHeight());
    editor->close();
}

INSTANTIATE_TEST_SUITE_P(InPlaybackAndProgrammingMode, ProfileEditorChild, testing::Bool());

// Under a window manager that frames the windows after they are placed: once the frames have settled,
// the main window and the pages have their places and outer sizes, the main window's title bar
// stands below the palette in programming mode, not over its bottom row, and both lie on the screen.
TEST_F(PlacementChild, FramedMainWindowBelowThePalette)
{
    if (qEnvironmentVariableIsEmpty("CALVERO_PLACEMENT_FRAMED"))
        GTEST_SKIP() << "runs under a window manager only";
    startup->Form_Load();
    waitForFrames(4000);
    // Start-up plays: the main window where start-up put it and the pages below the bar, framed.
    checkThePartsPlaces(window("frmPalettes")->frameGeometry());
    EXPECT_TRUE(WindowPlacement::isMaximised(window("frmPlayBackManager")));
    // Programming mode shows the palette.
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    waitForFrames(3000);
    QWidget *palette = window("frmPalettes");
    ASSERT_TRUE(palette && palette->isVisible());
    const QRect mainFrame = main->frameGeometry(), paletteFrame = palette->frameGeometry();
    std::printf("palette %d,%d %dx%d main %d,%d %dx%d contents at %d\n", paletteFrame.x(), paletteFrame.y(),
                paletteFrame.width(), paletteFrame.height(), mainFrame.x(), mainFrame.y(), mainFrame.width(),
                mainFrame.height(), main->geometry().y());
    ASSERT_NE(mainFrame, main->geometry()) << "the main window was not framed";
    EXPECT_GT(mainFrame.top(), paletteFrame.bottom());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(mainFrame));
    // The layout window keeps its half above the main window; the playback manager, maximised, lies
    // behind them.
    EXPECT_TRUE(WindowPlacement::isMaximised(window("frmPlayBackManager")));
    const char *const names[] = {"Main", "frmPalettes", "fixture"};
    for (const char *name : names) {
        ASSERT_TRUE(window(name)) << name;
        const QRect frame = window(name)->frameGeometry();
        std::printf("%s %d,%d %dx%d\n", name, frame.x(), frame.y(), frame.width(), frame.height());
        EXPECT_TRUE(screen.contains(frame)) << name << " reaches off the screen";
        for (const char *other : names)
            if (std::string_view(other) < std::string_view(name) && window(other)->frameGeometry().intersects(frame))
                ADD_FAILURE() << other << " overlaps " << name;
    }
}

// The main desk in programming mode, where the operator records: its rows scaled to the low strip
// the main window is (0.12 of the screen), the six time boxes, Fade Scenes and the row of NEW
// Playback, Auto GO and Blackout lie whole in the part of the window the operator sees, each
// caption whole, with no scrolling (at 1366 x 768 the desk's page showed half of Auto GO's row and
// the time boxes only by scrolling). Under a window manager at 1366 x 768 its title bar leaves the
// desk less than its legibility floor: there the page keeps that floor and scrolls to each.
TEST_F(PlacementChild, TheDeskShowsWholeInProgrammingMode)
{
    const bool framed = !qEnvironmentVariableIsEmpty("CALVERO_PLACEMENT_FRAMED");
    const auto wait = [] { settleShown(3000); };
    startup->Form_Load();
    wait();
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    wait();
    auto *body = qobject_cast<QScrollArea *>(main->centralWidget());
    ASSERT_TRUE(body && body->widget());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const bool belowTheFloor = framed && screen.height() < 1000;
    std::printf("desk page %dx%d in a view of %dx%d, least %dx%d\n", body->widget()->width(), body->widget()->height(),
                body->viewport()->width(), body->viewport()->height(), body->widget()->minimumWidth(),
                body->widget()->minimumHeight());
    if (belowTheFloor) {
        EXPECT_EQ(body->widget()->height(), body->widget()->minimumHeight()) << "scaled below its floor";
    } else {
        EXPECT_EQ(body->verticalScrollBar()->maximum(), 0) << "the desk scrolls";
        EXPECT_EQ(body->horizontalScrollBar()->maximum(), 0) << "the desk scrolls";
    }
    // On the large screen the desk is taller than its design: scaled with it, its time boxes'
    // texts grow too.
    if (screen.height() >= 1000) {
        EXPECT_GT(main->findChild<QWidget *>(QStringLiteral("txtfadeTime_0"))->font().pointSize(),
                  QApplication::font().pointSize())
            << "the desk was not scaled to the window";
    }
    std::vector<const char *> names{"chkFade", "cmdCreateNew_0", "cmdAutoFollow", "cmdBlackOut"};
    for (const char *box : {"txtfadeTime_0", "txtfadeTime_1", "txtfadeTime_2", "txtfadeTime_3", "txtfadeTime_4", "txtfadeTime_5"})
        names.push_back(box);
    for (const char *name : names) {
        SCOPED_TRACE(name);
        auto *control = main->findChild<QWidget *>(QLatin1String(name));
        ASSERT_TRUE(control && control->isVisible());
        if (belowTheFloor) {
            body->ensureWidgetVisible(control, 0, 0);
            settle();
        }
        const QRect shown(control->mapToGlobal(QPoint(0, 0)), control->size());
        const QRect view(body->viewport()->mapToGlobal(QPoint(0, 0)), body->viewport()->size());
        std::printf("%s %d,%d %dx%d\n", name, shown.x(), shown.y(), shown.width(), shown.height());
        EXPECT_TRUE(view.contains(shown)) << "outside the desk's view";
        EXPECT_TRUE(screen.contains(shown)) << "off the screen";
        const QRect inside = shown.adjusted(2, 2, -2, -2);
        for (const QPoint &at : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()}) {
            QWidget *hit = QApplication::widgetAt(at);
            EXPECT_TRUE(hit == control || (hit && control->isAncestorOf(hit)))
                << "at " << at.x() << "," << at.y() << ": " << (hit ? hit->objectName().toStdString() : "nothing");
        }
        const QFontMetrics metrics(control->font());
        EXPECT_GE(shown.height(), metrics.height()) << "its text cut";
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            EXPECT_GE(shown.width(), metrics.horizontalAdvance(button->text())) << "its caption cut";
        }
    }
}

xcb_atom_t atomOf(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Frames given the way a window manager gives them, on a server with none: it says it tells the
// frames, then sets each window's when the test says. The server has no window manager again when
// this goes, for the tests after.
class FakeFrames
{
public:
    static constexpr QMargins Margins{2, 24, 2, 6};

    FakeFrames() : m_c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        const xcb_atom_t supported = atomOf(m_c, "_NET_SUPPORTED");
        m_extents = atomOf(m_c, "_NET_FRAME_EXTENTS");
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, root(), supported, XCB_ATOM_ATOM, 32, 1, &m_extents);
        sync();
    }
    ~FakeFrames()
    {
        if (!xcb_connection_has_error(m_c)) {
            xcb_delete_property(m_c, root(), atomOf(m_c, "_NET_SUPPORTED"));
            sync();
        }
        xcb_disconnect(m_c);
    }
    FakeFrames(const FakeFrames &) = delete;
    FakeFrames &operator=(const FakeFrames &) = delete;

    bool ok() const { return xcb_connection_has_error(m_c) == 0; }
    void give(QWidget *w)
    {
        const uint32_t frame[4] = {uint32_t(Margins.left()), uint32_t(Margins.right()), uint32_t(Margins.top()),
                                   uint32_t(Margins.bottom())};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, xcb_window_t(w->winId()), m_extents, XCB_ATOM_CARDINAL, 32, 4, frame);
        sync();
    }

private:
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root; }
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    xcb_connection_t *m_c;
    xcb_atom_t m_extents = XCB_ATOM_NONE;
};

// The sound window comes back at the size it was left at, start after start. Under a window manager
// it lost its frame's size at each start (472 x 201, 470 x 176, 468 x 151 at 1920 x 1080): shown
// before the main window was framed, the size kept (its contents') was taken for its frame's. Here
// the frames come as a busy window manager gives them, once the start has shown the windows (under
// one, as it gives them).
TEST_F(PlacementChild, TheSoundWindowKeepsItsSizeAcrossStarts)
{
    const bool framed = !qEnvironmentVariableIsEmpty("CALVERO_PLACEMENT_FRAMED");
    std::vector<QSize> sizes;
    // What the window positions file keeps between runs (a test's console keeps them in memory).
    QString kept;
    for (int start = 1; start <= 3; ++start) {
        if (start > 1) {
            build();
            ASSERT_FALSE(kept.isEmpty()) << "the sound window's place was not kept";
            console->windowPositions().setValue(QStringLiteral("Startup"), QStringLiteral("BeatDetect"), kept);
        }
        std::unique_ptr<FakeFrames> frames = framed ? nullptr : std::make_unique<FakeFrames>();
        ASSERT_TRUE(!frames || frames->ok());
        startup->Form_Load();
        settle(30);
        QWidget *sound = window("BeatDetect");
        ASSERT_TRUE(sound && sound->isVisible()) << "start " << start;
        if (frames) {
            ASSERT_EQ(sound->frameGeometry(), sound->geometry()) << "framed before it was told";
            frames->give(main.get());
            frames->give(sound);
            (void)QTest::qWaitFor([sound] { return sound->frameGeometry() != sound->geometry(); }, 3000);
            settle(30);
        } else {
            waitForFrames(1500);
        }
        std::printf("start %d: kept '%s'\n", start, qPrintable(kept));
        std::printf("start %d: sound window %d,%d %dx%d, frame %dx%d\n", start, sound->x(), sound->y(), sound->width(),
                    sound->height(), sound->frameGeometry().width(), sound->frameGeometry().height());
        sizes.push_back(sound->size());
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(sound->frameGeometry()))
            << "start " << start << ": off the screen";
        shutdown->endProgram();
        settle();
        uiHooks.reset();
        main.reset();
        kept = console->windowPositions().value(QStringLiteral("Startup"), QStringLiteral("BeatDetect"));
        console.reset();
    }
    EXPECT_EQ(sizes[1], sizes[0]) << "the second start changed its size";
    EXPECT_EQ(sizes[2], sizes[0]) << "the third start changed its size";
}

// The live windows below the main window show their controls whole: their controls scale with the
// contents, not with the frame a window manager adds (framed at 1920 x 1080, the strobe window's
// Chase and Strobe All buttons and the sound window's fader values were cut off at the bottom).
TEST_F(PlacementChild, TheLiveWindowsShowTheirControlsWhole)
{
    startup->Form_Load();
    settleShown(3000);
    for (const char *name : {"frmStrobe", "BeatDetect", "frmFogControl"}) {
        SCOPED_TRACE(name);
        QWidget *w = window(name);
        ASSERT_TRUE(w && w->isVisible());
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (c->isWindow() || !c->isVisibleTo(w) || c->parentWidget() != w)
                continue;
            EXPECT_TRUE(w->rect().contains(c->geometry()))
                << c->objectName().toStdString() << " " << c->metaObject()->className() << " at " << c->y() << "+"
                << c->height() << " in a window " << w->height() << " high";
        }
    }
}

// A window the window manager lets go of while the console shows it is asked for again. A window
// hidden and shown at once (File › New hides the layout window and shows it again) may cross its
// withdrawal in the manager's queue: the manager takes the new map request while it still holds the
// window, then lets the window go, and the layout window stayed off the screen (1 File › New of 8
// under openbox). Here the layout window is withdrawn behind Qt's back, as the manager saw it.
TEST_F(PlacementChild, AWindowTheManagerLetGoWhileShownComesBack)
{
    if (qEnvironmentVariableIsEmpty("CALVERO_PLACEMENT_FRAMED"))
        GTEST_SKIP() << "a window manager's case";
    startup->Form_Load();
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    settleShown(1500);
    QWidget *layout = window("fixture");
    ASSERT_TRUE(layout && layout->isVisible());
    const auto onScreen = [layout] {
        const QWidget *hit = QApplication::widgetAt(layout->geometry().center());
        return hit && hit->window() == layout;
    };
    ASSERT_TRUE(onScreen());
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11 && x11->connection());
    xcb_connection_t *c = x11->connection();
    const xcb_window_t id = xcb_window_t(layout->winId());
    // The withdrawal a client asks for: the window unmapped, and the manager told (a synthetic unmap).
    xcb_unmap_window(c, id);
    xcb_unmap_notify_event_t unmapped{};
    unmapped.response_type = XCB_UNMAP_NOTIFY;
    unmapped.event = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    unmapped.window = id;
    char sent[32] = {};
    std::memcpy(sent, &unmapped, sizeof unmapped);
    xcb_send_event(c, 0, unmapped.event, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, sent);
    xcb_flush(c);
    QElapsedTimer waited;
    waited.start();
    while (!onScreen() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(layout->isVisible());
    EXPECT_TRUE(onScreen()) << "the layout window stayed off the screen";
}

// File › New in programming mode leaves the mode's windows as a fresh start does: the palette, the
// layout and the main window in front, clickable (the maximised playback manager lay over them all
// until the mode was switched), the fixture list hidden as the mode hides it, and the status line
// beside the menus shows the new show's line whole (at 1366 x 768 its start was cut).
TEST_F(PlacementChild, FileNewInProgrammingModeKeepsTheModesWindows)
{
    const auto wait = [] { settleShown(1500); };
    startup->Form_Load();
    wait();
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    wait();
    QAction *fileNew = menuEntry(QStringLiteral("File"), QStringLiteral("New"));
    ASSERT_TRUE(fileNew);
    fileNew->trigger();
    auto *confirm = main->findChild<DialogConfirm *>();
    ASSERT_TRUE(confirm);
    // A name longer than the start's show's: the line grows.
    prompter.files.push_back(root + QStringLiteral("/Configurations/Fresh Show For The Bar Upstairs.ACF"));
    confirm->OKButton_Click();
    wait();
    for (QWidget *w : shownWindows())
        std::printf("after New: %s %d,%d %dx%d\n", qPrintable(w->objectName()), w->frameGeometry().x(),
                    w->frameGeometry().y(), w->frameGeometry().width(), w->frameGeometry().height());
    for (const char *name : {"Main", "frmPalettes", "fixture"}) {
        SCOPED_TRACE(name);
        QWidget *w = window(name);
        ASSERT_TRUE(w && w->isVisible());
        const QPoint centre = w->geometry().center();
        QWidget *hit = QApplication::widgetAt(centre);
        EXPECT_TRUE(hit && hit->window() == w) << "at " << centre.x() << "," << centre.y() << ": "
                                               << (hit ? hit->window()->objectName().toStdString() : "nothing");
    }
    // The fixture list stays hidden in programming mode, as at a start: it lay over the main window's
    // menus and status line.
    EXPECT_FALSE(window("FixtureList")->isVisible());
    auto *status = main->menuBar()->findChild<QLabel *>(QStringLiteral("statusText"));
    ASSERT_TRUE(status && status->isVisible());
    const QString text = console->find<ShowFileFlows>()->statusText();
    ASSERT_TRUE(text.endsWith(QStringLiteral("Show Name: Fresh Show For The Bar Upstairs"))) << text.toStdString();
    EXPECT_EQ(status->text(), text);
    const QRect shown(status->mapTo(main.get(), QPoint(0, 0)), status->size());
    std::printf("status line %d,%d %dx%d in a menu bar %dx%d, its text %d wide\n", shown.x(), shown.y(), shown.width(),
                shown.height(), main->menuBar()->width(), main->menuBar()->height(),
                status->fontMetrics().horizontalAdvance(text));
    EXPECT_GE(status->contentsRect().width(), status->fontMetrics().horizontalAdvance(text)) << "its start cut";
    EXPECT_TRUE(main->menuBar()->rect().contains(QRect(status->pos(), status->size()))) << "beyond the menu bar";
}


// A window manager busy framing a whole start may set a window's frame after the window's last move:
// the button pages once went on as if unframed (their frame taken for their contents, the main
// window's frame added to the size they asked for), so that they stood a title bar low and grew by a
// frame, and every window placed by them stood off too. Here the frames come the way a window manager
// gives them (it says it tells the frames, then sets each window's), the main window's before the
// start and the others' after it: the pages take theirs, keep the outer size they were given and stay
// directly below the top bar; the top bar, given a frame that would lift its title off the screen,
// is put back with its frame at its place.
TEST_F(PlacementChild, AFrameSetLateIsTaken)
{
    if (!qEnvironmentVariableIsEmpty("CALVERO_PLACEMENT_FRAMED"))
        GTEST_SKIP() << "without a window manager only";
    FakeFrames frames;
    ASSERT_TRUE(frames.ok());
    const QMargins margins = FakeFrames::Margins;
    const auto giveFrame = [&frames](QWidget *w) { frames.give(w); };
    giveFrame(main.get());
    settle();

    startup->Form_Load();
    settle();
    ASSERT_EQ(main->frameGeometry(), main->geometry().marginsAdded(margins));
    QWidget *pages = window("frmSequenceShortcuts");
    ASSERT_TRUE(pages && pages->isVisible());
    const QRect before = pages->frameGeometry();
    const int barBottom = window("frmTop")->frameGeometry().bottom();
    ASSERT_EQ(before, pages->geometry()) << "framed before it was told";
    ASSERT_EQ(before.top(), barBottom + 1);

    giveFrame(pages);
    (void)QTest::qWaitFor([pages] { return pages->frameGeometry() != pages->geometry(); }, 3000);
    settle();
    QRect after = pages->frameGeometry();
    std::printf("pages %d,%d %dx%d, contents %d,%d %dx%d\n", after.x(), after.y(), after.width(), after.height(),
                pages->geometry().x(), pages->geometry().y(), pages->geometry().width(), pages->geometry().height());
    EXPECT_EQ(after, pages->geometry().marginsAdded(margins)) << "the frame not taken";
    EXPECT_EQ(after.size(), before.size()) << "the outer size not kept";
    EXPECT_EQ(after.top(), barBottom + 1) << "not directly below the top bar";

    QWidget *bar = window("frmTop");
    const QPoint corner = bar->frameGeometry().topLeft();
    giveFrame(bar);
    (void)QTest::qWaitFor([bar] { return bar->frameGeometry() != bar->geometry(); }, 3000);
    settle();
    after = bar->frameGeometry();
    std::printf("top bar %d,%d %dx%d\n", after.x(), after.y(), after.width(), after.height());
    EXPECT_EQ(after, bar->geometry().marginsAdded(margins)) << "the frame not taken";
    EXPECT_EQ(after.topLeft(), corner) << "not at its place";
}

// A first start on the shipped data (the demo show and its button page), in the child server.
class ShippedDataChild : public StartupRig
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(ChildVariable))
            GTEST_SKIP() << "runs in the child server only";
        StartupRig::SetUp();
        startWithShippedData();
        waitForWindows();
    }

    // Under a window manager (CALVERO_PLACEMENT_FRAMED) until its frames have settled.
    static void waitForWindows()
    {
        if (qEnvironmentVariableIsEmpty("CALVERO_PLACEMENT_FRAMED"))
            settle(30);
        else
            waitForFrames(1500);
    }
};

// New buttons of the page shown, on the demo show at a first start: sequences saved as buttons one
// after the other (the main window's Save Sequence) and a schedule saved as a timeline button of
// the page. Each lies whole inside the part of the page the operator sees, where a click at any of
// its corners reaches it: not under the page's scroll bar, its grand master, its New Button Area
// or its bottom tools (at 1366 x 768 they landed at the label, half under the bar that their own
// place brought up), nor on another button.
class NewButtonsChild : public ShippedDataChild
{
protected:
    SequencePages &pages() const { return *console->find<SequencePages>(); }
    // A scene recorded on playback 1 and saved as the button `name` of the page shown.
    void saveSequenceButton(const QString &name)
    {
        show().currentPlayback = 1;
        show().channelOwner[1] = 1;
        show().channelValues[1] = 90;
        main->findChild<QAction *>(QStringLiteral("cmdStore"))->trigger();
        main->findChild<QAction *>(QStringLiteral("SaveSeq"))->trigger();
        settle(30);
        sequenceProperties *dialog = console->find<MainSequenceCommands>()->propertiesDialog();
        ASSERT_TRUE(dialog);
        dialog->txtButtonName->setText(name);
        dialog->saveButton_Click();
        manager().commands().clearSequenceInChaser(1);
    }

    void saveTimelineButton(const QString &name)
    {
        QAction *entry = main->menuCommand(QStringLiteral("schedulerclick"));
        ASSERT_TRUE(entry);
        entry->trigger();
        auto *scheduler = main->findChild<Scheduler *>();
        ASSERT_TRUE(scheduler && scheduler->isVisible());
        scheduler->ScheduleGrid_Click(1, ScheduleColumn::EventType);
        scheduler->Combo1_Click(QStringLiteral("Sequence Button"));
        prompter.files.push_back(pages().store().pageFolder(pages().currentPage) + QLatin1Char('/') + name +
                                 QStringLiteral(".ASC"));
        ASSERT_TRUE(scheduler->saveSchedule()) << prompter.lastMessage().toStdString();
        scheduler->hide();
    }

    // The button `name` of the page shown, shown and seen whole: a click at any of its corners and
    // at its centre reaches it. Its rectangle on the screen (empty where it is not shown).
    QRect expectSeenWhole(const QString &name)
    {
        SCOPED_TRACE(name.toStdString());
        auto *window = main->findChild<frmSequenceShortcuts *>();
        const int index = pages().returnButtonIndexByName(name);
        QWidget *face = index > 0 && window ? window->cmdSequence(index) : nullptr;
        if (!face || !face->isVisible()) {
            ADD_FAILURE() << "not shown";
            return {};
        }
        const QRect shown(face->mapToGlobal(QPoint(0, 0)), face->size());
        std::printf("%s: %d,%d %dx%d in the pages %d,%d %dx%d\n", qPrintable(name), shown.x(), shown.y(), shown.width(),
                    shown.height(), window->x(), window->y(), window->width(), window->height());
        const QRect inside = shown.adjusted(2, 2, -2, -2);
        for (const QPoint &at : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight(), inside.center()}) {
            QWidget *hit = QApplication::widgetAt(at);
            EXPECT_TRUE(hit == face || (hit && face->isAncestorOf(hit)))
                << "at " << at.x() << "," << at.y() << ": "
                << (hit ? (hit->window()->objectName() + QLatin1Char(' ') + hit->objectName()).toStdString() : "nothing");
        }
        return shown;
    }
};

TEST_F(NewButtonsChild, EachLiesWholeInTheVisiblePage)
{
    auto *window = main->findChild<frmSequenceShortcuts *>();
    ASSERT_TRUE(window && window->isVisible());
    const QStringList names{QStringLiteral("Intro"), QStringLiteral("Verse"), QStringLiteral("Chorus"),
                            QStringLiteral("Night Timeline")};
    // The operator's clicks come one after the other, the windows settled in between.
    for (const QString &name : names.mid(0, 3)) {
        saveSequenceButton(name);
        settle(30);
    }
    saveTimelineButton(names.last());
    settle(30);
    std::vector<QRect> placed;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QRect shown = expectSeenWhole(name);
        ASSERT_FALSE(shown.isEmpty());
        for (const QRect &other : placed)
            EXPECT_FALSE(other.intersects(shown)) << "on another new button";
        placed.push_back(shown);
    }
}

// The fixture list, kept on top, over the corner of the page where new buttons land (as a window
// manager's frames put it at 1920 x 1080, or the operator drags it): a sequence saved as a button
// lands clear of it, where it is seen, not under it.
TEST_F(NewButtonsChild, ANewButtonLandsClearOfTheFixtureListOverTheCorner)
{
    auto *window = main->findChild<frmSequenceShortcuts *>();
    ASSERT_TRUE(window && window->isVisible());
    QWidget *list = main->findChild<QWidget *>(QStringLiteral("FixtureList"));
    ASSERT_TRUE(list && list->isVisible());
    // Its bottom right corner at the New Button Area's top right, on the page's right edge.
    const QPoint corner = window->lblNewButton->mapToGlobal(QPoint(window->lblNewButton->width(), 0));
    const QRect frame = list->frameGeometry();
    list->move(list->pos() + corner - frame.bottomRight());
    waitForWindows();
    const QRect over = list->frameGeometry();
    printTwips("fixture list", over);
    ASSERT_TRUE(over.intersects(window->geometry()));
    saveSequenceButton(QStringLiteral("Finale"));
    waitForWindows();
    const QRect shown = expectSeenWhole(QStringLiteral("Finale"));
    EXPECT_FALSE(shown.intersects(list->frameGeometry())) << "under the fixture list";
}

// The Move/Copy window of a button dragged to the page's right edge opens below the button at its
// left as far as the screen lets it, and whole on the screen, frame and all (it opened 162 px past
// the right edge; under a window manager its frame then still ended 2 px past it, kept in by its
// contents' width).
TEST_F(NewButtonsChild, TheMoveCopyWindowOfAButtonAtTheRightEdgeLiesOnTheScreen)
{
    auto *window = main->findChild<frmSequenceShortcuts *>();
    ASSERT_TRUE(window && window->isVisible());
    saveSequenceButton(QStringLiteral("Edge"));
    settle(30);
    const int index = pages().returnButtonIndexByName(QStringLiteral("Edge"));
    ASSERT_GT(index, 0);
    const PageButtonState &b = pages().button(index);
    pages().placeButtonAt(index, twips(window->width()) - b.width - 150, b.top);
    settle(10);
    pages().selectedButtonIndex = index;
    pages().selectedButtonName = QStringLiteral("Edge");
    auto *entry = console->find<ShortcutCommands>()->clkMenu()->findChild<QAction *>(QStringLiteral("clkMoveShortcutPage"));
    ASSERT_TRUE(entry);
    entry->trigger();
    waitForWindows();
    auto *dialog = main->findChild<QWidget *>(QStringLiteral("frmSequencePageOptions"));
    ASSERT_TRUE(dialog && dialog->isVisible());
    const QRect frame = dialog->frameGeometry(), screen = QGuiApplication::primaryScreen()->availableGeometry();
    printTwips("Move/Copy", frame);
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    const QRect face(window->cmdSequence(index)->mapToGlobal(QPoint(0, 0)), window->cmdSequence(index)->size());
    EXPECT_GT(frame.top(), face.top()) << "below the button";
    dialog->close();
}

// A sequence saved as a button from programming mode, where the pages are hidden: back in playback
// mode its button lies whole in the part of the page the operator sees (at 1366 x 768 it went to
// the right edge of the pages as programming mode left them, beyond the narrower pages of playback
// mode, with no scroll bar to reach it until a restart).
TEST_F(NewButtonsChild, OneSavedInProgrammingModeShowsInPlaybackMode)
{
    auto &modes = console->hooks().get<ShowTopBarHooks>();
    modes.cmdProgramingMode_Click();
    settle(30);
    saveSequenceButton(QStringLiteral("Encore"));
    settle(30);
    modes.cmdPlaybackMode_Click();
    settle(30);
    auto *window = main->findChild<frmSequenceShortcuts *>();
    ASSERT_TRUE(window && window->isVisible());
    expectSeenWhole(QStringLiteral("Encore"));
}

// "Matrix Addressing", which a matrix patched through the patch window opens (a 16 x 8 wall of the
// shipped RGB pars on the demo show), lies whole on the screen in either mode: at 1920 x 1080 under
// a window manager it opened at 2, 837 at 720 x 258, its foot below the screen.
class MatrixAddressingChild : public ShippedDataChild, public testing::WithParamInterface<bool>
{
};

TEST_P(MatrixAddressingChild, OpensWholeOnTheScreen)
{
    if (GetParam()) {
        console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
        waitForWindows();
    }
    prompter.files.push_back(root + QStringLiteral("/Fixtures/Generic/RGB Par 3ch.FIX"));
    for (QAction *a : main->menuNamed(QStringLiteral("Patch"))->actions())
        if (a->text() == QStringLiteral("Load / Patch New Fixture"))
            a->trigger();
    auto *patch = main->findChild<NewWhat *>();
    ASSERT_TRUE(patch);
    waitForWindows();
    patch->model().setMatrixSize(QStringLiteral("16"), QStringLiteral("8"));
    patch->model().matrixName = QStringLiteral("Wall");
    QTest::mouseClick(patch->newOKbutton, Qt::LeftButton);
    waitForWindows();
    auto *addressing = main->findChild<frmMatrixAddressing *>();
    ASSERT_TRUE(addressing && addressing->isVisible()) << prompter.lastMessage().toStdString();
    const QRect frame = addressing->frameGeometry(), screen = QGuiApplication::primaryScreen()->availableGeometry();
    printTwips("Matrix Addressing", frame);
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_GE(addressing->height(), addressing->minimumHeight());
}

INSTANTIATE_TEST_SUITE_P(InEitherMode, MatrixAddressingChild, testing::Bool());

// The tool windows the operator opens beside the button pages, all five at once on the demo show
// at a first start, without a window manager: the strobe controller (from its place below the
// fixture list it lay over the playback manager), the fog control (at the screen's left edge over
// the pages' bottom tools), the playback submaster panel and the grand master (the one over the
// other, centred over the pages) and the colour chase editor (at the top-left corner over the
// page's tabs and buttons), the page's buttons moved along its top. Each lies on the screen; none over another tool window, a window kept
// on top, another window's title or menus, the pages' tabs and bottom tools or a button of the page;
// on the large screen over no window at all. Each closes with its own close control, and with
// Escape.
class ToolWindowsChild : public ShippedDataChild
{
protected:
    static constexpr const char *Names[] = {"frmStrobe", "frmFogControl", "Submaster", "MasterFader", "frmRGBEditor"};

    void SetUp() override
    {
        ShippedDataChild::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The demo page's buttons moved along the top of the page, where the panels would go (the
        // page keeps the places a drag stores: top first).
        auto *pages = console->find<SequencePages>();
        int left = 300;
        for (int i = 1; i <= SequencePages::ButtonSlots; ++i)
            if (pages->button(i).visible) {
                pages->mouse().savePosition(pages->button(i).name, 45 * 15.0, left * 15.0);
                left += 260;
            }
        pages->refreshCurrentPage();
        settle(30);
    }

    QWidget *window(const char *name) const { return main->findChild<QWidget *>(QLatin1String(name)); }

    // The five from the View menu and Advanced › RGB and Matrix, one after the other.
    void openAll()
    {
        for (const char *entry : {"Strobe Controller", "Fog Control", "Playback Sub-Master Panel", "Grand Master"}) {
            for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
                if (a->text() == QLatin1String(entry))
                    a->trigger();
            settle(30);
        }
        QAction *editor = main->menuCommand(QStringLiteral("clkRGBEditor"));
        ASSERT_TRUE(editor);
        editor->trigger();
        settle(30);
        for (const char *name : Names)
            ASSERT_TRUE(window(name) && window(name)->isVisible()) << name;
    }

    static QRect onScreen(const QWidget *child)
    {
        return QRect(child->mapToGlobal(QPoint(0, 0)), child->size()) & child->window()->geometry();
    }
};

TEST_F(ToolWindowsChild, EachOpensClearOfTheOthersAndClosesWithItsOwnControl)
{
    openAll();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Room for a window: a place on the screen, at its size, over none of `others`.
    const auto roomFor = [&screen](const QWidget *window, const std::vector<QRect> &others) {
        const QSize size = window->frameGeometry().size();
        for (int y = screen.top(); y + size.height() <= screen.bottom() + 1; y += 2)
            for (int x = screen.left(); x + size.width() <= screen.right() + 1; x += 2)
                if (std::none_of(others.begin(), others.end(),
                                 [r = QRect(QPoint(x, y), size)](const QRect &o) { return o.intersects(r); }))
                    return true;
        return false;
    };
    auto *pages = main->findChild<frmSequenceShortcuts *>();
    ASSERT_TRUE(pages && pages->isVisible());
    std::vector<std::pair<std::string, QRect>> keptFree;
    for (const char *tools : {"frmPages", "frmTapSync", "frmDmxPilot", "sldrGrandMaster"})
        if (const QWidget *w = pages->findChild<QWidget *>(QLatin1String(tools)); w && w->isVisible())
            keptFree.emplace_back(tools, onScreen(w));
    for (int i = 1; i <= SequencePages::ButtonSlots; ++i)
        if (const SequenceButtonFace *face = pages->cmdSequence(i); face && face->isVisible())
            keptFree.emplace_back(face->objectName().toStdString(), onScreen(face));
    const QRect menus(main->mapToGlobal(QPoint(0, 0)), QSize(main->width(), main->menuBar()->height()));
    keptFree.emplace_back("the main window's menus", menus);
    for (QWidget *w : shownWindows())
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && std::find_if(std::begin(Names), std::end(Names), [w](const char *n) {
                return w->objectName() == QLatin1String(n);
            }) == std::end(Names))
            keptFree.emplace_back(w->objectName().toStdString() + " (kept on top)", w->frameGeometry());
    for (const char *name : Names) {
        SCOPED_TRACE(name);
        const QRect frame = window(name)->frameGeometry();
        std::printf("%s %d,%d %dx%d\n", name, frame.x(), frame.y(), frame.width(), frame.height());
        EXPECT_TRUE(screen.contains(frame)) << "off the screen";
        for (const char *other : Names) {
            if (other != name) {
                EXPECT_FALSE(frame.intersects(window(other)->frameGeometry())) << "over " << other;
            }
        }
        // Over no title, menus, tools or buttons, and, where the screen has room for it, over no
        // other window at all.
        std::vector<QRect> free, all;
        for (const auto &[what, r] : keptFree)
            free.push_back(r);
        for (QWidget *w : shownWindows())
            if (w != window(name)) {
                all.push_back(w->frameGeometry());
                if (std::any_of(std::begin(Names), std::end(Names),
                                [w](const char *n) { return w->objectName() == QLatin1String(n); }))
                    free.push_back(w->frameGeometry());
            }
        if (roomFor(window(name), free)) {
            for (const auto &[what, r] : keptFree) {
                EXPECT_FALSE(frame.intersects(r)) << "over " << what;
            }
        }
        if (roomFor(window(name), all)) {
            for (QWidget *w : shownWindows()) {
                if (w != window(name)) {
                    EXPECT_FALSE(frame.intersects(w->frameGeometry())) << "over " << w->objectName().toStdString();
                }
            }
        }
    }

    prompter.answers = {Prompter::Answer::Yes}; // the grand master's question
    for (const char *name : Names) {
        SCOPED_TRACE(name);
        const QPointer<QWidget> w(window(name));
        auto *box = w->findChild<QAbstractButton *>(QStringLiteral("cmdCloseBox"));
        ASSERT_TRUE(box && box->isVisible());
        const QPoint middle = box->mapToGlobal(box->rect().center());
        EXPECT_EQ(QApplication::widgetAt(middle), box) << "the close control is covered";
        QTest::mouseClick(box, Qt::LeftButton);
        settle();
        EXPECT_TRUE(!w || !w->isVisible()) << "still open";
    }
    EXPECT_EQ(prompter.messages(), QStringList{MasterFader::CloseQuestion});
}

TEST_F(ToolWindowsChild, EscapeClosesEach)
{
    openAll();
    prompter.answers = {Prompter::Answer::Yes};
    for (const char *name : Names) {
        SCOPED_TRACE(name);
        const QPointer<QWidget> w(window(name));
        w->activateWindow();
        QTest::qWait(100);
        QTest::keyClick(w, Qt::Key_Escape);
        settle();
        EXPECT_TRUE(!w || !w->isVisible()) << "still open";
    }
    EXPECT_EQ(prompter.messages(), QStringList{MasterFader::CloseQuestion});
}

// A start on the demo show: start-up shows the strobe and fog windows and, docked at the strobe
// window's top, the sound trigger's window, in a row of its own
// (the placement of the windows the operator opens leaves them be): side by side, on the screen,
// over no button of the page.
TEST_F(ToolWindowsChild, TheWindowsStartUpShowsStandSideBySide)
{
    const char *const shown[] = {"frmStrobe", "frmFogControl", "BeatDetect"};
    auto *pages = main->findChild<frmSequenceShortcuts *>();
    ASSERT_TRUE(pages);
    for (const char *name : shown) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(window(name) && window(name)->isVisible());
        const QRect frame = window(name)->frameGeometry();
        std::printf("%s %d,%d %dx%d\n", name, frame.x(), frame.y(), frame.width(), frame.height());
        EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame));
        for (const char *other : shown) {
            if (other != name) {
                EXPECT_FALSE(frame.intersects(window(other)->frameGeometry())) << "over " << other;
            }
        }
        for (int i = 1; i <= SequencePages::ButtonSlots; ++i)
            if (const SequenceButtonFace *face = pages->cmdSequence(i); face && face->isVisible()) {
                EXPECT_FALSE(frame.intersects(onScreen(face))) << "over " << face->objectName().toStdString();
            }
    }
}

// At 1366 x 768 without a window manager the L.E.D. / RGB editor opened shrunk to half its height,
// so that "+ COLOR" and "Create Chase" had to be scrolled to; the grand master opened over the
// playback window's Record and Motionfade controls; after the grand master's close question the
// sub-master panel dropped behind the main window. Each now opens at its own size on the screen,
// clear of a playback window shown, and the panel stays over the main window once the question is
// answered.
class ToolWindowsOverThePlaybacksChild : public ShippedDataChild
{
protected:
    void SetUp() override
    {
        qt = std::make_unique<QtPrompter>();
        onScreenPrompter = qt.get();
        ShippedDataChild::SetUp();
        if (qt && main)
            qt->setParent(main.get());
    }
    void TearDown() override
    {
        ShippedDataChild::TearDown();
        qt.reset();
    }
    void openFromView(const char *entry)
    {
        for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
            if (a->text() == QLatin1String(entry))
                a->trigger();
        settle(30);
    }
    // The control is in sight and takes a click at its middle.
    static void expectReachable(QWidget *control)
    {
        ASSERT_TRUE(control && control->isVisible());
        const QPoint middle = control->mapToGlobal(control->rect().center());
        QWidget *hit = QApplication::widgetAt(middle);
        EXPECT_TRUE(hit == control || (hit && control->isAncestorOf(hit)))
            << control->objectName().toStdString() << " covered by "
            << (hit ? hit->window()->objectName().toStdString() : "nothing");
    }
    std::unique_ptr<QtPrompter> qt;
};

TEST_F(ToolWindowsOverThePlaybacksChild, EachOpensWholeClearOfThePlaybackWindow)
{
    // Where the grand master opens with no playback window in its way.
    openFromView("Grand Master");
    QWidget *master = main->findChild<QWidget *>(QStringLiteral("MasterFader"));
    ASSERT_TRUE(master && master->isVisible());
    const QRect free = master->frameGeometry();
    master->hide();
    // A playback window standing there in the manager, as the operator may leave one.
    manager().commands().showPlayback(1);
    settle(30);
    auto *playbacks = main->findChild<frmPlayBackManager *>();
    ASSERT_TRUE(playbacks);
    QMdiSubWindow *sub = playbacks->subWindow(1);
    ASSERT_TRUE(sub && sub->isVisible());
    sub->move(sub->parentWidget()->mapFromGlobal(free.topLeft()) - QPoint(20, 20));
    settle(30);
    const QRect playback = QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size()) & playbacks->geometry();
    ASSERT_TRUE(playback.intersects(free));
    openFromView("Grand Master");
    QAction *editor = main->menuCommand(QStringLiteral("clkRGBEditor"));
    ASSERT_TRUE(editor);
    editor->trigger();
    settle(30);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char *name : {"MasterFader", "frmRGBEditor"}) {
        SCOPED_TRACE(name);
        QWidget *w = main->findChild<QWidget *>(QLatin1String(name));
        ASSERT_TRUE(w && w->isVisible());
        const QRect frame = w->frameGeometry();
        std::printf("%s %d,%d %dx%d, playback window %d,%d %dx%d\n", name, frame.x(), frame.y(), frame.width(),
                    frame.height(), playback.x(), playback.y(), playback.width(), playback.height());
        EXPECT_TRUE(screen.contains(frame));
        EXPECT_FALSE(frame.intersects(playback)) << "over the playback window";
    }
    for (const char *control : {"cmdRecordScene", "cmdRecordAndAddScene", "chkUseMotionfade"})
        expectReachable(sub->findChild<QWidget *>(QLatin1String(control)));
    // The editor at its own size: its buttons in sight without scrolling.
    QWidget *rgb = main->findChild<QWidget *>(QStringLiteral("frmRGBEditor"));
    EXPECT_GE(rgb->height(), rgb->sizeHint().height());
    for (const char *control : {"cmdAddColor", "cmdCreateChase"})
        expectReachable(rgb->findChild<QWidget *>(QLatin1String(control)));
}

TEST_F(ToolWindowsOverThePlaybacksChild, ThePanelStaysOverTheMainWindowAfterTheGrandMastersQuestion)
{
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    settle(30);
    openFromView("Playback Sub-Master Panel");
    QWidget *panel = main->findChild<QWidget *>(QStringLiteral("Submaster"));
    ASSERT_TRUE(panel && panel->isVisible());
    // Over the main window's desk, where the operator may have dragged it.
    panel->move(main->frameGeometry().center().x() - panel->width() / 2, main->geometry().top() + 30);
    settle(30);
    openFromView("Grand Master");
    // Closed, it is deleted: held by a pointer that knows.
    const QPointer<QWidget> master = main->findChild<QWidget *>(QStringLiteral("MasterFader"));
    ASSERT_TRUE(master && master->isVisible());
    // The question answered Yes, as the operator clicks it.
    bool asked = false;
    QTimer::singleShot(500, [&asked] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked = box->text() == MasterFader::CloseQuestion;
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        }
    });
    auto *box = master->findChild<QAbstractButton *>(QStringLiteral("cmdCloseBox"));
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton);
    settle(30);
    QTest::qWait(300);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(!master || !master->isVisible());
    const QRect frame = panel->frameGeometry();
    std::printf("Submaster %d,%d %dx%d, main %d,%d %dx%d\n", frame.x(), frame.y(), frame.width(), frame.height(),
                main->frameGeometry().x(), main->frameGeometry().y(), main->frameGeometry().width(),
                main->frameGeometry().height());
    ASSERT_TRUE(panel->isVisible());
    QWidget *hit = QApplication::widgetAt(frame.intersected(main->frameGeometry()).center());
    EXPECT_TRUE(hit && hit->window() == panel) << "the panel went behind " << (hit ? hit->window()->objectName().toStdString() : "nothing");
}

// The sequence wizard, opened as the operator opens it ("Task" from the lower half of "Release All",
// then Start) on the demo show: it switches to programming mode and asks for a group from the
// palette and then for fixtures, which the operator picks on the fixture layout. It opened at the
// palette's right edge, over the layout docked there; it now lies clear of both, on the screen,
// its Next button under nothing, and its own close control closes it.
class WizardChild : public ShippedDataChild
{
};

TEST_F(WizardChild, TheSequenceWizardLeavesThePaletteAndTheLayoutFree)
{
    ButtonTriggerPort &press = console->hooks().get<ButtonTriggerPort>();
    press.cmdSequence_MouseDown(0, 1, 0, 100, 800);
    press.cmdSequence_MouseUp(0, 1, 0, 100, 800);
    frmStartWizard *task = console->find<ButtonWizards>()->startWizard();
    ASSERT_TRUE(task);
    task->cmdStart_Click();
    settle(30);
    frmSequenceWizard *wizard = console->find<SequenceWizardOpener>()->wizard();
    ASSERT_TRUE(wizard && wizard->isVisible());
    wizard->cmdNext_Click(); // the group step
    settle(30);
    const QRect frame = wizard->frameGeometry();
    std::printf("wizard %d,%d %dx%d\n", frame.x(), frame.y(), frame.width(), frame.height());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame));
    for (const char *name : {"frmPalettes", "fixture"}) {
        const QWidget *w = main->findChild<QWidget *>(QLatin1String(name));
        ASSERT_TRUE(w && w->isVisible()) << name;
        std::printf("%s %d,%d %dx%d\n", name, w->frameGeometry().x(), w->frameGeometry().y(), w->frameGeometry().width(),
                    w->frameGeometry().height());
        EXPECT_FALSE(frame.intersects(w->frameGeometry())) << "over " << name;
    }
    const QPoint next = wizard->cmdNext->mapToGlobal(wizard->cmdNext->rect().center());
    EXPECT_EQ(QApplication::widgetAt(next), wizard->cmdNext);
    // Without a window manager it is left by its own close control.
    const QPointer<QWidget> open(wizard);
    auto *box = wizard->findChild<QAbstractButton *>(QStringLiteral("cmdCloseBox"));
    ASSERT_TRUE(box);
    EXPECT_EQ(QApplication::widgetAt(box->mapToGlobal(box->rect().center())), box);
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    EXPECT_TRUE(!open || !open->isVisible());
}

// The parent: one child server per screen size.
TEST(WindowPlacement, FirstStartAtBothScreenSizes)
{
    runThisProgramAtSizes(ChildVariable, {"1920x1080", "1366x768"}, "PlacementChild.*:NoKeptPlaceChild.*:AskedFor/PlaybackWindowChild.*:FromTheViewMenu/*:"
                          "InPlaybackAndProgrammingMode/*:PartsPlaces/*",
                          120000, "[  PASSED  ] 26 tests");
}

TEST(WindowPlacement, ToolWindowsAtBothScreenSizes)
{
    runThisProgramAtSizes(ChildVariable, {"1920x1080", "1366x768"}, "ToolWindowsChild.*:ToolWindowsOverThePlaybacksChild.*",
                          120000, "[  PASSED  ] 5 tests");
}

TEST(WindowPlacement, TheSequenceWizardAtBothScreenSizes)
{
    runThisProgramAtSizes(ChildVariable, {"1920x1080", "1366x768"}, "WizardChild.*", 120000, "[  PASSED  ] 1 test");
}

TEST(WindowPlacement, MatrixAddressingAtBothScreenSizes)
{
    runThisProgramAtSizes(ChildVariable, {"1920x1080", "1366x768"}, "InEitherMode/MatrixAddressingChild.*", 120000,
                          "[  PASSED  ] 2 tests");
}

TEST(WindowPlacement, NewButtonsAtBothScreenSizes)
{
    runThisProgramAtSizes(ChildVariable, {"1920x1080", "1366x768"}, "NewButtonsChild.*", 120000, "[  PASSED  ] 4 tests");
}

// The same start under a window manager, a few times, as the window manager's framing races the
// placement.
TEST(WindowPlacement, FramedByAWindowManager)
{
    // The first start twice (the race), the View menu's windows once: each of those waits for the
    // window manager through two mode switches.
    for (const char *size : {"1366x768", "1920x1080"})
        for (const bool withViewMenu : {true, false}) {
            runFramedChild(ChildVariable, size,
                           QStringLiteral("PlacementChild.Framed*:PlacementChild.TheDesk*") +
                               (withViewMenu ? QStringLiteral(":FromTheViewMenu/*") : QString()),
                           withViewMenu ? "[  PASSED  ] 6 tests" : "[  PASSED  ] 2 tests");
            if (IsSkipped())
                return;
        }
}

// New buttons under a window manager at 1920 x 1080, whose frames put the fixture list over the
// corner of the page where they land.
TEST(WindowPlacement, NewButtonsFramedByAWindowManager)
{
    runFramedChild(ChildVariable, "1920x1080",
                   QStringLiteral("NewButtonsChild.EachLies*:NewButtonsChild.ANewButtonLands*:NewButtonsChild.TheMoveCopy*"),
                   "[  PASSED  ] 3 tests");
}

// Sizes kept between runs, under a window manager: the windows start-up shows before the main
// window is framed keep theirs, and show their controls whole.
TEST(WindowPlacement, KeptSizesFramedByAWindowManager)
{
    runFramedChild(ChildVariable, "1920x1080",
                   QStringLiteral("PlacementChild.TheSoundWindowKeeps*:PlacementChild.TheLiveWindowsShowTheirControlsWhole"),
                   "[  PASSED  ] 2 tests");
}

// Windows opened later under a window manager: "Matrix Addressing", the mode's windows after File ›
// New, a window the manager let go of while shown.
TEST(WindowPlacement, OpenedLaterFramedByAWindowManager)
{
    runFramedChild(ChildVariable, "1920x1080",
                   QStringLiteral("InEitherMode/MatrixAddressingChild.*:PlacementChild.FileNewInProgrammingMode*:"
                                  "PlacementChild.AWindowTheManagerLetGo*"),
                   "[  PASSED  ] 4 tests");
}

} // namespace
