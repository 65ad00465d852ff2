#pragma once
// A UDP socket that only sends: the network side of the Art-Net output. The real one is a
// QUdpSocket; tests use the fake, which records each datagram, or the real one to 127.0.0.1.
#include <QByteArray>
#include <QString>
#include <cstdint>

class DatagramSocket
{
public:
    virtual ~DatagramSocket() = default;
    // Prepares the socket for sending (broadcast allowed). False with a description on failure.
    virtual bool open(QString *error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Sends one datagram to an IPv4 address given as text. False when it did not go out.
    virtual bool sendTo(const QByteArray &datagram, const QString &address, uint16_t port) = 0;
};
