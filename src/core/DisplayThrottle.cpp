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
    m_fallback.setInterval(2 * intervalMs); // long enough that a running clock always comes first
    connect(&m_fallback, &QTimer::timeout, this, &DisplayThrottle::fallbackDue);
}

int64_t DisplayThrottle::frameAt(int64_t ms) const
{
    return (ms + EarlyMs) / m_intervalMs;
}

DisplayThrottle::~DisplayThrottle()
{
    m_clock.frames().cancel(*this);
}

void DisplayThrottle::request()
{
    m_lastRequestMs = m_clock.monotonicMs();
    ++m_requestsSinceFallback;
    if (!m_shownOnce || frameAt(m_lastRequestMs) != m_lastFrame) {
        showNow();
        return;
    }
    m_pending = true;
    waitForFrame(m_lastRequestMs);
}

void DisplayThrottle::waitForFrame(int64_t nowMs)
{
    FrameBeat &frames = m_clock.frames();
    if (frames.coming(nowMs)) {
        frames.wait(*this);
        if (m_fallback.isActive())
            m_fallback.stop();
    } else if (!m_fallback.isActive()) {
        m_fallback.start();
    }
}

void DisplayThrottle::frameTicked()
{
    if (!m_pending)
        return;
    const int64_t now = m_clock.monotonicMs();
    if (frameAt(now) != m_lastFrame)
        showNow();
    else
        waitForFrame(now);
}

// A pending change is shown once its requests have stopped: no request for a display frame, or
// none since the last time here (a clock held still). A period without requests stops the timer.
void DisplayThrottle::fallbackDue()
{
    const bool quiet = m_requestsSinceFallback == 0;
    m_requestsSinceFallback = 0;
    if (m_pending && (quiet || m_clock.monotonicMs() - m_lastRequestMs >= m_intervalMs))
        showNow();
    else if (quiet && !m_pending)
        m_fallback.stop();
}

void DisplayThrottle::flush()
{
    if (m_pending)
        showNow();
}

void DisplayThrottle::showNow()
{
    m_pending = false;
    m_clock.frames().cancel(*this);
    m_shownOnce = true;
    m_lastFrame = frameAt(m_clock.monotonicMs());
    m_show();
}
