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
    // An ephemeral local port: the output never listens, and a receiver on this machine may hold
    // the Art-Net port itself.
    if (!socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
        if (error)
            *error = socket->errorString();
        return false;
    }
    socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, QVariant(1));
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

bool UdpDatagramSocket::sendTo(const QByteArray &datagram, const QString &address, uint16_t port)
{
    if (!m_socket)
        return false;
    if (address != m_addressText) {
        m_addressText = address;
        m_address = QHostAddress(address);
    }
    if (m_address.isNull())
        return false;
    return m_socket->writeDatagram(datagram, m_address, port) == datagram.size();
}
