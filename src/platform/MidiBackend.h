#pragma once
// The system's MIDI ports as the console uses them: the names of the input and output ports, one
// open input whose messages arrive on the backend's own thread, and one open output. RtMidiBackend
// talks to the ALSA sequencer; FakeMidiBackend records and injects messages for tests.
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>

class MidiBackend
{
public:
    // One complete message and the seconds since the previous one (0 for the first after opening).
    // Runs on the backend's thread, one message at a time, in arrival order.
    using InputCallback = std::function<void(const uint8_t *bytes, size_t size, double deltaSeconds)>;

    virtual ~MidiBackend() = default;
    // False when the system offers no MIDI at all (no sequencer); the lists are empty then.
    virtual bool available() = 0;
    // Port names in the system's order; the index is the port number the open calls take.
    virtual QStringList inputNames() = 0;
    virtual QStringList outputNames() = 0;
    // Opens input port index and starts delivery to callback; false when it cannot be opened.
    virtual bool openInput(int index, InputCallback callback) = 0;
    // Stops delivery, then closes. When it returns no callback is running or will run.
    virtual void closeInput() = 0;
    virtual bool openOutput(int index) = 0;
    virtual void closeOutput() = 0;
    // One short message to the open output; nothing when none is open.
    virtual void send(const uint8_t *bytes, size_t size) = 0;
};
