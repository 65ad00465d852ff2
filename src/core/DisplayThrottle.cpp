#include "core/DisplayThrottle.h"
#include "platform/ConsoleClock.h"

namespace {
// A tick that comes a little early still counts as the next frame's: the clock's ticks jitter.
constexpr int EarlyMs = 4;

} // namespace

DisplayThrottle::DisplayThrottle(std::function<void()> show, const ConsoleClock &clock, QObject *parent,
                                 int intervalMs)
    : QObject(parent), m_show(std::move(show)), m_clock(clock), m_intervalMs(intervalMs)
{
    m_fallback.setSingleShot(true);
    m_fallback.setInterval(2 * intervalMs); // long enough that a running clock always comes first
    connect(&m_fallback, &QTimer::timeout, this, &DisplayThrottle::flush);
}

int64_t DisplayThrottle::frameAt(int64_t ms) const
{
    return (ms + EarlyMs) / m_intervalMs;
}

void DisplayThrottle::request()
{
    if (!m_shownOnce || frameAt(m_clock.monotonicMs()) != m_lastFrame) {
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
    m_lastFrame = frameAt(m_clock.monotonicMs());
    m_fallback.stop();
    m_show();
}
