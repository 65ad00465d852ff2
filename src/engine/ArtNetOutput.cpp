#include "engine/ArtNetOutput.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "platform/DatagramSocket.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QHostAddress>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <algorithm>

Q_LOGGING_CATEGORY(lcArtNet, "calvero.engine.artnet")

namespace {
constexpr uint16_t OpDmx = 0x5000;
constexpr uint8_t ProtocolVersion = 14;
constexpr uint16_t MaxPortAddress = 0x7FFF;
constexpr int MaxReadsPerCall = 64;
} // namespace

ArtNetOutput::ArtNetOutput(MainState &state, Prompter &prompter, std::unique_ptr<DatagramSocket> socket,
                           QObject *parent)
    : QObject(parent), m_state(state), m_prompter(prompter), m_socket(std::move(socket))
{
    setObjectName(QStringLiteral("artNetOutput"));
    setUniverseCount(1);
}

ArtNetOutput::~ArtNetOutput() = default;

void ArtNetOutput::readDestination(const QString &ruzIniPath)
{
    const QString stored =
        IniFile::read(ruzIniPath, QStringLiteral("ArtNet"), QStringLiteral("Destination")).trimmed();
    m_destination = stored.isEmpty() ? DefaultDestination : stored;
}

int16_t ArtNetOutput::artNetInit(const QString &address)
{
    m_lastError.clear();
    const QHostAddress host(address.trimmed());
    if (host.isNull() || host.protocol() != QAbstractSocket::IPv4Protocol) {
        m_lastError = QStringLiteral("\"%1\" is not an IPv4 address").arg(address);
        return InitNoDevice;
    }
    if (!m_socket->isOpen() && !m_socket->open(&m_lastError))
        return InitNoDevice;
    watchIncoming();
    // Parsed here, once: the frames only send.
    m_destinationSet = m_socket->setDestination(host.toString(), Port);
    if (!m_destinationSet) {
        m_lastError = QStringLiteral("\"%1\" is not an IPv4 address").arg(address);
        return InitNoDevice;
    }
    std::fill(m_sequence.begin(), m_sequence.end(), uint8_t(0));
    return InitFoundDevice;
}

void ArtNetOutput::artNetSetTxPipeUniverse(int pipe, int universe)
{
    if (pipe == 0)
        m_firstPortAddress = uint16_t(std::clamp(universe, 0, int(MaxPortAddress)));
}

void ArtNetOutput::artNetClearDataBuffer(int pipe)
{
    if (pipe == 0)
        std::fill(m_data.begin(), m_data.end(), uint8_t(0));
}

void ArtNetOutput::setUniverseCount(int universes)
{
    universes = std::clamp(universes, 1, ShowModel::MaxUniverses);
    if (universes == m_universes && !m_data.empty())
        return;
    m_universes = universes;
    m_data.resize(size_t(universes) * UniverseSize, 0);
    m_sequence.resize(size_t(universes), 0);
    m_packets.resize(size_t(universes) * PacketBytes);
    m_batch.resize(size_t(universes));
}

void ArtNetOutput::artNetSetTxData(int index, uint8_t value)
{
    if (index < 0 || size_t(index) >= m_data.size())
        return;
    m_data[size_t(index)] = value;
}

int ArtNetOutput::artNetReadWrite(int /*pipe*/)
{
    if (!m_socket->isOpen() || !m_destinationSet)
        return 0;
    int packets = 0;
    for (int u = 0; u < m_universes; ++u) {
        const int portAddress = m_firstPortAddress + u;
        if (portAddress > MaxPortAddress)
            break;
        // Sequence 1 .. 255 per universe; 0 would tell receivers not to reorder.
        uint8_t &sequence = m_sequence[size_t(u)];
        sequence = uint8_t(sequence % 255 + 1);
        char *packet = m_packets.data() + size_t(u) * PacketBytes;
        const int size = fillArtDmxPacket(packet, uint16_t(portAddress), sequence, 0,
                                          m_data.data() + size_t(u) * UniverseSize, UniverseSize);
        m_batch[size_t(packets++)] = {packet, size};
    }
    return m_socket->sendBatch(m_batch.data(), packets);
}

void ArtNetOutput::watchIncoming()
{
    if (m_incomingNotifier || m_socket->descriptor() < 0)
        return;
    // Only ArtPoll (opcode 0x2000, low byte first) wakes the console: its own frames coming back
    // from a broadcast, other controllers' frames and junk stay in the kernel.
    m_socket->acceptOnly(8, 0x0020);
    m_incomingNotifier = std::make_unique<QSocketNotifier>(m_socket->descriptor(), QSocketNotifier::Read);
    connect(m_incomingNotifier.get(), &QSocketNotifier::activated, this, &ArtNetOutput::readIncoming);
}

void ArtNetOutput::readIncoming()
{
    for (int i = 0; i < MaxReadsPerCall; ++i) {
        uint32_t from = 0;
        const int size = m_socket->receive(m_incoming.data(), int(m_incoming.size()), &from, nullptr);
        if (size < 0)
            return;
        if (ArtNetPoll::isArtPoll(m_incoming.data(), size))
            answerPoll(from);
    }
}

void ArtNetOutput::answerPoll(uint32_t poller)
{
    ++m_pollsAnswered;
    ArtNetPoll::Node node;
    node.address = m_socket->localAddressToward(poller);
    node.firstPortAddress = m_firstPortAddress;
    node.universes = m_universes;
    node.pollsAnswered = m_pollsAnswered;
    // To the poller alone, as the protocol allows: the lighting network hears nothing of it.
    for (int bind = 1; bind <= ArtNetPoll::replyCount(node); ++bind) {
        ArtNetPoll::fillReply(m_reply.data(), node, bind);
        m_socket->sendOne({m_reply.data(), ArtNetPoll::ReplyBytes}, poller, Port);
    }
}

void ArtNetOutput::artNetEnd()
{
    m_incomingNotifier.reset();
    m_socket->close();
    m_destinationSet = false;
}

QByteArray ArtNetOutput::artDmxPacket(uint16_t portAddress, uint8_t sequence, uint8_t physical,
                                      const uint8_t *data, int length)
{
    QByteArray packet(PacketBytes, '\0');
    packet.resize(fillArtDmxPacket(packet.data(), portAddress, sequence, physical, data, length));
    return packet;
}

int ArtNetOutput::fillArtDmxPacket(char *p, uint16_t portAddress, uint8_t sequence, uint8_t physical,
                                   const uint8_t *data, int length)
{
    length = std::clamp(length, 0, UniverseSize);
    const int sent = std::max(2, length + length % 2); // the data length is always even, at least 2
    std::copy_n("Art-Net", 8, p); // with its terminating zero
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

void ArtNetOutput::startArtNet()
{
    start([this](const QString &text) { m_prompter.message(text); });
}

void ArtNetOutput::resumeArtNet()
{
    start([this](const QString &text) {
        qCInfo(lcArtNet).noquote() << text;
        m_status(text);
    });
}

void ArtNetOutput::start(const std::function<void(const QString &)> &tell)
{
    // A destination that is no address is a settings fault, not a missing device: say so.
    if (QHostAddress(m_destination.trimmed()).protocol() != QAbstractSocket::IPv4Protocol) {
        tell(QStringLiteral("Error setting up ArtNet Drivers: ") +
             QStringLiteral("\"%1\" is not an IPv4 address").arg(m_destination));
        return;
    }
    const int16_t status = artNetInit(m_destination);
    if (status != InitFoundDevice && status != -16) {
        m_state.artNetEnabled = false;
        return;
    }
    // The output runs before the operator hears of it.
    m_state.artNetEnabled = true;
    artNetSetTxPipeUniverse(0, 0);
    artNetClearDataBuffer(0);
    tell(QStringLiteral("ArtNet Output Device Detected and Enabled"));
}

void ArtNetOutput::stopArtnet()
{
    artNetEnd();
    m_state.artNetEnabled = false;
}
