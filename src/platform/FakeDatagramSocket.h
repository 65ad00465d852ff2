#pragma once
// Records every datagram instead of sending it; can be told to fail opening or sending.
#include "platform/DatagramSocket.h"
#include <vector>

class FakeDatagramSocket : public DatagramSocket
{
public:
    struct Sent {
        QByteArray datagram;
        QString address;
        uint16_t port = 0;
    };

    bool failOpen = false;
    bool failSend = false;
    std::vector<Sent> sent;
    int opens = 0, closes = 0;

    bool open(QString *error) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool sendTo(const QByteArray &datagram, const QString &address, uint16_t port) override;

private:
    bool m_open = false;
};
