#pragma once
// The road of a MIDI message through the console, and the MIDI ports it travels on.
//
// - Ports: the input list (entry 0 "Disable MIDI Input", then the system's input ports), one open
//   input and one open output to the control wing, opened by initMidi from ruz.ini [Midi Input
//   Device] "Device Name". System port names ("Client:Port 20:0") are matched on the client name,
//   so a name stored elsewhere and the wing are still found; the full port name is stored.
// - Input: the backend calls in on its own thread. Time-code quarter frames are decoded there (the
//   decoder is confined to that thread) and the time is handed to the user interface as a value;
//   every other message goes, with its time stamp, into a queue that the user-interface thread
//   empties one message at a time, in order. Nothing on the MIDI thread waits for the user
//   interface, so closing the port (which joins that thread) never deadlocks.
// - On the user-interface thread: channel code (status - 143), note and velocity; a 10 ms one-shot
//   carrying that message to the submaster page's GO; the dispatch chain; the echo of channel-1
//   notes 33 to 95 to light the wing's keys.
// - Lamps: sendNoteOn / sendNoteOff (zero-based channel) through the console's MidiLamps, which
//   send only while the wing is connected.
// - Without a sequencer the console says "no MIDI devices" once and carries on without MIDI.
//
// With `MidiDeviceWatch`, `MidiChainPorts.h` and the main desk's wing keys `MainWingKeys` on
// `MainWingDesk`: the input list, `initMidi`/`closeMIDI`, the input thread's hand-over, the
// time-code decoder `MidiTimeCode`, the dispatch through `MidiDispatchTargets`, the echo and the 10
// ms GO.
#include "live/MidiTimeCode.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

class Console;
class MidiBackend;
class MidiDispatchTargets;

class MIDIEngine : public QObject
{
    Q_OBJECT
public:
    static inline const QString DisableMidiInput = QStringLiteral("Disable MIDI Input");
    static inline const QString WingDeviceName = QStringLiteral("Brionne Control Wing");
    static inline const QString UsbAudioDevice = QStringLiteral("USB Audio Device");
    static inline const QString NoMidiDevices = QStringLiteral("no MIDI devices");
    static inline const QString SelectInputDevice = QStringLiteral("Please select an Input Device");
    static inline const QString IniSection = QStringLiteral("Midi Input Device");
    static inline const QString IniKey = QStringLiteral("Device Name");

    // One message as it arrived: up to three bytes and the milliseconds since the input was opened.
    struct Message {
        std::array<uint8_t, 3> bytes{};
        uint8_t size = 0;
        int64_t timeMs = 0;
    };

    MIDIEngine(Console &console, MidiBackend &backend, QObject *parent = nullptr);
    ~MIDIEngine() override;

    // Who the messages are offered to (not owned; nullptr: nobody).
    void setTargets(MidiDispatchTargets *targets) { m_targets = targets; }
    // The delay between a message and the GO it carries.
    static constexpr int GoDelayMs = 10;

    // --- ports ------------------------------------------------------------------------------------------
    QStringList GetMIDIInDevice();
    QStringList GetMIDIOutDevice();
    // cmbMidiList: "Disable MIDI Input", then every input port; the selected entry (-1: none).
    QStringList cmbMidiList;
    int cmbMidiListIndex = -1;
    void initMidi();
    void closeMIDI();
    bool openMidiIn(int device);
    void closeMidiIn();
    bool openMidiOut(int device);
    void closeMidiOut();
    bool inputOpen() const { return m_inputOpen; }
    // The client part of a port name, trimmed ("Client:Port 20:0" gives "Client").
    static QString clientName(const QString &portName);

    // --- output -----------------------------------------------------------------------------------------
    static uint32_t packShortMessage(int velocity, int note, int status);
    void sendShortMessage(uint32_t message);
    void sendNoteOn(int channel, int note, int velocity);
    void sendNoteOff(int channel, int note, int velocity);
    // Lamp of a named wing key: only "autogo" (note 45, MIDI channel 1, velocity 64).
    void switchWingButton(const QString &theName, bool onState);
    // frmTop.BrionneControlWing: set when the wing's output opens, never cleared while running.
    bool BrionneControlWing() const;
    void setBrionneControlWing();

    // The shared repeat filter of wing keys: true skips the message.
    bool skipRepeatedNote(const QString &valueText);

    // --- input (user-interface thread) --------------------------------------------------------------------
    // The last decoded message: channel code, note (or controller), velocity (or value).
    int note = 0, channel = 0, velocity = 0;
    QString lastMessageHex;
    static int channelCode(uint8_t status) { return int(status) - 143; }
    // Decodes one message, starts its GO one-shot, dispatches it and echoes it.
    void txtMidiIn_Change(const Message &message);
    void dispatchMidiNote(const Message &message);

    // --- time code ----------------------------------------------------------------------------------------
    // midiTimeSink's caption and midiTimeCodeRate, as last published.
    QString midiTimeText;
    QString midiTimeCodeRate;

signals:
    // Tells the operator without a box (the install shows it on the status line).
    void report(const QString &text);
    void timeCodeChanged(const QString &time);
    void timeCodeRateChanged(const QString &rate);
    void controlWingConnected();

private:
    class LampPort;
    void fillMidiInputList();
    int selectEntry(const QString &wanted) const;
    int findWingOutput();
    void received(const uint8_t *bytes, size_t size, double deltaSeconds);
    void receivedTimeCode(uint8_t data);
    void handleQueued();
    void showTimeCode(const MidiTimeCode::Reading &reading);
    void echo(const Message &message);

    Console &m_console;
    MidiBackend &m_backend;
    std::unique_ptr<LampPort> m_lampPort;
    MidiDispatchTargets *m_targets = nullptr;
    bool m_inputOpen = false;
    bool m_outputOpen = false;
    bool m_toldUnavailable = false;

    // The MIDI thread's own: the time code decoder and the input clock.
    MidiTimeCode m_timeCode;
    double m_inputClockSeconds = 0;

    std::mutex m_queueLock;
    std::deque<Message> m_queue;
    bool m_handling = false;

    double m_repeatLastValue = 0;
    int m_repeatCount = 0;
};
