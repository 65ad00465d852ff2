/*
 * Reads and sets the nice value of a single thread through its kernel thread id.
 */
#include "platform/ThreadPriority.h"
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
id_t callingThread()
{
    return id_t(::syscall(SYS_gettid));
}
} // namespace

int ThreadPriority::callingThreadNice()
{
    errno = 0;
    // -1 is also a valid nice value, so only errno tells a failure, which reads as 0.
    const int nice = ::getpriority(PRIO_PROCESS, callingThread());
    return errno == 0 ? nice : 0;
}

bool ThreadPriority::raiseCallingThread(int nice)
{
    return callingThreadNice() <= nice || setCallingThreadNice(nice);
}

bool ThreadPriority::setCallingThreadNice(int nice)
{
    return ::setpriority(PRIO_PROCESS, callingThread(), nice) == 0;
}
