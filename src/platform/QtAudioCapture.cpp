/*
 * Delivers recorded sound as blocks of 16-bit mono samples, keeping only the newest whole block
 * for a caller that polls. inputDevices() fixes the numbering that open() reads its argument by,
 * and open() then starts either a Qt source or the sound server's default. takeNewestBlock()
 * drains that source through readRaw() and passes each sample to takeSample(), which lowers the
 * rate where needed and fills the blocks.
 */
#include "platform/QtAudioCapture.h"

#include "platform/PulseDefaultSource.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <cstring>

// Defined here and not in the header, where the classes held by the unique_ptr members are only
// declared and could not be deleted.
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
    // available() opens and frees a stream on the sound server to find out, so it is asked only
    // when Qt itself names no default.
    m_defaultListed = !QMediaDevices::defaultAudioInput().isNull() || PulseDefaultSource::available();
    QStringList names;
    if (m_defaultListed)
        names << DefaultInput;
    for (const QAudioDevice &device : m_devices)
        names << device.description().trimmed();
    return names;
}

bool QtAudioCapture::isOpen() const
{
    return m_io != nullptr || (m_pulse && m_pulse->isOpen());
}

bool QtAudioCapture::open(int device)
{
    QString ignored;
    close(ignored);
    if (m_devices.isEmpty() && !m_defaultListed)
        inputDevices(ignored);
    // With "Default Input" at the head, device 0 becomes -1 and goes to openDefault(), and device
    // 1 becomes m_devices[0]. A number outside the list also ends at the default.
    const int named = m_defaultListed ? device - 1 : device;
    // Half-summed samples and a half-filled block of the previous device must not run into the new
    // one's sound.
    m_decimation = 1;
    m_decimationSum = m_decimationCount = 0;
    m_filled = 0;
    m_fresh = false;
    if (named >= 0 && named < m_devices.size())
        return openDevice(m_devices[named]);
    return openDefault();
}

// The server's default source first: it is what the system calls the default, monitors included.
bool QtAudioCapture::openDefault()
{
    if (!m_pulse)
        m_pulse = std::make_unique<PulseDefaultSource>();
    if (m_pulse->open(sampleRate))
        return true;
    return openDevice(QMediaDevices::defaultAudioInput());
}

bool QtAudioCapture::openDevice(const QAudioDevice &chosen)
{
    if (chosen.isNull())
        return false;
    QAudioFormat format;
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    format.setSampleRate(sampleRate);
    if (!chosen.isFormatSupported(format)) {
        format.setSampleRate(sampleRate * 4);
        m_decimation = 4;
    }
    m_source = std::make_unique<QAudioSource>(chosen, format);
    m_io = m_source->start();
    if (!m_io || m_source->error() != QAudio::NoError) {
        QString ignored;
        close(ignored);
        return false;
    }
    return true;
}

void QtAudioCapture::watchDevices(QObject *receiver, std::function<void()> changed)
{
    // Qt sends audioInputsChanged from an instance only, so one is kept alive here and shared by
    // further receivers.
    if (!m_watch)
        m_watch = std::make_unique<QMediaDevices>();
    QObject::connect(m_watch.get(), &QMediaDevices::audioInputsChanged, receiver, std::move(changed));
}

bool QtAudioCapture::close(QString &error)
{
    QString failure;
    if (m_source) {
        m_source->stop();
        failure = describe(m_source->error()); // an underrun while stopping is no failure
    }
    // The source owns the device behind m_io, so the pointer is dropped before the source is
    // destroyed.
    m_io = nullptr;
    m_source.reset();
    if (m_pulse)
        m_pulse->close();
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
        // With a decimation of 4, the samples 100, 200, 300 and 400 give one sample of 250; the
        // first three calls return early.
        value = m_decimationSum / m_decimation;
        m_decimationSum = m_decimationCount = 0;
    }
    m_filling[static_cast<size_t>(m_filled++)] = static_cast<int16_t>(value);
    if (m_filled == blockSamples) {
        // A block nobody took yet is overwritten.
        m_newest = m_filling;
        m_fresh = true;
        m_filled = 0;
    }
}

qint64 QtAudioCapture::readRaw()
{
    if (m_io)
        return m_io->read(m_raw.data(), static_cast<qint64>(m_raw.size()));
    return m_pulse ? m_pulse->read(m_raw.data(), static_cast<std::ptrdiff_t>(m_raw.size())) : 0;
}

bool QtAudioCapture::takeNewestBlock(Block &block)
{
    if (!isOpen())
        return false;
    // Everything that arrived since the last poll passes through; only the newest whole block stays.
    for (;;) {
        const qint64 got = readRaw();
        if (got <= 0)
            break;
        for (qint64 at = 0; at + 1 < got; at += 2) {
            int16_t sample;
            std::memcpy(&sample, m_raw.data() + at, sizeof sample);
            takeSample(sample);
        }
        // A read that did not fill the buffer has emptied the source for now; only a full one may
        // have left more behind.
        if (got < static_cast<qint64>(m_raw.size()))
            break;
    }
    if (!m_fresh)
        return false;
    block = m_newest;
    m_fresh = false;
    return true;
}
