/*
 * Turns the show's channel values into universes and passes them to the open output ports. On a
 * tick, sendFrameToInterfaces() notes a change of current playback, builds the live and blind
 * versions of a universe as ports ask for them, and then stores the values as the previous frame.
 * frameShown() later emits what the clock's thread could not. Loss of a USB interface travels the
 * other way: a writer thread queues the reaction, which closes the interfaces on this object's
 * thread and emits interfaceLost.
 */
#include "engine/FrameSender.h"
#include "core/MainState.h"
#include "core/OutputSettings.h"
#include "core/ShowModel.h"
#include "engine/clsCarrowDongle.h"
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
constexpr int Slots = 512;

// A channel beyond the end of the invert table counts as not inverted.
inline bool inverted(const ShowModel &show, size_t channel)
{
    return channel < show.channelInvert.size() && show.channelInvert[channel] != 0;
}
} // namespace

FrameSender::FrameSender(ShowModel &show, MainState &state, QObject *parent)
    : QObject(parent), m_show(show), m_state(state),
      // The limit of I/O errors is noted on the writer thread; the reaction runs after the pass, on
      // this thread, once however many frames reported it.
      m_usb(show, state, currentDmxClass,
            [this] {
                if (!m_lossQueued.exchange(true))
                    QMetaObject::invokeMethod(this, [this] { interfaceStoppedAnswering(); }, Qt::QueuedConnection);
            }),
      m_artNetPort(show, state), m_ports{&m_usb, &m_artNetPort}
{
    setObjectName(QStringLiteral("frameSender"));
    listenTo(m_artNetPort);
}

FrameSender::~FrameSender()
{
    // The writer threads end before the reaction they may run loses its sender.
    m_usb.close();
}

// A port already in the list is ignored; otherwise it would receive the frame twice per pass.
void FrameSender::addPort(OutputPort &port)
{
    if (std::find(m_ports.begin(), m_ports.end(), &port) != m_ports.end())
        return;
    m_ports.push_back(&port);
    listenTo(port);
}

void FrameSender::removePort(OutputPort &port)
{
    // The callback set by listenTo() captures this sender, so it is cleared here; a port that
    // lives on must not call back into a sender that may be gone.
    m_ports.erase(std::remove(m_ports.begin(), m_ports.end(), &port), m_ports.end());
    if (OutputSettings *settings = port.settings())
        settings->whenRunningChanges({});
}

void FrameSender::listenTo(OutputPort &port)
{
    if (OutputSettings *settings = port.settings())
        settings->whenRunningChanges([this] { emit outputRunningChanged(); });
}

std::vector<OutputSettings *> FrameSender::outputSettings() const
{
    std::vector<OutputSettings *> faces;
    for (OutputPort *port : m_ports)
        if (OutputSettings *settings = port->settings())
            faces.push_back(settings);
    return faces;
}

void FrameSender::setDmxDongleCollection(Collection interfaces)
{
    m_usb.setInterfaces(std::move(interfaces));
}

void FrameSender::flushWriters()
{
    m_usb.flush();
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
    // Each output on its own: a fault in one never keeps the frame from the others. A universe is
    // built once for all the ports that take it, with or without the blind levels.
    std::fill(m_blindCache.begin(), m_blindCache.end(), int8_t(-1));
    // At least one universe goes out, even for a show without channels; its slots are then 0.
    const int universes = std::max(1, m_show.universeCount());
    for (OutputPort *port : m_ports)
        if (port->state() == OutputPort::State::Open)
            port->beginFrame(universes);
    // The port's state is read again before each write, so a port that closes during the pass gets
    // no further universes. The two built flags start afresh per universe because the level
    // buffers are reused.
    for (int u = 1; u <= universes; ++u) {
        bool liveBuilt = false, blindBuilt = false;
        for (OutputPort *port : m_ports) {
            if (port->state() != OutputPort::State::Open || !port->wantsUniverse(u))
                continue;
            const bool blind = port->takesBlindLevels();
            bool &built = blind ? blindBuilt : liveBuilt;
            OutputPort::Universe &levels = blind ? m_blindUniverse : m_liveUniverse;
            if (!built)
                buildUniverse(u, blind, levels);
            built = true;
            port->writeUniverse(u, levels);
        }
    }
    for (OutputPort *port : m_ports)
        if (port->state() == OutputPort::State::Open)
            port->endFrame();
    keepPreviousFrame();
}

void FrameSender::frameShown()
{
    // The exchange clears the flag as it reads it, so several changes between two calls give one
    // signal carrying the latest playback.
    if (std::exchange(m_currentUntold, false))
        emit currentPlaybackChanged(lastShownPlayback);
}

// Owner 0 or below means no playback and so not blind. For other owners the query runs once per
// pass and the answer is cached; the table grows to fit, so owner 7 needs eight entries, with new
// ones starting at -1.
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

// Channels count from 1, as do the slots in levels. Universe 2 starts at index 513; if
// channelValues has 601 entries, 601 - 513 = 88 are available, so channels 513 to 600 fill slots 1
// to 88 and the rest stay 0 from the fill.
void FrameSender::buildUniverse(int universe, bool blind, OutputPort::Universe &levels)
{
    const size_t first = size_t(universe - 1) * Slots + 1;
    const size_t available = m_show.channelValues.size() > first ? m_show.channelValues.size() - first : 0;
    const size_t copied = std::min(size_t(Slots), available);
    std::fill(levels.begin(), levels.end(), 0);
    std::copy_n(m_show.channelValues.begin() + ptrdiff_t(first), copied, levels.begin() + 1);
    for (size_t j = 1; j <= copied; ++j) {
        const size_t c = first + j - 1;
        // Inversion mirrors the level within 0 to 255, so 200 becomes 55. It changes the copy in
        // levels, leaving the show's own values as they were.
        if (inverted(m_show, c))
            levels[j] = std::abs(levels[j] - 255);
        if (!blind)
            continue;
        const int owner = c < m_show.channelOwner.size() ? m_show.channelOwner[c] : 0;
        // A blind playback's channel takes its stored blind level in place of the one worked out
        // above.
        if (ownerIsBlind(owner) && c < m_show.blindChannelValues.size())
            levels[j] = m_show.blindChannelValues[c];
    }
}

// Copies as many values as both arrays hold, so a difference in size cannot overrun either. It
// runs after the ports are served and keeps the values as they were before inversion.
void FrameSender::keepPreviousFrame()
{
    const size_t n = std::min(m_show.channelValues.size(), m_show.previousChannelValues.size());
    std::copy_n(m_show.channelValues.begin(), n, m_show.previousChannelValues.begin());
}

void FrameSender::stopDMXOutput()
{
    m_usb.close();
    m_state.DMXDongle = false;
    m_managerCaption = DisconnectedCaption;
    emit managerCaptionChanged(m_managerCaption);
}

void FrameSender::interfaceStoppedAnswering()
{
    // Cleared before the closing work, so that a loss reported from here on can queue a new
    // reaction.
    m_lossQueued = false;
    // Let go of the failing interface everywhere, so that its device can be opened again.
    currentDmxClass.reset();
    stopDMXOutput();
    emit interfaceLost();
}
