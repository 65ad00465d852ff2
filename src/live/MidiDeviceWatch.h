#pragma once
// Notices MIDI devices plugged in while the console runs and opens MIDI again (initMidi). The DMX
// interfaces' USB watch looks only for their own vendor and pauses the frame clock for its search;
// MIDI needs neither: the port lists are compared every PollInterval on the user-interface thread,
// and a port that was not there before (or a sequencer that appeared) re-runs initMidi.
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class MIDIEngine;
class MidiBackend;

class MidiDeviceWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int PollInterval = 2000; // ms

    MidiDeviceWatch(MIDIEngine &engine, MidiBackend &backend, QObject *parent = nullptr);
    // Takes the ports present now as known (after the start-up's initMidi).
    void start();
    void stop() { m_timer.stop(); }
    // One look at the ports (the timer's; tests call it by hand). True when MIDI was opened again.
    bool poll();

private:
    QSet<QString> currentPorts();

    MIDIEngine &m_engine;
    MidiBackend &m_backend;
    QSet<QString> m_known;
    QTimer m_timer;
};
