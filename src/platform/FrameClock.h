#pragma once
// The frame clock: a thread of its own that wakes on absolute deadlines of the interval ("DMX Refresh
// Rate"), takes the engine lock and runs the first half of a frame (Ticker::clockTick), so that no
// window, paint, dialog or display-server round trip holds the light. What the half leaves for the
// user-interface thread the engine lock's catch-ups do there (EngineLock::CatchUp).
//
// It asks for a real-time priority (said once in the log when the system refuses it, and then it runs
// at the raised nice value ThreadPriority asks for, or as it is). Its face is the timer's it replaces:
// interval, start, stop, isActive.
//
// Without an engine lock (a playback manager made outside the console's application: a model test)
// there is no second thread to share the engine with: a timer on the owner's thread runs the whole
// frame (Ticker::timerTick), as the console's tick always ran.
//
// start, stop and setInterval are the user-interface thread's, called holding the engine lock: the
// clock reads whether it runs under the same lock, so a frame never runs after stop() has returned,
// and a stopped clock sleeps until it is started (no wake-ups).
#include <QObject>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class EngineLock;

class FrameClock : public QObject
{
public:
    class Ticker
    {
    public:
        // The clock's thread, holding the engine lock: the first half of one frame. True when the
        // user-interface thread has work after it.
        virtual bool clockTick() = 0;
        // Without an engine lock, on the owner's thread: the whole frame.
        virtual void timerTick() = 0;

    protected:
        ~Ticker() = default;
    };

    // What the thread asks for where the system grants it (SCHED_FIFO; the Art-Net sender's level).
    static constexpr int RealtimePriority = 10;

    FrameClock(Ticker &ticker, EngineLock *lock, QObject *parent = nullptr);
    // Ends the thread: call it holding the engine lock (the thread may be waiting for it).
    ~FrameClock() override;
    // Ends the thread now (the destructor does it too), before what the ticker reaches goes away.
    void shutdown();

    int interval() const { return m_intervalMs.load(std::memory_order_relaxed); }
    void setInterval(int ms);
    bool isActive() const { return m_active.load(std::memory_order_relaxed); }
    void start();
    // Starts on a new interval (the timer's start(msec)).
    void start(int ms)
    {
        setInterval(ms);
        start();
    }
    void stop();
    Qt::TimerType timerType() const { return Qt::PreciseTimer; }
    // The thread got its real-time priority (false until it asked, and where the system refused).
    bool realtime() const { return m_realtime.load(std::memory_order_relaxed); }

private:
    void run();
    void raisePriority();

    Ticker &m_ticker;
    EngineLock *m_lock;
    QTimer m_timer; // without an engine lock only
    std::atomic<int> m_intervalMs{33};
    std::atomic<bool> m_active{false};
    std::atomic<bool> m_realtime{false};
    // The thread's own wake-ups: a start, a new interval, the end.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_restart = false;
    bool m_quit = false;
    std::thread m_thread;
};
