#pragma once
// The sound input's transform: 1024 points of 16-bit samples to the real part of every bin, on a
// kissfft plan made once, so a capture tick allocates nothing. Nothing is scaled or windowed: the
// beat thresholds and the sound-to-matrix effects are set for this exact scale.
#include <array>
#include <cstddef>
#include <cstdint>

struct kiss_fftr_state;

class AudioFFT
{
public:
    static constexpr int points = 1024;
    static constexpr int bits = 10;

    AudioFFT();
    ~AudioFFT();
    AudioFFT(const AudioFFT &) = delete;
    AudioFFT &operator=(const AudioFFT &) = delete;

    void buildBitReverseTable();
    static int32_t reverseBits(int32_t index, uint8_t bitCount);
    int32_t bitReversed(int index) const { return m_bitReverseTable[static_cast<size_t>(index)]; }

    // samples: 1024 values (the capture fills 0..511, the rest stay 0); realOut: 1024 real parts.
    void computeFft(const std::array<int16_t, points> &samples, std::array<float, points> &realOut);

private:
    kiss_fftr_state *m_plan = nullptr;
    std::array<int32_t, points> m_bitReverseTable{};
    std::array<float, points> m_input{};
    // kiss_fft_cpx pairs, points / 2 + 1 of them.
    std::array<float, (points / 2 + 1) * 2> m_bins{};
};
