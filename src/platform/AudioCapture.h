#pragma once
// The sound input: 16-bit mono samples at 11025 Hz, taken in blocks of 512 (about 46 ms) by a
// poll timer. Nothing is delivered by a callback: the poller asks for the newest complete block and
// drops older ones, so a late poll never falls behind the music.
//
// QtAudioCapture reads the sound card through Qt Multimedia; FakeAudioCapture plays samples it was
// given, block by block on the console's clock, for tests and for machines without a sound card.
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

class QObject;

class AudioCapture
{
public:
    static constexpr int sampleRate = 11025;
    static constexpr int blockSamples = 512;
    using Block = std::array<int16_t, blockSamples>;

    virtual ~AudioCapture() = default;
    // The sound-input devices by their description, trimmed, in the system's order. When the sound
    // system fails while listing, error gets its description and the list holds the devices named
    // before the failure.
    virtual QStringList inputDevices(QString &error) = 0;
    // Opens device number `device` of inputDevices() (out of range: the system's default input) and
    // starts it. False when it could not be opened (none there, or busy elsewhere).
    virtual bool open(int device) = 0;
    // Stops and closes the device, which counts as closed afterwards whatever happened. False, with
    // the sound system's description in error, when stopping it failed.
    virtual bool close(QString &error) = 0;
    virtual bool isOpen() const = 0;
    // Copies the newest block completed since the last call into block; false when none completed.
    // Never allocates or blocks.
    virtual bool takeNewestBlock(Block &block) = 0;
    // From now on calls `changed` on receiver's thread, while receiver lives, whenever the system's
    // sound inputs change (a card plugged in, a sound server started): the list is worth asking again.
    virtual void watchDevices(QObject *receiver, std::function<void()> changed) = 0;
};
