/*
 * Binds a UDP socket, then lets a background thread poll it, pick out ArtDmx packets and append a
 * summary of each to a list. The test's thread reads that list through copies and counts taken
 * under the mutex the receiving thread also uses. Check port() after construction: with 0 no
 * thread runs and the list stays empty. Stopping ends reception for good but keeps what was noted
 * readable.
 */
#pragma once
// A receiver of ArtDmx on a loopback address, on a thread of its own so that it keeps reading while
// the test's own thread is held up. Each packet is noted with the kernel's receive time
// (SO_TIMESTAMPNS, the system's real-time clock), its port-address, sequence and first level.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ArtDmxReceiver
{
public:
    struct Packet {
        int64_t receivedNs = 0; // CLOCK_REALTIME
        int portAddress = -1;
        uint8_t sequence = 0;
        uint8_t firstLevel = 0;
    };

    // Binds address:port (0: any free port); port() is 0 when that failed.
    explicit ArtDmxReceiver(const char *address = "127.0.0.1", uint16_t port = 0)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        // Asks for 4 MiB, so that bursts can queue in the kernel while the thread is not
        // scheduled; the system's limit may grant less.
        const int buffer = 4 << 20;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &local.sin_addr);
        socklen_t length = sizeof local;
        // With port 0 the kernel picks the port at bind, so the number has to be read back with
        // getsockname.
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&local), &length) == 0)
            m_port = ntohs(local.sin_port);
        m_packets.reserve(20000);
        // Started last, because run() uses the descriptor and the list set up above.
        if (m_port != 0)
            m_thread = std::thread([this] { run(); });
    }
    ~ArtDmxReceiver()
    {
        // The thread is joined before the descriptor is closed, so run() never polls a closed or
        // reused one.
        stop();
        ::close(m_fd);
    }
    ArtDmxReceiver(const ArtDmxReceiver &) = delete;
    ArtDmxReceiver &operator=(const ArtDmxReceiver &) = delete;

    uint16_t port() const { return m_port; }
    void stop()
    {
        m_stop = true;
        // The loop sees the flag after a poll of at most 20 ms. A second call, such as the
        // destructor's after a test's own, finds nothing to join.
        if (m_thread.joinable())
            m_thread.join();
    }
    std::vector<Packet> packets() const
    {
        std::lock_guard lock(m_mutex);
        return m_packets;
    }
    std::vector<Packet> packetsOf(int portAddress) const
    {
        std::vector<Packet> of;
        // Walks a copy, so the mutex is not held while filtering.
        for (const Packet &p : packets())
            if (p.portAddress == portAddress)
                of.push_back(p);
        return of;
    }
    size_t count() const
    {
        std::lock_guard lock(m_mutex);
        return m_packets.size();
    }
    // Waits (at most timeoutMs) until at least n packets have come in all.
    bool waitForCount(size_t n, int timeoutMs = 3000) const
    {
        // Adds up the nominal sleeps rather than reading a clock, so the real wait can exceed
        // timeoutMs.
        for (int waited = 0; count() < n && waited < timeoutMs; waited += 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return count() >= n;
    }
    static int64_t realtimeNs()
    {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        // Widened before multiplying; the same clock as receivedNs, so the two can be subtracted.
        return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }

private:
    void run()
    {
        char data[1024];
        char control[256];
        while (!m_stop) {
            pollfd ready{m_fd, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            iovec vector{data, sizeof data};
            msghdr header{};
            header.msg_iov = &vector;
            header.msg_iovlen = 1;
            header.msg_control = control;
            header.msg_controllen = sizeof control;
            const ssize_t n = ::recvmsg(m_fd, &header, MSG_DONTWAIT);
            // Skips a failed read (-1) as well as anything shorter than the 18-byte ArtDmx header.
            // The eight compared bytes include the terminating zero; byte 9 is the high byte of
            // the opcode, which is sent low byte first.
            if (n < 18 || std::memcmp(data, "Art-Net", 8) != 0 || uint8_t(data[9]) != 0x50)
                continue;
            Packet packet;
            for (cmsghdr *c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c))
                if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec stamp{};
                    std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                    packet.receivedNs = int64_t(stamp.tv_sec) * 1'000'000'000 + stamp.tv_nsec;
                }
            // Low byte first: 0x02 then 0x01 gives 258.
            packet.portAddress = uint8_t(data[14]) | (uint8_t(data[15]) << 8);
            packet.sequence = uint8_t(data[12]);
            packet.firstLevel = n > 18 ? uint8_t(data[18]) : 0;
            std::lock_guard lock(m_mutex);
            m_packets.push_back(packet);
        }
    }

    int m_fd = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<Packet> m_packets;
    std::thread m_thread;
};
