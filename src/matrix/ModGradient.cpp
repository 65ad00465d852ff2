/*
 * Paints gradients onto a picture as a series of one-colour lines or circles. drawGradientOrWhy
 * sorts a copy of the stops without the sentinel and passes it to drawLinear or drawRadial. Both
 * walk the stops in pairs, derive a step count from the segment's length in pixels, and blend with
 * segmentSteps and stepColour. A number outside its range throws, and the exception's text is
 * returned, which drawGradient shows as a message. drawStopPattern works apart from this and uses
 * only the stops' colours.
 */
#include "matrix/ModGradient.h"
#include "core/Rounding.h"
#include "matrix/Picture.h"
#include "platform/Prompter.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
constexpr double RadiansPerDegree = 0.017453292519943278;

// A whole number of the 32-bit range, as every count and place of the drawing is held.
int64_t whole32(double value)
{
    const double r = roundHalfEven(value);
    // NaN would pass both comparisons, so finiteness is tested on its own.
    if (!std::isfinite(r) || r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
        throw std::overflow_error("Overflow");
    return int64_t(r);
}

// The steps of one segment are counted in 16 bits.
void checkStepCount(int64_t count)
{
    // 32767 steps pass and 32768 throw. A negative count is let through; the loops over it then
    // draw nothing.
    if (count > std::numeric_limits<int16_t>::max())
        throw std::overflow_error("Overflow");
}

// Repeated selection: the running minimum is the candidate's position rounded to a whole number,
// so among positions that round alike the stop met first wins; the last remaining stop takes the
// candidate's slot.
std::vector<gradientStop> sortedStops(std::vector<gradientStop> remaining)
{
    std::vector<gradientStop> sorted;
    sorted.reserve(remaining.size());
    while (!remaining.empty()) {
        // Starts above 100, so any position on the percent scale can become the minimum.
        double minimum = 101;
        size_t candidate = 0;
        for (size_t k = 0; k < remaining.size(); ++k) {
            if (remaining[k].position < minimum) {
                candidate = k;
                minimum = roundHalfEven(remaining[k].position);
            }
        }
        sorted.push_back(remaining[candidate]);
        remaining[candidate] = remaining.back();
        remaining.pop_back();
    }
    return sorted;
}

// The colour l steps of `step` from the start colour's parts.
int32_t stepColour(const colorParts &from, const double step[3], int64_t l)
{
    // Each part is rounded before packing, so no fraction of one part spills into the next. With
    // red starting at 0 and a step of 2.55, l = 1 gives 3 and l = 3 gives 8 (from 7.65).
    const auto part = [l](double s, int32_t base) { return int32_t(roundHalfEven(double(l) * s + base)); };
    return part(step[0], from.red) + 256 * part(step[1], from.green) + 65536 * part(step[2], from.blue);
}

void segmentSteps(const gradientStop &a, const gradientStop &b, int64_t count, double step[3])
{
    const colorParts from = splitColor(a.colour), to = splitColor(b.colour);
    step[0] = step[1] = step[2] = 0;
    // A count of 0 or less keeps the steps at 0 and avoids dividing by zero. Otherwise step number
    // count lands on the colour of b: red 0 to 200 over 100 steps moves by 2.
    if (count > 0) {
        step[0] = double(to.red - from.red) / double(count);
        step[1] = double(to.green - from.green) / double(count);
        step[2] = double(to.blue - from.blue) / double(count);
    }
}

void addEndStops(std::vector<gradientStop> &stops)
{
    // Needs at least one stop. A single stop at 50 grows into three of the same colour at 0, 50
    // and 100, so the segments cover the whole extent.
    if (stops.front().position > 0)
        stops.insert(stops.begin(), gradientStop{stops.front().colour, 0});
    if (stops.back().position < 100)
        stops.push_back(gradientStop{stops.back().colour, 100});
}

void drawLinear(Picture &picture, std::vector<gradientStop> stops, float angle)
{
    const auto a = int64_t(whole32(angle));
    // The second half turn is drawn like the first with the stops mirrored: a stop at 30 moves to
    // 70. Reversing the list as well keeps the positions ascending, as the segment loop expects.
    if (a % 360 >= 180) {
        std::reverse(stops.begin(), stops.end());
        for (gradientStop &stop : stops)
            stop.position = 100 - stop.position;
    }
    addEndStops(stops);
    const double W = picture.scaleWidth(), H = picture.scaleHeight();
    // Steep gradients use lines from the left side to the right side, stacked along the height;
    // the others use lines from top to bottom, stacked along the width.
    const bool steep = a % 180 > 45;
    float off = 0;
    int64_t shift = 0;
    double extent = 0;
    if (steep) {
        const float theta = angle - 90;
        off = float(W * std::tan(double(theta) * RadiansPerDegree));
        // Decides which end of the line is moved. With the shift a line runs from (0, m - |off|)
        // to (W, m), without it from (0, m) to (W, m - |off|), which gives the slant its
        // direction.
        if (theta > 180 || (theta > 0 && theta < 90))
            shift = whole32(std::fabs(off));
        extent = std::fabs(off) + H;
    } else {
        off = float(H * std::tan(double(a % 180) * RadiansPerDegree));
        // The slant lengthens the run so that the corners are covered too. At 45 degrees on 100 x
        // 100 pixels, off is 100 and the extent 200, with lines from (m, 0) to (m - 100, 100).
        extent = std::fabs(off) + W;
    }
    for (size_t e = 0; e + 1 < stops.size(); ++e) {
        const int64_t start = whole32(extent / 100 * stops[e].position);
        const int64_t count = whole32(extent / 100 * stops[e + 1].position - double(start) - 1);
        checkStepCount(count);
        double step[3];
        segmentSteps(stops[e], stops[e + 1], count, step);
        const colorParts from = splitColor(stops[e].colour);
        for (int64_t l = 0; l <= count; ++l) {
            const double m = double(start + l);
            const int32_t colour = stepColour(from, step, l);
            if (steep)
                picture.line(0, m - double(shift), W, m - std::fabs(off) + double(shift), colour);
            else
                picture.line(m, 0, m - double(whole32(off)), H, colour);
        }
    }
}

void drawRadial(Picture &picture, const std::vector<gradientStop> &stops, int32_t centreX, int32_t centreY)
{
    const double W = picture.scaleWidth(), H = picture.scaleHeight();
    const double cx = centreX != 0 ? centreX : (W - 1) / 2;
    const double cy = centreY != 0 ? centreY : roundHalfEven((H - 1) / 2);
    // The distance from the centre to the farthest side, not to a corner: centre (20, 30) in 100 x
    // 60 pixels gives 80.
    const double R = std::max(double(whole32(std::max(cx, W - cx))), std::max(cy, H - cy));
    // The whole picture in the first stop's colour first: what lies beyond the first stop keeps it.
    picture.setFillStyle(Picture::FillStyle::Solid);
    picture.setFillColor(stops.front().colour);
    // The picture's diagonal as radius reaches every corner from any centre inside the picture.
    // With a single stop this fill is the whole drawing.
    picture.circle(cx, cy, double(whole32(std::sqrt(W * W + H * H))), stops.back().colour);
    for (size_t e = 0; e + 1 < stops.size(); ++e) {
        // Position 0 lies at radius R and 100 at the centre. With R = 80 and stops at 25 and 75,
        // inner is 20 and count 40, so the radii run from 60 down to 20.
        const int64_t inner = whole32((100 - stops[e + 1].position) * (R / 100));
        const int64_t count = whole32((100 - stops[e].position) * (R / 100) - double(inner));
        checkStepCount(count);
        double step[3];
        segmentSteps(stops[e], stops[e + 1], count, step);
        const colorParts from = splitColor(stops[e].colour);
        for (int64_t t = 0; t <= count; ++t) {
            picture.setFillColor(stepColour(from, step, t));
            // Circles go from large to small, because each filled circle covers the middle of the
            // one before; the other order would leave only the largest visible.
            picture.circle(cx, cy, double(inner + count - t), picture.fillColor());
        }
    }
}
} // namespace

colorParts splitColor(int32_t colour)
{
    colorParts parts;
    // Blue is the highest part and red the lowest: 197121 = 3 * 65536 + 2 * 256 + 1 splits into
    // blue 3, green 2, red 1.
    parts.blue = colour / 65536;
    parts.green = (colour - parts.blue * 65536) / 256;
    parts.red = colour - (parts.green * 256 + parts.blue * 65536);
    return parts;
}

void drawGradient(Picture &picture, const GradientStops &stops, int32_t kind, float angle, int32_t centreX,
                  int32_t centreY, Prompter &prompter)
{
    const QString why = drawGradientOrWhy(picture, stops, kind, angle, centreX, centreY);
    if (!why.isEmpty())
        prompter.message(why, Prompter::Buttons::Ok);
}

QString drawGradientOrWhy(Picture &picture, const GradientStops &stops, int32_t kind, float angle, int32_t centreX,
                          int32_t centreY)
{
    const Picture::ScaleMode mode = picture.scaleMode();
    // The step counts rest on lengths in pixels, so the scale is switched before any size is read.
    picture.setScaleMode(Picture::ScaleMode::Pixels);
    picture.Cls();
    try {
        const std::vector<gradientStop> &all = stops.elements;
        if (all.size() == 1) {
            // Only the sentinel: its colour as the back colour, and no gradient to draw.
            picture.setBackColor(all.front().colour);
        } else if (all.size() > 1) {
            // Leaves the sentinel out. More than one element means at least one real stop remains,
            // which front() and back() in the drawing functions need.
            const std::vector<gradientStop> sorted = sortedStops({all.begin(), all.end() - 1});
            if (kind == int32_t(GradientKind::Linear))
                drawLinear(picture, sorted, angle);
            else if (kind == int32_t(GradientKind::Radial))
                drawRadial(picture, sorted, centreX, centreY);
        }
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    picture.setScaleMode(mode);
    return {};
}

void drawStopPattern(Picture &picture, const GradientStops &stops, int32_t /*kind*/)
{
    picture.Cls();
    const auto right = int64_t(roundHalfEven(picture.scaleWidth())), bottom = int64_t(roundHalfEven(picture.scaleHeight()));
    // Skips the sentinel: with lowerBound 1 and four elements, i runs from 1 to 3 and reads
    // elements 0 to 2. An empty list draws nothing.
    const int last = stops.lowerBound + int(stops.elements.size()) - 2;
    for (int i = stops.lowerBound; i <= last; ++i) {
        QList<QLineF> strokes;
        for (int64_t x = 1; x <= right; x += 2) {
            for (int64_t y = 1; y <= bottom; y += 2)
                strokes.append(QLineF(double(x), double(y), double(x + i), double(y + i)));
        }
        // All strokes of one stop go out in one call, and later stops paint over earlier ones.
        picture.lines(strokes, stops.elements[size_t(i - stops.lowerBound)].colour);
    }
}
