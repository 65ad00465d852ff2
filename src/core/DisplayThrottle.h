#pragma once
// Paces a window's live values to what a screen can show. The frame clock may tick at 50 Hz; a
// window that follows it asks for a showing on each tick and gets at most one per display frame:
// a change is shown on the first tick of the next display frame, so the showings ride on the
// clock's own wake-ups. A change that no later request follows waits for the frame clock's next
// ticks (the clock's FrameBeat) until its display frame comes; only while the frame clock does not
// tick is it shown by a fallback timer. Nothing is shown while nothing changed.
//
// The fallback repeats while requests keep coming and stops after a period without any: starting
// a timer registers it with the event loop (an allocation), so it is started once per run of
// requests, never per showing, and it shows a pending change only once the requests have stopped.
// Once the frame clock ticks again it is stopped: a timer firing beside the clock's ticks is a
// wake-up of the event loop of its own, many times a second while a fade runs.
//
// The display frames are one console-wide grid on the clock's steady count (frame n covers
// [n·interval, (n+1)·interval)), not counted from each window's own last showing: every window
// paced this way shows on the same tick, so the windows of one pass are painted and sent to the
// screen together instead of each on its own tick.
//
// What every window that shows live values keeps to (the layout, the playback windows, the main
// desk, the palette, shapes, matrix and visualiser windows), since a handler that holds the
// user-interface thread makes the tick late and the output repeat the last levels:
//  - It follows the frame clock's frameSent (or another tick signal), never a timer of its own, and
//    does nothing while it is hidden or closed (not even after a show load asks it to run again).
//  - On a tick it looks only at what changed since the last one (levels compared with the copy it
//    keeps), allocates nothing, formats no text and touches no file; pictures and laid-out text
//    (QStaticText) are made once and kept.
//  - It repaints only the rectangles whose shown value changed, at most at this throttle's rate,
//    from its own paintEvent; of an item whose one value changed, only the part that shows it, and
//    nothing where that part lies under another item (the layout keeps, per icon, what the window
//    last showed of it and asks for the difference). Many such parts at once (a crossfade of every
//    channel changes every swatch) are asked as their bounding box, of which only the parts are
//    painted: a window that paints every pixel it owns (Qt::WA_OpaquePaintEvent) finds the rest of
//    the box as it last showed it. That holds only while nothing else asked for a repaint before
//    the showing, so every other repaint of the window goes through one function that makes the
//    next painting whole, and a moved, resized or hidden child does too.
//  - No widget per item of a large collection (a widget per fixture made every repaint clip against
//    thousands of siblings), and no synchronous repaint() (a QProgressBar repaints itself at once on
//    setValue: the main desk marks it for the event loop instead). A value that changes on every
//    showing is drawn flat by the window itself (ProgressSlider, opaque, repainted only when the
//    drawn pixel moves), never with the platform style's gradients and frames.
//  - Its displayed frame costs a few milliseconds at 63 universes with every level changing
//    (bench/stage_layout_bench), and it adds no allocation to a frame
//    (tests/stage/layout_frame_allocation_test.cpp: the only allocations on a frame with the layout
//    shown are the window system's repaint request, the same few however many icons changed).
#include "platform/FrameBeat.h"
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

class ConsoleClock;

class DisplayThrottle : public QObject, private FrameBeat::Waiter
{
    Q_OBJECT
public:
    // The live windows' display frame (25 a second).
    static constexpr int IntervalMs = 40;
    // Progress bars and sliders: a moving handle at 12.5 showings a second looks as steady as at 25
    // (it moves a few pixels a showing on the fastest fades), and each showing of a window costs a
    // round trip to the window system whatever its size. A multiple of IntervalMs, so that its
    // showings fall on the live windows' ones. While no live window has a change to show (each
    // notes one on the clock's FrameBeat: keepDisplayPace), the frame clock wakes the
    // user-interface thread only at this pace, and a running chase's step texts show with the
    // progress.
    static constexpr int ProgressIntervalMs = 2 * IntervalMs;

    // clock: the console's; the display frames are measured on its steady count. intervalMs: the
    // length of a display frame.
    DisplayThrottle(std::function<void()> show, const ConsoleClock &clock, QObject *parent = nullptr,
                    int intervalMs = IntervalMs);
    ~DisplayThrottle() override;

    // Something shown has changed.
    void request();
    // A pending showing happens now.
    void flush();
    bool pending() const { return m_pending; }
    // Whether the fallback timer runs: a wake-up of the event loop of its own, beside the frame
    // clock's, which a running frame clock makes needless.
    bool fallbackRunning() const { return m_fallback.isActive(); }

private:
    int64_t frameAt(int64_t ms) const;
    void showNow();
    void fallbackDue();
    // A pending change waits for its display frame: on the frame clock's ticks while they come,
    // else on the fallback timer.
    void waitForFrame(int64_t nowMs);
    void frameTicked() override;

    std::function<void()> m_show;
    const ConsoleClock &m_clock;
    int m_intervalMs;
    QTimer m_fallback;
    bool m_pending = false;
    bool m_shownOnce = false;
    int64_t m_lastFrame = 0; // the display frame of the last showing
    int64_t m_lastRequestMs = 0;
    int m_requestsSinceFallback = 0;
};
