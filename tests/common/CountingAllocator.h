#pragma once
// Counts every allocation through operator new in the test program that includes this header, so a
// test can show that a frame, a tick or a send allocates nothing. Replacement allocation functions
// may be defined once per program: include this header from exactly one source file of a test
// program.
//
// Under ThreadSanitizer the sanitizer keeps its own allocation functions: only through them does it see
// Qt's own threads hand Qt's memory over (a replacement here makes each such free a report). Nothing
// is counted there, and the tests that count skip (SKIP_UNLESS_ALLOCATIONS_COUNTED); the plain build
// runs them.
#include <atomic>
#include <cstdlib>
#include <new>

namespace countingAllocatorDetail
{
inline std::atomic<long long> allocations{0};
inline thread_local long long onThisThread = 0;
} // namespace countingAllocatorDetail

#if defined(__SANITIZE_THREAD__)
inline constexpr bool allocationsCounted = false;
#else
inline constexpr bool allocationsCounted = true;
#endif
#define SKIP_UNLESS_ALLOCATIONS_COUNTED()                                                                  \
    if (!allocationsCounted)                                                                               \
    GTEST_SKIP() << "allocations are counted in the build without ThreadSanitizer"

// The allocations made so far by every thread of this test program.
inline long long countedAllocations()
{
    return countingAllocatorDetail::allocations.load(std::memory_order_relaxed);
}

// The allocations made so far by the calling thread.
inline long long countedAllocationsOnThisThread()
{
    return countingAllocatorDetail::onThisThread;
}

#if !defined(__SANITIZE_THREAD__)
void *operator new(std::size_t size)
{
    ++countingAllocatorDetail::onThisThread;
    countingAllocatorDetail::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// The form that gives null rather than throw (Qt uses it): counted too, and taken from the same heap
// that the deletes below give back to (a sanitizer's own one would not be).
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    ++countingAllocatorDetail::onThisThread;
    countingAllocatorDetail::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
#endif
