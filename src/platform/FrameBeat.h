#pragma once
// The frame clock's ticks, for the windows that show live values. The playback engine marks each
// tick here; a display with a change to show (DisplayThrottle) waits for the next tick instead of
// keeping a timer of its own, so its showings cost no wake-up of their own while the clock runs.
//
// The waiting list runs through the waiters themselves: waiting allocates nothing.
#include <QtGlobal>
#include <algorithm>
#include <atomic>

class FrameBeat
{
public:
    class Waiter
    {
    public:
        // The tick a waiter waited for came (or the ticks stopped: FrameBeat::coming() says which).
        // It waits no longer; it may wait again from here.
        virtual void frameTicked() = 0;
        bool waitingForTick() const { return m_waiting; }

    protected:
        Waiter() = default;
        ~Waiter() = default;
        Waiter(const Waiter &) = delete;
        Waiter &operator=(const Waiter &) = delete;

    private:
        friend class FrameBeat;
        Waiter *m_nextWaiter = nullptr;
        bool m_waiting = false;
    };

    // Ticks further apart than this are no beat to wait for.
    static constexpr qint64 ComingMs = 100;

    FrameBeat() = default;
    // The waiters left are let go: one that goes away later finds itself waiting for nothing.
    ~FrameBeat();
    FrameBeat(const FrameBeat &) = delete;
    FrameBeat &operator=(const FrameBeat &) = delete;

    // A tick of the frame clock at ms: every waiter hears it once.
    void tick(qint64 ms);
    // The frame clock stops ticking: the waiters hear it at once and find no beat coming.
    void stop();
    // Whether the next tick can be waited for: one came within ComingMs of nowMs, or within the longer
    // spacing the frame clock announced.
    bool coming(qint64 nowMs) const { return m_lastTickMs >= 0 && nowMs - m_lastTickMs < m_spacingMs; }
    // The frame clock spaces its ticks out to about ms (while the windows showed none of what it ticks
    // for, only its slow checks tick), or back to the display frames (ComingMs and below): a display
    // waiting for the next tick then waits for it instead of keeping a timer of its own.
    void spaceTicks(qint64 ms) { m_spacingMs = std::max(ms, ComingMs); }

    // Whether a waiter waits for the next tick (the frame clock then wakes the user-interface thread for
    // it, at most once per display frame).
    bool anyWaiting() const { return m_first != nullptr; }
    // Waits for the next tick (nothing when already waiting).
    void wait(Waiter &waiter);
    // Waits no longer: a waiter going away calls it.
    void cancel(Waiter &waiter);

    // The pace of the user-interface thread's wake-ups. A live window that follows the frames at
    // every display frame (the layout, the 3D view, the palette, a matrix grid) notes here that it
    // had a change to show; while such a note is fresher than ComingMs the frame clock wakes the
    // thread every display frame, else only every progress frame (the progress bars' pace, which the
    // step texts of a running chase then share), so that a chase with none of those windows on the
    // screen wakes it half as often.
    void keepDisplayPace(qint64 nowMs) { m_displayPaceUntilMs.store(nowMs + ComingMs, std::memory_order_relaxed); }
    bool displayPaceKept(qint64 nowMs) const { return nowMs < m_displayPaceUntilMs.load(std::memory_order_relaxed); }
    // A live window that steps at a pace of its own (the layout's simulation) shows each step on the
    // frame that makes it, and asks for the user-interface thread at its next step instead of keeping
    // the display pace: while the levels it shows change (any but pan and tilt, which no icon shows),
    // the frame clock wakes the thread on the first frame at or after atMs, once per asking, whatever
    // the pace of the other wake-ups.
    void wakeAt(qint64 atMs) { m_wakeAtMs.store(atMs, std::memory_order_relaxed); }
    // Whether a wake-up is asked for (without taking it).
    bool wakeAsked() const { return m_wakeAtMs.load(std::memory_order_relaxed) >= 0; }
    // The clock's thread: whether the wake-up asked for falls due by nowMs; it is taken if so.
    bool takeWakeDue(qint64 nowMs)
    {
        qint64 at = m_wakeAtMs.load(std::memory_order_relaxed);
        return at >= 0 && nowMs >= at && m_wakeAtMs.compare_exchange_strong(at, -1, std::memory_order_relaxed);
    }

private:
    void wakeAll();

    Waiter *m_first = nullptr;
    Waiter *m_waking = nullptr; // the rest of the list hearing the present tick
    qint64 m_lastTickMs = -1;
    qint64 m_spacingMs = ComingMs;
    // Noted on the user-interface thread, read on the clock's.
    std::atomic<qint64> m_displayPaceUntilMs{-1};
    std::atomic<qint64> m_wakeAtMs{-1};
};
