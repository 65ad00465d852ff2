#include "platform/BesideWork.h"
#include <QMetaObject>
#include <atomic>
#include <deque>
#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

struct BesideWork::State {
    std::mutex mutex;
    BesideWork *owner = nullptr; // null once the owner stopped waiting for it (under the mutex)
    std::atomic<bool> stop{false};
    bool ended = false;                         // under the mutex
    bool wakeQueued = false;                    // under the mutex: a runHandedOver is on its way
    std::deque<std::function<void()>> handed;   // under the mutex
};

namespace
{
constexpr int LargeBlockBytes = 1 << 20;

// Asks the owner to run what was handed over, once per batch (the mutex is held).
void wakeOwner(BesideWork::State &state)
{
    if (!state.owner || state.wakeQueued)
        return;
    state.wakeQueued = true;
    // The owner cannot go while this holds the mutex; a call queued to it is dropped if it goes.
    QMetaObject::invokeMethod(state.owner, "runHandedOver", Qt::QueuedConnection);
}
} // namespace

bool BesideWork::Job::stopped() const
{
    return m_state->stop.load(std::memory_order_relaxed);
}

void BesideWork::Job::handOver(std::function<void()> apply) const
{
    const std::lock_guard lock(m_state->mutex);
    if (!m_state->owner)
        return;
    m_state->handed.push_back(std::move(apply));
    wakeOwner(*m_state);
}

BesideWork::BesideWork(QObject *parent) : QObject(parent) {}

void BesideWork::handLargeBlocksBack()
{
#if defined(__GLIBC__)
    // A size set here stays: the library's own raising of it ends.
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
#endif
}

BesideWork::~BesideWork()
{
    cancel();
    joinEnded(true);
}

void BesideWork::start(Work work)
{
    cancel();
    joinEnded(false);
    auto state = std::make_shared<State>();
    state->owner = this;
    m_current = state;
    std::thread thread([state, work = std::move(work)] {
        work(Job(state));
#if defined(__GLIBC__)
        // A decode's buffers were freed into this thread's heap, which the C library keeps for the
        // next allocation there: tens of megabytes a large picture, never reused once the thread
        // goes. They go back to the system here, on this thread, not the light's or the windows'.
        malloc_trim(0);
#endif
        const std::lock_guard lock(state->mutex);
        state->ended = true;
        wakeOwner(*state);
    });
    m_threads.emplace_back(std::move(state), std::move(thread));
}

void BesideWork::cancel()
{
    if (!m_current)
        return;
    m_current->stop = true;
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(m_current->mutex);
        m_current->owner = nullptr;
        dropped.swap(m_current->handed);
    }
    m_current.reset();
}

void BesideWork::runHandedOver()
{
    const std::shared_ptr<State> state = m_current;
    if (!state)
        return; // stopped since: its hand-overs go nowhere
    {
        const std::lock_guard lock(state->mutex);
        state->wakeQueued = false;
    }
    // One at a time: a piece may start other work, and then the rest of this one's goes nowhere.
    for (;;) {
        std::function<void()> apply;
        bool ended = false;
        {
            const std::lock_guard lock(state->mutex);
            if (state->handed.empty()) {
                ended = state->ended;
            } else {
                apply = std::move(state->handed.front());
                state->handed.pop_front();
            }
        }
        if (!apply) {
            if (ended && m_current == state) {
                m_current.reset();
                joinEnded(false);
                emit finished();
            }
            return;
        }
        apply();
        if (m_current != state)
            return;
    }
}

// Threads whose work has ended are joined at once; all of them when the owner goes (each stops at
// its next question).
void BesideWork::joinEnded(bool all)
{
    for (auto it = m_threads.begin(); it != m_threads.end();) {
        bool ended = all;
        if (!ended) {
            const std::lock_guard lock(it->first->mutex);
            ended = it->first->ended;
        }
        if (ended) {
            it->second.join();
            it = m_threads.erase(it);
        } else {
            ++it;
        }
    }
}
