/*
 * Renders a turned and zoomed picture into a square buffer and then pastes that onto the target.
 * drawRotatedImage sizes the square, takes copies of the background and the source, and calls
 * samplePixel for each pixel of the square. samplePixel works backwards, from the square into the
 * source, so enlarging leaves no holes. Sampling carries the values that stay the same for the
 * whole square.
 */
#include "matrix/ModRotateImage.h"
#include "core/Rounding.h"
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace
{
using Bytes = std::array<int, 3>; // blue, green, red: the pixel's bytes in memory order

Bytes bytesOf(QRgb pixel)
{
    return {qBlue(pixel), qGreen(pixel), qRed(pixel)};
}

// The side above which the square would not fit in memory (a QImage of 4 bytes a pixel).
constexpr int64_t LargestSide = 8192;

// Refers to the source pixels without owning them, so the vector must outlive it. The pixels lie
// row after row, w to a row, and C and S are the cosine and sine already divided by the zoom.
struct Sampling {
    const std::vector<Bytes> &source;
    int32_t w, h;
    Bytes key;
    Decimal4 opacity;
    int16_t px, py;
    Decimal4 C, S;
};

// The output bytes for square pixel (i, j) counted from the unturned source's corner, over the
// background bytes g.
Bytes samplePixel(const Sampling &s, int64_t i, int64_t j, const Bytes &g)
{
    // Turns the point back around the pivot. Without a turn and at zoom 2, C is 0.5 and S is 0, so
    // with px = 10 the pixel i = 14 reads from 4 * 0.5 + 10 = 12.
    const Decimal4 sx = (i - s.px) * s.C - (j - s.py) * s.S + Decimal4::fromWhole(s.px);
    const Decimal4 sy = (i - s.px) * s.S + (j - s.py) * s.C + Decimal4::fromWhole(s.py);
    const int64_t x0 = sx.floorWhole(), y0 = sy.floorWhole();
    // The neighbours to the right and below are read as well, so they must exist: with w = 10, x0
    // = 8 is the last column sampled. A source one pixel wide or high therefore shows nothing.
    if (sx.raw() < 0 || x0 + 1 >= s.w || sy.raw() < 0 || y0 + 1 >= s.h)
        return g;
    const Decimal4 one = Decimal4::fromWhole(1);
    const Decimal4 fx = sx - Decimal4::fromWhole(x0), fy = sy - Decimal4::fromWhole(y0);
    // The nearer neighbour weighs more, and the four weights share out 1: fx = 0.25 and fy = 0.5
    // give 0.375, 0.125, 0.375 and 0.125.
    const Decimal4 weights[4] = {(one - fx) * (one - fy), fx * (one - fy), (one - fx) * fy, fx * fy};
    const Bytes *neighbours[4] = {&s.source[size_t(y0 * s.w + x0)], &s.source[size_t(y0 * s.w + x0 + 1)],
                                  &s.source[size_t((y0 + 1) * s.w + x0)], &s.source[size_t((y0 + 1) * s.w + x0 + 1)]};
    Bytes out{};
    for (int b = 0; b < 3; ++b) {
        Decimal4 value;
        for (int k = 0; k < 4; ++k) {
            const Bytes &p = *neighbours[k];
            // A neighbour in the key colour counts as fully transparent and contributes the
            // background instead, so keyed edges fade into it. Otherwise, at opacity 0.5, 200 over
            // 100 gives 150.
            const Decimal4 a = p == s.key ? Decimal4() : s.opacity;
            value = value + weights[k] * (p[size_t(b)] * a + g[size_t(b)] * (one - a));
        }
        const int64_t v = value.roundWhole();
        if (v < 0 || v > 255)
            throw std::overflow_error("Overflow");
        out[size_t(b)] = int(v);
    }
    return out;
}

std::vector<Bytes> sourceBlock(const QImage &source, int32_t w, int32_t h)
{
    // Pixels the source image does not have (a size larger than the picture) read as black.
    const QImage block = source.convertToFormat(QImage::Format_RGB32).copy(0, 0, std::max(w, 0), std::max(h, 0));
    std::vector<Bytes> pixels(size_t(std::max(w, 0)) * size_t(std::max(h, 0)));
    for (int y = 0; y < block.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(block.constScanLine(y));
        // Rows are packed w apart without padding, the layout samplePixel indexes.
        for (int x = 0; x < block.width(); ++x)
            pixels[size_t(y) * size_t(w) + size_t(x)] = bytesOf(line[x]);
    }
    return pixels;
}

int16_t centrePivot(int16_t pivot, int32_t size)
{
    return pivot == RotatePivotCentre ? int16_t(roundHalfEven(size / 2.0)) : pivot;
}
} // namespace

void drawRotatedImage(QImage &target, Decimal4 angle, int32_t centreX, int32_t centreY, int32_t w, int32_t h,
                      const QImage &source, int32_t keyColour, Decimal4 opacity, Decimal4 zoom, int16_t &pivotX,
                      int16_t &pivotY)
{
    const auto diagonal = int64_t(std::floor(std::sqrt(double(w) * w + double(h) * h)));
    const int64_t c = (zoom * diagonal).roundWhole();
    // Both limits are checked before anything is allocated or a pivot is changed. This also stops
    // a zoom of 0 before the division by it further down.
    if (c < 1)
        throw std::out_of_range("Subscript out of range");
    if (c > LargestSide)
        throw std::length_error("Out of memory");
    // The pivots are written back before the sampling starts, so they stay resolved even if a
    // pixel throws later.
    pivotX = centrePivot(pivotX, w);
    pivotY = centrePivot(pivotY, h);
    const auto left = int32_t(roundHalfEven(centreX - c / 2.0)), top = int32_t(roundHalfEven(centreY - c / 2.0));

    // One block of the target; what lies outside it reads as black.
    const QImage background = target.copy(left, top, int(c), int(c)).convertToFormat(QImage::Format_RGB32);
    const std::vector<Bytes> pixels = sourceBlock(source, w, h);
    const double turn = angle.toDouble(), scale = zoom.toDouble();
    // Dividing by the zoom inverts it, as the mapping runs from the square to the source: at zoom
    // 2, one step in the square is half a source pixel.
    const Sampling s{pixels, w, h, {keyColour & 0xFF, (keyColour >> 8) & 0xFF, (keyColour >> 16) & 0xFF}, opacity,
                     pivotX, pivotY, Decimal4::fromDouble(std::cos(turn) / scale),
                     Decimal4::fromDouble(std::sin(turn) / scale)};
    // Where the unturned source's corner lies in the square, rounded down. Integer division rounds
    // towards zero, so a negative difference is handled apart: c = 5 and w = 8 give -2, not -1.
    // With c = 75 and w = 30 the offset is 22.
    const int64_t offX = (c - w) >= 0 ? (c - w) / 2 : -((w - c + 1) / 2);
    const int64_t offY = (c - h) >= 0 ? (c - h) / 2 : -((h - c + 1) / 2);

    const int side = int(c);
    QImage output(side, side, QImage::Format_RGB32);
    for (int Y = 0; Y < side; ++Y) {
        const auto *in = reinterpret_cast<const QRgb *>(background.constScanLine(Y));
        auto *out = reinterpret_cast<QRgb *>(output.scanLine(Y));
        for (int X = 0; X < side; ++X) {
            const Bytes b = samplePixel(s, X - offX, Y - offY, bytesOf(in[X]));
            out[X] = qRgb(b[2], b[1], b[0]);
        }
    }
    QPainter painter(&target);
    // The background is already blended in, so the square replaces the target's pixels instead of
    // being mixed with them again. Parts beyond the target's edge are clipped.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(left, top, output);
}
