/*
 * Stands in for a network socket by keeping what is sent in memory and handing out queued
 * datagrams. Sending and receiving need open() first, and a batch also needs a destination. That
 * destination outlives close(), so reopening keeps it.
 */
#include "platform/FakeDatagramSocket.h"
#include <QHostAddress>
#include <algorithm>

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
    // A refused batch returns 0 and leaves the counters and the record untouched.
    if (!m_open || failSend || m_address.isEmpty() || count <= 0)
        return 0;
    ++batches;
    datagramsSent += count;
    if (record)
        for (int i = 0; i < count; ++i)
            sent.push_back({QByteArray(datagrams[i].data, datagrams[i].size), m_address, m_port});
    return count;
}

bool FakeDatagramSocket::sendOne(const Datagram &datagram, uint32_t address, uint16_t port)
{
    if (!m_open || failSend)
        return false;
    sent.push_back({QByteArray(datagram.data, datagram.size), QHostAddress(address).toString(), port});
    return true;
}

int FakeDatagramSocket::receive(char *buffer, int capacity, uint32_t *from, uint16_t *fromPort)
{
    // -1 means that nothing waits; an empty datagram returns 0 instead.
    if (!m_open || incoming.empty())
        return -1;
    const Incoming next = incoming.front();
    incoming.pop_front();
    // The entry has already left the queue, so what exceeds the buffer is lost: 600 bytes into a
    // capacity of 512 return 512.
    const int size = std::min<int>(int(next.datagram.size()), capacity);
    std::copy_n(next.datagram.constData(), size, buffer);
    if (from)
        *from = next.from;
    if (fromPort)
        *fromPort = next.fromPort;
    return size;
}
