/*
 * Sends datagrams one by one through a Qt UDP socket bound to a port the system picks. open() and
 * setDestination() may come in either order, but sendBatch() sends nothing until there is both a
 * socket and a parsed address.
 */
#include "platform/UdpDatagramSocket.h"
#include <QNetworkProxy>
#include <QUdpSocket>
#include <QVariant>

UdpDatagramSocket::UdpDatagramSocket() = default;
UdpDatagramSocket::~UdpDatagramSocket() = default;

bool UdpDatagramSocket::open(QString *error)
{
    auto socket = std::make_unique<QUdpSocket>();
    // Straight onto the lighting network: never ask for (or go through) a system proxy.
    socket->setProxy(QNetworkProxy::NoProxy);
    if (!socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
        if (error)
            *error = socket->errorString();
        return false;
    }
    socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, QVariant(1));
    // Stored only after a successful bind, so a failed open() leaves an earlier socket in use.
    m_socket = std::move(socket);
    return true;
}

void UdpDatagramSocket::close()
{
    m_socket.reset();
}

bool UdpDatagramSocket::isOpen() const
{
    return m_socket != nullptr;
}

bool UdpDatagramSocket::setDestination(const QString &address, uint16_t port)
{
    // The text is parsed again only when it changes; repeating the same address costs one
    // comparison.
    if (address != m_addressText) {
        m_addressText = address;
        m_address = QHostAddress(address);
    }
    m_port = port;
    return !m_address.isNull() && m_address.protocol() == QAbstractSocket::IPv4Protocol;
}

int UdpDatagramSocket::sendBatch(const Datagram *datagrams, int count)
{
    if (!m_socket || m_address.isNull())
        return 0;
    int sent = 0;
    // Counts the datagrams taken whole; a failed one adds 0 and the rest are still tried.
    for (int i = 0; i < count; ++i)
        sent += m_socket->writeDatagram(datagrams[i].data, datagrams[i].size, m_address, m_port) == datagrams[i].size;
    return sent;
}
