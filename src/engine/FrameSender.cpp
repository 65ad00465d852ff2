#include "engine/FrameSender.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/ArtNetOutput.h"
#include "engine/DongleWriter.h"
#include "engine/clsCarrowDongle.h"
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
constexpr int Slots = 512;

inline bool inverted(const ShowModel &show, size_t channel)
{
    return channel < show.channelInvert.size() && show.channelInvert[channel] != 0;
}
} // namespace

FrameSender::FrameSender(ShowModel &show, MainState &state, QObject *parent)
    : QObject(parent), m_show(show), m_state(state)
{
    setObjectName(QStringLiteral("frameSender"));
}

FrameSender::~FrameSender()
{
    m_writers.clear();
}

void FrameSender::setDmxDongleCollection(Collection interfaces)
{
    // The writers go first: each waits for its frame in progress and lets go of its interface.
    m_writers.clear();
    for (const auto &old : m_collection)
        old->setIoErrorReaction({});
    m_collection = std::move(interfaces);
    for (const auto &dongle : m_collection) {
        // The limit of I/O errors is noted on the writer thread; the reaction runs after the pass, on
        // this thread, once however many frames reported it.
        dongle->setIoErrorReaction([this] {
            if (!m_lossQueued.exchange(true))
                QMetaObject::invokeMethod(this, [this] { interfaceStoppedAnswering(); }, Qt::QueuedConnection);
        });
        m_writers.push_back(std::make_unique<DongleWriter>(dongle));
    }
}

void FrameSender::flushWriters()
{
    for (const auto &writer : m_writers)
        writer->flush();
}

int FrameSender::resolveUniverse(int universe, int32_t channelCount)
{
    if (universe < 1)
        return 0;
    const int universes = int(channelCount / Slots);
    return std::min(universe, universes);
}

void FrameSender::sendFrameToInterfaces()
{
    if (m_show.currentPlayback != lastShownPlayback) {
        lastShownPlayback = m_show.currentPlayback;
        // The frame clock's thread tells no window: the frame's second half does (frameShown).
        if (QThread::currentThread() == thread())
            emit currentPlaybackChanged(lastShownPlayback);
        else
            m_currentUntold = true;
    }
    // Each output on its own: a fault in one never keeps the frame from the others.
    if (m_state.DMXDongle)
        sendToInterfaces();
    if (m_state.artNetEnabled && m_artNet)
        sendToArtNet();
    keepPreviousFrame();
}

void FrameSender::frameShown()
{
    if (std::exchange(m_currentUntold, false))
        emit currentPlaybackChanged(lastShownPlayback);
}

bool FrameSender::ownerIsBlind(int owner)
{
    if (owner <= 0)
        return false;
    if (size_t(owner) >= m_blindCache.size())
        m_blindCache.resize(size_t(owner) + 1, -1);
    int8_t &known = m_blindCache[size_t(owner)];
    if (known < 0)
        known = m_isBlind(owner) ? 1 : 0;
    return known == 1;
}

void FrameSender::buildInterfaceFrame(int universe)
{
    const size_t first = size_t(universe - 1) * Slots + 1;
    const size_t available = m_show.channelValues.size() > first ? m_show.channelValues.size() - first : 0;
    const size_t copied = std::min({size_t(std::max(m_state.copyLength, 0) / 4), size_t(Slots), available});
    std::fill(m_interfaceFrame.begin(), m_interfaceFrame.end(), 0);
    std::copy_n(m_show.channelValues.begin() + ptrdiff_t(first), copied, m_interfaceFrame.begin() + 1);
    for (size_t j = 1; j <= copied; ++j) {
        const size_t c = first + j - 1;
        if (inverted(m_show, c))
            m_interfaceFrame[j] = std::abs(m_interfaceFrame[j] - 255);
        const int owner = c < m_show.channelOwner.size() ? m_show.channelOwner[c] : 0;
        if (ownerIsBlind(owner) && c < m_show.blindChannelValues.size())
            m_interfaceFrame[j] = m_show.blindChannelValues[c];
    }
}

void FrameSender::sendToInterfaces()
{
    std::fill(m_blindCache.begin(), m_blindCache.end(), int8_t(-1));
    for (size_t i = 0; i < m_collection.size() && i < m_writers.size(); ++i) {
        currentDmxClass = m_collection[i];
        if (currentDmxClass->myReadMode)
            continue;
        const int universe = resolveUniverse(currentDmxClass->myUniverseNumber, m_show.channelCount);
        if (universe < 1)
            continue;
        buildInterfaceFrame(universe);
        m_writers[i]->post(m_interfaceFrame.data());
    }
}

void FrameSender::sendToArtNet()
{
    const int32_t channels = std::min<int32_t>(m_show.channelCount, int32_t(m_show.channelValues.size()) - 1);
    m_artNet->setUniverseCount(m_show.universeCount());
    m_artNet->setFrameInterval(m_frameInterval());
    for (int32_t i = 0; i < channels; ++i) {
        int32_t level = m_show.channelValues[size_t(i) + 1];
        if (inverted(m_show, size_t(i) + 1))
            level = std::abs(level - 255);
        m_artNet->artNetSetTxData(i, uint8_t(std::clamp(level, 0, 255)));
    }
    m_artNet->artNetReadWrite(-1);
}

void FrameSender::keepPreviousFrame()
{
    const size_t n = std::min(m_show.channelValues.size(), m_show.previousChannelValues.size());
    std::copy_n(m_show.channelValues.begin(), n, m_show.previousChannelValues.begin());
}

void FrameSender::stopDMXOutput()
{
    setDmxDongleCollection({});
    m_state.DMXDongle = false;
    m_managerCaption = DisconnectedCaption;
    emit managerCaptionChanged(m_managerCaption);
}

void FrameSender::interfaceStoppedAnswering()
{
    m_lossQueued = false;
    // Let go of the failing interface everywhere, so that its device can be opened again.
    currentDmxClass.reset();
    stopDMXOutput();
    emit interfaceLost();
}
