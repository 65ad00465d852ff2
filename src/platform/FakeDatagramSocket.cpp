#include "platform/FakeDatagramSocket.h"
#include <QHostAddress>

bool FakeDatagramSocket::open(QString *error)
{
    ++opens;
    if (failOpen) {
        if (error)
            *error = QStringLiteral("The address is not available");
        return false;
    }
    m_open = true;
    return true;
}

void FakeDatagramSocket::close()
{
    ++closes;
    m_open = false;
}

bool FakeDatagramSocket::setDestination(const QString &address, uint16_t port)
{
    const QHostAddress host(address);
    if (host.isNull() || host.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    m_address = address;
    m_port = port;
    return true;
}

int FakeDatagramSocket::sendBatch(const Datagram *datagrams, int count)
{
    if (!m_open || failSend || m_address.isEmpty() || count <= 0)
        return 0;
    ++batches;
    datagramsSent += count;
    if (record)
        for (int i = 0; i < count; ++i)
            sent.push_back({QByteArray(datagrams[i].data, datagrams[i].size), m_address, m_port});
    return count;
}
