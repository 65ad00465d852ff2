/*
 * Plays given samples against a clock without a timer of its own. open() notes the starting
 * moment, and takeNewestBlock() works out from the time passed since then which block was
 * completed last. Listing and closing can be made to fail with a set message.
 */
#include "platform/FakeAudioCapture.h"

#include "platform/ConsoleClock.h"

#include <algorithm>

bool FakeAudioCapture::open(int device)
{
    ++opens;
    if (devices.isEmpty() || busy)
        return false;
    openedDevice = device;
    m_open = true;
    m_openedMs = m_clock.monotonicMs();
    m_delivered = 0;
    return true;
}

bool FakeAudioCapture::takeNewestBlock(Block &block)
{
    if (!m_open)
        return false;
    // At 11025 Hz with 512-sample blocks, 100 ms gives 1102 samples, so 2 completed blocks:
    // samples 512 to 1023 are handed out, and block 0, if not taken earlier, is skipped.
    const qint64 heard = (m_clock.monotonicMs() - m_openedMs) * sampleRate / 1000;
    const qint64 completed = heard / blockSamples;
    if (completed <= m_delivered)
        return false;
    m_delivered = completed;
    const qint64 first = (completed - 1) * blockSamples;
    for (int i = 0; i < blockSamples; ++i) {
        const qint64 at = first + i;
        block[static_cast<size_t>(i)] = at < static_cast<qint64>(samples.size()) ? samples[static_cast<size_t>(at)] : 0;
    }
    return true;
}

QStringList FakeAudioCapture::inputDevices(QString &error)
{
    if (listFailure.isEmpty())
        return devices;
    error = listFailure;
    return devices.mid(0, listedBeforeFailure);
}

bool FakeAudioCapture::close(QString &error)
{
    const bool wasOpen = m_open;
    m_open = false;
    // Closing what was not open succeeds even with closeFailure set.
    if (!wasOpen || closeFailure.isEmpty())
        return true;
    error = closeFailure;
    return false;
}

void FakeAudioCapture::watchDevices(QObject *receiver, std::function<void()> changed)
{
    m_watcher = receiver;
    m_changed = std::move(changed);
}

void FakeAudioCapture::announceDeviceChange()
{
    if (m_watcher && m_changed)
        m_changed();
}
