#include "engine/ArtNetWriter.h"
#include <QLoggingCategory>
#include <algorithm>
#include <pthread.h>
#include "platform/RealtimeGrant.h"
#include "platform/ThreadPriority.h"

namespace {
Q_LOGGING_CATEGORY(lcArtNetSender, "calvero.engine.artnet")
constexpr uint16_t OpDmx = 0x5000;
constexpr uint8_t ProtocolVersion = 14;
} // namespace

ArtNetWriter::ArtNetWriter(DatagramSocket &socket)
    : m_socket(socket), m_frames(std::make_unique<Frame[]>(3)), m_packets(size_t(MaxUniverses) * PacketBytes),
      m_batch(size_t(MaxUniverses)), m_standInPackets(m_packets.size()), m_standInBatch(m_batch.size())
{
}

ArtNetWriter::~ArtNetWriter()
{
    stop();
}

void ArtNetWriter::post(int universes, uint16_t firstPortAddress)
{
    Frame &back = frame(m_back);
    back.universes = std::clamp(universes, 0, MaxUniverses);
    back.firstPortAddress = firstPortAddress;
    back.postedAt = Clock::now();
    if (running())
        standInIfLate(back);
    // Release: the sender that takes it sees every level written before.
    m_back = m_middle.exchange(m_back | Fresh, std::memory_order_acq_rel) & FrameIndex;
}

void ArtNetWriter::standInIfLate(const Frame &posted)
{
    const Clock::rep sentAt = m_threadSentAt.load(std::memory_order_relaxed);
    if (sentAt == 0)
        return;
    const Clock::duration silent = posted.postedAt - Clock::time_point(Clock::duration(sentAt));
    if (silent <= std::chrono::milliseconds(interval()) * 5 / 4)
        return;
    // Held: the thread is sending after all, or the destination changes.
    std::unique_lock lock(m_sendMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    const int packets = fillBatch(posted, m_standInPackets.data(), m_standInBatch.data(), nullptr);
    m_socket.sendBatch(m_standInBatch.data(), packets);
    m_standIns.fetch_add(1, std::memory_order_relaxed);
    m_framesSent.fetch_add(1);
}

void ArtNetWriter::clear()
{
    frame(m_back).levels.fill(0);
    if (running())
        return;
    frame(m_middle.load(std::memory_order_relaxed) & FrameIndex).levels.fill(0);
    frame(m_sending).levels.fill(0);
}

void ArtNetWriter::setInterval(int ms)
{
    if (ms > 0)
        m_intervalMs.store(ms, std::memory_order_relaxed);
}

void ArtNetWriter::startOnClock(FrameClock &clock)
{
    if (running() || paced())
        return;
    m_pacer = &clock;
    clock.setOutput(this);
}

void ArtNetWriter::start()
{
    if (running() || paced())
        return;
    m_stop = false;
    m_thread = std::thread([this] { run(); });
}

void ArtNetWriter::sendOnDeadline()
{
    sendNewest();
}

void ArtNetWriter::stop()
{
    if (FrameClock *clock = m_pacer.data())
        clock->setOutput(nullptr); // returns once a send in progress is over
    m_pacer.clear();
    if (running()) {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    // A later start waits for a new frame rather than repeating one from before the stop.
    m_middle.fetch_and(FrameIndex, std::memory_order_relaxed);
    m_hasSent = false;
    m_threadSentAt.store(0, std::memory_order_relaxed);
}

void ArtNetWriter::run()
{
    pthread_setname_np(pthread_self(), "calvero-artnet");
    // A real-time priority, where the system grants it, keeps the deadlines on a busy machine
    // (a compile, a screen capture); the thread sleeps between frames and a send never blocks, so
    // it takes next to nothing from the others. Without the grant it runs as any thread.
    const RealtimeGrant::Outcome outcome =
        RealtimeGrant().raiseCallingThread(RealtimePriority, ThreadPriority::FrameClockNice);
    m_realtime.store(outcome.realtime(), std::memory_order_relaxed);
    if (!outcome.realtime())
        qCInfo(lcArtNetSender).noquote() << RealtimeGrant::describe(QStringLiteral("The Art-Net sender"), outcome);
    // Absolute deadlines on the monotonic clock (the wait below is a timed wait on CLOCK_MONOTONIC):
    // the time a send takes never shifts the rhythm.
    Clock::time_point deadline = Clock::now();
    std::unique_lock lock(m_mutex);
    for (;;) {
        const std::chrono::nanoseconds period = std::chrono::milliseconds(interval());
        deadline += period;
        if (m_wake.wait_until(lock, deadline, [this] { return m_stop; }))
            return;
        lock.unlock();
        const Taken taken = takeNewest();
        sendTaken();
        if (taken.fresh)
            deadline += phaseNudge(deadline - taken.postedAt, period);
        const Clock::time_point now = Clock::now();
        if (m_hasSent)
            m_threadSentAt.store(now.time_since_epoch().count(), std::memory_order_relaxed);
        // Woken or sent a whole interval late (a loaded machine): carry on from now, no burst of
        // catching-up frames.
        if (deadline + period <= now)
            deadline = now;
        lock.lock();
    }
}

int ArtNetWriter::sendNewest()
{
    takeNewest();
    return sendTaken();
}

ArtNetWriter::Taken ArtNetWriter::takeNewest()
{
    // Only the sender clears Fresh: once seen, the exchange takes a posted frame (this one or newer).
    if (!(m_middle.load(std::memory_order_relaxed) & Fresh))
        return {};
    m_sending = m_middle.exchange(m_sending, std::memory_order_acq_rel) & FrameIndex;
    m_hasSent = true;
    return {true, frame(m_sending).postedAt};
}

int ArtNetWriter::sendTaken()
{
    if (!m_hasSent)
        return 0;
    const int packets = fillBatch(frame(m_sending), m_packets.data(), m_batch.data(), m_sequence.data());
    std::lock_guard lock(m_sendMutex);
    const int sent = m_socket.sendBatch(m_batch.data(), packets);
    m_framesSent.fetch_add(1);
    return sent;
}

int ArtNetWriter::fillBatch(const Frame &frame, char *packets, DatagramSocket::Datagram *batch, uint8_t *sequences)
{
    int count = 0;
    for (int u = 0; u < frame.universes; ++u) {
        const int portAddress = frame.firstPortAddress + u;
        if (portAddress > MaxPortAddress)
            break;
        // Sequence 1 .. 255 per universe, running on through re-sent frames; 0 tells receivers
        // not to reorder (the stand-in's, outside the run).
        uint8_t sequence = 0;
        if (sequences) {
            sequences[u] = uint8_t(sequences[u] % 255 + 1);
            sequence = sequences[u];
        }
        char *packet = packets + size_t(u) * PacketBytes;
        const int size = fillPacket(packet, uint16_t(portAddress), sequence, 0,
                                    frame.levels.data() + size_t(u) * UniverseSize, UniverseSize);
        batch[count++] = {packet, size};
    }
    return count;
}

std::chrono::nanoseconds ArtNetWriter::phaseNudge(std::chrono::nanoseconds slack, std::chrono::nanoseconds interval)
{
    using std::chrono::nanoseconds;
    if (interval <= nanoseconds::zero())
        return nanoseconds::zero();
    const nanoseconds error = interval / 2 - std::clamp(slack, nanoseconds::zero(), interval);
    const nanoseconds limit = interval / 40;
    return std::clamp(error / 8, -limit, limit);
}

int ArtNetWriter::fillPacket(char *p, uint16_t portAddress, uint8_t sequence, uint8_t physical, const uint8_t *data,
                             int length)
{
    length = std::clamp(length, 0, UniverseSize);
    const int sent = std::max(2, length + length % 2); // the data length is always even, at least 2
    std::copy_n("Art-Net", 8, p);                      // with its terminating zero
    p[8] = char(OpDmx & 0xFF);
    p[9] = char(OpDmx >> 8);
    p[10] = 0;
    p[11] = char(ProtocolVersion);
    p[12] = char(sequence);
    p[13] = char(physical);
    p[14] = char(portAddress & 0xFF);        // sub-net and universe
    p[15] = char((portAddress >> 8) & 0x7F); // net
    p[16] = char(sent >> 8);
    p[17] = char(sent & 0xFF);
    std::copy_n(data, length, p + HeaderBytes);
    std::fill(p + HeaderBytes + length, p + HeaderBytes + sent, char(0));
    return HeaderBytes + sent;
}
