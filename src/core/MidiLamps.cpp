#include "core/MidiLamps.h"

MidiLamps::MidiLamps(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("midiLamps"));
}

void MidiLamps::sendNoteOn(int channel, int note, int velocity)
{
    send(144 + channel, note, velocity);
}

void MidiLamps::sendNoteOff(int channel, int note, int velocity)
{
    send(128 + channel, note, velocity);
}

void MidiLamps::send(int status, int note, int velocity)
{
    if (!m_wingConnected || !m_port)
        return;
    // MIDI data bytes are 7-bit; a lamp note beyond that names no key of the wing.
    if (status < 128 || status > 255 || note < 0 || note > 127 || velocity < 0 || velocity > 127)
        return;
    m_port->send({uint8_t(status), uint8_t(note), uint8_t(velocity)});
}
