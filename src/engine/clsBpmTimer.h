#pragma once
// The tap tempo of a playback: taps (the BPM button, a beat from the sound analysis, the manager's
// beat call) become a tempo in beats per minute, the mean of the rates of the last eight intervals.
// Taps are timed on the console's clock (its steady count), so a test taps by hand on manual time.
#include <array>
#include <cstdint>
#include <optional>

class ConsoleClock;

class clsBpmTimer
{
public:
    explicit clsBpmTimer(const ConsoleClock &clock);

    void calculateValues() {}
    int myFadeTime() const { return m_fadeTime; }
    void setMyFadeTime(int value) { m_fadeTime = value; }

    // One tap. The first tap only starts the clock; every later one measures the interval since
    // the previous tap.
    void beatPressed(int fromWho = 0);
    // The tempo to the nearest whole number.
    int myBpm() const;
    void setMyBpm(int bpm) { m_bpm = float(bpm); }
    // Sets a known tempo: every rate slot takes it; the tap history's timing is kept.
    void resetBPM(float theBpm);

    int intervalCount() const { return m_intervals; }

private:
    static constexpr int RingSize = 8;

    const ConsoleClock &m_clock;
    float m_bpm = 1;
    std::array<float, 17> m_rates;
    int m_ringPosition = 0;
    int m_intervals = 0;
    std::optional<int64_t> m_lastTap;
    int m_fadeTime = 0;
};
