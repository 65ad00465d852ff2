#include "platform/QtAudioCapture.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <cstring>

QtAudioCapture::QtAudioCapture() = default;

namespace {
QString describe(QAudio::Error error)
{
    switch (error) {
    case QAudio::OpenError: return QStringLiteral("the audio device could not be opened");
    case QAudio::IOError: return QStringLiteral("reading from the audio device failed");
    case QAudio::FatalError: return QStringLiteral("the audio device is no longer usable");
    default: return {};
    }
}
} // namespace

QtAudioCapture::~QtAudioCapture()
{
    QString ignored;
    close(ignored);
}

// Qt's device list cannot fail: error stays as it was.
QStringList QtAudioCapture::inputDevices(QString &)
{
    m_devices = QMediaDevices::audioInputs();
    QStringList names;
    for (const QAudioDevice &device : m_devices)
        names << device.description().trimmed();
    return names;
}

bool QtAudioCapture::open(int device)
{
    QString ignored;
    close(ignored);
    if (m_devices.isEmpty())
        inputDevices(ignored);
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
        close(ignored);
        return false;
    }
    m_decimationSum = m_decimationCount = 0;
    m_filled = 0;
    m_fresh = false;
    return true;
}

bool QtAudioCapture::close(QString &error)
{
    QString failure;
    if (m_source) {
        m_source->stop();
        failure = describe(m_source->error()); // an underrun while stopping is no failure
    }
    m_io = nullptr;
    m_source.reset();
    if (failure.isEmpty())
        return true;
    error = failure;
    return false;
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
