// The engine lock between the user-interface thread (this test's thread, under the console's
// application object) and a clock's thread: held while a handler runs, let go while the event loop
// waits and while it paints, the clock's wait at most one handler, and what the clock leaves done before
// the next handler.
#include "platform/EngineLock.h"
#include "platform/FileReader.h"
#include "platform/SafeFileWriter.h"
#include "platform/ui/ConsoleApplication.h"
#include "platform/ui/QtPrompter.h"
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QSemaphore>
#include <QWindow>
#include <QTemporaryDir>
#include <QtTest/qtestspontaneevent.h>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono;

namespace {

// A clock's take of the lock with no deadline to speak of.
void lockForAFrame(EngineLock &lock)
{
    timespec far{};
    clock_gettime(CLOCK_MONOTONIC, &far);
    far.tv_sec += 3600;
    ASSERT_TRUE(lock.lockForClockUntil(far));
}

// A clock's thread: takes the lock every periodUs, notes when it got it, lets it go (leaving work for
// the user-interface thread when asked).
class FakeClock
{
public:
    FakeClock(EngineLock &lock, int64_t periodUs, bool leaveWork = false)
        : m_lock(lock), m_thread([this, periodUs, leaveWork] {
              while (!m_stop.load()) {
                  lockForAFrame(m_lock);
                  ++m_frames;
                  m_lock.unlockForClock(leaveWork);
                  std::this_thread::sleep_for(microseconds(periodUs));
              }
          })
    {
    }
    ~FakeClock()
    {
        m_stop.store(true);
        // The thread may be waiting for the lock this thread holds.
        const EngineLock::Unlocked letGo;
        m_thread.join();
    }
    int frames() const { return m_frames.load(); }

private:
    EngineLock &m_lock;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_frames{0};
    std::thread m_thread;
};

EngineLock &appLock()
{
    EngineLock *lock = ConsoleApplication::engineLockOf(QCoreApplication::instance());
    EXPECT_NE(lock, nullptr);
    return *lock;
}

// Runs an event loop for ms, calling `during` from it first.
void runLoop(int ms, const std::function<void()> &during = {})
{
    QEventLoop loop;
    if (during)
        QTimer::singleShot(0, &loop, during);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(milliseconds(ms));
}

// Waits, touching nothing of the lock, up to a second for the clock to run n more frames: true when it
// did (it can only while the lock is let go).
bool framesGoOn(FakeClock &clock, int n)
{
    const int until = clock.frames() + n;
    for (int i = 0; i < 1000 && clock.frames() < until; ++i)
        sleepMs(1);
    return clock.frames() >= until;
}

// Waits (outside any event loop, holding the lock) for the clock to have run n more frames, letting
// the lock go meanwhile; false after a second.
bool letClockRun(FakeClock &clock, int n)
{
    const EngineLock::Unlocked letGo;
    const int until = clock.frames() + n;
    for (int i = 0; i < 1000 && clock.frames() < until; ++i)
        sleepMs(1);
    return clock.frames() >= until;
}

TEST(EngineLock, TheUserInterfaceThreadHoldsItOutsideItsEventLoopAndWhileAHandlerRuns)
{
    EngineLock &lock = appLock();
    EXPECT_TRUE(lock.heldByUi());
    FakeClock clock(lock, 1000);
    // The test's own code is a handler: no frame, however long it takes.
    const int before = clock.frames();
    sleepMs(30);
    EXPECT_EQ(clock.frames(), before);

    // A handler of the event loop: not one frame while it runs.
    int duringHandler = -1;
    runLoop(60, [&] {
        EXPECT_TRUE(lock.heldByUi());
        const int start = clock.frames();
        sleepMs(30);
        duringHandler = clock.frames() - start;
    });
    EXPECT_EQ(duringHandler, 0);
    EXPECT_TRUE(lock.heldByUi()); // taken back when the loop ends
    EXPECT_TRUE(letClockRun(clock, 1));
}

TEST(EngineLockRealClock, TheClockRunsWhileTheEventLoopWaitsAndInANestedLoop)
{
    EngineLock &lock = appLock();
    FakeClock clock(lock, 2000);
    const int before = clock.frames();
    runLoop(60);
    EXPECT_GE(clock.frames() - before, 1); // about 25 in 60 ms on an idle machine

    // A dialog's loop inside a handler lets the clock run as the program's own loop does.
    int inNested = 0;
    runLoop(80, [&] {
        const int start = clock.frames();
        runLoop(40);
        inNested = clock.frames() - start;
    });
    EXPECT_GE(inNested, 1);
}

class SlowPainting : public QWidget
{
public:
    explicit SlowPainting(FakeClock &clock) : m_clock(clock) { resize(40, 40); }
    int framesInPaint = -1;
    bool painted = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const int start = m_clock.frames();
        sleepMs(25);
        framesInPaint = m_clock.frames() - start;
        painted = true;
    }

private:
    FakeClock &m_clock;
};

TEST(EngineLockRealClock, TheClockRunsWhileWindowsPaintWhoeverAsks)
{
    EngineLock &lock = appLock();
    FakeClock clock(lock, 1000);
    SlowPainting widget(clock);
    widget.show();
    runLoop(100); // shown and painted once
    widget.painted = false;
    widget.framesInPaint = -1;
    runLoop(100, [&] { widget.update(); });
    ASSERT_TRUE(widget.painted);
    EXPECT_GE(widget.framesInPaint, 1) << "the event loop's paint let the lock go";

    // repaint() from inside a handler (a progress shown during long work) paints at once, and lets
    // the lock go for it as the loop does: a display server that stalls the paint stalls no frame.
    widget.painted = false;
    bool heldAfter = false;
    runLoop(60, [&] {
        widget.repaint();
        heldAfter = lock.heldByUi();
    });
    ASSERT_TRUE(widget.painted);
    EXPECT_GE(widget.framesInPaint, 1);
    EXPECT_TRUE(heldAfter) << "the handler goes on holding the lock after the paint";
}

// A window with a show handler that reads the engine (as the console's windows do) and a resize
// handler that only lays out: what each saw of the lock.
class WindowSeeingTheLock : public QWidget
{
public:
    explicit WindowSeeingTheLock(EngineLock &lock) : m_lock(lock) {}
    std::vector<bool> heldInShow, heldInResize;

protected:
    void showEvent(QShowEvent *) override { heldInShow.push_back(m_lock.heldByUi()); }
    void resizeEvent(QResizeEvent *) override { heldInResize.push_back(m_lock.heldByUi()); }

private:
    EngineLock &m_lock;
};

TEST(EngineLockRealClock, WindowWorkLaysOutWithoutTheLockAndRunsOtherHandlersWithIt)
{
    EngineLock &lock = appLock();
    FakeClock clock(lock, 1000);
    WindowSeeingTheLock window(lock);
    int framesDuring = 0;
    bool heldAfter = false, heldInEnginePart = false;
    runLoop(100, [&] {
        const int start = clock.frames();
        {
            const EngineLock::WindowWork build;
            window.resize(60, 60);
            window.show();
            framesGoOn(clock, 1); // a slow window to build
            const EngineLock::EnginePart engine;
            heldInEnginePart = lock.heldByUi();
        }
        framesDuring = clock.frames() - start;
        heldAfter = lock.heldByUi();
    });
    EXPECT_GE(framesDuring, 1) << "the clock ran while the window was built";
    EXPECT_TRUE(heldAfter);
    EXPECT_TRUE(heldInEnginePart);
    ASSERT_FALSE(window.heldInShow.empty());
    EXPECT_TRUE(window.heldInShow.front()) << "a show handler may read the engine: it holds the lock";
    ASSERT_FALSE(window.heldInResize.empty());
    EXPECT_FALSE(window.heldInResize.front()) << "a resize only lays out: no lock";
}

// A press on a menu bar title builds and shows the popup with the lock let go (the clock runs while the
// popup's window is made); what the menu says as it opens takes the engine back when it is answered
// through asEnginePart, and any other event the popup is sent meanwhile holds it as usual.
// A press on a menu title opens the menu as window work: posted to the menu bar itself, and as the
// window system delivers it, to the main window, which hands it on to its menu bar.
TEST(EngineLockRealClock, AMenuBarOpensItsMenuAsWindowWork)
{
    EngineLock &lock = appLock();
    FakeClock clock(lock, 1000);
    for (const bool throughTheWindow : {false, true}) {
        SCOPED_TRACE(throughTheWindow ? "through the window" : "posted to the menu bar");
        QMainWindow window;
        QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Advanced"));
        menu->addAction(QStringLiteral("Entry"));
        std::vector<bool> heldInAboutToShow;
        int framesWhileOpening = -1;
        QObject::connect(menu, &QMenu::aboutToShow, menu, EngineLock::asEnginePart([&] {
            heldInAboutToShow.push_back(lock.heldByUi());
        }));
        QObject::connect(menu, &QMenu::aboutToShow, menu, [&] {
            const int start = clock.frames();
            framesGoOn(clock, 1); // a slow popup to build
            framesWhileOpening = clock.frames() - start;
        });
        window.show();
        const QPoint title = window.menuBar()->actionGeometry(menu->menuAction()).center();
        runLoop(200, [&] {
            QObject *to = throughTheWindow ? static_cast<QObject *>(window.windowHandle()) : window.menuBar();
            const QPointF at = throughTheWindow ? QPointF(window.menuBar()->mapTo(&window, title)) : QPointF(title);
            auto *press = new QMouseEvent(QEvent::MouseButtonPress, at, window.menuBar()->mapToGlobal(QPointF(title)),
                                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            if (throughTheWindow)
                QSpontaneKeyEvent::setSpontaneous(press);
            QCoreApplication::postEvent(to, press);
        });
        ASSERT_EQ(heldInAboutToShow.size(), 1u) << "the press opened the menu";
        EXPECT_TRUE(heldInAboutToShow.front()) << "its about-to-show handler reads the engine: it holds the lock";
        EXPECT_GE(framesWhileOpening, 1) << "the clock ran while the popup was made";
        EXPECT_TRUE(menu->isVisible());
        menu->close();
    }
}

// A window the window system resized or moved lays itself out as window work, as it would inside a
// let-go part; a show from the loop still runs its handler holding the lock.
TEST(EngineLockRealClock, AResizeFromTheLoopLaysOutWithoutTheLock)
{
    EngineLock &lock = appLock();
    FakeClock clock(lock, 1000);
    QWidget window;
    window.resize(200, 100);
    window.show();
    struct Seeing : QObject {
        EngineLock &lock;
        FakeClock &clock;
        std::vector<std::pair<QEvent::Type, bool>> seen;
        int framesWhileLayingOut = -1;
        Seeing(EngineLock &l, FakeClock &c) : lock(l), clock(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            const QEvent::Type type = event->type();
            if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show) {
                seen.emplace_back(type, lock.heldByUi());
                if (type == QEvent::Resize && framesWhileLayingOut < 0) {
                    const int start = clock.frames();
                    framesGoOn(clock, 1); // a slow layout
                    framesWhileLayingOut = clock.frames() - start;
                }
            }
            return false;
        }
    } seeing(lock, clock);
    window.installEventFilter(&seeing);
    runLoop(100, [&] {
        QCoreApplication::postEvent(&window, new QResizeEvent(QSize(300, 150), QSize(200, 100)));
        QCoreApplication::postEvent(&window, new QMoveEvent(QPoint(10, 10), QPoint(0, 0)));
        QCoreApplication::postEvent(&window, new QShowEvent);
    });
    window.removeEventFilter(&seeing);
    const std::vector<std::pair<QEvent::Type, bool>> expected{
        {QEvent::Resize, false}, {QEvent::Move, false}, {QEvent::Show, true}};
    EXPECT_EQ(seeing.seen, expected);
    EXPECT_GE(seeing.framesWhileLayingOut, 1) << "the clock ran while the window laid itself out";
}

// The clock waits one handler at most: whenever it waits as a handler ends, its frame runs before the
// next handler begins. Judged on the order of frames and handlers, not on how long the machine took to
// wake the clock's thread (a loaded machine stretches every wait, never the order).
TEST(EngineLockRealClock, TheClockWaitsOneHandlerAtMost)
{
    EngineLock &lock = appLock();
    FakeClock clock(lock, 5000);
    struct Handler {
        int framesAtStart = 0;
        int framesAtEnd = 0;
        bool clockWaitingAtEnd = false;
    };
    std::vector<Handler> handlers;
    constexpr int Queued = 8;
    runLoop(600, [&] {
        // Handlers queued at once, 40 ms each: the clock, waiting as one ends, runs before the next.
        for (int i = 0; i < Queued; ++i)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [&] {
                    Handler h;
                    h.framesAtStart = clock.frames();
                    sleepMs(40);
                    h.framesAtEnd = clock.frames();
                    h.clockWaitingAtEnd = lock.clockWaiting();
                    handlers.push_back(h);
                },
                Qt::QueuedConnection);
    });
    ASSERT_EQ(handlers.size(), size_t(Queued));
    int waitedAtAnEnd = 0;
    for (size_t i = 1; i < handlers.size(); ++i) {
        EXPECT_EQ(handlers[i - 1].framesAtEnd, handlers[i - 1].framesAtStart) << "no frame ran inside handler " << i - 1;
        if (!handlers[i - 1].clockWaitingAtEnd)
            continue;
        ++waitedAtAnEnd;
        EXPECT_GT(handlers[i].framesAtStart, handlers[i - 1].framesAtEnd)
            << "the clock waited as handler " << i - 1 << " ended: its frame ran before handler " << i;
    }
    // Every 5 ms the clock asks for the lock: it waits for nearly every one of them.
    EXPECT_GE(waitedAtAnEnd, 1) << "the clock waited at no handler's end: nothing was judged";
}

// The console's own log of the engine lock (calvero.enginelock), caught while a test runs.
std::vector<QString> g_lockLines;

void catchLockLines(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    if (context.category && QLatin1String(context.category) == QLatin1String("calvero.enginelock"))
        g_lockLines.push_back(text);
}

// A handler holding the engine longer than a frame is named, with its longest stretch; one whose slow
// part let the engine go held it no stretch that long, however long it ran, and is not.
TEST(EngineLock, AHandlerHoldingItLongerThanAFrameIsNamedInTheLog)
{
    EngineLock &lock = appLock();
    lock.setLongHoldMs(20);
    FakeClock clock(lock, 2000);
    // What this test's own code held outside any loop is told at the first handler, and the log's one
    // line a second passes.
    runLoop(1100);
    g_lockLines.clear();
    const QtMessageHandler before = qInstallMessageHandler(catchLockLines);
    QObject slowOne;
    slowOne.setObjectName(QStringLiteral("slowOne"));
    runLoop(200, [&] { QMetaObject::invokeMethod(&slowOne, [] { sleepMs(60); }, Qt::QueuedConnection); });
    const size_t afterSlow = g_lockLines.size();
    runLoop(1100); // past the log's one line a second
    runLoop(200, [&] {
        QMetaObject::invokeMethod(
            &slowOne,
            [] {
                const EngineLock::SlowWork disk;
                sleepMs(60);
            },
            Qt::QueuedConnection);
    });
    qInstallMessageHandler(before);
    lock.setLongHoldMs(50);
    ASSERT_EQ(afterSlow, 1u);
    EXPECT_TRUE(g_lockLines[0].contains(QStringLiteral("a handler of QObject slowOne (MetaCall)"))) << g_lockLines[0].toStdString();
    EXPECT_TRUE(g_lockLines[0].contains(QStringLiteral("ms at a stretch"))) << g_lockLines[0].toStdString();
    EXPECT_EQ(g_lockLines.size(), 1u) << g_lockLines.back().toStdString();
}

// A stretch held outside any handler (here the loop's own work as it wakes, made slow) is named too,
// with the handler that comes next: no hold longer than a frame goes untold.
TEST(EngineLock, AHoldOutsideAnyHandlerIsNamedInTheLogWithTheHandlerAfterIt)
{
    EngineLock &lock = appLock();
    lock.setLongHoldMs(20);
    FakeClock clock(lock, 2000);
    runLoop(1100); // past the log's one line a second
    g_lockLines.clear();
    const QtMessageHandler before = qInstallMessageHandler(catchLockLines);
    bool armed = false, slept = false;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    const QMetaObject::Connection waking =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, [&] {
            if (armed && !slept && lock.heldByUi()) {
                slept = true;
                sleepMs(60);
            }
        }, Qt::DirectConnection);
    runLoop(300, [&] { armed = true; });
    QObject::disconnect(waking);
    qInstallMessageHandler(before);
    lock.setLongHoldMs(50);
    ASSERT_TRUE(slept);
    ASSERT_EQ(g_lockLines.size(), 1u);
    EXPECT_TRUE(g_lockLines[0].contains(QStringLiteral("the event loop's own work"))) << g_lockLines[0].toStdString();
    EXPECT_TRUE(g_lockLines[0].contains(QStringLiteral("before a handler of"))) << g_lockLines[0].toStdString();
}

class RecordingCatchUp : public EngineLock::CatchUp
{
public:
    std::vector<QString> *order = nullptr;
    std::function<void()> then;
    void catchUpAfterClock() override
    {
        order->push_back(QStringLiteral("catch-up"));
        if (then)
            then();
    }
};

TEST(EngineLock, WhatTheClockLeftIsDoneBeforeTheNextHandlerAndWakesAnIdleLoop)
{
    EngineLock &lock = appLock();
    std::vector<QString> order;
    RecordingCatchUp catchUp;
    catchUp.order = &order;
    QEventLoop loop;
    // The loop ends at the idle frame's catch-up, so a machine that runs the steps late cannot end it
    // first; the patience is a thread of its own, since any handler (a timer's too) would have the
    // catch-up done before it and hide a loop that was never woken for it.
    std::atomic<bool> gaveUp{false};
    bool wokenForIt = false;
    catchUp.then = [&] {
        if (order.size() == 3) {
            wokenForIt = !gaveUp;
            loop.quit();
        }
    };
    lock.addCatchUp(catchUp);
    QObject receiver;
    QSemaphore ended;
    std::thread clockThread, idleFrame, patience([&] {
        if (!ended.tryAcquire(1, 5000)) {
            gaveUp = true;
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        }
    });
    QTimer::singleShot(0, &receiver, [&] {
        // The clock takes the lock while the loop is idle, asks for a handler and only then lets go,
        // leaving work: the work comes first.
        clockThread = std::thread([&] {
            lockForAFrame(lock);
            QMetaObject::invokeMethod(
                &receiver, [&] { order.push_back(QStringLiteral("handler")); }, Qt::QueuedConnection);
            sleepMs(20);
            lock.unlockForClock(true);
        });
        QTimer::singleShot(100, &receiver, [&] {
            clockThread.join();
            // Idle again: a frame that leaves work wakes the loop for it alone.
            idleFrame = std::thread([&] {
                lockForAFrame(lock);
                lock.unlockForClock(true);
            });
        });
    });
    loop.exec();
    ended.release();
    for (std::thread *thread : {&patience, &clockThread, &idleFrame})
        if (thread->joinable())
            thread->join();
    lock.removeCatchUp(catchUp);
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("catch-up"), QStringLiteral("handler"), QStringLiteral("catch-up")}));
    EXPECT_TRUE(wokenForIt) << "the idle frame's work waited for the next handler";
}

// A question asked from a handler: the box is laid out with the lock let go, the wait for the answer
// is an ordinary nested loop (the clock's frames and what they leave go on for as long as the question
// stays up), and the answer is the button clicked; Escape answers as a closed box.
class BoxSeeingTheLock : public QObject
{
public:
    BoxSeeingTheLock(EngineLock &lock, const std::vector<QString> &catchUps) : m_lock(lock), m_catchUps(catchUps) {}
    std::vector<bool> heldInResize;
    size_t catchUpsAtFirstResize = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && qobject_cast<QMessageBox *>(watched)) {
            if (heldInResize.empty())
                catchUpsAtFirstResize = m_catchUps.size();
            heldInResize.push_back(m_lock.heldByUi());
        }
        return false;
    }

private:
    EngineLock &m_lock;
    const std::vector<QString> &m_catchUps;
};

// Calls act with the question box once one is up, every 10 ms until act says it is done; the
// returned timer ends the looking when it goes.
std::unique_ptr<QTimer> whenABoxIsUp(const std::function<bool(QMessageBox &)> &act)
{
    auto looking = std::make_unique<QTimer>();
    QObject::connect(looking.get(), &QTimer::timeout, looking.get(), [timer = looking.get(), act] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && act(*box))
            timer->stop();
    });
    looking->start(10);
    return looking;
}

// The box is clicked once the clock's left work has been done five times since it was laid out (or
// after five seconds, when it never was): what is judged is that it was done while the box was up,
// however slowly a loaded machine shows the box or runs the clock.
TEST(EngineLockRealClock, AQuestionBoxIsWindowWorkAndItsWaitLetsTheClocksWorkBeDone)
{
    EngineLock &lock = appLock();
    std::vector<QString> order;
    RecordingCatchUp catchUp;
    catchUp.order = &order;
    lock.addCatchUp(catchUp);
    BoxSeeingTheLock seeing(lock, order);
    qApp->installEventFilter(&seeing);
    QtPrompter qt;
    Prompter &prompter = qt; // the defaults of message() are the interface's
    Prompter::Answer clicked = Prompter::Answer::Cancel, escaped = Prompter::Answer::Cancel;
    size_t catchUpsWhileUp = 0;
    {
        FakeClock clock(lock, 2000, true);
        runLoop(50, [&] {
            QElapsedTimer patience;
            patience.start();
            const auto clicking = whenABoxIsUp([&](QMessageBox &box) {
                catchUpsWhileUp = order.size() - seeing.catchUpsAtFirstResize;
                if (seeing.heldInResize.empty() || (catchUpsWhileUp < 5 && patience.elapsed() < 5000))
                    return false;
                box.button(QMessageBox::Yes)->click();
                return true;
            });
            clicked = prompter.message(QStringLiteral("Close?"), Prompter::Buttons::YesNo);
            const auto escaping = whenABoxIsUp([](QMessageBox &box) {
                QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                return true;
            });
            escaped = prompter.message(QStringLiteral("Close?"), Prompter::Buttons::YesNo);
        });
    }
    qApp->removeEventFilter(&seeing);
    lock.removeCatchUp(catchUp);
    EXPECT_EQ(clicked, Prompter::Answer::Yes);
    EXPECT_EQ(escaped, Prompter::Answer::No);
    EXPECT_GE(catchUpsWhileUp, 5u) << "what the clock left was done while the question was up";
    ASSERT_FALSE(seeing.heldInResize.empty());
    EXPECT_FALSE(seeing.heldInResize.front()) << "the box was laid out holding the lock";
}

// A child of a window, slow to go, noting what its teardown saw: the lock, and the clock's frames.
class SlowToGo : public QObject
{
public:
    SlowToGo(QObject *window, EngineLock &lock, FakeClock &clock, bool &held, int &frames)
        : QObject(window), m_lock(lock), m_clock(clock), m_held(held), m_frames(frames)
    {
    }
    ~SlowToGo() override
    {
        m_held = m_lock.heldByUi();
        const int start = m_clock.frames();
        framesGoOn(m_clock, 1);
        m_frames = m_clock.frames() - start;
    }

private:
    EngineLock &m_lock;
    FakeClock &m_clock;
    bool &m_held;
    int &m_frames;
};

// A window deleted on close is torn down holding the lock, as any handler; one marked for it as window
// work, so the light goes on while a large window goes.
TEST(EngineLock, AWindowMarkedForItIsTornDownAsWindowWork)
{
    EngineLock &lock = appLock();
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "marked" : "not marked");
        FakeClock clock(lock, 1000);
        auto *window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (marked)
            EngineLock::tearDownAsWindowWork(window);
        bool held = !marked;
        int frames = -1;
        new SlowToGo(window, lock, clock, held, frames);
        window->show();
        runLoop(50, [window] { window->close(); });
        EXPECT_EQ(held, !marked);
        EXPECT_EQ(frames >= 1, marked) << frames << " frames while it went";
    }
}

// Records whether the lock was held as a widget was shown.
class ShowSeeingTheLock : public QObject
{
public:
    explicit ShowSeeingTheLock(EngineLock &lock) : m_lock(lock) {}
    std::vector<bool> held;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            held.push_back(m_lock.heldByUi());
        return false;
    }

private:
    EngineLock &m_lock;
};

// Qt's own list, table and tree views lay their rows out as they are shown: inside window work that is
// done without the lock; a console widget's show handler still holds it.
TEST(EngineLock, AnItemViewShownInWindowWorkLaysOutItsRowsWithoutTheLock)
{
    EngineLock &lock = appLock();
    QWidget window;
    auto *list = new QListWidget(&window);
    list->addItems({QStringLiteral("one"), QStringLiteral("two")});
    auto *own = new QWidget(&window);
    ShowSeeingTheLock listSaw(lock), ownSaw(lock);
    list->installEventFilter(&listSaw);
    own->installEventFilter(&ownSaw);
    runLoop(50, [&] {
        const EngineLock::WindowWork build;
        window.show();
    });
    ASSERT_FALSE(listSaw.held.empty());
    EXPECT_FALSE(listSaw.held.front());
    ASSERT_FALSE(ownSaw.held.empty());
    EXPECT_TRUE(ownSaw.held.front());
}

TEST(EngineLockRealClock, SlowWorkLetsTheClockRunInsideAHandler)
{
    EngineLock &lock = appLock();
    FakeClock clock(lock, 1000);
    int duringSlowWork = 0;
    runLoop(80, [&] {
        const int start = clock.frames();
        {
            const EngineLock::SlowWork sync;
            EXPECT_FALSE(lock.heldByUi());
            framesGoOn(clock, 1);
        }
        EXPECT_TRUE(lock.heldByUi());
        duringSlowWork = clock.frames() - start;
    });
    EXPECT_GE(duringSlowWork, 1);

    // Outside any event loop (a program's start, a test's own code) it runs as one piece.
    const int start = clock.frames();
    {
        const EngineLock::SlowWork sync;
        EXPECT_TRUE(lock.heldByUi());
        sleepMs(20);
    }
    EXPECT_EQ(clock.frames(), start);
}

// What the fake sync saw of the lock, each time it was called.
std::vector<bool> g_heldWhileSyncing;

int recordingSync(int fd)
{
    g_heldWhileSyncing.push_back(ConsoleApplication::engineLockOf(QCoreApplication::instance())->heldByUi());
    return ::fsync(fd);
}

TEST(EngineLock, ASaveFromAHandlerLetsTheLockGoWhileItWaitsForTheDisk)
{
    QTemporaryDir dir;
    SafeFileWriter::Calls calls = SafeFileWriter::systemCalls();
    calls.fsync = recordingSync;
    g_heldWhileSyncing.clear();
    QString reason;
    bool saved = false;
    runLoop(20, [&] { saved = SafeFileWriter::save(dir.filePath(QStringLiteral("show.ACF")), "bytes", &reason, calls); });
    ASSERT_TRUE(saved) << reason.toStdString();
    EXPECT_EQ(g_heldWhileSyncing, (std::vector<bool>{false, false})); // the file, then its folder
    EXPECT_TRUE(appLock().heldByUi());
}

// A reader slowed the way a cold cache, a slow USB stick or a busy disk slows it.
FakeClock *g_clockDuringRead = nullptr;
int g_framesDuringRead = -1;

ssize_t slowRead(int fd, void *data, size_t size)
{
    const int start = g_clockDuringRead->frames();
    framesGoOn(*g_clockDuringRead, 2); // up to a second: under the lock not one frame comes
    const ssize_t got = ::read(fd, data, size);
    g_framesDuringRead = g_clockDuringRead->frames() - start;
    return got;
}

TEST(EngineLockRealClock, AHandlersFileReadLetsTheClockRunWhileTheDiskIsSlow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Act One.ASQ"));
    ASSERT_TRUE(SafeFileWriter::save(path, QByteArray(4096, 'x')));
    EngineLock &lock = appLock();
    FakeClock clock(lock, 1000);
    g_clockDuringRead = &clock;
    g_framesDuringRead = -1;
    FileReader::Calls calls = FileReader::systemCalls();
    calls.read = slowRead;
    QByteArray bytes;
    bool read = false, heldAfter = false;
    runLoop(100, [&] {
        read = FileReader::readWhole(path, bytes, nullptr, -1, calls);
        heldAfter = lock.heldByUi(); // the bytes are applied to the engine holding it again
    });
    g_clockDuringRead = nullptr;
    ASSERT_TRUE(read);
    EXPECT_EQ(bytes.size(), 4096);
    EXPECT_GE(g_framesDuringRead, 2) << "frames went on while the disk was slow";
    EXPECT_TRUE(heldAfter);
}

TEST(EngineLockDeathTest, AWidgetGivenAnEventFromAnotherThreadIsAFault)
{
#ifdef NDEBUG
    GTEST_SKIP() << "logged once, not fatal, in a release build";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            QWidget widget;
            std::thread([&] {
                QEvent event(QEvent::User);
                QCoreApplication::sendEvent(&widget, &event);
            }).join();
        },
        "user-interface thread");
}

TEST(EngineLock, WaitsAreCountedByPowersOfTwo)
{
    EngineLock::Waits waits;
    for (const int64_t ns : {500, 1'500, 3'000, 3'900, 10'000'000})
        waits.add(ns);
    EXPECT_EQ(waits.total(), 5u);
    EXPECT_EQ(waits.counts[0].load(), 2u); // under 2 µs
    EXPECT_EQ(waits.counts[1].load(), 2u); // 2 .. 4 µs
    EXPECT_EQ(waits.percentileUs(0.5), 4);
    EXPECT_EQ(waits.percentileUs(1.0), 16384); // 10 ms lies in the bucket up to 16.4 ms
    EXPECT_EQ(waits.longestNs.load(), 10'000'000);
    waits.clear();
    EXPECT_EQ(waits.total(), 0u);
    EXPECT_EQ(waits.percentileUs(0.99), 0);
}

} // namespace
