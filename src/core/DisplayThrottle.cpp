#include "core/DisplayThrottle.h"
#include "platform/ConsoleClock.h"

namespace {
// A tick that comes a little early still counts as the next interval's: the clock's ticks jitter.
constexpr int EarlyMs = 4;
// Long enough that a running clock always comes first.
constexpr int FallbackMs = 2 * DisplayThrottle::IntervalMs;

} // namespace

DisplayThrottle::DisplayThrottle(std::function<void()> show, const ConsoleClock &clock, QObject *parent)
    : QObject(parent), m_show(std::move(show)), m_clock(clock)
{
    m_fallback.setSingleShot(true);
    m_fallback.setInterval(FallbackMs);
    connect(&m_fallback, &QTimer::timeout, this, &DisplayThrottle::flush);
}

void DisplayThrottle::request()
{
    if (!m_shownOnce || m_clock.monotonicMs() - m_lastShown >= IntervalMs - EarlyMs) {
        showNow();
        return;
    }
    m_pending = true;
    if (!m_fallback.isActive())
        m_fallback.start();
}

void DisplayThrottle::flush()
{
    if (m_pending)
        showNow();
}

void DisplayThrottle::showNow()
{
    m_pending = false;
    m_shownOnce = true;
    m_lastShown = m_clock.monotonicMs();
    m_fallback.stop();
    m_show();
}
