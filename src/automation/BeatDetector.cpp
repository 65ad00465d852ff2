/*
 * Turns spectra into beats and a tempo. A capture tick measures the band, lets the tempo decay,
 * adjusts the threshold and then decides on a beat; the last two steps read the level and
 * threshold the first one left. An accepted beat averages recent intervals into the tempo, lights
 * the flash and goes to the outputs. The emulation timer instead makes beats from that same tempo.
 * Change signals go out only when a value differs.
 */
#include "automation/BeatDetector.h"

#include "automation/BeatOutputs.h"
#include "platform/ConsoleClock.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double roundTo4(double value)
{
    return std::nearbyint(value * 10000.0) / 10000.0;
}

} // namespace

BeatDetector::BeatDetector(ConsoleClock &clock, BeatOutputs &outputs, QObject *parent)
    : QObject(parent), m_clock(clock), m_outputs(outputs)
{
    resetTempo();
}

void BeatDetector::setThreshold(int value)
{
    value = std::clamp(value, 0, thresholdMax);
    if (value == m_threshold)
        return;
    m_threshold = value;
    emit thresholdChanged();
}

void BeatDetector::setSkipNumber(double number)
{
    m_skipTarget = static_cast<int>(std::nearbyint(number * 8));
}

// The index starts at 120, outside the ring, but is reduced modulo 8 before use: the first
// interval lands in slot (120 + 1) % 8 = 1.
void BeatDetector::resetTempo()
{
    m_tempoRing.fill(120);
    m_tempoRing[0] = 0;
    m_tempoRing[100] = 0;
    m_tempoRingIndex = 120;
    m_tempoRingCount = 7;
    m_haveLastBeat = false;
    m_lastBeatMs = 0;
    m_flashTicks = 0;
    m_emulationTicks = 0;
    m_skipCounter = 0;
    setTempo(120);
}

QString BeatDetector::tempoCaption(double bpm)
{
    const long rounded = std::lround(bpm);
    return (rounded == 0 ? QString() : QString::number(rounded)) + QStringLiteral(" BPM");
}

void BeatDetector::setTempo(double bpm)
{
    if (bpm == m_currentBpm)
        return;
    m_currentBpm = bpm;
    emit tempoChanged();
}

void BeatDetector::tellFadeTime()
{
    const int bpm = static_cast<int>(std::nearbyint(m_currentBpm));
    // A fade tempo of 0 would change nothing in the playbacks.
    if (bpm != 0)
        m_outputs.setFadeTime(bpm);
}

void BeatDetector::setFlash(Flash flash)
{
    if (flash == m_flash)
        return;
    m_flash = flash;
    emit flashChanged();
}

// Inclusive: exactly 400 ms after a beat is still locked out. Before the first beat nothing is.
bool BeatDetector::lockedOut(qint64 now, qint64 spanMs) const
{
    return m_haveLastBeat && now - m_lastBeatMs <= spanMs;
}

void BeatDetector::evaluate(AudioSpectrumView spectrum, bool deviceQueued)
{
    const qint64 now = m_clock.monotonicMs();
    measureBand(spectrum);
    decayTempo(now);
    if (autoAdjust)
        adjustThreshold();
    decideBeat(now, deviceQueued);
}

void BeatDetector::measureBand(AudioSpectrumView spectrum)
{
    const int first = std::clamp(frequency, 0, audioSpectrumSize - 1);
    const int last = std::clamp(frequency + range, first, audioSpectrumSize - 1);
    double sum = 0;
    for (int bin = first; bin <= last; ++bin)
        sum += std::nearbyint(std::fabs(static_cast<double>(spectrum[static_cast<size_t>(bin)])));
    // Silence keeps the last level: the meter does not drop between buffers.
    if (sum > 0) {
        // The band's mean scaled by the sensitivity: a sum of 9000 over 9 bins at sensitivity 200
        // gives about 1333, which the meter shows as 13.
        m_beatLevel = (sensitivity / 300.0) * 2.0 * (sum / (range + 1));
        m_beatThreshold = m_threshold;
    }
    const double meter = std::nearbyint(m_beatLevel / 100.0);
    const bool clip = meter >= meterFull;
    const int shown = clip ? meterFull : static_cast<int>(meter);
    if (shown != m_meter || clip != m_clip) {
        m_meter = shown;
        m_clip = clip;
        emit meterChanged();
    }
}

void BeatDetector::decayTempo(qint64 now)
{
    if (m_skipTarget != 0 || triggerType != TriggerType::BpmAdjust || lockedOut(now, decayAfterMs))
        return;
    // 120 falls to 108, then to 97.2 on the next tick, stopping once it is at or below 10.
    if (m_currentBpm > 10 && m_currentBpm < 200)
        setTempo(m_currentBpm * 0.9);
    tellFadeTime();
}

// Steps start from the threshold of the last sounding buffer, so silence cannot keep moving it. At
// 4500 nothing changes between levels 200000 and 650000.
void BeatDetector::adjustThreshold()
{
    const double t = m_beatThreshold;
    // Kept inside the slider's range, however loud or quiet the room.
    if (m_beatLevel > t * 100 + 200000)
        setThreshold(m_beatThreshold + 55);
    else if (m_beatLevel < t * 100 - 250000)
        setThreshold(m_beatThreshold - 15);
}

void BeatDetector::decideBeat(qint64 now, bool deviceQueued)
{
    if (m_flash == Flash::Blue)
        ++m_flashTicks;
    // At a threshold of 4500 the level must exceed 337500.
    const bool counted = !lockedOut(now, lockOutMs) && m_beatLevel > m_beatThreshold * 75.0 && deviceQueued;
    if (counted) {
        if (m_skipCounter >= m_skipTarget)
            actOnBeat();
        // Counted after acting, so an accepted trigger leaves 1: with a target of 8, the eighth
        // trigger after it acts again.
        ++m_skipCounter;
        m_flashTicks = 0;
    }
    if (m_flashTicks > 5)
        setFlash(Flash::Black);
}

void BeatDetector::actOnBeat()
{
    m_skipCounter = 0;
    updateTempo();
    setFlash(Flash::Blue);
    m_outputs.beat();
}

void BeatDetector::updateTempo()
{
    const qint64 now = m_clock.monotonicMs();
    double sum = 0;
    // The first beat after a reset has no interval, so the tempo becomes 0. A second one 500 ms
    // later averages seven 120s and the zero in slot 0: 840 / 8 = 105.
    if (m_haveLastBeat && m_lastBeatMs < now) {
        m_tempoRingIndex = (m_tempoRingIndex + 1) % 8;
        if (m_tempoRingCount < 8)
            ++m_tempoRingCount;
        m_tempoRing[static_cast<size_t>(m_tempoRingIndex)] = 60000.0 / static_cast<double>(now - m_lastBeatMs);
        for (int slot = 0; slot < 8; ++slot)
            sum += m_tempoRing[static_cast<size_t>(slot)];
    }
    setTempo(sum / m_tempoRingCount);
    m_haveLastBeat = true;
    m_lastBeatMs = now;
    // With emulation, the fade time is told only when slot 7 was the last one filled.
    if (triggerType != TriggerType::BpmWithEmulation || m_tempoRingIndex == 7)
        tellFadeTime();
}

void BeatDetector::setTempoSlider(int bpm)
{
    // Covers slots 1 to 7 of the eight averaged, so later intervals blend in from the slider's
    // tempo.
    for (int slot = 1; slot <= 10; ++slot)
        m_tempoRing[static_cast<size_t>(slot)] = bpm;
    setTempo(bpm);
    tellFadeTime();
}

void BeatDetector::tapPressed()
{
    setFlash(Flash::DarkBlue);
    m_emulationTicks = 0;
}

void BeatDetector::tapReleased()
{
    setFlash(Flash::Black);
}

void BeatDetector::emulationTick()
{
    // Without a tempo the count runs on for as long as the console does: it stops at the top rather
    // than wrap, and the time it stands for is worked out in floating point.
    if (m_emulationTicks < std::numeric_limits<int>::max())
        ++m_emulationTicks;
    if (m_emulationTicks > 2 && m_flash == Flash::Blue)
        setFlash(Flash::Black);
    if (m_currentBpm <= 0 || m_currentBpm >= 500)
        return;
    // At 120 BPM the period is 0.5 s: tick 8 reaches 0.48 and waits, tick 9 reaches 0.54 and
    // beats. Rounding both sides keeps tiny floating-point differences from costing a tick.
    const double elapsed = roundTo4(double(emulationIntervalMs) * m_emulationTicks / 1000.0);
    if (elapsed < roundTo4(60.0 / m_currentBpm))
        return;
    tellFadeTime();
    setFlash(Flash::Blue);
    m_outputs.beat();
    m_emulationTicks = 0;
}
