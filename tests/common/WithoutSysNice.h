#pragma once
// While one lives, the calling thread, and every thread it starts meanwhile, runs without
// CAP_SYS_NICE, as an ordinary account does: no SCHED_FIFO and no nice value below 0 unless the
// limits grant them (a test run as root then sees what an operator sees). Capabilities are per thread:
// the test's other threads keep theirs, and the calling thread gets it back at the end.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class WithoutSysNice
{
public:
    WithoutSysNice()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(1u << CAP_SYS_NICE);
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutSysNice()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutSysNice(const WithoutSysNice &) = delete;
    WithoutSysNice &operator=(const WithoutSysNice &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};
