#pragma once
#include "platform/DatagramSocket.h"
#include <QHostAddress>
#include <memory>

class QUdpSocket;

class UdpDatagramSocket : public DatagramSocket
{
public:
    UdpDatagramSocket();
    ~UdpDatagramSocket() override;

    bool open(QString *error) override;
    void close() override;
    bool isOpen() const override;
    bool sendTo(const QByteArray &datagram, const QString &address, uint16_t port) override;

private:
    std::unique_ptr<QUdpSocket> m_socket;
    // The last destination, parsed once: every frame goes to the same one.
    QString m_addressText;
    QHostAddress m_address;
};
