#include "platform/WakeWord.h"
#include <cerrno>
#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t), "the futex word is the counter itself");

long futex(std::atomic<uint32_t> &word, int op, uint32_t value, const timespec *deadline)
{
    return syscall(SYS_futex, reinterpret_cast<uint32_t *>(&word), op, value, deadline, nullptr,
                   FUTEX_BITSET_MATCH_ANY);
}
} // namespace

bool WakeWord::sleepUntil(uint32_t ticket, Clock::time_point deadline)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
    const timespec until{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
    // FUTEX_WAIT_BITSET takes an absolute time on the monotonic clock (steady_clock's).
    if (m_word.load(std::memory_order_acquire) != ticket)
        return true;
    if (futex(m_word, FUTEX_WAIT_BITSET | FUTEX_PRIVATE_FLAG, ticket, &until) == 0)
        return true;
    switch (errno) {
    case ETIMEDOUT:
        return false;
    case EAGAIN: // the counter moved before the sleep
    case EINTR:
        return true;
    default:
        // Refused (never seen on Linux): the deadline is slept out all the same, never spun on.
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
        return m_word.load(std::memory_order_acquire) != ticket;
    }
}

void WakeWord::sleep(uint32_t ticket)
{
    if (m_word.load(std::memory_order_acquire) == ticket)
        futex(m_word, FUTEX_WAIT_BITSET | FUTEX_PRIVATE_FLAG, ticket, nullptr);
}

void WakeWord::wakeAll()
{
    m_word.fetch_add(1, std::memory_order_release);
    futex(m_word, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr);
}
