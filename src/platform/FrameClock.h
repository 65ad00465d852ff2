#pragma once
// The frame clock: a thread of its own that wakes on absolute deadlines of the interval ("DMX Refresh
// Rate"), takes the engine lock and runs the first half of a frame (Ticker::clockTick), so that no
// window, paint, dialog or display-server round trip holds the light. What the half leaves for the
// user-interface thread the engine lock's catch-ups do there (EngineLock::CatchUp).
//
// One wake-up a frame for the light: at each deadline the thread first sends the frame the last
// period made (Output::sendOnDeadline: Art-Net), then makes the next one. The wire keeps the
// deadlines exactly, whatever the frame costs, and a frame whose engine lock a handler holds past
// three quarters of the period is not waited for: the thread gives up on it (a timed lock), the next
// deadline sends the last frame again, on time, and the frame after stands for the periods missed.
// While the clock is paused an output keeps being sent (the last frame, at the same deadlines), so
// the receivers never see the light go out during a show's load; with no output a stopped clock
// sleeps until it is started (no wake-ups).
//
// It asks for a real-time priority (RealtimeGrant: SCHED_FIFO, else RealtimeKit; said once in the log
// and by realtimeRefused when the system refuses it, and then it runs at the raised nice value
// ThreadPriority asks for, or as it is). Its face is the timer's it replaces: interval, start, stop,
// isActive.
//
// Without an engine lock (a playback manager made outside the console's application: a model test)
// there is no second thread to share the engine with: a timer on the owner's thread runs the whole
// frame (Ticker::timerTick), as the console's tick always ran, and no output is sent by the clock
// (pacesOutputs() is false: the output keeps a pace of its own).
//
// start, stop and setInterval are the user-interface thread's, called holding the engine lock: the
// clock reads whether it runs under the same lock, so a frame never runs after stop() has returned.
#include "platform/WakeWord.h"
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

class EngineLock;

class FrameClock : public QObject
{
    Q_OBJECT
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

    // What is sent at each deadline, on the clock's thread, holding no engine lock: the frame the last
    // tick handed over, or the last one again. Never waits (it runs where the wire's rhythm is kept).
    class Output
    {
    public:
        virtual void sendOnDeadline() = 0;

    protected:
        ~Output() = default;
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
    // Whether a thread of the clock sends an output at its deadlines (it has an engine lock).
    bool pacesOutputs() const { return m_lock != nullptr; }
    // The output sent at each deadline from now on, or none (nullptr). Returns once a send in progress
    // is over, so an output taken off is never called again. User-interface thread.
    void setOutput(Output *output);
    // Frames whose engine lock did not come by their deadline (the last frame went out again).
    long long framesGivenUp() const { return m_givenUp.load(std::memory_order_relaxed); }
    // The clock's own log of its last GivenUpKept frames given up, oldest first: when each began to
    // wait for the engine lock and when it gave up (steady_clock, ns). What held the light then is
    // told by when: a frame given up while a slow part ran, not one lost to a clock woken late.
    struct GivenUpWait {
        int64_t fromNs = 0, toNs = 0;
    };
    static constexpr int GivenUpKept = 64;
    std::vector<GivenUpWait> givenUpWaits() const;

signals:
    // The system refused the thread a real-time priority: why, once (on the owner's thread).
    void realtimeRefused(const QString &why);

private:
    void run();
    void raisePriority();
    // Takes the engine lock by lockBy and runs one frame; when the lock did not come in time the frame
    // is given up and its wait noted in the log.
    void runFrame(std::chrono::steady_clock::time_point lockBy);

    Ticker &m_ticker;
    EngineLock *m_lock;
    QTimer m_timer; // without an engine lock only
    std::atomic<int> m_intervalMs{33};
    std::atomic<bool> m_active{false};
    std::atomic<bool> m_realtime{false};
    std::atomic<long long> m_givenUp{0};
    // The given-up log: the waits of frame n at 2 * (n % GivenUpKept), written by the clock's thread
    // before the count that publishes them (no allocation, no lock).
    std::array<std::atomic<int64_t>, 2 * GivenUpKept> m_givenUpWaits{};
    // The thread's own wake-ups: a start, a new interval, an output, the end, each set under the
    // mutex, then woken. The mutex is held while an output is sent, so setOutput waits for a send in
    // progress; the thread sleeps holding nothing.
    std::mutex m_mutex;
    WakeWord m_wake;
    bool m_restart = false;
    bool m_quit = false;
    Output *m_output = nullptr;
    std::thread m_thread;
};
