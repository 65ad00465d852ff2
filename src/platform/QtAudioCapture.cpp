#include "platform/QtAudioCapture.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <cstring>

QtAudioCapture::QtAudioCapture() = default;

QtAudioCapture::~QtAudioCapture()
{
    close();
}

QStringList QtAudioCapture::inputDevices()
{
    m_devices = QMediaDevices::audioInputs();
    QStringList names;
    for (const QAudioDevice &device : m_devices)
        names << device.description().trimmed();
    return names;
}

bool QtAudioCapture::open(int device)
{
    close();
    if (m_devices.isEmpty())
        inputDevices();
    QAudioDevice chosen = device >= 0 && device < m_devices.size() ? m_devices[device] : QMediaDevices::defaultAudioInput();
    if (chosen.isNull())
        return false;
    QAudioFormat format;
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    format.setSampleRate(sampleRate);
    m_decimation = 1;
    if (!chosen.isFormatSupported(format)) {
        format.setSampleRate(sampleRate * 4);
        m_decimation = 4;
    }
    m_source = std::make_unique<QAudioSource>(chosen, format);
    m_io = m_source->start();
    if (!m_io || m_source->error() != QAudio::NoError) {
        close();
        return false;
    }
    m_decimationSum = m_decimationCount = 0;
    m_filled = 0;
    m_fresh = false;
    return true;
}

void QtAudioCapture::close()
{
    if (m_source)
        m_source->stop();
    m_io = nullptr;
    m_source.reset();
}

void QtAudioCapture::takeSample(int value)
{
    if (m_decimation > 1) {
        m_decimationSum += value;
        if (++m_decimationCount < m_decimation)
            return;
        value = m_decimationSum / m_decimation;
        m_decimationSum = m_decimationCount = 0;
    }
    m_filling[static_cast<size_t>(m_filled++)] = static_cast<int16_t>(value);
    if (m_filled == blockSamples) {
        m_newest = m_filling;
        m_fresh = true;
        m_filled = 0;
    }
}

bool QtAudioCapture::takeNewestBlock(Block &block)
{
    if (!m_io)
        return false;
    // Everything that arrived since the last poll passes through; only the newest whole block stays.
    for (;;) {
        const qint64 got = m_io->read(m_raw.data(), static_cast<qint64>(m_raw.size()));
        if (got <= 0)
            break;
        for (qint64 at = 0; at + 1 < got; at += 2) {
            int16_t sample;
            std::memcpy(&sample, m_raw.data() + at, sizeof sample);
            takeSample(sample);
        }
        if (got < static_cast<qint64>(m_raw.size()))
            break;
    }
    if (!m_fresh)
        return false;
    block = m_newest;
    m_fresh = false;
    return true;
}
