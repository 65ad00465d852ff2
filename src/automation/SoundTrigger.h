#pragma once
// Sound-to-light: the sound input, its spectrum and the beat detector, with the two timers of the
// sound-trigger window: the capture poll (Timer1, every 3 .. 30 ms by the response setting) and the
// tempo emulation (HiTime1, 60 ms) that keeps beats coming at the last tempo while capture is off.
//
// A child of the console, so capture and emulation run on with the window hidden. Each capture tick
// takes the newest 512-sample block, transforms it into the spectrum, hands it to the playbacks and
// runs the beat evaluation; the arrays and the transform's plan are made once, so no tick allocates.
//
// The platform's `AudioCapture`, the capture tick and the 60 ms emulation timer; a child of the
// console, so it runs with the window hidden; a failing tick is told once on the status line and
// polling goes on. `bench/sound_tick_bench.cpp` times the capture tick beside the frame tick.
#include "automation/AudioFFT.h"
#include "automation/BeatDetector.h"
#include "core/HookRegistry.h"
#include "core/MiscUiHooks.h"
#include "engine/SoundFrame.h"
#include "platform/AudioCapture.h"
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class BeatOutputs;
class ConsoleClock;
class PlaybackCommands;

class SoundTrigger : public QObject
{
    Q_OBJECT
public:
    static constexpr int designCaptureIntervalMs = 20;

    SoundTrigger(ConsoleClock &clock, HookRegistry &hooks, PlaybackCommands *playbacks,
                 std::unique_ptr<AudioCapture> capture, BeatOutputs &outputs, QObject *parent = nullptr);
    ~SoundTrigger() override;

    BeatDetector &detector() { return m_detector; }
    AudioCapture &capture() { return *m_capture; }

    // The sound-input devices (InitDevices' list); a failure of the sound system in error.
    QStringList inputDevices(QString &error) { return m_capture->inputDevices(error); }
    // Opens device number `device` and starts polling; false when it did not open (nothing runs then).
    bool start(int device);
    // DoStop: polling off, the device closed, the tempo goes on by emulation. False, with the sound
    // system's reason in error, when closing failed; the device counts as closed all the same, so
    // stop and start go on working.
    bool DoStop(QString &error);
    bool capturing() const { return m_capture->isOpen() && m_captureTimer.isActive(); }
    bool deviceOpen() const { return m_capture->isOpen(); }

    // The capture timer's interval (the response setting).
    void setCaptureInterval(int ms) { m_captureTimer.setInterval(ms); }
    int captureInterval() const { return m_captureTimer.interval(); }
    bool emulating() const { return m_emulationTimer.isActive(); }
    void setEmulation(bool on);

    // A tap of the tempo button (also the End key and the pages' tap button): capture stops, the
    // tempo is measured, and emulation carries it on.
    void cmdBPM_Click();
    // The tempo slider moved: the tempo is set and the emulation's period starts again.
    void setTempoSlider(int bpm);
    float getBpm() const { return m_detector.getBpm(); }

    AudioSpectrumView audioSpectrum() const { return m_spectrum; }
    // Spectra made since the start (a count for the window and the tests).
    qint64 spectraMade() const { return m_spectraMade; }

    // One capture tick and one emulation tick (their timers call them; tests call them by hand).
    void captureTick();
    void emulationTick();
    // A failure of the sound input, told once on the status line (never in a box: it may come from
    // a tick).
    void reportOnce(const QString &what);

signals:
    void captureChanged();

private:
    void takeBlock();

    HookSlot<StatusTextHooks> m_status;
    PlaybackCommands *m_playbacks;
    std::unique_ptr<AudioCapture> m_capture;
    BeatDetector m_detector;
    AudioFFT m_fft;
    std::array<int16_t, AudioFFT::points> m_sampleBuffer{};
    std::array<float, AudioFFT::points> m_fftReal{};
    AudioCapture::Block m_block{};
    AudioSpectrum m_spectrum{};
    bool m_tickBusy = false;
    bool m_firstTick = false;
    bool m_reported = false;
    qint64 m_spectraMade = 0;
    QTimer m_captureTimer;
    QTimer m_emulationTimer;
};
