#pragma once
// The slow parts a test puts into the console's work (a sleep of the user-interface thread, another
// client holding the display server), noted as spans on the steady clock, which the frame clock's own
// log of the frames it gave up reads too. What a slow part cost the light is the frames given up whose
// wait for the engine lock overlapped it: a frame lost outside them, to a clock thread woken late on a
// loaded machine, is not the console's doing.
#include "platform/FrameClock.h"
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace slowParts
{

struct Span {
    int64_t fromNs, toNs;
};

inline std::vector<Span> &noted()
{
    static std::vector<Span> spans;
    return spans;
}

inline int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// From here the slow parts are counted afresh.
inline void mark()
{
    noted().clear();
}

// A slow part that ran from fromNs to now (steadyNs()).
inline void noteSince(int64_t fromNs)
{
    noted().push_back({fromNs, steadyNs()});
}

// A slow part of ms: whatever runs it holds the thread that long, and the span is noted.
inline void run(int ms)
{
    const int64_t from = steadyNs();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    noteSince(from);
}

// The frames the clock gave up whose wait overlapped a slow part noted since the mark.
inline long long framesGivenUpOver(const FrameClock &clock)
{
    long long n = 0;
    const std::vector<Span> &spans = noted();
    for (const FrameClock::GivenUpWait &wait : clock.givenUpWaits())
        n += std::any_of(spans.begin(), spans.end(),
                         [&](const Span &slow) { return wait.fromNs < slow.toNs && wait.toNs > slow.fromNs; });
    return n;
}

} // namespace slowParts
