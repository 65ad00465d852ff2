/*
 * Sends and receives IPv4 datagrams on one non-blocking descriptor. open has to succeed before
 * anything can be sent or received, and sendBatch also needs an address accepted by
 * setDestination. A batch goes out through message headers kept between frames, while sendOne and
 * receive work with an address of their own for each call.
 */
#include "platform/BatchDatagramSocket.h"
#include <QHostAddress>
#include <QLoggingCategory>
#include <arpa/inet.h>
#include <linux/filter.h>
#include <netinet/udp.h>
#include <cerrno>
#include <algorithm>
#include <iterator>
#include <cstring>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcDatagram, "calvero.platform.udp")

namespace {
// Reads errno, so it has to run before any other call that may change it.
QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

bool enable(int fd, int option)
{
    const int on = 1;
    return ::setsockopt(fd, SOL_SOCKET, option, &on, sizeof on) == 0;
}
} // namespace

BatchDatagramSocket::BatchDatagramSocket(uint16_t localPort) : m_wantedPort(localPort) {}

BatchDatagramSocket::~BatchDatagramSocket()
{
    close();
}

bool BatchDatagramSocket::open(QString *error)
{
    close();
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0) {
        if (error)
            *error = systemError("socket");
        return false;
    }
    // Broadcast destinations (2.255.255.255, 10.255.255.255) are the usual Art-Net setting.
    if (!enable(m_fd, SO_BROADCAST)) {
        // The text is made before close(), which could overwrite errno.
        if (error)
            *error = systemError("SO_BROADCAST");
        close();
        return false;
    }
    if (m_wantedPort != 0 && bindTo(m_wantedPort, true))
        return true;
    if (m_wantedPort != 0)
        qCWarning(lcDatagram).noquote() << systemError("UDP port") << "- port" << m_wantedPort
                                        << "cannot be had, Art-Net leaves from another port";
    // Port 0 lets the kernel pick a free port; localPort() then tells which.
    if (bindTo(0, false))
        return true;
    if (error)
        *error = systemError("bind");
    close();
    return false;
}

bool BatchDatagramSocket::bindTo(uint16_t port, bool shared)
{
    // Both options have to be set before bind, where the kernel checks whether the port may be
    // shared.
    if (shared && (!enable(m_fd, SO_REUSEADDR) || !enable(m_fd, SO_REUSEPORT)))
        return false;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(port);
    return ::bind(m_fd, reinterpret_cast<const sockaddr *>(&local), sizeof local) == 0;
}

void BatchDatagramSocket::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // With -1 a second close does nothing and isOpen() turns false.
    m_fd = -1;
}

uint16_t BatchDatagramSocket::localPort() const
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (m_fd < 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

bool BatchDatagramSocket::setDestination(const QString &address, uint16_t port)
{
    in_addr parsed{};
    const QByteArray text = address.trimmed().toLatin1();
    // Only dotted IPv4 text is accepted, no host names. A failed parse also drops the earlier
    // destination, so sendBatch returns 0 until a valid one is set.
    m_hasDestination = ::inet_pton(AF_INET, text.constData(), &parsed) == 1;
    if (!m_hasDestination)
        return false;
    m_destination = {};
    m_destination.sin_family = AF_INET;
    m_destination.sin_addr = parsed;
    m_destination.sin_port = htons(port);
    return true;
}

void BatchDatagramSocket::prepare(int count)
{
    // Grows once to the frame's size; every later frame reuses the headers.
    if (m_messages.size() < size_t(count)) {
        // Both vectors grow together, as header i points to vector i. Growing may move them, which
        // is why the loop below writes the pointers anew for every batch.
        m_messages.resize(size_t(count));
        m_vectors.resize(size_t(count));
    }
    for (int i = 0; i < count; ++i) {
        msghdr &header = m_messages[size_t(i)].msg_hdr;
        header = {};
        header.msg_name = &m_destination;
        header.msg_namelen = sizeof m_destination;
        header.msg_iov = &m_vectors[size_t(i)];
        header.msg_iovlen = 1;
    }
}

int BatchDatagramSocket::sendBatch(const Datagram *datagrams, int count)
{
    if (m_fd < 0 || !m_hasDestination || count <= 0)
        return 0;
    prepare(count);
    // Only pointers are stored, so the callers' data has to stay valid until sendBatch returns.
    // The cast is needed because iovec has no const form; sending only reads the bytes.
    for (int i = 0; i < count; ++i)
        m_vectors[size_t(i)] = {const_cast<char *>(datagrams[i].data), size_t(datagrams[i].size)};
    int sent = 0;
    while (sent < count) {
        // The kernel may take part of a batch: if it takes 6 of 10, the next call starts at header
        // 6 with 4 left. If that one fails, the result is 6.
        const int n = ::sendmmsg(m_fd, m_messages.data() + sent, unsigned(count - sent), MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        // A full send queue or an unreachable network: the next frame tries again.
        if (n <= 0)
            break;
        sent += n;
    }
    return sent;
}

bool BatchDatagramSocket::sendOne(const Datagram &datagram, uint32_t address, uint16_t port)
{
    if (m_fd < 0)
        return false;
    // The address comes in host byte order: 0x0A000001 is 10.0.0.1.
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(port);
    return ::sendto(m_fd, datagram.data, size_t(datagram.size), MSG_DONTWAIT, reinterpret_cast<const sockaddr *>(&to),
                    sizeof to) == datagram.size;
}

int BatchDatagramSocket::receive(char *buffer, int capacity, uint32_t *from, uint16_t *fromPort)
{
    if (m_fd < 0)
        return -1;
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    ssize_t n = -1;
    do
        n = ::recvfrom(m_fd, buffer, size_t(capacity), MSG_DONTWAIT | MSG_TRUNC, reinterpret_cast<sockaddr *>(&sender),
                       &length);
    while (n < 0 && errno == EINTR);
    // -1 also covers the ordinary case that nothing is waiting; 0 means an empty datagram arrived.
    if (n < 0)
        return -1;
    if (from)
        *from = ntohl(sender.sin_addr.s_addr);
    if (fromPort)
        *fromPort = ntohs(sender.sin_port);
    // MSG_TRUNC makes recvfrom report the datagram's full length, so it is capped to what the
    // buffer holds: 600 bytes read with a capacity of 512 give 512, and the rest is lost.
    return int(std::min<ssize_t>(n, capacity));
}

uint32_t BatchDatagramSocket::localAddressToward(uint32_t address) const
{
    // A connected datagram socket sends nothing: it only asks the routing table for the source.
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return 0;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(6454);
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // Stays 0 when no route leads to the address.
    uint32_t result = 0;
    if (::connect(probe, reinterpret_cast<const sockaddr *>(&to), sizeof to) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr *>(&local), &length) == 0)
        result = ntohl(local.sin_addr.s_addr);
    ::close(probe);
    return result;
}

// Lets the kernel drop every datagram whose two bytes at offset, read high byte first, differ from
// value: 0x1234 matches the bytes 12 34. The load skips the 8-byte UDP header. A match runs on to
// the return that keeps up to 65535 bytes, a mismatch jumps over it to the one that keeps none. A
// datagram too short for the load is dropped as well.
bool BatchDatagramSocket::acceptOnly(int offset, uint16_t value)
{
    if (m_fd < 0 || offset < 0)
        return false;
    // A socket filter sees the datagram from its UDP header on.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_H | BPF_ABS, uint32_t(sizeof(udphdr) + size_t(offset))),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, 0xFFFF),
        BPF_STMT(BPF_RET | BPF_K, 0),
    };
    // The kernel copies the program when it is attached, so a local array is enough. The filter
    // belongs to this descriptor: after another open it has to be set again.
    const sock_fprog filter{uint16_t(std::size(program)), program};
    return ::setsockopt(m_fd, SOL_SOCKET, SO_ATTACH_FILTER, &filter, sizeof filter) == 0;
}
