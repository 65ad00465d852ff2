#pragma once
// MIDI ports for tests: lists of names, every message sent to the output recorded, and messages
// injected into the open input as if they came from a device (from any thread).
#include "platform/MidiBackend.h"
#include <array>
#include <mutex>
#include <vector>

class FakeMidiBackend : public MidiBackend
{
public:
    bool present = true;
    QStringList inputs;
    QStringList outputs;
    // Every message sent, as bytes; the output port it went to.
    std::vector<std::vector<uint8_t>> sent;
    int openInputIndex = -1;
    int openOutputIndex = -1;
    int inputOpens = 0;

    bool available() override { return present; }
    QStringList inputNames() override { return present ? inputs : QStringList(); }
    QStringList outputNames() override { return present ? outputs : QStringList(); }
    bool openInput(int index, InputCallback callback) override;
    void closeInput() override;
    bool openOutput(int index) override;
    void closeOutput() override { openOutputIndex = -1; }
    void send(const uint8_t *bytes, size_t size) override;

    // A message arriving at the open input; false when no input is open (the message is lost).
    bool inject(std::vector<uint8_t> bytes, double deltaSeconds = 0);
    // The sent messages as "144 101 127" texts, in order.
    QStringList sentTexts() const;

private:
    std::mutex m_inputLock; // held while a message is delivered, as the real input thread is joined on close
    InputCallback m_callback;
};
