#pragma once
// A real-time priority for one of the console's threads (the frame clock, a sender that keeps a pace
// of its own), asked of the system the way sound servers ask for theirs, so that an operator's
// ordinary account gets it too:
//
// 1. SCHED_FIFO set directly: granted to root, CAP_SYS_NICE, or an account whose RLIMIT_RTPRIO allows
//    the priority (an /etc/security/limits.d entry, or a group that has one).
// 2. RealtimeKit (org.freedesktop.RealtimeKit1 on the system bus, Debian's package rtkit): the daemon
//    sets the thread's priority for the process, within its MaxRealtimePriority, once the process has
//    capped the time a real-time thread may run without sleeping (RLIMIT_RTTIME, at most its
//    RTTimeUSecMax). A thread that runs past half that cap (a handler running long while it holds the
//    engine lock the clock waits for, and so runs at the clock's priority) is made to sleep a moment
//    instead of being killed by the kernel at the cap.
// 3. A raised nice value (ThreadPriority), directly or from RealtimeKit (MakeThreadHighPriority).
//
// Asked once per thread when it starts (the D-Bus round trip is a few milliseconds; never per frame).
// The bus is the one at the address given; by default the system bus (DBUS_SYSTEM_BUS_ADDRESS where
// it is set: the tests' own bus with a stand-in service), on a connection of its own each time.
#include <QString>
#include <sys/types.h>

class RealtimeGrant
{
public:
    enum class Level { RealtimeDirect, RealtimeKit, RaisedNice, Ordinary };
    struct Outcome {
        Level level = Level::Ordinary;
        // Why the thread has no real-time priority (empty when it has): for the log and the status line.
        QString refusal;
        bool realtime() const { return level == Level::RealtimeDirect || level == Level::RealtimeKit; }
    };

    static inline const QString Service = QStringLiteral("org.freedesktop.RealtimeKit1");
    static inline const QString Path = QStringLiteral("/org/freedesktop/RealtimeKit1");

    // busAddress: where RealtimeKit is asked; empty: the system bus.
    explicit RealtimeGrant(QString busAddress = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"));

    // The calling thread at priority (SCHED_FIFO's 1..99) or, failing that, at nice.
    Outcome raiseCallingThread(int priority, int nice) const;
    // The calling thread at nice or higher, without a real-time priority (the user-interface thread):
    // set directly, else granted by RealtimeKit; false with the reason where neither is.
    bool raiseCallingThreadNice(int nice, QString *refusal) const;
    // RealtimeKit alone, for the thread with kernel id tid of this process; false with the reason.
    bool askRealtimeKit(pid_t tid, int priority, QString *refusal) const;
    bool askRealtimeKitHighPriority(pid_t tid, int nice, QString *refusal) const;

    // One line for the log and the status line: what the thread named runs at, and why.
    static QString describe(const QString &thread, const Outcome &outcome);

private:
    QString m_busAddress;
};
