#pragma once
// The Qt socket: one system call and a copy per datagram. The console sends through
// BatchDatagramSocket; this one stays for platforms without sendmmsg.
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
    bool setDestination(const QString &address, uint16_t port) override;
    int sendBatch(const Datagram *datagrams, int count) override;

private:
    std::unique_ptr<QUdpSocket> m_socket;
    QString m_addressText;
    QHostAddress m_address;
    uint16_t m_port = 0;
};
