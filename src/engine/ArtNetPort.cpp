/*
 * Feeds the show's frames to an ArtNetOutput it does not own, and relays the operator's switch and
 * the settings calls to the same object. A frame runs through beginFrame, writeUniverse for each
 * universe and endFrame; beginFrame fixes the channel count that writeUniverse relies on. Those
 * three use the output without a null check, so setOutput must have given one first; the other
 * calls accept having none.
 */
#include "engine/ArtNetPort.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/ArtNetOutput.h"
#include <algorithm>

ArtNetPort::ArtNetPort(const ShowModel &show, const MainState &state) : m_show(show), m_state(state)
{
}

ArtNetPort::~ArtNetPort()
{
    // The output may outlive this port, and the connected lambda holds this: left connected, it
    // would call into a destroyed object.
    QObject::disconnect(m_switchWatch);
}

void ArtNetPort::setOutput(ArtNetOutput *artNet)
{
    QObject::disconnect(m_switchWatch);
    m_artNet = artNet;
    if (artNet)
        m_switchWatch = QObject::connect(artNet, &ArtNetOutput::runningChanged, artNet, [this] { tellRunningChanged(); });
}

void ArtNetPort::open()
{
    if (m_artNet)
        m_artNet->startArtNet();
}

void ArtNetPort::close()
{
    if (m_artNet)
        m_artNet->stopArtnet();
}

OutputPort::State ArtNetPort::state() const
{
    return m_state.artNetEnabled && m_artNet ? State::Open : State::Closed;
}

void ArtNetPort::beginFrame(int /*universes*/)
{
    // An empty channelValues gives -1 here, and writeUniverse then writes nothing.
    m_channels = std::min<int32_t>(m_show.channelCount, int32_t(m_show.channelValues.size()) - 1);
    m_artNet->setUniverseCount(m_show.universeCount());
    m_artNet->setFrameInterval(m_frameInterval());
}

void ArtNetPort::writeUniverse(int universe, const Universe &levels)
{
    // Universes and levels count from 1, the output's index from 0. With 512 slots a universe and
    // 600 channels, universe 2 has first 512 and count 88, so it fills indexes 512 to 599.
    const int first = (universe - 1) * ShowModel::UniverseSize;
    const int count = std::min(ShowModel::UniverseSize, m_channels - first);
    // A universe past the last channel has a count of 0 or less and is skipped. Levels are clamped
    // before the cast, where 256 would wrap to 0.
    for (int j = 1; j <= count; ++j)
        m_artNet->artNetSetTxData(first + j - 1, uint8_t(std::clamp(levels[size_t(j)], 0, 255)));
}

void ArtNetPort::endFrame()
{
    m_artNet->artNetReadWrite(-1);
}

// --- the settings face ----------------------------------------------------------------------------------------

OutputSettings::IniKeys ArtNetPort::iniKeys() const
{
    IniKeys keys;
    keys.section = QStringLiteral("ArtNet");
    keys.destination = QStringLiteral("Destination");
    return keys;
}

OutputSettings::PaneTexts ArtNetPort::paneTexts() const
{
    PaneTexts texts;
    texts.enableBox = QStringLiteral("Enable Artnet Output");
    texts.enableBoxName = QStringLiteral("chkEnableArtNet");
    texts.destinationLabel = QStringLiteral("Artnet Destination");
    texts.destinationBoxName = QStringLiteral("txtArtNetDestination");
    texts.destinationTip = QStringLiteral("Where the Art-Net packets go: the lighting network's broadcast address "
                                          "(2.255.255.255, 10.255.255.255, 192.168.1.255 ...), one node's address, or 127.0.0.1");
    texts.destinationError = QStringLiteral("Error setting the Artnet destination: ");
    return texts;
}

QString ArtNetPort::destination() const
{
    return m_artNet ? m_artNet->destination() : QString();
}

QString ArtNetPort::setDestination(const QString &address)
{
    // Checked even without an output, so a bad address is reported either way; a refused one never
    // reaches the output.
    const QString error = ArtNetOutput::addressError(address);
    if (error.isEmpty() && m_artNet)
        m_artNet->setDestination(address.trimmed());
    return error;
}

void ArtNetPort::resume()
{
    if (m_artNet)
        m_artNet->resumeArtNet();
}

// The stored switch stays as it is: the next start sends again.
void ArtNetPort::end()
{
    if (m_artNet)
        m_artNet->artNetEnd();
}

// Follows the flag alone, whereas state() also needs an output to say Open.
bool ArtNetPort::running() const
{
    return m_state.artNetEnabled;
}
