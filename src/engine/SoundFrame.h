#pragma once
// One spectrum frame of the sound input: the real parts of the 1024-point transform of the newest
// 512 captured samples followed by 512 zeros, unscaled and unwindowed; entry 1024 is always 0.
// Receivers read it in place (a span), never a copy.
#include <array>
#include <span>

inline constexpr int audioSpectrumSize = 1025;
using AudioSpectrum = std::array<float, audioSpectrumSize>;
using AudioSpectrumView = std::span<const float, audioSpectrumSize>;
