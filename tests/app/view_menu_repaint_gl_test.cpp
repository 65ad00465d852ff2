// The windows kept on top over the main window, on a real X server without a window manager: the 3D
// visualiser and the video output picked in the View menu, and a media player window shown when it
// plays, and the ordinary windows of the View menu picked in a row. Once the menu has closed, the main
// window is drawn again where the menu lay, and again where the window uncovers it when it moves
// away (in programming mode, where the main window shows). Runs in a server of its own (a child of
// this test).
#include "StartupRig.h"
#include "common/ScreenShare.h"
#include "core/ui/WindowPlacement.h"
#include "XvfbChild.h"
#include "core/ShowHooks.h"
#include "core/ui/Main.h"
#include "visual/ui/MediaPlayerWindow.h"
#include "visual/ui/frmMediaPlayer.h"
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

constexpr const char *ChildVariable = "CALVERO_VIEW_MENU_CHILD";

class ViewMenuChild : public StartupRig
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(ChildVariable))
            GTEST_SKIP() << "runs in the child server only";
        StartupRig::SetUp();
        startWithShippedData();
        // In programming mode, where the main window shows: playback mode lays the button pages
        // over it.
        console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
        QTest::qWait(1500);
        view = main->menuNamed(QStringLiteral("View"));
    }

    // The share of the pixels of `area` (global) where the screen differs from what the main window draws.
    double staleShare(const QRect &area) const
    {
        return screenShare::staleShare(main->grab(QRect(main->mapFromGlobal(area.topLeft()), area.size())).toImage(), area);
    }

    QRect popUpView()
    {
        view->popup(main->mapToGlobal(QPoint(200, 20)));
        QTest::qWait(500);
        EXPECT_TRUE(view->isVisible());
        return view->geometry();
    }

    // Picks `text` in the View menu; answers where the menu lay.
    QRect pickInView(const char *text)
    {
        QAction *entry = nullptr;
        for (QAction *a : view->actions())
            if (a->text() == QLatin1String(text))
                entry = a;
        EXPECT_TRUE(entry) << text;
        const QRect menu = popUpView();
        if (entry)
            QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(entry).center());
        QTest::qWait(2500);
        return menu;
    }

    // The largest rectangle of `area` that `cover` leaves free.
    static QRect leftFree(const QRect &area, const QRect &cover)
    {
        QRect largest;
        for (const QRect &r : QRegion(area).subtracted(QRegion(cover)))
            if (qint64(r.width()) * r.height() > qint64(largest.width()) * largest.height())
                largest = r;
        return largest;
    }

    // Where the menu lay over the main window, beside the window on top, is drawn again.
    void expectDrawnWhereMenuLay(const QRect &menu, const QWidget &onTop) const
    {
        const QRect area = leftFree(menu.intersected(main->geometry()), onTop.frameGeometry());
        ASSERT_GT(area.height(), 20);
        EXPECT_LT(staleShare(area), 0.02) << "the menu stays drawn over the main window";
    }

    // The window moved aside, down or across as far as the screen lets it: the main window shows
    // again where it stood.
    void expectDrawnWhereItStood(QWidget &onTop) const
    {
        const QRect covered = onTop.frameGeometry().intersected(main->geometry());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const int acrossRoom = std::max(covered.left() - screen.left(), screen.right() - covered.right());
        if (onTop.frameGeometry().top() > main->geometry().top() || acrossRoom < 40)
            onTop.move(onTop.x(), screen.bottom() - 50);
        else
            onTop.move(covered.left() - screen.left() > screen.right() - covered.right()
                           ? screen.left()
                           : screen.right() + 1 - onTop.frameGeometry().width(),
                       onTop.y());
        QTest::qWait(1500);
        const QRect uncovered = leftFree(covered, onTop.frameGeometry());
        if (uncovered.height() > 20 && uncovered.width() > 20) {
            EXPECT_LT(staleShare(uncovered), 0.02) << "the main window is not drawn where the window stood";
        }
    }

    QMenu *view = nullptr;
};

TEST_F(ViewMenuChild, TheVisualiser)
{
    const QRect menu = pickInView("3D Visualizer");
    QWidget *form = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().contains(QLatin1String("3D Visualizer")))
            form = w;
    ASSERT_TRUE(form) << "the visualiser did not open";
    expectDrawnWhereMenuLay(menu, *form);
    expectDrawnWhereItStood(*form);
}

TEST_F(ViewMenuChild, TheVideoOutput)
{
    const QRect menu = pickInView("Video Output");
    auto *output = main->findChild<frmMediaPlayer *>();
    ASSERT_TRUE(output && output->isVisible()) << "the video output did not open";
    output->move(main->geometry().center());
    QTest::qWait(500);
    expectDrawnWhereMenuLay(menu, *output);
    expectDrawnWhereItStood(*output);
}

// A media player window shown as it starts playing (a video, drawn through OpenGL) and moved away:
// the main window is drawn again where it stood. (Where a menu lay is not measured here: a grab of
// the screen shows a stray copy of an OpenGL child window at the screen's corner that the screen
// itself does not show.)
TEST_F(ViewMenuChild, AMediaPlayerWindow)
{
    auto *output = main->findChild<frmMediaPlayer *>();
    ASSERT_TRUE(output);
    MediaPlayerWindow &player = output->mediaPlayer(1);
    player.setGeometry(QRect(main->geometry().center(), QSize(320, 240)));
    player.PlayStateChange(MediaPlayerWindow::Playing); // what a start of playing shows
    QTest::qWait(1500);
    ASSERT_TRUE(player.isVisible());
    expectDrawnWhereItStood(player);
}

// The ordinary windows of the View menu, picked one after the other at both screen sizes: once the
// menu has closed, the main window is drawn again where the menu lay (where no window opened there).
TEST_F(ViewMenuChild, SeveralPicksInARow)
{
    int measured = 0;
    for (const char *entry : {"Playback Sub-Master Panel", "Grand Master", "Strobe Controller", "Fog Control",
                              "Channel Properties", "Group Submaster", "Fixture List", "Playback Manager"}) {
        SCOPED_TRACE(entry);
        const QRect menu = pickInView(entry);
        const QRect area = menu.intersected(main->geometry());
        ASSERT_GT(area.height(), 20);
        // A window opened over where the menu lay hides what would be measured there (the maximised
        // playback manager lies behind the main window until it is picked).
        bool covered = false;
        for (const QWidget *w : QApplication::topLevelWidgets())
            covered = covered || (w != main.get() && w->isVisible() && w->isWindow() && !WindowPlacement::isMaximised(w) &&
                                  w->frameGeometry().intersects(area));
        for (const QPoint &at : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight(), area.center()}) {
            const QWidget *hit = QApplication::widgetAt(at);
            covered = covered || (hit && hit->window() != main.get());
        }
        if (!covered) {
            EXPECT_LT(staleShare(area), 0.02) << "the menu stays drawn over the main window";
            ++measured;
        }
    }
    EXPECT_GT(measured, 0) << "every pick opened a window over where the menu lay";
    std::printf("measured after %d picks\n", measured);
}

TEST(ViewMenu, TheMainWindowIsDrawnAgainAfterAPick)
{
    runThisProgramAtSizes(ChildVariable, {"1920x1080"}, "ViewMenuChild.*-ViewMenuChild.SeveralPicksInARow", 180000,
                          "[  PASSED  ] 3 tests");
}

TEST(ViewMenu, SeveralPicksAtBothScreenSizes)
{
    runThisProgramAtSizes(ChildVariable, {"1920x1080", "1366x768"}, "ViewMenuChild.SeveralPicksInARow", 180000,
                          "[  PASSED  ] 1 test");
}

} // namespace
