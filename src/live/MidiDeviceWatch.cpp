/*
 * Polls the backend's port names and has the engine reopen MIDI when a name appears that the
 * previous look did not have. start must come first, or the first poll would take every port for
 * new.
 */
#include "live/MidiDeviceWatch.h"
#include "live/MIDIEngine.h"
#include "platform/MidiBackend.h"

MidiDeviceWatch::MidiDeviceWatch(MIDIEngine &engine, MidiBackend &backend, QObject *parent)
    : QObject(parent), m_engine(engine), m_backend(backend)
{
    m_timer.setInterval(PollInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
}

QSet<QString> MidiDeviceWatch::currentPorts()
{
    QSet<QString> ports;
    if (!m_backend.available())
        return ports;
    for (const QString &name : m_backend.inputNames())
        ports.insert(QStringLiteral("in:") + name);
    for (const QString &name : m_backend.outputNames())
        ports.insert(QStringLiteral("out:") + name);
    return ports;
}

void MidiDeviceWatch::start()
{
    m_known = currentPorts();
    m_timer.start();
}

bool MidiDeviceWatch::poll()
{
    const QSet<QString> now = currentPorts();
    const bool arrived = !(now - m_known).isEmpty();
    // Replaced even when ports only vanished, so a device plugged in again counts as new.
    m_known = now;
    if (arrived)
        m_engine.initMidi();
    return arrived;
}
