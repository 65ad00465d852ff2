// The sound input's transform against a plain DFT of the zero-padded block.
#include "automation/AudioFFT.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <random>

namespace {

using Samples = std::array<int16_t, AudioFFT::points>;
using Bins = std::array<float, AudioFFT::points>;

// Sums each bin straight from the definition, in double, as a slow but independent reference. Only
// the cosine sum is kept, since computeFft is compared by its real parts.
Bins directRealParts(const Samples &s)
{
    Bins out{};
    for (int k = 0; k < AudioFFT::points; ++k) {
        double re = 0;
        for (int n = 0; n < AudioFFT::points; ++n)
            re += s[static_cast<size_t>(n)] * std::cos(2 * M_PI * k * n / AudioFFT::points);
        out[static_cast<size_t>(k)] = static_cast<float>(re);
    }
    return out;
}

// Fills the first 512 samples from f and leaves the rest at 0, the padding. f must stay within the
// 16-bit range, as the cast does not clamp.
Samples block(const std::function<double(int)> &f)
{
    Samples s{};
    for (int n = 0; n < 512; ++n)
        s[static_cast<size_t>(n)] = static_cast<int16_t>(std::lround(f(n)));
    return s;
}

} // namespace

TEST(AudioFFT, ReversesTenBits)
{
    // Worked in ten bits: 5 is 0000000101, which reversed is 1010000000, or 640.
    const std::pair<int, int> cases[] = {{1, 512}, {2, 256}, {3, 768}, {5, 640}, {6, 384}, {1023, 1023}, {0, 0}};
    AudioFFT fft;
    fft.buildBitReverseTable();
    for (auto [in, out] : cases) {
        EXPECT_EQ(AudioFFT::reverseBits(in, 10), out) << in;
        EXPECT_EQ(fft.bitReversed(in), out) << in;
    }
}

TEST(AudioFFT, ConstantBlockGivesItsSumInBinZero)
{
    AudioFFT fft;
    Bins out{};
    fft.computeFft(block([](int) { return 100; }), out);
    // The padding adds nothing, so the sum is 51200.
    EXPECT_FLOAT_EQ(out[0], 512 * 100.f);
}

TEST(AudioFFT, RandomBlockMatchesTheDirectTransformAndMirrors)
{
    // A fixed seed repeats the same block on each run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> d(-32768, 32767);
    const Samples s = block([&](int) { return d(rng); });
    AudioFFT fft;
    Bins out{};
    fft.computeFft(s, out);
    const Bins want = directRealParts(s);
    // Float rounding over 512 products of up to 32768: a small share of the block's energy.
    const float tolerance = 32768.f * 512 * 2e-6f;
    for (int k = 0; k < AudioFFT::points; ++k)
        ASSERT_NEAR(out[static_cast<size_t>(k)], want[static_cast<size_t>(k)], tolerance) << k;
    // The real parts of a real signal mirror around the middle. Bin 0 is left out, as its partner
    // would lie past the end.
    for (int k = 1; k < AudioFFT::points; ++k)
        ASSERT_NEAR(out[static_cast<size_t>(k)], out[static_cast<size_t>(AudioFFT::points - k)], tolerance) << k;
}

TEST(AudioFFT, CosineShowsInItsBinAndSineDoesNot)
{
    const double a = 1000;
    AudioFFT fft;
    Bins out{};
    fft.computeFft(block([&](int n) { return a * std::cos(2 * M_PI * 64 * n / 1024); }), out);
    // The block holds 32 whole periods, over which the squared cosine averages one half: 512 / 2 =
    // 256 times a. Bin 960 is the mirror, 1024 - 64.
    EXPECT_NEAR(out[64], 256 * a, 256 * a * 0.01);
    EXPECT_NEAR(out[960], 256 * a, 256 * a * 0.01);
    fft.computeFft(block([&](int n) { return a * std::sin(2 * M_PI * 64 * n / 1024); }), out);
    // Sine times cosine cancels over whole periods, so nothing is left in the real part.
    EXPECT_NEAR(out[64], 0, 256 * a * 0.01);
}
