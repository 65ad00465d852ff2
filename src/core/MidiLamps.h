#pragma once
// The lamps of the MIDI control wing: note messages to MIDI out. The MIDI engine (live control
// surfaces) plugs its output port in when it is installed; until then, and whenever the wing is not
// connected, nothing is sent. Tests plug in a port that records every message.
//
// Whether the wing is connected is kept here and nowhere else: the MIDI engine sets it when it opens
// the wing's output, and the engine's lamps, the triggers, the pages and the fixture selection read it.
#include <QObject>
#include <array>
#include <cstdint>

class Console;

class MidiOutPort
{
public:
    virtual ~MidiOutPort() = default;
    virtual void send(const std::array<uint8_t, 3> &message) = 0;
};

class MidiLamps : public QObject
{
    Q_OBJECT
public:
    explicit MidiLamps(QObject *parent = nullptr);
    // The console's one instance, made with the console.
    static MidiLamps &of(Console &console);

    // frmTop.BrionneControlWing: the wing is connected. Nothing goes out while it is false.
    bool BrionneControlWing() const { return m_wingConnected; }
    void setBrionneControlWing(bool connected) { m_wingConnected = connected; }
    // Not owned; nullptr: messages go nowhere.
    void setPort(MidiOutPort *port) { m_port = port; }

    // Status 144 + channel (note-on) or 128 + channel (note-off), then note and velocity.
    void sendNoteOn(int channel, int note, int velocity);
    void sendNoteOff(int channel, int note, int velocity);

private:
    void send(int status, int note, int velocity);
    MidiOutPort *m_port = nullptr;
    bool m_wingConnected = false;
};
