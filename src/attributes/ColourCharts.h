#pragma once
// The colour picker's five charts and the arithmetic of a pick. A pick sends the colour of the
// pixel under the pointer and nothing else, so the charts are made here from their tables: the
// swatch charts paint each swatch as one flat rectangle at the design's proportions, whatever size
// they are painted at, so a pick inside a swatch reads exactly its tabled colour at any stretch.
//
// Colours travel as the console's colour number: red + 256 x green + 65536 x blue.
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

namespace ColourCharts {

enum Mode { Normal, RGB, CTemp, Rosco, Lee, ModeCount };

// The mode button's caption for each mode ("Normal", "RGB", "CTemp", "Rosco", "Lee").
QString caption(int mode);
// The mode after `mode`, Lee going back to Normal.
int nextMode(int mode);
// The chart's design picture size in pixels.
QSize designSize(int mode);

constexpr int SwatchCount = 17;
// The swatches left to right, 0xRRGGBB: the RGB chart's, and the gel charts' (Rosco and Lee share
// them; only their labels differ).
extern const std::array<QRgb, SwatchCount> RgbSwatches;
extern const std::array<QRgb, SwatchCount> GelSwatches;
extern const std::array<const char *, SwatchCount> RoscoLabels;
extern const std::array<const char *, SwatchCount> LeeLabels;
constexpr QRgb Background = 0x0A0B0C;

// Where swatch i (0 to 16) of a swatch chart stands in the design picture.
struct SwatchPlace {
    double left, top, width, height;
};
SwatchPlace swatchPlace(int mode, int index);

// The chart painted at `size` pixels (a null image for an empty size).
QImage render(int mode, QSize size);

// red + 256 x green + 65536 x blue of an 0xRRGGBB colour.
int32_t colourNumber(QRgb rgb);
// The colour number of the pixel at (x, y), each rounded to the nearest whole number; -1 when the
// image has no such pixel.
int32_t colourNumberAt(const QImage &image, double x, double y);

// A pick's point held on the picture: below 1 becomes 0, beyond the box's size less 3 becomes the
// box's size less 3 (the box being the picture box, in pixels).
struct Point {
    double x, y;
};
Point heldPick(double x, double y, int boxWidth, int boxHeight);

} // namespace ColourCharts
