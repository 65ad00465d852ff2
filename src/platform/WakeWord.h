#pragma once
// A thread's sleep until a deadline, from which another thread can wake it: a counter the sleeper
// sleeps on (a futex), so neither side holds a mutex for it. A condition variable's timed wait takes
// its mutex back on waking and marks it as contended, so that the next unlock makes a system call to
// wake nobody: on the frame clock's thread that was one call more each frame.
//
// The sleeper takes a ticket, then looks (under its own lock) at what it waits for, then sleeps on
// the ticket; a waker changes that state first, then wakes. A wake between the look and the sleep
// changed the counter, so the sleep returns at once: no wake is lost.
#include <atomic>
#include <chrono>
#include <cstdint>

class WakeWord
{
public:
    using Clock = std::chrono::steady_clock;

    uint32_t ticket() const { return m_word.load(std::memory_order_acquire); }
    // Sleeps while the counter still holds ticket, until deadline (a steady_clock time: the
    // monotonic clock). True when woken (or the counter had moved on already, or a signal ended
    // the sleep), false once the deadline has passed.
    bool sleepUntil(uint32_t ticket, Clock::time_point deadline);
    // The same without a deadline.
    void sleep(uint32_t ticket);
    // Every sleeper wakes; a sleeper that took its ticket before this never sleeps on it.
    void wakeAll();

private:
    std::atomic<uint32_t> m_word{0};
};
