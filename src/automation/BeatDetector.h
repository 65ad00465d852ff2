#pragma once
// The beat detector and the tempo of the sound-trigger window: the band level of each spectrum, the
// meter and clip lamp, the automatic threshold, the beat decision with its 400 ms lock-out and skip
// count, the tempo ring, taps, the tempo slider, the decay and the emulated beats.
//
// Time is the console's steady millisecond count (64 bits), so the tempo stays exact however long
// the machine has been up. Nothing here allocates: the window reads the state when told.
//
// `AudioFFT` (the 1024-point real transform on one kissfft plan), `BeatDetector` (band level, meter
// and clip, automatic threshold, beat decision, tempo ring, taps, slider, decay, emulated beats;
// 64-bit steady clock), `BeatOutputs` (where beats go).
#include "engine/SoundFrame.h"
#include <QObject>
#include <array>
#include <cstdint>

class BeatOutputs;
class ConsoleClock;

class BeatDetector : public QObject
{
    Q_OBJECT
public:
    enum class TriggerType { StepPerTrigger, BpmAdjust, BpmWithEmulation };
    enum class Flash { Black, Blue, DarkBlue };

    static constexpr int meterFull = 20000;
    static constexpr int thresholdMax = 20000;
    static constexpr int lockOutMs = 400;
    static constexpr int decayAfterMs = 650;
    static constexpr int emulationIntervalMs = 60;

    BeatDetector(ConsoleClock &clock, BeatOutputs &outputs, QObject *parent = nullptr);

    // --- the window's controls that the detection reads ------------------------------------------
    int frequency = 6;     // Slider2: first bin of the band, 1 .. 110
    int range = 8;         // rangeSlider: further bins, 1 .. 15
    static constexpr int sensitivityMax = 1000;
    int sensitivity = 200; // Sensitivity, 1 .. sensitivityMax
    TriggerType triggerType = TriggerType::StepPerTrigger;
    bool autoAdjust = false;
    int threshold() const { return m_threshold; }
    void setThreshold(int value);
    // The skip box's number: the skip target is that many times eight.
    void setSkipNumber(double number);
    int skipTarget() const { return m_skipTarget; }

    // Back to the values of a freshly loaded window.
    void resetTempo();

    // One capture tick: band level, decay, automatic threshold and beat decision on the newest
    // spectrum. deviceQueued: the capture device is open and filling its buffer.
    void evaluate(AudioSpectrumView spectrum, bool deviceQueued);
    // One tick of the emulation timer (60 ms) while capture is off.
    void emulationTick();
    // A tap of the tempo button (after the caller stopped capture).
    void updateTempo();
    // The tempo slider (20 .. 225) moved.
    void setTempoSlider(int bpm);
    // The tempo button held down (dark blue, emulation count restarts) and released (black).
    void tapPressed();
    void tapReleased();

    float getBpm() const { return static_cast<float>(m_currentBpm); }
    double beatLevel() const { return m_beatLevel; }
    int beatThreshold() const { return m_beatThreshold; }
    int meter() const { return m_meter; }
    bool clip() const { return m_clip; }
    Flash flash() const { return m_flash; }
    // The tempo button's caption: the tempo rounded, nothing for 0, then " BPM".
    static QString tempoCaption(double bpm);
    QString tempoCaption() const { return tempoCaption(m_currentBpm); }
    int tempoRingIndex() const { return m_tempoRingIndex; }

signals:
    void tempoChanged();
    void flashChanged();
    void meterChanged();
    void thresholdChanged();

private:
    void measureBand(AudioSpectrumView spectrum);
    void decayTempo(qint64 now);
    void adjustThreshold();
    void decideBeat(qint64 now, bool deviceQueued);
    void actOnBeat();
    void setFlash(Flash flash);
    void setTempo(double bpm);
    void tellFadeTime();
    bool lockedOut(qint64 now, qint64 spanMs) const;

    ConsoleClock &m_clock;
    BeatOutputs &m_outputs;
    int m_threshold = 4500;
    int m_skipTarget = 0;
    int m_skipCounter = 0;
    double m_beatLevel = 0;
    int m_beatThreshold = 0;
    int m_meter = 0;
    bool m_clip = false;
    double m_currentBpm = 120;
    std::array<double, 101> m_tempoRing{};
    int m_tempoRingIndex = 120;
    int m_tempoRingCount = 7;
    bool m_haveLastBeat = false;
    qint64 m_lastBeatMs = 0;
    int m_flashTicks = 0;
    int m_emulationTicks = 0;
    Flash m_flash = Flash::Black;
};
