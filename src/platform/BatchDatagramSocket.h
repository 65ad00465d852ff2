#pragma once
// The Art-Net socket: a plain POSIX UDP socket that hands a whole frame (one datagram per universe)
// to the kernel in one sendmmsg call, to a destination parsed once. It sends from the Art-Net port
// when it can have it, shared (SO_REUSEADDR and SO_REUSEPORT) so that a receiver bound to an
// address of this machine keeps getting its packets; otherwise from any free port, said once in
// the log. Sending never blocks and, once a batch of its size has been sent, never allocates.
//
// Threads: sendBatch uses the destination and the message headers, which nothing else touches;
// receive, sendOne and localAddressToward use only the descriptor and their own locals. So one
// thread may send the frames while another reads and answers; the kernel orders the calls on the
// descriptor. open, close and setDestination must not run during a sendBatch.
#include "platform/DatagramSocket.h"
#include <netinet/in.h>
#include <sys/socket.h>
#include <vector>

class BatchDatagramSocket : public DatagramSocket
{
public:
    // localPort: the port packets should leave from (0: any).
    explicit BatchDatagramSocket(uint16_t localPort);
    ~BatchDatagramSocket() override;
    BatchDatagramSocket(const BatchDatagramSocket &) = delete;
    BatchDatagramSocket &operator=(const BatchDatagramSocket &) = delete;

    bool open(QString *error) override;
    void close() override;
    bool isOpen() const override { return m_fd >= 0; }
    bool setDestination(const QString &address, uint16_t port) override;
    int sendBatch(const Datagram *datagrams, int count) override;

    bool sendOne(const Datagram &datagram, uint32_t address, uint16_t port) override;
    int receive(char *buffer, int capacity, uint32_t *from, uint16_t *fromPort) override;
    bool acceptOnly(int offset, uint16_t value) override;
    int descriptor() const override { return m_fd; }
    uint32_t localAddressToward(uint32_t address) const override;
    bool sendsFromAnyThread() const override { return true; }

    // The port the packets leave from; 0 while closed.
    uint16_t localPort() const;

private:
    bool bindTo(uint16_t port, bool shared);
    void prepare(int count);

    uint16_t m_wantedPort;
    int m_fd = -1;
    sockaddr_in m_destination{};
    bool m_hasDestination = false;
    std::vector<mmsghdr> m_messages;
    std::vector<iovec> m_vectors;
};
