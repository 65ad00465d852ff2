#pragma once
// Records every datagram instead of sending it; can be told to fail opening or sending.
#include "platform/DatagramSocket.h"
#include <deque>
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
    bool record = true; // false: count only (a benchmark's socket keeps nothing)
    std::vector<Sent> sent;
    int opens = 0, closes = 0;
    int batches = 0; // calls of sendBatch that sent something
    long long datagramsSent = 0;

    struct Incoming {
        QByteArray datagram;
        uint32_t from = 0; // host byte order
        uint16_t fromPort = 0;
    };
    std::deque<Incoming> incoming; // what receive() hands out, in order
    uint32_t localAddress = 0x7F000001;

    bool open(QString *error) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool setDestination(const QString &address, uint16_t port) override;
    int sendBatch(const Datagram *datagrams, int count) override;
    bool sendOne(const Datagram &datagram, uint32_t address, uint16_t port) override;
    int receive(char *buffer, int capacity, uint32_t *from, uint16_t *fromPort) override;
    uint32_t localAddressToward(uint32_t) const override { return localAddress; }

private:
    bool m_open = false;
    QString m_address;
    uint16_t m_port = 0;
};
