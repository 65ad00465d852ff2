#pragma once
// The console's Art-Net sender. The frame sender hands it every channel of the output frame and then
// asks it to send: each universe of the show goes out as one ArtDmx packet on its own port-address
// (the first universe on the port-address the pipe is bound to, the next on the one after, …), to
// the destination of ruz.ini [ArtNet] "Destination" (a broadcast address by default).
//
// The calls keep the shape the console has always used for its Art-Net output (init, bind the pipe,
// clear, set each channel, send, end); startArtNet and stopArtnet are the main window's switches.
//
// The packets go out at the frame clock's deadlines from the clock's own thread, or from a sender
// thread of its own where the clock has none (ArtNetWriter), so that a stalled screen never holds up
// the light; artNetReadWrite only hands the frame over. A socket that may not be used from two
// threads (the tests' recording fake) is sent to at once, on the tick, instead. ArtPoll is answered here, on the event loop, beside the sender's frames: read
// through a socket notifier, with a kernel filter on the socket keeping every other datagram from
// waking the console. Stopping Art-Net joins the sender thread before the socket closes.
#include "engine/ArtNetPoll.h"
#include "engine/ArtPollPace.h"
#include "engine/ArtNetWriter.h"
#include "platform/DatagramSocket.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class ConsoleClock;
class FrameClock;
class MainState;
class QSocketNotifier;
class Prompter;

class ArtNetOutput : public QObject
{
    Q_OBJECT
public:
    static constexpr int16_t InitFoundDevice = 261; // what a start that can send reports
    static constexpr int16_t InitNoDevice = 0;
    static constexpr uint16_t Port = 6454;
    static constexpr int UniverseSize = 512;
    static inline const QString DefaultDestination = QStringLiteral("2.255.255.255");

    // clock: the console's (the pace of poll answers); without one the output keeps its own on real time.
    ArtNetOutput(MainState &state, Prompter &prompter, std::unique_ptr<DatagramSocket> socket,
                 QObject *parent = nullptr, const ConsoleClock *clock = nullptr);
    ~ArtNetOutput() override;

    // Where the packets go: the address text of ruz.ini [ArtNet] "Destination", else the default.
    void readDestination(const QString &ruzIniPath);
    // A running output sends there from its next frame on; an address that is none is refused (the
    // reason in lastError) and the frames go on where they went.
    void setDestination(const QString &address);
    // Why an address text cannot be a destination (it must be an IPv4 address), empty when it can:
    // the one check for ruz.ini's text and the preferences' box.
    static QString addressError(const QString &address);
    const QString &destination() const { return m_destination; }
    // The port the receivers listen on: the Art-Net port; a test points it at a receiver of its own
    // (taken when the output starts).
    void setDestinationPort(uint16_t port) { m_destinationPort = port; }

    // --- the output calls --------------------------------------------------------------------------
    // InitFoundDevice when the socket is ready and the address is an IPv4 address, else InitNoDevice.
    int16_t artNetInit(const QString &address);
    void artNetSetTxPipeUniverse(int pipe, int universe);
    void artNetClearDataBuffer(int pipe);
    // How many universes the frame holds (the show's); set before the channels are handed over.
    void setUniverseCount(int universes);
    // One channel, index from 0; an index outside the frame is ignored. Every frame sets each
    // channel it sends: the buffer written after a handover holds an older frame.
    void artNetSetTxData(int index, uint8_t value);
    // The frame clock's interval in milliseconds: the sender's rate from its next deadline on.
    void setFrameInterval(int ms) { m_writer.setInterval(ms); }
    // Hands the frame over to the sender (a swap of buffers, nothing allocated, no wait for a send);
    // the number of packets it makes. Without the sender thread the packets go out here, in one batch.
    int artNetReadWrite(int pipe = -1);
    // Stops the sender, then closes the socket.
    void artNetEnd();
    // Whether frames go out from another thread than the tick's once the output starts; by default
    // when the socket may be used from two threads. Tests that tick by hand on a real socket turn it off.
    void setSenderThread(bool on) { m_senderThread = on; }
    // The frame clock whose thread sends the frames at its deadlines, where it has one (pacesOutputs);
    // without it the sender keeps a thread of its own. Taken when the output starts.
    void setFrameClock(FrameClock *clock) { m_frameClock = clock; }
    // Frames go out from the clock's thread or the sender's own.
    bool senderRunning() const { return m_writer.running() || m_writer.paced(); }
    const ArtNetWriter &writer() const { return m_writer; }

    // --- the main window's switches ---------------------------------------------------------------
    // The operator's switch: the outcome is told in a box.
    Q_INVOKABLE void startArtNet();
    Q_INVOKABLE void stopArtnet();
    // Art-Net stored as on, at start-up: the output starts first, never with a box, so that an
    // unattended restart sends light at once. A fault goes to the status line and the log; the
    // start itself to the log only, so the status line keeps the show's title.
    void resumeArtNet();
    // Where resumeArtNet tells its faults (by default: nowhere but the log).
    void setStatusReporter(std::function<void(const QString &)> reporter) { m_status = std::move(reporter); }
    DatagramSocket &socket() const { return *m_socket; }

    // --- what comes in ---------------------------------------------------------------------------
    // Reads what waits on the socket (at most a bounded number per call, so that a flood never holds
    // the event loop): an ArtPoll is answered with the ArtPollReply (one per four universes), sent to
    // the poller, as often as ArtPollPace allows; anything else is dropped after the header check. Runs on the event loop whenever
    // the socket has something (never from the frame tick); allocates nothing per datagram.
    void readIncoming();
    int pollsAnswered() const { return m_pollsAnswered; }
    int pollsDropped() const { return m_pollPace.dropped(); }

    // The ArtDmx packet of one universe (its layout: ArtNetWriter::fillPacket).
    static QByteArray artDmxPacket(uint16_t portAddress, uint8_t sequence, uint8_t physical,
                                   const uint8_t *data, int length);
    const QString &lastError() const { return m_lastError; }

signals:
    // The output started or stopped (MainState::artNetEnabled says which).
    void runningChanged();

private:
    // tell: a fault; tellStarted: the output runs.
    void start(const std::function<void(const QString &)> &tell,
               const std::function<void(const QString &)> &tellStarted);
    void answerPoll(uint32_t poller);
    void watchIncoming();
    void startSender();

    MainState &m_state;
    Prompter &m_prompter;
    std::unique_ptr<DatagramSocket> m_socket;
    QString m_destination = DefaultDestination;
    bool m_destinationSet = false;
    uint16_t m_destinationPort = Port;
    QString m_lastError;
    std::function<void(const QString &)> m_status = [](const QString &) {};
    uint16_t m_firstPortAddress = 0;
    int m_universes = 1;
    bool m_senderThread = false;
    QPointer<FrameClock> m_frameClock;
    ArtNetWriter m_writer; // after the socket: stopped before the socket goes
    std::unique_ptr<QSocketNotifier> m_incomingNotifier;
    std::array<char, 1536> m_incoming{};
    std::array<char, ArtNetPoll::ReplyBytes> m_reply{};
    int m_pollsAnswered = 0;
    std::unique_ptr<ConsoleClock> m_ownClock;
    const ConsoleClock *m_clock;
    ArtPollPace m_pollPace;
};
