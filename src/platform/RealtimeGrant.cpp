/*
 * Raises a thread's scheduling priority by trying one way after another and reporting which one
 * worked. raiseCallingThread() asks the kernel first, then askRealtimeKit(), then
 * raiseCallingThreadNice(), and describe() turns the outcome into a line of text. The requests to
 * RealtimeKit go through a short-lived Bus. Before real-time priority is requested there,
 * RLIMIT_RTTIME is capped and a SIGXCPU handler put in place; both belong to the whole process and
 * stay afterwards, even when the daemon then refuses.
 */
#include "platform/RealtimeGrant.h"
#include "platform/ThreadPriority.h"
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// Limits each blocking call. askRealtimeKit() makes up to three of them, so a daemon that never
// answers can hold the starting thread for about 6 s.
constexpr int CallTimeoutMs = 2000;
// What RealtimeKit grants when it does not say (its defaults, and those of daemons too old to tell).
constexpr int DefaultMaxPriority = 20;
// In microseconds, so 0.2 s.
constexpr qint64 DefaultRtTimeUSecMax = 200'000;

// The kernel's thread id, which RealtimeKit needs; a pthread_t means nothing outside the process.
pid_t callingThread()
{
    return pid_t(::syscall(SYS_gettid));
}

// The kernel's cap on a real-time thread's time without sleeping is per thread: a thread past half of
// it (SIGXCPU at the soft limit) sleeps a moment, which starts its count anew, and the soft limit the
// kernel moved a second on is set back. At the cap itself the kernel would kill the process: a
// handler running long while the clock waits for its lock runs at the clock's priority for that while.
extern "C" void restAfterRealtimeOverrun(int)
{
    // The signal can land between a failed system call and the reading of its errno in the
    // interrupted code.
    const int saved = errno;
    // In nanoseconds, so 0.2 ms.
    const timespec pause{0, 200'000};
    ::nanosleep(&pause, nullptr);
    rlimit limit{};
    if (::getrlimit(RLIMIT_RTTIME, &limit) == 0 && limit.rlim_max != RLIM_INFINITY) {
        limit.rlim_cur = limit.rlim_max / 2;
        ::setrlimit(RLIMIT_RTTIME, &limit);
    }
    errno = saved;
}

// RLIMIT_RTTIME within what RealtimeKit accepts (it refuses a process without a hard limit, or with a
// larger one than its RTTimeUSecMax); false when the system would not have it.
bool capRealtimeRunTime(qint64 maxUSec)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_RTTIME, &limit) != 0)
        return false;
    // A process without privileges may lower its hard limit but not raise it, so a smaller
    // existing one is kept. With no limit and maxUSec 200000, hard becomes 200000 and soft 100000;
    // with an existing hard limit of 50000, soft becomes 25000.
    const rlim_t hard =
        limit.rlim_max == RLIM_INFINITY ? rlim_t(maxUSec) : std::min(limit.rlim_max, rlim_t(maxUSec));
    const rlimit capped{hard / 2, hard};
    if (::setrlimit(RLIMIT_RTTIME, &capped) != 0)
        return false;
    struct sigaction current {
    };
    // The default action of SIGXCPU ends the process, so it is replaced. A handler already
    // installed, ours from an earlier call or another's, is left in place.
    if (::sigaction(SIGXCPU, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction rest {
        };
        rest.sa_handler = restAfterRealtimeOverrun;
        sigemptyset(&rest.sa_mask);
        // System calls the signal interrupts are resumed where the kernel allows it, instead of
        // failing with EINTR in code that does not expect it.
        rest.sa_flags = SA_RESTART;
        ::sigaction(SIGXCPU, &rest, nullptr);
    }
    return true;
}

// One connection to the bus for the length of a request. With an address, it gets a name built
// from the thread id and the address, so that threads asking at the same time do not share or
// close each other's. An empty address uses Qt's shared system bus connection, and the empty
// m_name tells the destructor to leave that one alone.
class Bus
{
public:
    explicit Bus(const QString &address)
        : m_name(address.isEmpty()
                     ? QString()
                     : QStringLiteral("calvero-realtime-%1-%2").arg(callingThread()).arg(address)),
          m_connection(address.isEmpty() ? QDBusConnection::systemBus()
                                         : QDBusConnection::connectToBus(address, m_name))
    {
    }
    ~Bus()
    {
        // This removes the name from Qt's list; the connection itself closes once m_connection,
        // which still refers to it, is gone as well.
        if (!m_name.isEmpty())
            QDBusConnection::disconnectFromBus(m_name);
    }
    Bus(const Bus &) = delete;
    Bus &operator=(const Bus &) = delete;

    // Whether the bus is there; the reason when not.
    bool connected(QString *refusal) const
    {
        if (m_connection.isConnected())
            return true;
        *refusal = QStringLiteral("no system bus (%1)").arg(m_connection.lastError().message());
        return false;
    }
    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &arguments) const
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(RealtimeGrant::Service, RealtimeGrant::Path, interface, method);
        message.setArguments(arguments);
        return m_connection.call(message, QDBus::Block, CallTimeoutMs);
    }
    // A property of the service; fallback when it does not say.
    qint64 property(const QString &name, qint64 fallback) const
    {
        // Get takes an interface name and a property name; RealtimeKit's interface is called the
        // same as its service, so Service stands for both.
        const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("Get"), {RealtimeGrant::Service, name});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return fallback;
        bool ok = false;
        // The value arrives wrapped in a D-Bus variant. Reading it as a 64-bit number covers
        // properties of either integer width.
        const qint64 value = reply.arguments().constFirst().value<QDBusVariant>().variant().toLongLong(&ok);
        return ok ? value : fallback;
    }

private:
    // Must stay declared before m_connection, whose initializer uses it.
    QString m_name;
    QDBusConnection m_connection;
};

QString replyError(const QDBusMessage &reply)
{
    // A D-Bus error may carry only a name and no text.
    const QString message = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return QStringLiteral("RealtimeKit refused (%1)").arg(message);
}
} // namespace

RealtimeGrant::RealtimeGrant(QString busAddress) : m_busAddress(std::move(busAddress)) {}

bool RealtimeGrant::askRealtimeKit(pid_t tid, int priority, QString *refusal) const
{
    const Bus bus(m_busAddress);
    if (!bus.connected(refusal))
        return false;
    const qint64 maxPriority = bus.property(QStringLiteral("MaxRealtimePriority"), DefaultMaxPriority);
    const qint64 maxRunTime = bus.property(QStringLiteral("RTTimeUSecMax"), DefaultRtTimeUSecMax);
    // Also keeps the clamp below valid, which needs an upper bound of at least 1.
    if (maxPriority < 1 || maxRunTime < 1) {
        *refusal = QStringLiteral("RealtimeKit grants no real-time priority here");
        return false;
    }
    // Has to come before the request, since the daemon checks the limit when it is asked.
    if (!capRealtimeRunTime(maxRunTime)) {
        *refusal = QStringLiteral("the real-time run time could not be capped (RLIMIT_RTTIME)");
        return false;
    }
    // The argument types must match the method's signature exactly, an unsigned 64-bit and an
    // unsigned 32-bit number. A priority of 50 with a maximum of 20 is asked for as 20.
    const QDBusMessage reply =
        bus.call(Service, QStringLiteral("MakeThreadRealtime"),
                 {QVariant::fromValue(quint64(tid)),
                  QVariant::fromValue(quint32(std::clamp<qint64>(priority, 1, maxPriority)))});
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    *refusal = replyError(reply);
    return false;
}

bool RealtimeGrant::askRealtimeKitHighPriority(pid_t tid, int nice, QString *refusal) const
{
    const Bus bus(m_busAddress);
    if (!bus.connected(refusal))
        return false;
    // Without an answer the fallback is nice itself, so the wish goes out unchanged and the daemon
    // decides. Lower numbers mean more priority: nice -15 with a minimum of -10 is asked for as
    // -10.
    const qint64 minNice = bus.property(QStringLiteral("MinNiceLevel"), nice);
    const QDBusMessage reply = bus.call(
        Service, QStringLiteral("MakeThreadHighPriority"),
        {QVariant::fromValue(quint64(tid)), QVariant::fromValue(qint32(std::max<qint64>(nice, minNice)))});
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    *refusal = replyError(reply);
    return false;
}

RealtimeGrant::Outcome RealtimeGrant::raiseCallingThread(int priority, int nice) const
{
    sched_param asked{};
    asked.sched_priority = priority;
    // Returns the error instead of setting errno, and a failure leaves the thread's scheduling as
    // it was.
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &asked) == 0)
        return {Level::RealtimeDirect, {}};
    const pid_t tid = callingThread();
    QString why;
    if (askRealtimeKit(tid, priority, &why))
        return {Level::RealtimeKit, {}};
    // Starts at zero, so the message below shows 0 if the limit cannot be read.
    rlimit rtprio{};
    ::getrlimit(RLIMIT_RTPRIO, &rtprio);
    const QString refusal =
        QStringLiteral("SCHED_FIFO is not allowed to this account (RLIMIT_RTPRIO %1) and %2")
            .arg(rtprio.rlim_cur == RLIM_INFINITY ? QStringLiteral("unlimited")
                                                  : QString::number(rtprio.rlim_cur))
            .arg(why);
    // Dropped on purpose: the outcome's refusal explains the missing real-time priority, not the
    // nice value.
    QString unused;
    if (raiseCallingThreadNice(nice, &unused))
        return {Level::RaisedNice, refusal};
    return {Level::Ordinary, refusal};
}

bool RealtimeGrant::raiseCallingThreadNice(int nice, QString *refusal) const
{
    if (ThreadPriority::raiseCallingThread(nice))
        return true;
    // refusal is written only when both ways fail, and must then point to a string.
    QString why;
    if (askRealtimeKitHighPriority(callingThread(), nice, &why))
        return true;
    *refusal = QStringLiteral("nice %1 is not allowed to this account (RLIMIT_NICE) and %2").arg(nice).arg(why);
    return false;
}

QString RealtimeGrant::describe(const QString &thread, const Outcome &outcome)
{
    switch (outcome.level) {
    case Level::RealtimeDirect:
        return QStringLiteral("%1 runs at a real-time priority").arg(thread);
    case Level::RealtimeKit:
        return QStringLiteral("%1 runs at a real-time priority (granted by RealtimeKit)").arg(thread);
    case Level::RaisedNice:
        // Both texts go in with one arg() call, so a "%2" inside the thread's name is not taken
        // for a placeholder.
        return QStringLiteral("%1 runs without a real-time priority, at a raised one: %2")
            .arg(thread, outcome.refusal);
    // Leaves the switch for the return below; with no default case, a compiler can warn when a new
    // Level is not handled.
    case Level::Ordinary:
        break;
    }
    return QStringLiteral("%1 runs at normal priority, its frames may come late on a busy machine: %2")
        .arg(thread, outcome.refusal);
}
