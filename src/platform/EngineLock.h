#pragma once
// The lock on the engine's state, shared by the user-interface thread and the frame clock's thread.
//
// The user-interface thread holds it whenever it runs a handler, so a handler sees and changes the
// playbacks as if no frame ran during it, and a frame never falls between two of a handler's changes.
// It lets go only where a handler cannot be running: while its event loop waits for events, while the
// event loop paints and shows windows (painting reads only what the user-interface thread owns), around
// slow work that touches no engine state (a file synced to disk, SlowWork), and between two handlers
// when the clock waits for it (yieldToClock). So the clock waits at most one handler, and no paint, no
// display-server round trip and no dialog waiting for the operator holds the light. The application
// (ConsoleApplication, platform/ui) does the taking and letting go; it owns the one lock of the process.
//
// A real-time clock thread waiting for the lock lends its priority to the user-interface thread holding
// it (the mutex inherits priority where the system supports it), so a busy machine cannot leave the
// holder descheduled while the clock waits.
//
// After a frame the clock leaves work for the user-interface thread (showing what changed, step commands:
// the frame's second half). It is done by the catch-ups (CatchUp) once the user-interface thread holds the
// lock again, before any other handler runs; an idle user-interface thread is woken for it through an
// event counter, one write per frame, nothing allocated.
#include <QObject>
#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <pthread.h>

class QSocketNotifier;

class EngineLock : public QObject
{
    Q_OBJECT
public:
    // Made on the user-interface thread, which holds the lock from here on.
    explicit EngineLock(QObject *parent = nullptr);
    ~EngineLock() override;
    EngineLock(const EngineLock &) = delete;
    EngineLock &operator=(const EngineLock &) = delete;

    // --- the user-interface thread -----------------------------------------------------------------
    bool heldByUi() const { return m_uiHeld; }
    // Takes the lock (nothing while it is held), waiting for the clock's frame if one runs.
    void holdForUi();
    // Lets it go (nothing while it is not held).
    void releaseForUi();
    // The clock waits for the lock: it runs its frame now, then the user-interface thread takes the
    // lock back. Nothing while no clock waits.
    void yieldToClock();
    bool clockWaiting() const { return m_clockWants.load(std::memory_order_acquire) > 0; }

    // The lock the calling thread holds is let go for as long as the scope lives (nothing on a thread
    // holding no engine lock): to end a thread that may be waiting for it, or for slow work.
    class Unlocked
    {
    public:
        Unlocked();
        ~Unlocked();
        Unlocked(const Unlocked &) = delete;
        Unlocked &operator=(const Unlocked &) = delete;

    protected:
        explicit Unlocked(bool letGo);

    private:
        EngineLock *m_released = nullptr;
    };
    // Slow work of a handler that touches no engine state (a file synced and renamed): the lock is let
    // go while it waits, so that the frames go on. Only inside a running event loop, where handlers
    // run: code outside any loop (a program's start, a test's own code) runs as one piece.
    class SlowWork : public Unlocked
    {
    public:
        SlowWork();
    };

    // --- what the clock leaves for the user-interface thread -----------------------------------------
    // A piece of work the user-interface thread does after frames of the clock, holding the lock. The
    // list runs through the catch-ups themselves: registering allocates nothing.
    class CatchUp
    {
    public:
        virtual void catchUpAfterClock() = 0;

    protected:
        CatchUp() = default;
        ~CatchUp() = default;
        CatchUp(const CatchUp &) = delete;
        CatchUp &operator=(const CatchUp &) = delete;

    private:
        friend class EngineLock;
        CatchUp *m_nextCatchUp = nullptr;
    };
    // User-interface thread, holding the lock.
    void addCatchUp(CatchUp &catchUp);
    void removeCatchUp(CatchUp &catchUp);
    // Whether a clock left work since the catch-ups last ran.
    bool catchUpDue() const { return m_catchUpDue.load(std::memory_order_acquire); }
    // Runs the catch-ups when a clock left work (user-interface thread, holding the lock).
    void runCatchUps();

    // --- the clock's thread --------------------------------------------------------------------------
    void lockForClock();
    // The same, unless the deadline (CLOCK_MONOTONIC) passes first: false then, and the lock is not held.
    // The clock gives up on a frame whose handler runs past the deadline rather than hold the wire behind it.
    bool lockForClockUntil(const timespec &deadline);
    // uiWork: the frame left work for the user-interface thread, which is woken for it.
    void unlockForClock(bool uiWork);

    // --- how long each side waited for the other, for the log ------------------------------------------
    // Counts by powers of two of microseconds: bucket 0 under 2 µs, bucket n from 2^n to 2^(n+1) µs, the
    // last one everything longer.
    static constexpr int WaitBuckets = 20;
    struct Waits {
        std::array<std::atomic<uint32_t>, WaitBuckets> counts{};
        std::atomic<int64_t> longestNs{0};
        void add(int64_t ns);
        uint64_t total() const;
        // The wait at or under which the share `fraction` of the waits lies, in µs (the upper edge of its
        // bucket); 0 with no waits.
        int64_t percentileUs(double fraction) const;
        void clear();
    };
    const Waits &clockWaits() const { return m_clockWaits; }
    const Waits &uiWaits() const { return m_uiWaits; }
    Waits &clockWaits() { return m_clockWaits; }
    Waits &uiWaits() { return m_uiWaits; }

private:
    void wakeUi();
    void drainWake();

    pthread_mutex_t m_mutex;
    bool m_uiHeld = false;
    std::atomic<int> m_clockWants{0};
    std::atomic<bool> m_catchUpDue{false};
    CatchUp *m_catchUps = nullptr;
    int m_wakeFd = -1;
    QSocketNotifier *m_wakeNotifier = nullptr;
    Waits m_clockWaits;
    Waits m_uiWaits;
};
