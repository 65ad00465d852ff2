#pragma once
// Window geometry in the console's rules is in twips (1/1440 inch): 15 per pixel at 96 dpi.
// Models and stored settings keep twips; widgets convert at their edge.
#include <cmath>

namespace Twips {
constexpr double PerInch = 1440.0;
constexpr int PerPixelAt96Dpi = 15;
inline double perPixel(double dpi = 96.0) { return PerInch / dpi; }
inline int toPixels(double twips, double dpi = 96.0) { return int(std::lround(twips / perPixel(dpi))); }
inline double fromPixels(int pixels, double dpi = 96.0) { return pixels * perPixel(dpi); }
} // namespace Twips
