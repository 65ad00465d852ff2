#pragma once
// The frame driver: runs the master frame clock HiResTimer1 over the playbacks of the registry.
//
// A frame has two halves. The first (clockHalf) runs the playbacks and hands the frame to the outputs: on
// the frame clock's own thread, holding the engine lock, touching no window. The second (uiHalf) runs on
// the user-interface thread, holding the lock, before any other handler (the engine lock's catch-up): it
// shows what the first half changed, runs the step commands and fade-out ends the playbacks reached, and
// says the tick signals. When the user-interface thread was held for several frames one second half
// covers them all.
//
// What the first half cannot do itself waits for the second: the playbacks that reached a step command
// or the end of their fade-out (a ring sized on the user-interface thread, so the first half never
// allocates), and the failures and fade error lines told meanwhile.
//
// The tick (runFrame, the manager's HiResTimer1_Timer) is a plain call running both halves: tests call
// it directly.
#include "platform/EngineLock.h"
#include "platform/FrameClock.h"
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <cstddef>
#include <vector>

class ConsoleClock;
class FadeErrorLog;
class Playback;
class PlaybackFrameIndex;
class PlaybackHost;
class PlaybackRegistry;
class PlaybackTicks;
class QObject;
class ShowModel;
struct PlaybackHookSlots;

class PlaybackFrameDriver : private FrameClock::Ticker, private EngineLock::CatchUp
{
public:
    static constexpr int ClockCheckTicks = 25; // the slow checks run when the counter passes this
    // At most this much is caught up by one frame (framePeriodsDue).
    static constexpr qint64 MaxCatchUpMs = 2000;
    // How often the late frames' log (calvero.engine.lateframes, info) tells how long the clock waited
    // for the engine lock and the user-interface thread for the clock.
    static constexpr qint64 WaitsLogMs = 10000;

    // The parts a frame reaches, all owned by the playback manager and outliving the driver.
    struct Parts {
        PlaybackHost &host; // where a failure told inside the first half is reported by the second
        PlaybackRegistry &registry;
        PlaybackTicks &ticks;
        const PlaybackHookSlots &hooks;
        PlaybackFrameIndex &frameIndex;
        FadeErrorLog &fadeErrorLog;
        ShowModel &show;
        ConsoleClock &time;
    };
    // engineLock: with one the frame clock runs on a thread of its own and the second half is its
    // catch-up; without one (a manager made alone, in a model test) on the calling thread's event loop.
    // clockParent: the clock's QObject parent.
    PlaybackFrameDriver(const Parts &parts, EngineLock *engineLock, QObject *clockParent);
    ~PlaybackFrameDriver();
    PlaybackFrameDriver(const PlaybackFrameDriver &) = delete;
    PlaybackFrameDriver &operator=(const PlaybackFrameDriver &) = delete;

    FrameClock &clock() { return m_clock; }
    // HiResTimer1.Enabled for the work that must not run under a tick (a show load, a resize, the
    // interface search). Pauses nest: the clock runs again when the outermost one ends.
    void setFrameClockEnabled(bool on);
    // One whole frame of one clock period, both halves on the calling thread.
    void runFrame();
    // A whole frame standing for every period passed on the console's clock since the last one, so a
    // frame held up catches up instead of stretching the fades, delays and follow times. At most
    // MaxCatchUpMs is caught up at once; a pause of the clock (setFrameClockEnabled) is not counted.
    // The clock's thread runs its first half the same way (clockTick), the second comes after.
    void frameClockTimeout();
    // The periods the frame due now stands for, the lateness carried to the next frame.
    int framePeriodsDue();
    int clockTickCounter() const { return m_clockTickCounter; }

    // Inside the first half of a frame (PlaybackHost::inClockHalf).
    bool inClockHalf() const { return m_inClockHalf; }
    // Inside either half, or a frame run by hand: no box is opened then.
    bool inTick() const { return m_inTick; }
    // No frame runs and no playback waits for the second half: the closed playbacks may go as far as
    // the frames are concerned.
    bool holdsNoPlayback() const { return m_tickDepth == 0 && m_waitingCount == 0; }
    // The playback waits for the second half (PlaybackHost::waitForUserInterface).
    void waitForUserInterface(Playback &playback);
    // A failure (fadeError false) or fade error line told inside the first half is kept for the second
    // to report or write: true then. Outside the first half false: the caller does it now.
    bool keepForUiHalf(bool fadeError, const QString &text);

private:
    bool clockTick() override;
    void timerTick() override;
    void catchUpAfterClock() override;
    void clockHalf(int periods);
    void uiHalf();
    bool uiWorkDue();
    void noteWhatShowed();
    uint8_t unseenThoughShown(qint64 nowMs) const;
    static uint8_t kindsOf(uint16_t news);
    bool frameDiffers() const;
    bool shownLevelsDiffer();
    Playback *nextWaiting();
    void showPlaybackNews();
    void reportToldFailures();
    void sizeWaitingRing();
    void logWaits();
    void drawMatrixFixtures();

    PlaybackHost &m_host;
    PlaybackRegistry &m_registry;
    PlaybackTicks &m_ticks;
    const PlaybackHookSlots &m_hooks;
    PlaybackFrameIndex &m_frameIndex;
    FadeErrorLog &m_fadeErrorLog;
    ShowModel &m_show;
    ConsoleClock &m_time;
    EngineLock *m_engineLock;

    int m_tickDepth = 0;
    bool m_inTick = false;
    int m_clockTickCounter = 0;
    qint64 m_lastFrameMs = -1; // the console clock at the last frame, -1 after a pause
    qint64 m_lateMs = 0;       // how far the frames are behind the clock's periods
    bool m_matrixFailureReported = false;
    int m_clockPauses = 0;

    // --- between the two halves of a frame ---
    bool m_inClockHalf = false;
    int m_framesUnshown = 0; // first halves since the last second half
    qint64 m_waitsLoggedMs = -1;
    // What changed since the last second half, by kind: news for the light (the video layers' alpha),
    // news only windows show (steps, states), and what moves on every frame of a fade (the progress,
    // the levels). The clock wakes the user-interface thread for it at most once per display frame
    // (uiWorkDue says which).
    enum Kind : uint8_t { ForTheLight = 1, ForWindows = 2, Moving = 4, AllKinds = 7 };
    uint8_t m_kindsPending = 0;
    bool m_levelsPending = false; // the levels changed since the last second half
    // A level other than pan and tilt changed since the last second half: the step a live window asked
    // for (FrameBeat::wakeAt) follows those.
    bool m_shownLevelsPending = false;
    // Whether the windows showed anything (the engine lock's count of showings): the count at the last
    // second half and its count of moving values' showings, the kinds that half showed, and the kinds
    // whose last showing reached no screen (the windows that show them covered, hidden or out of
    // sight). Those wait for the slow checks until something shows (moving values, after a step's
    // texts, until moving values show: unseenThoughShown).
    uint32_t m_shownAtHalf = 0;
    uint32_t m_movingShownAtHalf = 0;
    uint8_t m_kindsLastShown = 0;
    uint8_t m_kindsUnseen = 0;
    bool m_waitersUnseen = false; // a display waiting for the tick waits for the slow checks too
    qint64 m_lastUiWakeMs = -1; // on the console's clock

    // The playbacks waiting for a step command or the end of their fade-out, in the order they reached
    // it: a ring made large enough for every playback when one is made, so the first half never
    // allocates (a playback is in it at most once: it runs no further while it waits).
    std::vector<Playback *> m_waiting;
    size_t m_waitingHead = 0, m_waitingCount = 0;
    // Failures and fade error lines told inside the first half, for the second to log and report.
    struct ToldFailure {
        bool fadeError = false;
        QString text;
    };
    std::array<ToldFailure, 16> m_toldFailures;
    size_t m_toldCount = 0;
    int m_failuresDropped = 0;
    // Last: the clock's thread ends before anything it reaches goes.
    FrameClock m_clock;
};
