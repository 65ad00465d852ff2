#pragma once
// A bus of the test's own (dbus-daemon on a socket in a scratch folder) with a stand-in for
// RealtimeKit (org.freedesktop.RealtimeKit1) on it: it answers the daemon's properties, records each
// request with the thread and the priority asked, and grants or refuses them. The stand-in answers on
// the bus connection's own thread, so a request made from any thread of the test is answered while
// the test's thread is busy. Skips (started() false) where dbus-daemon is not installed.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <mutex>
#include <vector>

class FakeRealtimeKit
{
public:
    static constexpr int MaxRealtimePriority = 20;
    static constexpr qint64 RTTimeUSecMax = 200'000;
    static constexpr int MinNiceLevel = -15;
    static inline const QString Refusal = QStringLiteral("Operation not permitted");

    struct Request {
        QString method;
        quint64 thread = 0;
        qint64 value = 0; // the priority, or the nice level
    };

    explicit FakeRealtimeKit(bool grant)
    {
        m_service.grant = grant;
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || !m_dir.isValid())
            return;
        m_daemon.start(daemon,
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1"),
                        QStringLiteral("--address=unix:path=") + m_dir.filePath(QStringLiteral("bus"))});
        if (!m_daemon.waitForStarted(5000))
            return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (m_address.isEmpty())
            return;
        // The service answers on a thread of its own: the test's thread may be waiting for the answer.
        m_service.moveToThread(&m_serviceThread);
        m_serviceThread.start();
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, m_name);
        m_started = bus.isConnected() &&
                    bus.registerService(QStringLiteral("org.freedesktop.RealtimeKit1")) &&
                    bus.registerVirtualObject(QStringLiteral("/org/freedesktop/RealtimeKit1"), &m_service);
    }
    ~FakeRealtimeKit()
    {
        QDBusConnection::disconnectFromBus(m_name);
        m_serviceThread.quit();
        m_serviceThread.wait();
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(5000);
        }
    }
    FakeRealtimeKit(const FakeRealtimeKit &) = delete;
    FakeRealtimeKit &operator=(const FakeRealtimeKit &) = delete;

    bool started() const { return m_started; }
    const QString &address() const { return m_address; }
    std::vector<Request> requests() const
    {
        const std::lock_guard lock(m_service.mutex);
        return m_service.requests;
    }

private:
    struct Service : QDBusVirtualObject {
        bool grant = false;
        mutable std::mutex mutex;
        std::vector<Request> requests;
        QString introspect(const QString &) const override { return {}; }
        bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;
    };

    Service m_service;
    QThread m_serviceThread;
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    const QString m_name = QStringLiteral("fake-realtimekit");
    bool m_started = false;
};

inline bool FakeRealtimeKit::Service::handleMessage(const QDBusMessage &message,
                                                    const QDBusConnection &connection)
{
    const QList<QVariant> arguments = message.arguments();
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
        message.member() == QLatin1String("Get") && arguments.size() == 2) {
        const QString name = arguments.at(1).toString();
        QVariant value;
        if (name == QLatin1String("MaxRealtimePriority"))
            value = qint32(MaxRealtimePriority);
        else if (name == QLatin1String("RTTimeUSecMax"))
            value = qlonglong(RTTimeUSecMax);
        else if (name == QLatin1String("MinNiceLevel"))
            value = qint32(MinNiceLevel);
        return connection.send(value.isValid() ? message.createReply(QVariant::fromValue(QDBusVariant(value)))
                                               : message.createErrorReply(QDBusError::InvalidArgs, name));
    }
    if (message.interface() != QLatin1String("org.freedesktop.RealtimeKit1") || arguments.size() != 2)
        return false;
    {
        const std::lock_guard lock(mutex);
        requests.push_back({message.member(), arguments.at(0).toULongLong(), arguments.at(1).toLongLong()});
    }
    return connection.send(grant ? message.createReply()
                                 : message.createErrorReply(QDBusError::AccessDenied, Refusal));
}
