// A window lying under another paints nothing while it lies there, and shows what it missed as soon
// as it shows again: a running chase's playback window moves its progress sliders at every progress
// frame, which under a window over all of it, or over the part that holds them, costs the painting,
// the X server's round trip and the flush for pixels nobody sees. On a real X server without a window
// manager, in a server of its own (a child of this test).
#include "StartupRig.h"
#include "XvfbChild.h"
#include "common/PaintCounter.h"
#include "common/ScreenShare.h"
#include "common/CrossfadeShow.h"
#include "common/SlowParts.h"
#include "platform/FrameClock.h"
#include "core/ui/ProgressSlider.h"
#include "engine/ui/frmPlayBackControl.h"
#include <QApplication>
#include <QTest>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr const char *ChildVariable = "CALVERO_COVERED_WINDOWS_CHILD";

class CoveredWindowsChild : public StartupRig
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(ChildVariable))
            GTEST_SKIP() << "runs in the child server only";
        StartupRig::SetUp();
        start();
        runAChase();
    }

    // A chase of 20 steps, 0.4 s each, running in its playback window as the current playback.
    void runAChase()
    {
        Playback *p = startBlankChase(0.4f);
        ASSERT_NE(p, nullptr);
        QTest::qWait(500); // its window is shown by the first frames
        for (QWidget *w : QApplication::allWidgets())
            if (auto *c = qobject_cast<frmPlayBackControl *>(w); c && &c->playback() == p)
                control = c;
        ASSERT_NE(control, nullptr);
        for (ProgressSlider *slider : control->findChildren<ProgressSlider *>()) {
            counter.watch(slider);
            QObject::connect(slider, &QSlider::valueChanged, [this] { ++valuesTaken; });
        }
        // The window holding it on top of every other, where nothing covers it.
        holder = control->window();
        holder->raise();
        QTest::qWait(800);
    }

    // The sliders' paints over ms.
    int paintsOver(int ms)
    {
        counter.count = 0;
        QTest::qWait(ms);
        return counter.count;
    }

    // Where the playback window's progress sliders lie on the screen.
    QRect slidersArea() const
    {
        QRect sliders;
        for (const ProgressSlider *s : control->findChildren<ProgressSlider *>())
            sliders |= QRect(s->mapToGlobal(QPoint(0, 0)), s->size());
        return sliders;
    }

    PaintCounter counter;
    int valuesTaken = 0; // by the sliders
    frmPlayBackControl *control = nullptr;
    QWidget *holder = nullptr; // the window holding the playback window
};

TEST_F(CoveredWindowsChild, ProgressUnderAnotherWindowIsPaintedOnlyOnceItShows)
{
    struct Cover {
        const char *what;
        QRect area; // global
    };
    const Cover covers[] = {
        {"a window over all of the playback window's", holder->frameGeometry().adjusted(-10, -10, 10, 10)},
        {"a window over its sliders only", slidersArea().adjusted(-4, -4, 4, 4)},
    };
    ASSERT_GT(paintsOver(1500), 5) << "the running chase's sliders are painted while they show";
    for (const Cover &cover : covers) {
        SCOPED_TRACE(cover.what);
        QWidget over;
        // Not a window the console places: where the test puts it.
        over.setWindowFlags(Qt::ToolTip);
        over.setGeometry(cover.area);
        over.show();
        QTest::qWait(600); // the server's word, and the last paints asked before it
        valuesTaken = 0;
        EXPECT_EQ(paintsOver(1500), 0) << "painted under another window";
        // A slider's new value costs its accessibility news and the work behind valueChanged.
        EXPECT_EQ(valuesTaken, 0) << "the sliders took the progress under another window";

        over.hide();
        EXPECT_GT(paintsOver(600), 0) << "not painted again once it shows";
        QTest::qWait(300);
        EXPECT_LT(screenShare::staleShare(holder->grab().toImage(), holder->geometry()), 0.02) << "the screen shows the window as it was when covered";
    }
}

// Another client puts a window of its own over `area` and holds the server for 150 ms (a grab: as a
// busy server, or a window manager at its work, keeps a client's questions waiting). Returns once the
// grab holds; the grab's span is in `held` (steady clock, ns) once the thread is joined.
std::thread holdTheServer(const QRect &area, slowParts::Span &held)
{
    std::atomic<bool> grabbed = false;
    std::thread other([&grabbed, area, &held] {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t over = xcb_generate_id(c);
        const uint32_t values[] = {screen->black_pixel, 1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, over, screen->root, int16_t(area.x()), int16_t(area.y()),
                          uint16_t(area.width()), uint16_t(area.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, over);
        xcb_grab_server(c);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the grab holds
        held.fromNs = slowParts::steadyNs();
        grabbed = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        xcb_ungrab_server(c);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        held.toNs = slowParts::steadyNs();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        xcb_disconnect(c);
    });
    while (!grabbed)
        std::this_thread::yield();
    return other;
}

// While another client holds the server, the console asks it which windows lie above its partly
// covered playback window: the answers are awaited with the engine let go, so a crossfade on the
// clock's own thread gives up no more than a frame while the server is held (judged on the clock's
// own log of the frames it gave up: one a clock woken late lost outside the grab is not counted).
TEST_F(CoveredWindowsChild, AServerSlowToAnswerCostsTheLightNoFrame)
{
    manager().HiResTimer1().setInterval(20);
    crossfade::startCrossfade(manager(), show(), 9, 1, 64);
    QTest::qWait(300);
    const QRect sliders = slidersArea();
    ASSERT_FALSE(sliders.isEmpty());
    slowParts::mark();
    slowParts::Span held{};
    std::thread other = holdTheServer(sliders.adjusted(-4, -4, 4, 4), held);
    QEventLoop loop;
    QTimer::singleShot(500, &loop, [&loop] { loop.quit(); });
    loop.exec();
    other.join();
    slowParts::noted().push_back(held);
    const long long givenUp = slowParts::framesGivenUpOver(manager().HiResTimer1());
    EXPECT_LE(givenUp, 1) << "frames given up while the console asked for the windows above its own";
}

TEST(CoveredWindows, PaintOnlyOnceTheyShow)
{
    runThisProgramAtSizes(ChildVariable, {"1366x768"}, "CoveredWindowsChild.*", 120000, "[  PASSED  ] 2 tests");
}

} // namespace
