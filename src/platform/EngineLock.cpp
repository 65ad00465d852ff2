#include "platform/EngineLock.h"
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <sched.h>
#include <sys/eventfd.h>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>
#include <unistd.h>

namespace {
Q_LOGGING_CATEGORY(lcEngineLock, "calvero.enginelock")

// The engine lock of the calling thread's user interface (set on the thread that made it): the let-go
// scopes find it here, deep in a file reader or a window's code, without being handed it.
thread_local EngineLock *t_uiLock = nullptr;

int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// How long a yielding user-interface thread gives a clock that said it wants the lock to reach it.
constexpr int64_t YieldGraceNs = 200'000;
} // namespace

EngineLock::EngineLock(QObject *parent) : QObject(parent)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    // Where the system has no priority inheritance the lock still works, only without the lent priority.
    pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
    if (pthread_mutex_init(&m_mutex, &attributes) != 0) {
        pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_NONE);
        pthread_mutex_init(&m_mutex, &attributes);
    }
    pthread_mutexattr_destroy(&attributes);

    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd >= 0) {
        m_wakeNotifier = new QSocketNotifier(m_wakeFd, QSocketNotifier::Read, this);
        connect(m_wakeNotifier, &QSocketNotifier::activated, this, [this] {
            drainWake();
            runCatchUps();
        });
    }
    t_uiLock = this;
    holdForUi();
}

EngineLock::~EngineLock()
{
    releaseForUi();
    if (t_uiLock == this)
        t_uiLock = nullptr;
    delete m_wakeNotifier;
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    pthread_mutex_destroy(&m_mutex);
}

// --- the user-interface thread ---------------------------------------------------------------------

void EngineLock::holdForUi()
{
    if (m_uiHeld)
        return;
    const int64_t start = monotonicNs();
    pthread_mutex_lock(&m_mutex);
    noteTaken(1);
    m_heldSinceNs = monotonicNs();
    m_uiWaits.add(m_heldSinceNs - start);
    m_uiHeld = true;
}

void EngineLock::releaseForUi()
{
    if (!m_uiHeld)
        return;
    m_uiHeld = false;
    const int64_t stretch = monotonicNs() - m_heldSinceNs;
    m_heldNs += stretch;
    m_longestHeldNs = std::max(m_longestHeldNs, stretch);
    noteTaken(-1);
    pthread_mutex_unlock(&m_mutex);
}

EngineLock::Held EngineLock::takeHeld()
{
    const int64_t now = monotonicNs();
    Held held{std::exchange(m_heldNs, 0), std::exchange(m_longestHeldNs, 0)};
    if (m_uiHeld) {
        held.totalNs += now - m_heldSinceNs;
        held.longestNs = std::max(held.longestNs, now - m_heldSinceNs);
        m_heldSinceNs = now;
    }
    return held;
}


void EngineLock::yieldToClock()
{
    if (!m_uiHeld || !clockWaiting())
        return;
    releaseForUi();
    // A clock that said it wants the lock is on its way to it (or already queued on it, and handed it by
    // the release): it gets a moment to take it before this thread asks again.
    const int64_t until = monotonicNs() + YieldGraceNs;
    while (clockWaiting() && monotonicNs() < until)
        sched_yield();
    holdForUi();
}

EngineLock::Unlocked::Unlocked() : Unlocked(true) {}

EngineLock::Unlocked::Unlocked(bool letGo)
    : m_released(letGo && t_uiLock && t_uiLock->heldByUi() ? t_uiLock : nullptr)
{
    if (m_released) {
        m_wasLetGo = std::exchange(m_released->m_letGoByScope, true);
        m_released->releaseForUi();
    }
}

EngineLock::Unlocked::~Unlocked()
{
    if (m_released) {
        // The slow work's reason for a failure stays what the system said.
        const int error = errno;
        m_released->holdForUi();
        m_released->m_letGoByScope = m_wasLetGo;
        errno = error;
    }
}

EngineLock::EnginePart::EnginePart() : m_taken(t_uiLock && !t_uiLock->heldByUi() ? t_uiLock : nullptr)
{
    if (m_taken) {
        m_taken->holdForUi();
        m_wasLetGo = std::exchange(m_taken->m_letGoByScope, false);
    }
}

EngineLock::EnginePart::~EnginePart()
{
    if (m_taken) {
        m_taken->m_letGoByScope = m_wasLetGo;
        m_taken->releaseForUi();
    }
}

EngineLock::SlowWork::SlowWork() : Unlocked(QThread::currentThread()->loopLevel() > 0) {}

void EngineLock::noteOpen(const char *kind, const QString &name)
{
#ifndef QT_NO_DEBUG
    if (t_uiLock && t_uiLock->heldByUi() && QThread::currentThread()->loopLevel() > 0)
        qCCritical(lcEngineLock).noquote() << kind << name << OpenedHolding;
#else
    Q_UNUSED(kind)
    Q_UNUSED(name)
#endif
}

void EngineLock::deleteLaterAsWindowWork(QObject *window)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [window = QPointer<QObject>(window)] {
            const WindowWork teardown;
            delete window.data();
        },
        Qt::QueuedConnection);
}

namespace {
constexpr const char *WindowWorkTeardown = "calveroWindowWorkTeardown";
}

void EngineLock::tearDownAsWindowWork(QObject *window)
{
    window->setProperty(WindowWorkTeardown, true);
}

bool EngineLock::tearsDownAsWindowWork(const QObject *window)
{
    return window->property(WindowWorkTeardown).toBool();
}

// --- the check ---------------------------------------------------------------------------------------

void EngineLock::noteTaken([[maybe_unused]] int change)
{
#ifndef NDEBUG
    t_held += change;
#endif
}

void EngineLock::reportUnheld(const char *entry)
{
    // The user-interface thread of a program that made no engine lock shares the engine with nobody
    // (its clock ticks on this thread's timer), nor does a program without an application. Any other
    // thread holding none reaches what the user-interface thread changes.
    if (!t_uiLock) {
        const QCoreApplication *application = QCoreApplication::instance();
        if (!application || application->thread() == QThread::currentThread())
            return;
    }
    qCCritical(lcEngineLock).nospace() << "engine state reached without the engine lock: " << entry;
}

// --- catch-ups ---------------------------------------------------------------------------------------

void EngineLock::addCatchUp(CatchUp &catchUp)
{
    for (CatchUp *c = m_catchUps; c; c = c->m_nextCatchUp)
        if (c == &catchUp)
            return;
    catchUp.m_nextCatchUp = m_catchUps;
    m_catchUps = &catchUp;
}

void EngineLock::removeCatchUp(CatchUp &catchUp)
{
    for (CatchUp **link = &m_catchUps; *link; link = &(*link)->m_nextCatchUp) {
        if (*link == &catchUp) {
            *link = catchUp.m_nextCatchUp;
            catchUp.m_nextCatchUp = nullptr;
            return;
        }
    }
}

void EngineLock::runCatchUps()
{
    if (!m_uiHeld || !m_catchUpDue.exchange(false, std::memory_order_acq_rel))
        return;
    // A catch-up may register or remove catch-ups (a console made or closed by a step command): the
    // walk starts again then, and each catch-up does only what its own clock left it.
    for (CatchUp *c = m_catchUps; c;) {
        CatchUp *const first = m_catchUps;
        CatchUp *const next = c->m_nextCatchUp;
        takeHeld();
        c->catchUpAfterClock();
        if (const Held held = takeHeld(); held.longestNs > m_longHoldNs.load(std::memory_order_relaxed))
            noteHeld(held, "the catch-up of", catchUpName(*c));
        c = m_catchUps == first ? next : m_catchUps;
        if (!m_uiHeld)
            return;
    }
}

QString EngineLock::catchUpName(const CatchUp &catchUp)
{
    const char *mangled = typeid(catchUp).name();
    int status = 0;
    char *plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
    std::free(plain);
    return name;
}

void EngineLock::noteHeld(const Held &held, const char *kind, const QString &what)
{
    if (held.longestNs <= m_longHoldNs.load(std::memory_order_relaxed))
        return;
    const int64_t now = monotonicNs();
    if (m_longHoldToldNs != 0 && now - m_longHoldToldNs < 1'000'000'000) {
        ++m_longHoldsUntold;
        return;
    }
    m_longHoldToldNs = now;
    const int untold = std::exchange(m_longHoldsUntold, 0);
    const auto ms = [](int64_t ns) { return double(ns / 100'000) / 10; };
    qCWarning(lcEngineLock).noquote().nospace()
        << "the user-interface thread held the engine " << ms(held.longestNs) << " ms at a stretch ("
        << ms(held.totalNs) << " ms in all) in " << kind << ' ' << what << " (the light waits for it)"
        << (untold > 0 ? QStringLiteral("; %1 more since the last such line").arg(untold) : QString());
}

// --- the clock's thread -----------------------------------------------------------------------------

bool EngineLock::lockForClockUntil(const timespec &deadline)
{
    m_clockWants.fetch_add(1, std::memory_order_acq_rel);
    const int64_t start = monotonicNs();
#if defined(__SANITIZE_THREAD__)
    // The thread checker knows the wall-clock wait only; it would take a monotonic one for no lock at all.
    int locked = EINVAL;
#else
    int locked = pthread_mutex_clocklock(&m_mutex, CLOCK_MONOTONIC, &deadline);
#endif
    if (locked == EINVAL) {
        // A system whose priority-inheriting mutex takes only the wall clock: the same moment on it.
        timespec wall{};
        clock_gettime(CLOCK_REALTIME, &wall);
        const int64_t at = int64_t(wall.tv_sec) * 1'000'000'000 + wall.tv_nsec +
                           std::max<int64_t>(0, int64_t(deadline.tv_sec) * 1'000'000'000 + deadline.tv_nsec - start);
        const timespec onWall{time_t(at / 1'000'000'000), long(at % 1'000'000'000)};
        locked = pthread_mutex_timedlock(&m_mutex, &onWall);
    }
    m_clockWaits.add(monotonicNs() - start);
    m_clockWants.fetch_sub(1, std::memory_order_acq_rel);
    if (locked == 0)
        noteTaken(1);
    return locked == 0;
}

void EngineLock::unlockForClock(bool uiWork)
{
    const bool wake = uiWork && !m_catchUpDue.exchange(true, std::memory_order_acq_rel);
    noteTaken(-1);
    pthread_mutex_unlock(&m_mutex);
    if (wake)
        wakeUi();
}

void EngineLock::wakeUi()
{
    if (m_wakeFd < 0)
        return;
    const uint64_t one = 1;
    // A full counter (never, at one write a frame) is a wake-up already due.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

void EngineLock::drainWake()
{
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_wakeFd, &count, sizeof count);
}

// --- waits ---------------------------------------------------------------------------------------------

void EngineLock::Waits::add(int64_t ns)
{
    const int64_t us = ns / 1000;
    int bucket = 0;
    while (bucket < WaitBuckets - 1 && us >= (int64_t(2) << bucket))
        ++bucket;
    counts[size_t(bucket)].fetch_add(1, std::memory_order_relaxed);
    int64_t longest = longestNs.load(std::memory_order_relaxed);
    while (ns > longest && !longestNs.compare_exchange_weak(longest, ns, std::memory_order_relaxed)) {
    }
}

uint64_t EngineLock::Waits::total() const
{
    uint64_t sum = 0;
    for (const auto &c : counts)
        sum += c.load(std::memory_order_relaxed);
    return sum;
}

int64_t EngineLock::Waits::percentileUs(double fraction) const
{
    const uint64_t all = total();
    if (all == 0)
        return 0;
    const uint64_t wanted = uint64_t(std::ceil(double(all) * std::clamp(fraction, 0.0, 1.0)));
    uint64_t seen = 0;
    for (int b = 0; b < WaitBuckets; ++b) {
        seen += counts[size_t(b)].load(std::memory_order_relaxed);
        if (seen >= wanted && seen > 0)
            return b == WaitBuckets - 1 ? longestNs.load(std::memory_order_relaxed) / 1000 : int64_t(2) << b;
    }
    return longestNs.load(std::memory_order_relaxed) / 1000;
}

void EngineLock::Waits::clear()
{
    for (auto &c : counts)
        c.store(0, std::memory_order_relaxed);
    longestNs.store(0, std::memory_order_relaxed);
}
