#include "automation/SoundTrigger.h"

#include "engine/PlaybackCommands.h"

#include <exception>

namespace {

// Clears the busy mark however the tick ends, so one failure never stops the polling.
class BusyGuard
{
public:
    explicit BusyGuard(bool &busy) : m_busy(busy) { m_busy = true; }
    ~BusyGuard() { m_busy = false; }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    bool &m_busy;
};

} // namespace

SoundTrigger::SoundTrigger(ConsoleClock &clock, HookRegistry &hooks, PlaybackCommands *playbacks,
                           std::unique_ptr<AudioCapture> capture, BeatOutputs &outputs, QObject *parent)
    : QObject(parent),
      m_status(hooks.slot<StatusTextHooks>()),
      m_playbacks(playbacks),
      m_capture(std::move(capture)),
      m_detector(clock, outputs, this)
{
    m_fft.buildBitReverseTable();
    m_captureTimer.setTimerType(Qt::PreciseTimer);
    m_captureTimer.setInterval(designCaptureIntervalMs);
    m_emulationTimer.setTimerType(Qt::PreciseTimer);
    m_emulationTimer.setInterval(BeatDetector::emulationIntervalMs);
    connect(&m_captureTimer, &QTimer::timeout, this, &SoundTrigger::captureTick);
    connect(&m_emulationTimer, &QTimer::timeout, this, &SoundTrigger::emulationTick);
}

SoundTrigger::~SoundTrigger()
{
    QString ignored;
    m_capture->close(ignored);
}

bool SoundTrigger::start(int device)
{
    m_emulationTimer.stop();
    if (!m_capture->open(device)) {
        emit captureChanged();
        return false;
    }
    // The first tick hands over what the buffer holds: zeros the first time, else the last block.
    m_firstTick = true;
    m_reported = false;
    m_captureTimer.start();
    emit captureChanged();
    return true;
}

bool SoundTrigger::DoStop(QString &error)
{
    m_captureTimer.stop();
    m_emulationTimer.start();
    const bool closed = m_capture->close(error);
    emit captureChanged();
    return closed;
}

void SoundTrigger::setEmulation(bool on)
{
    if (on)
        m_emulationTimer.start();
    else
        m_emulationTimer.stop();
}

void SoundTrigger::cmdBPM_Click()
{
    // The window stops capture itself first and tells a failure; one left over here goes to the
    // status line.
    if (QString error; (m_capture->isOpen() || m_captureTimer.isActive()) && !DoStop(error))
        m_status->showStatusText(QStringLiteral("error closing Audio stream: ") + error);
    m_detector.updateTempo();
    if (!m_emulationTimer.isActive())
        m_emulationTimer.start();
}

void SoundTrigger::setTempoSlider(int bpm)
{
    m_detector.setTempoSlider(bpm);
    m_emulationTimer.start(); // restarts the period; the count of ticks goes on
}

void SoundTrigger::captureTick()
{
    if (m_tickBusy || !m_capture->isOpen()) {
        m_captureTimer.stop();
        emit captureChanged();
        return;
    }
    BusyGuard busy(m_tickBusy);
    try {
        takeBlock();
        m_detector.evaluate(m_spectrum, true);
    } catch (const std::exception &e) {
        reportOnce(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportOnce(QStringLiteral("unknown error"));
    }
}

void SoundTrigger::takeBlock()
{
    const bool fresh = m_capture->takeNewestBlock(m_block);
    if (!fresh && !m_firstTick)
        return;
    m_firstTick = false;
    if (fresh)
        std::copy(m_block.begin(), m_block.end(), m_sampleBuffer.begin());
    m_fft.computeFft(m_sampleBuffer, m_fftReal);
    std::copy(m_fftReal.begin(), m_fftReal.end(), m_spectrum.begin());
    m_spectrum[AudioFFT::points] = 0;
    ++m_spectraMade;
    if (m_playbacks)
        m_playbacks->sendAudioDataToPlaybacks(m_spectrum);
}

void SoundTrigger::emulationTick()
{
    // Emulation only fills the gaps while the sound is not heard.
    if (m_captureTimer.isActive())
        return;
    m_detector.emulationTick();
}

void SoundTrigger::reportOnce(const QString &what)
{
    if (m_reported)
        return;
    m_reported = true;
    m_status->showStatusText(QStringLiteral("Audio Trigger: ") + what);
}
