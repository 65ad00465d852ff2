/*
 * Runs a forward real transform over 1024 samples and returns the real part of every bin, beside a
 * separate bit-reversal table that reads as zeros until built.
 */
#include "automation/AudioFFT.h"

#include <kissfft/kiss_fftr.h>

#include <stdexcept>

static_assert(sizeof(kiss_fft_scalar) == sizeof(float), "the spectrum is float");
static_assert(sizeof(kiss_fft_cpx) == 2 * sizeof(float));

AudioFFT::AudioFFT() : m_plan(kiss_fftr_alloc(points, 0, nullptr, nullptr))
{
    if (!m_plan)
        throw std::runtime_error("the sound transform could not be set up");
}

AudioFFT::~AudioFFT()
{
    kiss_fftr_free(m_plan);
}

void AudioFFT::buildBitReverseTable()
{
    for (int i = 0; i < points; ++i)
        m_bitReverseTable[static_cast<size_t>(i)] = reverseBits(i, bits);
}

// Moves bits from the low end of the index onto the result: 1 over 10 bits gives 512.
int32_t AudioFFT::reverseBits(int32_t index, uint8_t bitCount)
{
    int32_t result = 0;
    for (int b = 0; b < bitCount; ++b) {
        result = result * 2 + (index & 1);
        index /= 2;
    }
    return result;
}

void AudioFFT::computeFft(const std::array<int16_t, points> &samples, std::array<float, points> &realOut)
{
    for (int i = 0; i < points; ++i)
        m_input[static_cast<size_t>(i)] = samples[static_cast<size_t>(i)];
    // The float array is viewed as complex pairs, which is why their sizes are asserted above.
    auto *bins = reinterpret_cast<kiss_fft_cpx *>(m_bins.data());
    kiss_fftr(m_plan, m_input.data(), bins);
    // A real input's spectrum is symmetric: the upper half repeats the lower half's real parts.
    for (int k = 0; k <= points / 2; ++k)
        realOut[static_cast<size_t>(k)] = bins[k].r;
    // Bin 600 takes the value of bin 1024 - 600 = 424.
    for (int k = points / 2 + 1; k < points; ++k)
        realOut[static_cast<size_t>(k)] = bins[points - k].r;
}
