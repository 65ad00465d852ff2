#pragma once
// The console's Art-Net sender. The frame sender hands it every channel of the output frame and then
// asks it to send: each universe of the show goes out as one ArtDmx packet on its own port-address
// (the first universe on the port-address the pipe is bound to, the next on the one after, …), to
// the destination of ruz.ini [ArtNet] "Destination" (a broadcast address by default).
//
// The calls keep the shape the console has always used for its Art-Net output (init, bind the pipe,
// clear, set each channel, send, end); startArtNet and stopArtnet are the main window's switches.
#include "engine/ArtNetPoll.h"
#include "platform/DatagramSocket.h"
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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

    ArtNetOutput(MainState &state, Prompter &prompter, std::unique_ptr<DatagramSocket> socket,
                 QObject *parent = nullptr);
    ~ArtNetOutput() override;

    // Where the packets go: the address text of ruz.ini [ArtNet] "Destination", else the default.
    void readDestination(const QString &ruzIniPath);
    void setDestination(const QString &address) { m_destination = address; }
    const QString &destination() const { return m_destination; }

    // --- the output calls --------------------------------------------------------------------------
    // InitFoundDevice when the socket is ready and the address is an IPv4 address, else InitNoDevice.
    int16_t artNetInit(const QString &address);
    void artNetSetTxPipeUniverse(int pipe, int universe);
    void artNetClearDataBuffer(int pipe);
    // How many universes the frame holds (the show's); set before the channels are handed over.
    void setUniverseCount(int universes);
    // One channel, index from 0; an index outside the frame is ignored.
    void artNetSetTxData(int index, uint8_t value);
    // Sends one packet per universe, all in one batch; the number of packets that went out. The
    // packets are built in place in buffers kept from frame to frame: a frame allocates nothing.
    int artNetReadWrite(int pipe = -1);
    void artNetEnd();

    // --- the main window's switches ---------------------------------------------------------------
    // The operator's switch: the outcome is told in a box.
    Q_INVOKABLE void startArtNet();
    Q_INVOKABLE void stopArtnet();
    // Art-Net stored as on, at start-up: the output starts first, and the same texts go to the status
    // line and the log, never to a box, so that an unattended restart sends light at once.
    void resumeArtNet();
    // Where resumeArtNet tells its texts (by default: nowhere but the log).
    void setStatusReporter(std::function<void(const QString &)> reporter) { m_status = std::move(reporter); }
    DatagramSocket &socket() const { return *m_socket; }

    // --- what comes in ---------------------------------------------------------------------------
    // Reads what waits on the socket (at most a bounded number per call, so that a flood never holds
    // the event loop): an ArtPoll is answered with the ArtPollReply (one per four universes), sent to
    // the poller; anything else is dropped after the header check. Runs on the event loop whenever
    // the socket has something (never from the frame tick); allocates nothing per datagram.
    void readIncoming();
    int pollsAnswered() const { return m_pollsAnswered; }

    // The ArtDmx packet of one universe.
    static QByteArray artDmxPacket(uint16_t portAddress, uint8_t sequence, uint8_t physical,
                                   const uint8_t *data, int length);
    const QString &lastError() const { return m_lastError; }

private:
    void start(const std::function<void(const QString &)> &tell);
    void answerPoll(uint32_t poller);
    void watchIncoming();

    static constexpr int HeaderBytes = 18;
    static constexpr int PacketBytes = HeaderBytes + UniverseSize;
    // Writes the packet into p (room for PacketBytes); its size.
    static int fillArtDmxPacket(char *p, uint16_t portAddress, uint8_t sequence, uint8_t physical,
                                const uint8_t *data, int length);

    MainState &m_state;
    Prompter &m_prompter;
    std::unique_ptr<DatagramSocket> m_socket;
    QString m_destination = DefaultDestination;
    bool m_destinationSet = false;
    QString m_lastError;
    std::function<void(const QString &)> m_status = [](const QString &) {};
    uint16_t m_firstPortAddress = 0;
    int m_universes = 1;
    std::vector<uint8_t> m_data;
    std::vector<uint8_t> m_sequence;
    std::vector<char> m_packets;                  // PacketBytes per universe
    std::vector<DatagramSocket::Datagram> m_batch; // one per universe
    std::unique_ptr<QSocketNotifier> m_incomingNotifier;
    std::array<char, 1536> m_incoming{};
    std::array<char, ArtNetPoll::ReplyBytes> m_reply{};
    int m_pollsAnswered = 0;
};
