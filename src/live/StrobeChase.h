#pragma once
// The strobe chase: one strobe channel at a time takes its turn, the others of the chase's span are
// held. Each tick of the chase timer runs getnextstrobef (advance, put the channel left back to its
// saved level (or dark, in a blackout), hold the span) and then writes the level of the channel now current.
//
// Two modes decide what the channels that are not current show: chaseIntensity holds every
// intensity channel at I while the rate channels take turns at 2.55 x R; chaseRate holds every rate
// channel at its mapped rate while the intensity channels take turns. Both, or neither, may be on.
//
// A tick writes two channels and walks the strobe tables; it allocates nothing and opens no box.
//
// `getnextstrobef` and the current channel, on its timer through `StrobeChaseTimer`.
#include "core/HookRegistry.h"
#include <cstdint>

class StatusTextHooks;
class StrobeChannels;

// The timer that runs the chase (the strobe window's fast timer).
class StrobeChaseTimer
{
public:
    virtual ~StrobeChaseTimer() = default;
    virtual void setChaseEnabled(bool enabled) = 0;
    virtual bool chaseEnabled() const = 0;
    virtual void setChaseInterval(int milliseconds) = 0;
};

class StrobeChase
{
public:
    // hooks: where a failure of a tick is told once, on the status line.
    StrobeChase(StrobeChannels &channels, StrobeChaseTimer &timer, HookRegistry &hooks);

    bool chaseRate = false;
    bool chaseIntensity = true;

    // The rig was taken dark at the chase's start (the blackout variant): a channel the chase
    // leaves goes back to dark, not to its saved level.
    bool restsDark = false;

    // The chase position: an absolute channel, 1 at start.
    int32_t strobeChaseChannel = 1;

    // Chase on: the position goes back to channel 1 and the timer runs (the caller saved the frame).
    void start();
    // Chase off: the timer stops; nothing else changes.
    void stop();
    bool running() const { return m_timer.chaseEnabled(); }

    // One tick of the chase timer. Strobe tables shorter than the patch are a failure: it is told
    // once (" Error getting strobe: ...") and the tick goes on over the channels the tables hold.
    void tick();
    void getnextstrobef();
    // The level of the current channel: resting (strobing) at its low end, a rate channel at
    // 2.55 x R whatever its range, an intensity channel at I.
    void writeCurrentChannel();

    // A position beyond the channels (a smaller show was loaded) starts again at channel 1.
    void keepPositionInShow();

private:
    struct Span {
        int32_t first = 0, last = 0;
    };
    Span findSpan(int32_t limit, bool filterActive) const;
    bool isEndPoint(int32_t ch, bool filterActive) const;
    bool isCandidate(int32_t ch, bool filterActive) const;
    void advance(int32_t limit, const Span &span, bool filterActive);
    void hold(const Span &span);
    void restore(int32_t ch);

    StrobeChannels &m_channels;
    StrobeChaseTimer &m_timer;
    HookSlot<StatusTextHooks> m_status;
    bool m_failureTold = false;
};
