#include "engine/ArtNetOutput.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "platform/ConsoleClock.h"
#include "platform/DatagramSocket.h"
#include "platform/FrameClock.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QHostAddress>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <algorithm>

Q_LOGGING_CATEGORY(lcArtNet, "calvero.engine.artnet")

namespace {
constexpr int MaxReadsPerCall = 64;
} // namespace

ArtNetOutput::ArtNetOutput(MainState &state, Prompter &prompter, std::unique_ptr<DatagramSocket> socket,
                           QObject *parent, const ConsoleClock *clock)
    : QObject(parent), m_state(state), m_prompter(prompter), m_socket(std::move(socket)),
      m_senderThread(m_socket->sendsFromAnyThread()), m_writer(*m_socket),
      m_ownClock(clock ? nullptr : std::make_unique<ConsoleClock>()), m_clock(clock ? clock : m_ownClock.get())
{
    setObjectName(QStringLiteral("artNetOutput"));
}

ArtNetOutput::~ArtNetOutput()
{
    m_writer.stop();
}

void ArtNetOutput::readDestination(const QString &ruzIniPath)
{
    const QString stored =
        IniFile::read(ruzIniPath, QStringLiteral("ArtNet"), QStringLiteral("Destination")).trimmed();
    setDestination(stored.isEmpty() ? DefaultDestination : stored);
}

QString ArtNetOutput::addressError(const QString &address)
{
    const QHostAddress host(address.trimmed());
    if (host.isNull() || host.protocol() != QAbstractSocket::IPv4Protocol)
        return QStringLiteral("\"%1\" is not an IPv4 address").arg(address);
    return {};
}

void ArtNetOutput::setDestination(const QString &address)
{
    m_destination = address;
    if (!m_socket->isOpen() || !m_destinationSet)
        return; // taken when the output starts
    m_lastError = addressError(address);
    if (!m_lastError.isEmpty())
        return;
    const QString host = QHostAddress(address.trimmed()).toString();
    m_writer.whileIdle([&] { m_socket->setDestination(host, m_destinationPort); });
}

int16_t ArtNetOutput::artNetInit(const QString &address)
{
    // The socket changes under the sender: it stops first, and the output's start runs it again.
    m_writer.stop();
    m_lastError = addressError(address);
    if (!m_lastError.isEmpty())
        return InitNoDevice;
    const QHostAddress host(address.trimmed());
    if (!m_socket->isOpen() && !m_socket->open(&m_lastError))
        return InitNoDevice;
    watchIncoming();
    // Parsed here, once: the frames only send.
    m_destinationSet = m_socket->setDestination(host.toString(), m_destinationPort);
    if (!m_destinationSet) {
        m_lastError = QStringLiteral("\"%1\" is not an IPv4 address").arg(address);
        return InitNoDevice;
    }
    m_writer.resetSequences();
    return InitFoundDevice;
}

void ArtNetOutput::artNetSetTxPipeUniverse(int pipe, int universe)
{
    if (pipe == 0)
        m_firstPortAddress = uint16_t(std::clamp(universe, 0, int(ArtNetWriter::MaxPortAddress)));
}

void ArtNetOutput::artNetClearDataBuffer(int pipe)
{
    if (pipe == 0)
        m_writer.clear();
}

void ArtNetOutput::setUniverseCount(int universes)
{
    // The frames are sized for the most universes a show can have: a change of count only changes
    // how many packets the next frame makes.
    m_universes = std::clamp(universes, 1, ShowModel::MaxUniverses);
}

void ArtNetOutput::artNetSetTxData(int index, uint8_t value)
{
    if (index < 0 || index >= m_universes * UniverseSize)
        return;
    m_writer.levels()[index] = value;
}

int ArtNetOutput::artNetReadWrite(int /*pipe*/)
{
    if (!m_socket->isOpen() || !m_destinationSet)
        return 0;
    m_writer.post(m_universes, m_firstPortAddress);
    if (!senderRunning())
        return m_writer.sendNewest();
    return std::min(m_universes, ArtNetWriter::MaxPortAddress + 1 - m_firstPortAddress);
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
        if (ArtNetPoll::isArtPoll(m_incoming.data(), size) && m_pollPace.allow(from, m_clock->monotonicMs()))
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
    m_writer.stop();
    m_incomingNotifier.reset();
    m_socket->close();
    m_destinationSet = false;
}

QByteArray ArtNetOutput::artDmxPacket(uint16_t portAddress, uint8_t sequence, uint8_t physical,
                                      const uint8_t *data, int length)
{
    QByteArray packet(ArtNetWriter::PacketBytes, '\0');
    packet.resize(ArtNetWriter::fillPacket(packet.data(), portAddress, sequence, physical, data, length));
    return packet;
}

void ArtNetOutput::startArtNet()
{
    const auto tell = [this](const QString &text) { m_prompter.message(text); };
    start(tell, tell);
}

// The status line carries the show's title once start-up is over: a resume that went well is only
// logged (the main window's title says Art-Net sends), a fault is told there too.
void ArtNetOutput::resumeArtNet()
{
    start([this](const QString &text) {
        qCInfo(lcArtNet).noquote() << text;
        m_status(text);
    }, [](const QString &text) { qCInfo(lcArtNet).noquote() << text; });
}

void ArtNetOutput::start(const std::function<void(const QString &)> &tell,
                         const std::function<void(const QString &)> &tellStarted)
{
    // A destination that is no address is a settings fault, not a missing device: say so.
    if (const QString error = addressError(m_destination); !error.isEmpty()) {
        tell(QStringLiteral("Error setting up ArtNet Drivers: ") + error);
        return;
    }
    const int16_t status = artNetInit(m_destination);
    if (status != InitFoundDevice && status != -16) {
        m_state.artNetEnabled = false;
        emit runningChanged();
        return;
    }
    // The output runs before the operator hears of it.
    m_state.artNetEnabled = true;
    emit runningChanged();
    artNetSetTxPipeUniverse(0, 0);
    artNetClearDataBuffer(0);
    if (m_senderThread)
        startSender();
    tellStarted(QStringLiteral("ArtNet Output Device Detected and Enabled"));
}

void ArtNetOutput::startSender()
{
    // The clock's thread tells of its own priority; a thread of its own tells of its in the log.
    if (m_frameClock && m_frameClock->pacesOutputs())
        m_writer.startOnClock(*m_frameClock);
    else
        m_writer.start();
}

void ArtNetOutput::stopArtnet()
{
    artNetEnd();
    m_state.artNetEnabled = false;
    emit runningChanged();
}
