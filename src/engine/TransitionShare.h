#pragma once
// Shares of a transition for the displays, worked out in floating point and clamped before anything
// becomes an integer: counters and tick counts come from stored times, and a time far shorter than
// one tick (a follow of 1e-19 s) would otherwise give a share no int can hold.
#include <algorithm>
#include <cmath>

// The largest tick count a display is given (the loader's longest time, 10^6 s, at 1,000 ticks a second).
constexpr double LongestTicks = 1e9;

// The share of a fade, delay or follow already run: 0 .. 1 whatever the counters say. A time of no
// ticks, or shorter than one, is run through.
inline double shareDone(int progress, float ticks)
{
    const double done = progress / double(ticks);
    return std::isfinite(done) ? std::clamp(done, 0.0, 1.0) : 1.0;
}
