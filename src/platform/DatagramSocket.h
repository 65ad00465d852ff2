#pragma once
// A UDP socket for the Art-Net output. The console's own (BatchDatagramSocket) hands a whole frame to
// the kernel in one call; tests use the fake, which records each datagram, or the real one to
// 127.0.0.1.
#include <QByteArray>
#include <QString>
#include <cstdint>

class DatagramSocket
{
public:
    // One datagram of a batch: the caller's bytes, not copied.
    struct Datagram {
        const char *data = nullptr;
        int size = 0;
    };

    virtual ~DatagramSocket() = default;
    // Prepares the socket for sending (broadcast allowed). False with a description on failure.
    virtual bool open(QString *error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Where every datagram goes from now on, parsed here once. False when it is no IPv4 address.
    virtual bool setDestination(const QString &address, uint16_t port) = 0;
    // Sends the datagrams in order to the destination; how many went out. Allocates nothing.
    virtual int sendBatch(const Datagram *datagrams, int count) = 0;

    // --- beside the frames -----------------------------------------------------------------------
    // One datagram to one IPv4 address (host byte order), the frames' destination unchanged.
    virtual bool sendOne(const Datagram &, uint32_t /*address*/, uint16_t /*port*/) { return false; }
    // Reads one waiting datagram into buffer without waiting: its size (cut at capacity) and its
    // sender (host byte order); -1 when nothing waits.
    virtual int receive(char * /*buffer*/, int /*capacity*/, uint32_t * /*from*/, uint16_t * /*fromPort*/)
    {
        return -1;
    }
    // Lets in only datagrams whose bytes at offset (from the start of the datagram) hold value,
    // high byte first; the system drops every other one before anyone is woken for it (the own
    // frames coming back on a broadcast, a flood). False when the system cannot filter.
    virtual bool acceptOnly(int /*offset*/, uint16_t /*value*/) { return false; }
    // The descriptor to watch for incoming datagrams; -1 when there is none to watch.
    virtual int descriptor() const { return -1; }
    // The address of this machine that datagrams to address leave from (host byte order); 0 unknown.
    virtual uint32_t localAddressToward(uint32_t /*address*/) const { return 0; }

    // Whether one thread may send frames (sendBatch) while another receives and answers (receive,
    // sendOne, localAddressToward). open, close and setDestination never run beside a sendBatch:
    // the caller keeps them apart.
    virtual bool sendsFromAnyThread() const { return false; }
};
