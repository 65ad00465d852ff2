#pragma once
// What sends Art-Net. The frame tick writes the levels into the back frame and hands it over (post:
// one atomic exchange of frame buffers, nothing copied, allocated or locked); the sender sends the
// newest frame it has at each deadline of the frame rate, one ArtDmx packet per universe in one
// batch, re-sending the last one when no new frame came in time. A screen that holds up the tick
// therefore never holds up the light: the packets keep their rhythm and carry the last levels until
// the tick is back.
//
// Who keeps the deadlines:
// - In the console, the frame clock's own thread (startOnClock): at each deadline it sends first and
//   then makes the next frame, so the light costs one wake-up a frame. The clock gives up on a frame
//   whose engine lock does not come in time, and the deadline after sends the last frame again.
// - Where no clock thread paces it (a playback manager without an engine lock: the model tests), a
//   real-time thread of its own (start) wakes on the deadlines. The tick then stands in for a thread
//   that misses them: when the thread has sent nothing for more than an interval and a quarter at a
//   post (it normally sends half an interval after one), its processor was taken away or it was not
//   woken, and the poster sends that frame itself, at once, with sequence number 0 (the sequences run
//   on in the thread, which goes on from where it was when it wakes). Its own packets and batch, so
//   nothing of the thread's is touched; never while the thread is sending or the destination changes
//   (it only tries the send lock, so the tick never waits).
// - Without either (tests that tick by hand, sockets that must stay on one thread) sendNewest() is
//   called by whoever posts, right after the post: the same code sends every way.
//
// Threads and the socket: the sender calls only the socket's sendBatch. Everything that changes
// the socket (open, close, the destination) runs while the sender is stopped or inside whileIdle(),
// which holds the lock the sender sends under. Answers sent from the event loop (sendOne) and
// reads (receive) may run beside a send: they use only the descriptor and their own buffers.
#include "core/ShowModel.h"
#include "platform/DatagramSocket.h"
#include "platform/FrameClock.h"
#include <QPointer>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ArtNetWriter : private FrameClock::Output
{
public:
    static constexpr int UniverseSize = 512;
    static constexpr int MaxUniverses = ShowModel::MaxUniverses;
    static constexpr int HeaderBytes = 18;
    static constexpr int PacketBytes = HeaderBytes + UniverseSize;
    static constexpr uint16_t MaxPortAddress = 0x7FFF;
    static constexpr int DefaultIntervalMs = 50;
    static constexpr int RealtimePriority = 10; // SCHED_FIFO, low among real-time threads

    explicit ArtNetWriter(DatagramSocket &socket);
    ~ArtNetWriter();
    ArtNetWriter(const ArtNetWriter &) = delete;
    ArtNetWriter &operator=(const ArtNetWriter &) = delete;

    // --- the tick's side ------------------------------------------------------------------------
    // The back frame: MaxUniverses * UniverseSize levels, written by the tick only. After a post it
    // holds an older frame: the tick writes every channel it sends on each frame.
    uint8_t *levels() { return frame(m_back).levels.data(); }
    // Hands the back frame over as the newest: universes packets from firstPortAddress on; sent
    // first by the poster itself when the running thread has missed its deadline (above). Never
    // waits for a send in progress.
    void post(int universes, uint16_t firstPortAddress);
    // Frames the posts sent in the thread's place.
    long long standIns() const { return m_standIns.load(std::memory_order_relaxed); }
    // Every frame level to zero: the back frame and, when stopped, the one waiting and the last sent
    // (while the thread runs those are the sender's; the tick's next frame sets every level anyway).
    void clear();
    // The frame rate, as the clock's interval in milliseconds; taken from the next deadline on.
    void setInterval(int ms);
    int interval() const { return m_intervalMs.load(std::memory_order_relaxed); }

    // --- who sends --------------------------------------------------------------------------------
    // The clock's thread sends at its deadlines from now on (the clock paces outputs).
    void startOnClock(FrameClock &clock);
    // A thread of its own sends at the deadlines.
    void start();
    // Sends nothing more; returns once a send in progress is over.
    void stop();
    // A thread of its own runs.
    bool running() const { return m_thread.joinable(); }
    // The clock's thread sends.
    bool paced() const { return !m_pacer.isNull(); }
    // Whether the sending thread got its real-time priority (the system may refuse it).
    // (A thread of its own asks as it starts, and says in the log when it is refused.)
    bool realtime() const { return paced() ? m_pacer->realtime() : m_realtime.load(std::memory_order_relaxed); }
    // Runs change while no frame is being sent (the destination changes under it).
    template <class Change>
    void whileIdle(Change change)
    {
        std::lock_guard lock(m_sendMutex);
        change();
    }
    // Each universe's sequence back to the start (only while stopped).
    void resetSequences() { m_sequence.fill(0); }

    // --- one deadline's work --------------------------------------------------------------------
    // Takes the newest frame posted (else keeps the last one) and sends it; the packets that went
    // out. Nothing is sent before the first post.
    int sendNewest();
    // Frames sent since construction, by whichever thread (for tests and the log).
    long long framesSent() const { return m_framesSent.load(); }

    // How far to move the deadlines after a fresh frame came slack before its deadline: toward half
    // an interval of slack, so that the tick's jitter never makes a frame miss its deadline (sent
    // twice, the next one dropped); never more than a fortieth of the interval at a time, so that
    // the packets' rhythm holds. Positive: later.
    static std::chrono::nanoseconds phaseNudge(std::chrono::nanoseconds slack, std::chrono::nanoseconds interval);

    // Writes one ArtDmx packet into p (room for PacketBytes); its size.
    static int fillPacket(char *p, uint16_t portAddress, uint8_t sequence, uint8_t physical, const uint8_t *data,
                          int length);

protected:
    // The stop lock, which the thread also takes back when its wait for a deadline ends: held, it
    // keeps the thread from waking (tests stall the thread with it).
    std::mutex &threadLock() { return m_mutex; }

private:
    using Clock = std::chrono::steady_clock;
    struct Frame {
        std::array<uint8_t, size_t(MaxUniverses) * UniverseSize> levels{};
        int universes = 0;
        uint16_t firstPortAddress = 0;
        Clock::time_point postedAt;
    };
    struct Taken {
        bool fresh = false;
        Clock::time_point postedAt;
    };

    // The three frames change hands through m_middle: the frame between the tick and the sender,
    // with Fresh set while it holds a posted frame the sender has not taken.
    static constexpr unsigned Fresh = 4;
    static constexpr unsigned FrameIndex = 3;

    void run();
    void sendOnDeadline() override;
    Taken takeNewest();
    int sendTaken();
    void standInIfLate(const Frame &posted);
    // The packets of a frame into packets (PacketBytes per universe) and batch; sequences: each
    // universe's, advanced, or null for sequence 0. The count of packets.
    static int fillBatch(const Frame &frame, char *packets, DatagramSocket::Datagram *batch, uint8_t *sequences);
    Frame &frame(unsigned index) { return m_frames[index]; }

    DatagramSocket &m_socket;
    std::unique_ptr<Frame[]> m_frames;
    unsigned m_back = 0;                // the tick's
    std::atomic<unsigned> m_middle{1};  // the one waiting, | Fresh when posted and not yet taken
    unsigned m_sending = 2;             // the sender's (the thread's, or the poster's without one)
    bool m_hasSent = false;             // m_sending holds a posted frame
    bool m_stop = false;                // under m_mutex
    std::atomic<bool> m_realtime{false};
    QPointer<FrameClock> m_pacer;
    std::atomic<int> m_intervalMs{DefaultIntervalMs};
    std::atomic<long long> m_framesSent{0};
    std::atomic<long long> m_standIns{0};
    std::atomic<Clock::rep> m_threadSentAt{0}; // the thread's last send on Clock; 0 before its first
    std::array<uint8_t, MaxUniverses> m_sequence{};
    std::vector<char> m_packets;                   // PacketBytes per universe
    std::vector<DatagramSocket::Datagram> m_batch; // one per universe
    std::vector<char> m_standInPackets;            // the poster's, as the two above
    std::vector<DatagramSocket::Datagram> m_standInBatch;
    std::mutex m_mutex;     // the stop (only stop() contends with the thread for it)
    std::mutex m_sendMutex; // held while a frame is sent
    std::condition_variable m_wake;
    std::thread m_thread;
};
