#pragma once
// MIDI on the ALSA sequencer through RtMidi. Without /dev/snd/seq (no sound system, a container)
// RtMidi cannot make its client: the backend then answers "not available" and lists nothing, and
// asks again on the next call, so a sequencer that appears later is found.
#include "platform/MidiBackend.h"
#include <memory>
#include <vector>

class RtMidiIn;
class RtMidiOut;

class RtMidiBackend : public MidiBackend
{
public:
    RtMidiBackend();
    ~RtMidiBackend() override;

    bool available() override;
    QStringList inputNames() override;
    QStringList outputNames() override;
    bool openInput(int index, InputCallback callback) override;
    void closeInput() override;
    bool openOutput(int index) override;
    void closeOutput() override;
    void send(const uint8_t *bytes, size_t size) override;

private:
    static void received(double deltaSeconds, std::vector<unsigned char> *message, void *self);
    bool ensureClients();

    std::unique_ptr<RtMidiIn> m_in;
    std::unique_ptr<RtMidiOut> m_out;
    InputCallback m_callback;
    // The system's port numbers behind the indexes of the last lists.
    std::vector<unsigned> m_inPorts;
    std::vector<unsigned> m_outPorts;
};
