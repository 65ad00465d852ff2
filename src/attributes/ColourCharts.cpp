/*
 * Draws the colour charts from code and turns points on a picture into colour numbers. render
 * works in each mode's design units and lets the painter scale them to the size asked for: the
 * spectrum and the temperature chart are built pixel by pixel at design size and then stretched,
 * while the swatch charts are painted as rectangles placed by swatchPlace. On the picking side,
 * heldPick limits a point to a box and colourNumberAt reads the pixel under a point. Nothing is
 * cached, so each render builds its picture anew.
 */
#include "attributes/ColourCharts.h"
#include "core/Rounding.h"
#include <QColor>
#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ColourCharts {

// The entries have no alpha byte; QColor's QRgb constructor ignores alpha, so they still paint
// opaque. Each table is indexed by swatch number, so the gel colours and both label tables must
// keep the same order.
const std::array<QRgb, SwatchCount> RgbSwatches = {
    0xFF0000, 0xFF6600, 0xFF6600, 0xFF9933, 0xFFFF00, 0x99CC33, 0x00FF00, 0x00FFFF, 0x0000FF,
    0x6666FF, 0x4D0D64, 0xFF00FF, 0xFFFFFF, 0xFFC8FF, 0xFFFFC8, 0xFFFF96, 0x000000,
};
const std::array<QRgb, SwatchCount> GelSwatches = {
    0xFECE8F, 0xFFB199, 0xFEFF01, 0xFF9650, 0xF85000, 0xB01100, 0xECBCD0, 0xF48B9F, 0xEA8BAB,
    0xD6A6C8, 0x4D0D64, 0x7782C7, 0x5802A3, 0x002656, 0x0186C9, 0x0164A7, 0x005A65,
};
const std::array<const char *, SwatchCount> RoscoLabels = {
    "R-02", "R-04", "R-12", "R-18", "R-22", "R-26", "R-33", "R-34", "R-36",
    "R-37", "R-49", "R-52", "R-57", "R-59", "R-64", "R-80", "R-95",
};
const std::array<const char *, SwatchCount> LeeLabels = {
    "L-162", "L-04", "L-10", "L-147", "L-22", "L-26", "L-35", "L-36", "L-36",
    "L-39", "L-126", "L-52", "L-194", "L-181", "L-161", "L-79", "L-116",
};

namespace
{
// Distance between the left edges of neighbouring swatches, in design units. The last one, index
// 16, starts 2024 units after the first, so an RGB swatch there ends at 24 + 2024 + 92 = 2140,
// inside the 2160 width.
constexpr double SwatchPitch = 126.5;
// The gel charts' label strip: rows 190 to 225, columns 13 to 2157.
constexpr double StripLeft = 13, StripTop = 190, StripWidth = 2145, StripHeight = 36;
constexpr int NormalHueColumns = 149; // columns 149 to 161 of the spectrum are black
constexpr int StrongestRow = 18;
constexpr int PatchWidth = 24, PatchHeight = 16; // the temperature chart's flat patches
constexpr const char *Captions[ModeCount] = {"Normal", "RGB", "CTemp", "Rosco", "Lee"};

QColor mix(const QColor &a, const QColor &b, double t)
{
    // A t of 0 gives a and 1 gives b; callers keep t within that range, since nothing is clamped
    // here.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A colour along anchors (position 0 to 1, colour), linearly between them.
struct Anchor {
    double at;
    QRgb rgb;
};
template <size_t N> QColor along(const std::array<Anchor, N> &anchors, double t)
{
    // Takes the first segment whose end is not below t. On the temperature chart's top row, t =
    // 0.24 lies between 0.15 and 0.33 and gives an even mix of those two colours. Past the last
    // anchor its colour is held.
    for (size_t i = 1; i < N; ++i)
        if (t <= anchors[i].at) {
            // Two anchors at the same position would divide by zero, so a zero span takes the
            // earlier colour.
            const double span = anchors[i].at - anchors[i - 1].at;
            return mix(QColor(anchors[i - 1].rgb), QColor(anchors[i].rgb), span > 0 ? (t - anchors[i - 1].at) / span : 0);
        }
    return QColor(anchors[N - 1].rgb);
}

// The hue spectrum: red through yellow, green, cyan, blue and magenta back to red across the first
// 149 columns, pale at the top, strongest a little below halfway, black at the foot.
QImage normalPicture()
{
    const QSize size = designSize(Normal);
    QImage image(size, QImage::Format_RGB32);
    // The loop below stops at column 148, so this fill is what makes the remaining columns black.
    image.fill(Qt::black);
    // Column -> hue in degrees: green stands near column 60 and blue near column 115.
    constexpr double columns[] = {0, 60, 115, 148}, degrees[] = {0, 125, 228, 360};
    for (int x = 0; x < NormalHueColumns; ++x) {
        int i = 1;
        // Finds the segment that holds x; the limit of 3 keeps i inside the four-entry tables.
        while (i < 3 && x > columns[i])
            ++i;
        // Column 30 lies halfway through the first segment and gets 62.5 degrees. Column 148 gets
        // 360, which fmod turns into 0, so both ends are the same red.
        const double hue = degrees[i - 1] + (degrees[i] - degrees[i - 1]) * (x - columns[i - 1]) / (columns[i] - columns[i - 1]);
        const QColor pure = QColor::fromHsvF(float(std::fmod(hue, 360.0) / 360.0), 1.0f, 0.95f);
        const QColor pale = mix(pure, Qt::white, 0.84);
        for (int y = 0; y < size.height(); ++y) {
            // Row 0 is pale, row 18 pure and row 39 black; the height less one in the divisor
            // makes the last row reach full black.
            const QColor c = y <= StrongestRow
                                 ? mix(pale, pure, double(y) / StrongestRow)
                                 : mix(pure, Qt::black, double(y - StrongestRow) / (size.height() - 1 - StrongestRow));
            image.setPixel(x, y, c.rgb());
        }
    }
    return image;
}

// The colour-temperature chart: orange, cream, near white and sky blue along the top; every column
// greener, then darker downwards; small flat patches.
QImage temperaturePicture()
{
    const QSize size = designSize(CTemp);
    QImage image(size, QImage::Format_RGB32);
    const std::array<Anchor, 4> top = {{{0, 0xEB9B28}, {0.15, 0xF4DCA6}, {0.33, 0xE8FBE7}, {1, 0xACD4EB}}};
    const std::array<Anchor, 3> middle = {{{0, 0x4C8D49}, {0.33, 0x7FD27C}, {1, 0x98F998}}};
    const std::array<Anchor, 2> bottom = {{{0, 0x7D4D4D}, {1, 0x6E6B53}}};
    for (int py = 0; py < size.height(); py += PatchHeight)
        for (int px = 0; px < size.width(); px += PatchWidth) {
            // The colour is taken at the patch's centre and used for the whole patch. The limit of
            // 1 covers a patch whose centre would fall beyond the edge.
            const double u = std::min(1.0, (px + PatchWidth / 2.0) / size.width());
            const double v = std::min(1.0, (py + PatchHeight / 2.0) / size.height());
            // Both halves give the middle colour at v = 0.5, so the chart has no jump there.
            const QColor c = v <= 0.5 ? mix(along(top, u), along(middle, u), v / 0.5)
                                      : mix(along(middle, u), along(bottom, u), (v - 0.5) / 0.5);
            // The sizes are not multiples of the patch, so the last patches are cut: the bottom
            // row starts at 368 and has 9 of its 16 rows. Without the limits setPixel would be
            // called outside the image.
            for (int y = py; y < std::min(py + PatchHeight, size.height()); ++y)
                for (int x = px; x < std::min(px + PatchWidth, size.width()); ++x)
                    image.setPixel(x, y, c.rgb());
        }
    return image;
}

void paintSwatches(QPainter &p, int mode)
{
    const bool gel = mode == Rosco || mode == Lee;
    for (int i = 0; i < SwatchCount; ++i) {
        const SwatchPlace s = swatchPlace(mode, i);
        p.fillRect(QRectF(s.left, s.top, s.width, s.height), QColor(gel ? GelSwatches[size_t(i)] : RgbSwatches[size_t(i)]));
    }
    if (!gel)
        return;
    p.fillRect(QRectF(StripLeft, StripTop, StripWidth, StripHeight), Qt::white);
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    font.setPixelSize(24);
    p.setFont(font);
    p.setPen(Qt::black);
    p.setRenderHint(QPainter::TextAntialiasing);
    const auto &labels = mode == Rosco ? RoscoLabels : LeeLabels;
    for (int i = 0; i < SwatchCount; ++i) {
        const SwatchPlace s = swatchPlace(mode, i);
        // The box reaches 20 units past the swatch on both sides, giving the label more room while
        // keeping it centred under its colour.
        p.drawText(QRectF(s.left - 20, StripTop, s.width + 40, StripHeight), Qt::AlignCenter,
                   QLatin1String(labels[size_t(i)]));
    }
}
} // namespace

QString caption(int mode)
{
    // A mode out of range takes the caption at the nearer end instead of reading outside the
    // table.
    return QLatin1String(Captions[std::clamp(mode, 0, ModeCount - 1)]);
}

int nextMode(int mode)
{
    // Lee, and any value outside the modes, leads back to Normal.
    return mode >= Normal && mode < Lee ? mode + 1 : Normal;
}

QSize designSize(int mode)
{
    switch (mode) {
    case RGB: return {2160, 187};
    case CTemp: return {1983, 377};
    case Rosco:
    case Lee: return {2170, 239};
    default: return {162, 40};
    }
}

SwatchPlace swatchPlace(int mode, int index)
{
    if (mode == RGB)
        return {24 + SwatchPitch * index, 22, 92, 138};
    // Every mode other than RGB gets the gel charts' places.
    return {27 + SwatchPitch * index, 25, 91, 138};
}

QImage render(int mode, QSize size)
{
    // A null image is returned here, for which colourNumberAt answers -1.
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    const QSize design = designSize(mode);
    QPainter p(&image);
    // Width and height scale separately, so the chart fills the requested size even when its
    // proportions differ.
    p.scale(double(size.width()) / design.width(), double(size.height()) / design.height());
    const QRectF whole(0, 0, design.width(), design.height());
    if (mode == Normal || mode == CTemp) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(whole, mode == Normal ? normalPicture() : temperaturePicture());
    } else {
        p.fillRect(whole, QColor(Background));
        paintSwatches(p, mode);
    }
    return image;
}

int32_t colourNumber(QRgb rgb)
{
    // Red is the lowest byte, the reverse of QRgb's order: 0xFF6600 becomes 255 + 256 * 102 =
    // 26367.
    return int32_t(qRed(rgb)) + 256 * int32_t(qGreen(rgb)) + 65536 * int32_t(qBlue(rgb));
}

int32_t colourNumberAt(const QImage &image, double x, double y)
{
    // Checked before the conversion, because turning NaN or a value too large for int into an int
    // is undefined. Real colours are never negative, so -1 cannot be mistaken for one.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6)
        return -1;
    const int px = int(roundHalfEven(x)), py = int(roundHalfEven(y));
    if (image.isNull() || !image.valid(px, py))
        return -1;
    return colourNumber(image.pixel(px, py));
}

Point heldPick(double x, double y, int boxWidth, int boxHeight)
{
    if (x < 1)
        x = 0;
    if (y < 1)
        y = 0;
    // In a box 162 wide the largest x is 159, so 161 is pulled back to 159; at the other end 0.7
    // has already become 0.
    if (x > boxWidth - 3)
        x = boxWidth - 3;
    if (y > boxHeight - 3)
        y = boxHeight - 3;
    return {x, y};
}

} // namespace ColourCharts
