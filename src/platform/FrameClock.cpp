#include "platform/FrameClock.h"
#include "platform/EngineLock.h"
#include "platform/RealtimeGrant.h"
#include "platform/ThreadPriority.h"
#include <QLoggingCategory>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <pthread.h>

namespace
{
Q_LOGGING_CATEGORY(lcFrameClock, "calvero.frameclock")
} // namespace

FrameClock::FrameClock(Ticker &ticker, EngineLock *lock, QObject *parent)
    : QObject(parent), m_ticker(ticker), m_lock(lock)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(interval());
    if (!m_lock)
        connect(&m_timer, &QTimer::timeout, this, [this] { m_ticker.timerTick(); });
}

FrameClock::~FrameClock()
{
    shutdown();
}

void FrameClock::shutdown()
{
    m_timer.stop();
    m_active.store(false, std::memory_order_relaxed);
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.wakeAll();
    // The thread may be waiting for the engine lock this thread holds: let it have it to end.
    const EngineLock::Unlocked letGo;
    m_thread.join();
}

void FrameClock::setInterval(int ms)
{
    m_intervalMs.store(ms, std::memory_order_relaxed);
    if (m_lock) // a handler holding the engine longer than a frame made the clock late: told
        m_lock->setLongHoldMs(ms);
    if (!m_lock) {
        m_timer.setInterval(ms);
        return;
    }
    if (isActive()) // a running timer starts again on its new interval
        start();
}

void FrameClock::start()
{
    m_active.store(true, std::memory_order_relaxed);
    if (!m_lock) {
        m_timer.start();
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_restart = true;
    }
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    m_wake.wakeAll();
}

void FrameClock::stop()
{
    m_active.store(false, std::memory_order_relaxed);
    if (!m_lock) {
        m_timer.stop();
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_restart = true;
    }
    m_wake.wakeAll();
}

void FrameClock::setOutput(Output *output)
{
    {
        const std::lock_guard lock(m_mutex);
        m_output = output;
        m_restart = true; // a paused clock with an output keeps the deadlines from now
    }
    if (output && m_lock && !m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    m_wake.wakeAll();
}

void FrameClock::raisePriority()
{
    pthread_setname_np(pthread_self(), "calvero-clock");
    // The thread sleeps between frames and a frame takes a millisecond or two: a real-time priority
    // costs the others next to nothing and keeps the deadlines on a busy machine.
    const RealtimeGrant::Outcome outcome =
        RealtimeGrant().raiseCallingThread(RealtimePriority, ThreadPriority::FrameClockNice);
    m_realtime.store(outcome.realtime(), std::memory_order_relaxed);
    if (outcome.realtime())
        return;
    const QString said = RealtimeGrant::describe(QStringLiteral("The frame clock's thread"), outcome);
    qCInfo(lcFrameClock).noquote() << said;
    // Told once, on the owner's thread (the thread starts once).
    QMetaObject::invokeMethod(
        this, [this, said] { emit realtimeRefused(said); }, Qt::QueuedConnection);
}

void FrameClock::run()
{
    raisePriority();
    using Clock = WakeWord::Clock;
    // Absolute deadlines on the monotonic clock: the time a frame takes never shifts the rhythm.
    Clock::time_point deadline = Clock::now();
    for (;;) {
        uint32_t ticket = m_wake.ticket();
        std::unique_lock lock(m_mutex);
        if (m_quit)
            return;
        if (m_restart) {
            m_restart = false;
            deadline = Clock::now();
            continue; // started, stopped or a new interval: measured from now
        }
        if (!isActive() && !m_output) {
            lock.unlock();
            m_wake.sleep(ticket);
            continue;
        }
        lock.unlock();
        const std::chrono::nanoseconds period = std::chrono::milliseconds(std::max(interval(), 1));
        deadline += period;
        // Woken before the deadline: only an end or a restart counts, else it sleeps on to it.
        bool woken = false;
        while (m_wake.sleepUntil(ticket, deadline)) {
            ticket = m_wake.ticket();
            const std::lock_guard look(m_mutex);
            if ((woken = m_quit || m_restart))
                break;
        }
        if (woken)
            continue;
        lock.lock();
        if (m_quit || m_restart)
            continue;
        // First the wire: what the last frame made, or the last one again.
        if (m_output)
            m_output->sendOnDeadline();
        if (!isActive())
            continue; // paused: only the wire
        lock.unlock();
        // The next frame has until a quarter period before its deadline to get the lock: time enough
        // for its tick before the send.
        runFrame(deadline + period - period / 4);
        // Woken or held a whole interval late: the frame stood for the periods it missed (the ticker
        // counts them on the console's clock); carry on from now, no burst of frames.
        const Clock::time_point now = Clock::now();
        if (deadline + period <= now)
            deadline = now;
    }
}

void FrameClock::runFrame(std::chrono::steady_clock::time_point lockBy)
{
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(lockBy.time_since_epoch()).count();
    const timespec until{time_t(sinceEpoch / 1'000'000'000), long(sinceEpoch % 1'000'000'000)};
    const auto waitFrom = std::chrono::steady_clock::now();
    if (!m_lock->lockForClockUntil(until)) {
        const long long n = m_givenUp.load(std::memory_order_relaxed);
        const size_t at = size_t(n % GivenUpKept) * 2;
        m_givenUpWaits[at].store(std::chrono::nanoseconds(waitFrom.time_since_epoch()).count(),
                                 std::memory_order_relaxed);
        m_givenUpWaits[at + 1].store(
            std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count(),
            std::memory_order_relaxed);
        m_givenUp.store(n + 1, std::memory_order_release);
        return;
    }
    // Read under the engine lock: a stop (a pause of the clock) is never followed by a frame.
    const bool uiWork = isActive() && m_ticker.clockTick();
    m_lock->unlockForClock(uiWork);
}

std::vector<FrameClock::GivenUpWait> FrameClock::givenUpWaits() const
{
    const long long n = m_givenUp.load(std::memory_order_acquire);
    std::vector<GivenUpWait> waits;
    for (long long k = std::max(0LL, n - GivenUpKept); k < n; ++k) {
        const size_t at = size_t(k % GivenUpKept) * 2;
        waits.push_back({m_givenUpWaits[at].load(std::memory_order_relaxed),
                         m_givenUpWaits[at + 1].load(std::memory_order_relaxed)});
    }
    return waits;
}
