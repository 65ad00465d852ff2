#pragma once
// The lock on the engine's state, shared by the user-interface thread and the frame clock's thread.
//
// What may hold it, and for how long: the clock for the first half of a frame (a millisecond or two);
// the user-interface thread for the engine part of a handler or of a catch-up: reading the engine into
// plain values, or changing it through the engine's own calls — microseconds, a few milliseconds at
// most. Nothing else: building, showing, hiding, restyling and painting windows, reading and writing
// files, decoding pictures, printing and waiting for the operator all run with the lock let go, because
// the light waits for whatever runs under it.
//
// The application (ConsoleApplication, platform/ui) takes it when a handler of the event loop begins, so
// that a handler sees and changes the playbacks as if no frame ran during it, and lets it go while its
// event loop waits for events and while it paints. A handler lets it go itself for its slow part that
// needs no engine (SlowWork: a file read or written, a print; WindowWork: a window built, shown, hidden
// or restyled), and takes it back for a short engine part inside that (EnginePart). Inside a scope that
// let it go, an event sent to a widget that only lays out, restyles or paints stays without the lock
// (the loop's own such events, a window the window system resized or moved, run as window work too);
// any other event (a show, an activation, a timer, input) takes it for as long as its handler runs, so
// an event handler written for the locked case stays right. A clock's frame may fall between the parts
// of a handler that let go: what a handler changes before it lets go must leave the engine as a frame
// may see it (each engine call does).
//
// A real-time clock thread waiting for the lock lends its priority to the user-interface thread holding
// it (the mutex inherits priority where the system supports it), so a busy machine cannot leave the
// holder descheduled while the clock waits.
//
// After a frame the clock leaves work for the user-interface thread (showing what changed, step commands:
// the frame's second half). It is done by the catch-ups (CatchUp) once the user-interface thread holds the
// lock again between two handlers; an idle user-interface thread is woken for it through an event
// counter, one write per frame, nothing allocated. A catch-up, too, does its window work let go.
//
// The thread's own state: one thread-local pointer (beside FolderListingScope the only per-thread state
// of the program) names the lock the calling thread holds for the user interface, so that a scope deep
// in a file reader can let it go without being handed the lock; in a debug build a thread-local count
// says how many engine locks the calling thread holds (the user-interface thread's hold, the clock's
// frame), for assertHeld.
//
// Checked, in a debug build: the engine's entry points (the playback registry, and through it the
// manager's routers; LiveEdits; the frame's tick) and the live arrays (ShowModel's tables the clock's
// frame writes, LiveArray: each element reached) call assertHeld, which reads that count (one
// thread-local read, nothing allocated, nothing looked up) and, when the calling thread holds no engine
// lock, says so in the log as a critical line of calvero.enginelock naming the entry point: every test
// program fails a test in which one appears (tests/common/test_main.cpp), and QT_FATAL_CRITICALS=1 stops a
// console at the first. The user-interface thread of a program that made no engine lock (a tool, a fuzz
// entry: its frame clock ticks on that thread's timer) shares the engine with nobody and passes. Release
// builds compile the check out.
//
// Safe without the lock, by the rule that a race needs a writer on another thread: a read on the
// user-interface thread of what only that thread writes while the clock only reads it. The patch tables
// (ShowModel's fixture and channel tables: written by patch edits, show loads and resizes, all handlers
// on this thread, never by the clock's half) are such; so the layout's placement (FixtureLayout::
// setFixturePosition, window work) reads them let go, and takes the engine back (EnginePart) only for
// what the clock changes: the playbacks' state, the live levels. So are the show's other per-channel
// tables that the clock only reads (the fade, invert, spotlight and blackout marks, the strobe's and
// the pilot's settings): a handler or its catch-up writes them, never the clock's half. A table's
// size, too, changes only on this thread with the clock paused (a show load, a resize), so
// LiveArray::size() and its raw data() go unchecked: the frame's loops take the pointer inside the
// frame, holding the lock.
#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <pthread.h>
#include <utility>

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
        bool m_wasLetGo = false;
    };
    // Slow work of a handler that touches no engine state (a file read, synced and renamed; a print):
    // the lock is let go while it runs, so that the frames go on. Only inside a running event loop,
    // where handlers run: code outside any loop (a program's start, a test's own code) runs as one piece.
    class SlowWork : public Unlocked
    {
    public:
        SlowWork();
    };
    // A handler's window work: building, showing, hiding, raising, restyling windows. The same letting
    // go as SlowWork; what it sends to widgets follows the rule above (layout, style and paint without
    // the lock, every other event with it).
    class WindowWork : public SlowWork
    {
    };
    // A window deleted once the loop comes back to it (deleteLater), its teardown as window work: a GL
    // view's context takes tens of milliseconds to go. For windows whose destructors touch no engine.
    static void deleteLaterAsWindowWork(QObject *window);
    // The same for a window deleted when it closes (Qt::WA_DeleteOnClose): marked here, its deletion
    // from the event loop runs as window work (the application looks for the mark). Its destructor
    // takes the engine back (EnginePart) for whatever of the engine it tells.
    static void tearDownAsWindowWork(QObject *window);
    static bool tearsDownAsWindowWork(const QObject *window);
    // A command that opens a window (a menu entry's), run as window work.
    template <class Command> static auto asWindowWork(Command command)
    {
        return [command = std::move(command)]() mutable {
            const WindowWork opening;
            command();
        };
    }
    // The engine part of work that let the lock go: taken back for as long as the scope lives (nothing
    // where the calling thread holds it already, or is not the user-interface thread).
    class EnginePart
    {
    public:
        EnginePart();
        ~EnginePart();
        EnginePart(const EnginePart &) = delete;
        EnginePart &operator=(const EnginePart &) = delete;

    private:
        EngineLock *m_taken = nullptr;
        bool m_wasLetGo = false;
    };
    // A handler run as an engine part wherever it is called from: for the signals a menu says while
    // it opens (aboutToShow, aboutToHide), which run inside the menu's window work (the application lets
    // the lock go while a menu bar opens a menu: building the popup is window work).
    template <class Handler> static auto asEnginePart(Handler handler)
    {
        return [handler = std::move(handler)](auto &&...args) mutable {
            const EnginePart engine;
            return handler(std::forward<decltype(args)>(args)...);
        };
    }
    // The guard for the next decode that would stop the light: every picture, movie or media file the
    // console opens says so here first. In a debug build an open made where a handler holds the engine
    // (the user-interface thread holding it inside a running event loop, where SlowWork would let it go)
    // is told in the log with OpenedHolding in its text, which fails the test that made it; the
    // opener belongs beside (BesideWork) or in a let-go part. Any other thread, and code outside any
    // loop (a test's own code, the program's start), passes. Nothing in a release build.
    static inline const char OpenedHolding[] = "opened holding the engine";
    static void noteOpen(const char *kind, const QString &name);
    // Whether the innermost scope of the user-interface thread that let the lock go or took it back
    // (SlowWork, WindowWork, Unlocked; EnginePart) let it go: events sent meanwhile, and those a nested
    // event loop dispatches, come from inside a handler's let-go part.
    bool letGoByScope() const { return m_letGoByScope; }

    // --- the check, in a debug build -------------------------------------------------------------------
    // Whether the calling thread holds an engine lock (the user-interface thread's hold or the clock's
    // frame); entry names the entry point for the log. Nothing in a release build.
#ifdef NDEBUG
    static void assertHeld(const char *) {}
#else
    static void assertHeld(const char *entry)
    {
        if (t_held == 0)
            reportUnheld(entry);
    }
#endif
    // The log's word for an entry point reached without the lock (also when the thread made no lock).
    static void reportUnheld(const char *entry);

    // --- how long the user-interface thread held it ---------------------------------------------------
    // Time held since the last call (user-interface thread): a handler's or catch-up's own holding,
    // its let-go parts not counted, in all and the longest stretch without a break (the clock waits
    // only for a stretch: it is handed the lock between two).
    struct Held {
        int64_t totalNs = 0;
        int64_t longestNs = 0;
    };
    Held takeHeld();
    // A stretch longer than this (the frame interval: the frame clock sets it) is told in the log
    // (calvero.enginelock), naming the handler or catch-up, at most once a second.
    void setLongHoldMs(int ms) { m_longHoldNs.store(int64_t(ms) * 1'000'000, std::memory_order_relaxed); }
    int64_t longHoldNs() const { return m_longHoldNs.load(std::memory_order_relaxed); }
    void noteHeld(const Held &held, const char *kind, const QString &what);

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
    // What a catch-up showed reached the screen or not: the application counts every paint of a
    // widget (a request held back for a covered window paints none, nor does an update of a widget
    // whose updates are off or that lies out of sight) and every expose of a window; the clock
    // compares the count with the one its last catch-up left, to tell whether the windows showed
    // anything since. Of those it counts apart the ones that show moving values (a slider's repaint,
    // a window shown again): a catch-up that showed step texts and progress together tells by them
    // whether the progress reached the screen.
    void noteShown(bool movingValues)
    {
        m_shown.fetch_add(1, std::memory_order_relaxed);
        if (movingValues)
            m_movingShown.fetch_add(1, std::memory_order_relaxed);
    }
    uint32_t shownCount() const { return m_shown.load(std::memory_order_relaxed); }
    uint32_t movingShownCount() const { return m_movingShown.load(std::memory_order_relaxed); }

    // --- the clock's thread --------------------------------------------------------------------------
    // Takes the lock for a frame, unless the deadline (CLOCK_MONOTONIC) passes first: false then, and the
    // lock is not held.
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
    static QString catchUpName(const CatchUp &catchUp);
    // The engine locks the calling thread holds (debug builds keep it; see assertHeld).
    static inline thread_local int t_held = 0;
    static void noteTaken(int change);
    void wakeUi();
    void drainWake();

    pthread_mutex_t m_mutex;
    bool m_uiHeld = false;
    std::atomic<int> m_clockWants{0};
    std::atomic<bool> m_catchUpDue{false};
    std::atomic<uint32_t> m_shown{0};
    std::atomic<uint32_t> m_movingShown{0};
    CatchUp *m_catchUps = nullptr;
    bool m_letGoByScope = false; // user-interface thread only
    int64_t m_heldSinceNs = 0;  // when the user-interface thread last took it
    int64_t m_heldNs = 0;       // held by it since takeHeld
    int64_t m_longestHeldNs = 0; // its longest stretch since takeHeld
    std::atomic<int64_t> m_longHoldNs{50'000'000};
    int64_t m_longHoldToldNs = 0; // when the last long hold was told
    int m_longHoldsUntold = 0;
    int m_wakeFd = -1;
    QSocketNotifier *m_wakeNotifier = nullptr;
    Waits m_clockWaits;
    Waits m_uiWaits;
};
