#include "platform/RtMidiBackend.h"
#include <QFile>
#include <QtGlobal>
#include <RtMidi.h>

namespace {
const char *const ClientName = "Calvero";

// RtMidi reports warnings (a vanished port, a full queue) through this instead of throwing.
void logMidiError(RtMidiError::Type, const std::string &text, void *)
{
    qWarning("MIDI: %s", text.c_str());
}

// The system's ports in its order, without our own: our two clients list each other's ports (our
// input is a port others can write to), and the console must never open its own. numbers gets the
// system's port number of each name.
template <class Port> QStringList portNames(Port &port, std::vector<unsigned> &numbers)
{
    const QString own = QString::fromLatin1(ClientName) + QLatin1Char(':');
    QStringList names;
    numbers.clear();
    const unsigned count = port.getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        const QString name = QString::fromStdString(port.getPortName(i));
        if (name.startsWith(own))
            continue;
        names << name;
        numbers.push_back(i);
    }
    return names;
}
} // namespace

RtMidiBackend::RtMidiBackend() = default;

RtMidiBackend::~RtMidiBackend()
{
    closeInput();
    closeOutput();
}

bool RtMidiBackend::ensureClients()
{
    if (m_in && m_out)
        return true;
    // Asking ALSA without its device prints errors of its own on every try; the file tells first.
    if (!QFile::exists(QStringLiteral("/dev/snd/seq")))
        return false;
    try {
        auto in = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, ClientName);
        auto out = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, ClientName);
        in->setErrorCallback(&logMidiError, nullptr);
        out->setErrorCallback(&logMidiError, nullptr);
        // Time code (0xF1) and clock must come through; system exclusive and active sensing not.
        in->ignoreTypes(true, false, true);
        m_in = std::move(in);
        m_out = std::move(out);
        return true;
    } catch (const RtMidiError &e) {
        qWarning("MIDI: %s", e.getMessage().c_str());
        return false;
    }
}

bool RtMidiBackend::available()
{
    return ensureClients();
}

QStringList RtMidiBackend::inputNames()
{
    return ensureClients() ? portNames(*m_in, m_inPorts) : QStringList();
}

QStringList RtMidiBackend::outputNames()
{
    return ensureClients() ? portNames(*m_out, m_outPorts) : QStringList();
}

bool RtMidiBackend::openInput(int index, InputCallback callback)
{
    closeInput();
    if (!ensureClients() || index < 0 || size_t(index) >= m_inPorts.size())
        return false;
    m_callback = std::move(callback);
    m_in->setCallback(&RtMidiBackend::received, this);
    m_in->openPort(m_inPorts[size_t(index)], "Calvero Input");
    return m_in->isPortOpen();
}

void RtMidiBackend::received(double deltaSeconds, std::vector<unsigned char> *message, void *self)
{
    auto *backend = static_cast<RtMidiBackend *>(self);
    if (message && !message->empty() && backend->m_callback)
        backend->m_callback(message->data(), message->size(), deltaSeconds);
}

void RtMidiBackend::closeInput()
{
    if (!m_in)
        return;
    // Closing joins RtMidi's input thread, so no callback runs after this.
    m_in->closePort();
    if (m_callback)
        m_in->cancelCallback();
    m_callback = nullptr;
}

bool RtMidiBackend::openOutput(int index)
{
    closeOutput();
    if (!ensureClients() || index < 0 || size_t(index) >= m_outPorts.size())
        return false;
    m_out->openPort(m_outPorts[size_t(index)], "Calvero Output");
    return m_out->isPortOpen();
}

void RtMidiBackend::closeOutput()
{
    if (m_out)
        m_out->closePort();
}

void RtMidiBackend::send(const uint8_t *bytes, size_t size)
{
    if (m_out && m_out->isPortOpen())
        m_out->sendMessage(bytes, size);
}
