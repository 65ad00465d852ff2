#include "engine/clsBpmTimer.h"
#include "platform/ConsoleClock.h"
#include "core/Rounding.h"
#include <numeric>
#include <utility>

namespace {
constexpr float PresetRate = 120;
} // namespace

clsBpmTimer::clsBpmTimer(const ConsoleClock &clock) : m_clock(clock)
{
    m_rates.fill(PresetRate);
}

void clsBpmTimer::beatPressed(int)
{
    const int64_t now = m_clock.monotonicMs();
    if (m_lastTap && *m_lastTap < now) {
        m_ringPosition = (m_ringPosition + 1) % RingSize;
        if (m_intervals < RingSize)
            ++m_intervals;
        m_rates[size_t(m_ringPosition)] = 60000.0f / float(now - *m_lastTap);
        // Until eight intervals are measured only the measured ones count: the first
        // interval starts at slot 1 and the ring has not wrapped yet, so they are slots
        // 1 .. count. The preset slots would pull the tempo far off the tapped one.
        const auto first = m_rates.begin() + (m_intervals < RingSize ? 1 : 0);
        const float sum = std::accumulate(first, first + m_intervals, 0.0f);
        m_bpm = float(roundHalfEven(sum / float(m_intervals)));
        if (m_bpm == 0)
            m_bpm = 1;
    }
    // A tap at the same millisecond (or a clock that went back) only restarts the clock.
    m_lastTap = now;
}

int clsBpmTimer::myBpm() const
{
    return int(roundHalfEven(m_bpm));
}

void clsBpmTimer::resetBPM(float theBpm)
{
    m_bpm = float(roundHalfEven(theBpm));
    m_rates.fill(theBpm);
}
