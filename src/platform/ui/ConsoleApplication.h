#pragma once
// The console's application object: a QApplication that owns the engine lock (EngineLock) and takes
// and lets go of it for the user-interface thread around the events it dispatches.
//
// The user-interface thread holds the lock while it runs handlers. It lets go of it
// - while its event loop waits for events (the dispatcher's aboutToBlock; taken again for the next
//   event's handler), nested loops of dialogs included, and while the woken dispatcher reads the window
//   system's events before their first handler (Qt asks the X server things there, round trips a busy
//   server makes long, and none of it reads the engine);
// - while windows paint (a repaint request, an expose, and the paints they send), whether the loop or a
//   handler (repaint()) asks for it: painting reads only what the user-interface thread owns;
// - while a handler's let-go part runs (EngineLock::SlowWork, WindowWork): there an event that only
//   lays out, restyles or paints a widget is sent without the lock, any other takes it for its handler;
//   a menu bar opening a menu and a window marked for it (EngineLock::tearDownAsWindowWork) being
//   deleted are such parts;
// - between two handlers of the event loop when the clock waits for it (the clock's wait is one
//   handler at most), and where the dispatcher wakes.
// Everything outside an event loop keeps it: the program before its loop starts, a test's own code
// between its event loops. A handler of the loop that held it longer than a frame is told in the log.
//
// Once it holds the lock again, the user-interface thread first does what the clock left for it (the
// frame's second half, EngineLock::runCatchUps), then the event it was about to dispatch.
//
// A repaint request of a window wholly covered on the screen waits until the window shows again
// (ObscuredWindows).
//
// A window manager's frame set after a window's last move is taken by the window's widget all the
// same (FrameExtents).
//
// A widget given an event from another thread is a fault: fatal in a debug build, logged once
// otherwise (widgets belong to the user-interface thread, and nothing on the clock's thread may
// touch them).
#include "platform/ui/FrameExtents.h"
#include "platform/ui/ObscuredWindows.h"
#include <QApplication>
#include <atomic>
#include <vector>

class EngineLock;

class ConsoleApplication : public QApplication
{
    Q_OBJECT
public:
    ConsoleApplication(int &argc, char **argv);
    ~ConsoleApplication() override;

    EngineLock &engineLock() const { return *m_lock; }
    // The engine lock of the running application (nullptr without a ConsoleApplication).
    static EngineLock *engineLockOf(QCoreApplication *application);
    // Whether nobody sees the widget now (ObscuredWindows::outOfSight); without a
    // ConsoleApplication, whether its updates are off.
    static bool outOfSight(const QWidget &widget);
    // Who tells of the windows' frames changing (nullptr without a ConsoleApplication).
    static FrameExtents *frameExtents();

    bool notify(QObject *receiver, QEvent *event) override;

private:
    bool isLoopDispatch();
    void noteLoopLevel();
    bool dispatchHandler(QObject *receiver, QEvent *event);
    bool dispatchReleased(QObject *receiver, QEvent *event, bool loop);
    bool dispatchLetGo(QObject *receiver, QEvent *event);
    void eventLoopBlocks();
    void eventLoopAwake();
    void catchUp();
    void crossThreadFault(QObject *receiver, QEvent *event);

    EngineLock *m_lock = nullptr;
    ObscuredWindows m_obscured;
    FrameExtents m_frames;
    // notify() calls under way on the user-interface thread.
    int m_depth = 0;
    // For each level of running event loops (QThread::loopLevel), the notify() depth its dispatches
    // come at (-1: not known yet): an event at that depth is the loop's, deeper ones are sent from
    // inside a handler.
    std::vector<int> m_loopBase;
    std::atomic<bool> m_crossThreadLogged{false}; // read on any thread
};
