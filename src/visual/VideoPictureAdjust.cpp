#include "visual/VideoPictureAdjust.h"
#include <QColor>
#include <algorithm>
#include <array>

namespace {

// One table per channel level for brightness and contrast: 256 entries, no per-pixel arithmetic.
std::array<uchar, 256> levelTable(int brightness, int contrast)
{
    std::array<uchar, 256> table{};
    const double gain = std::max(0.0, 1.0 + contrast / 100.0);
    for (int v = 0; v < 256; ++v) {
        const double out = (v - 128) * gain + 128 + brightness / 2.0;
        table[size_t(v)] = uchar(std::clamp(int(out + 0.5), 0, 255));
    }
    return table;
}

} // namespace

void VideoPictureAdjust::apply(const QImage &in, QImage &out) const
{
    const QImage source = in.format() == QImage::Format_ARGB32 ? in : in.convertToFormat(QImage::Format_ARGB32);
    if (out.size() != source.size() || out.format() != QImage::Format_ARGB32)
        out = QImage(source.size(), QImage::Format_ARGB32);
    const std::array<uchar, 256> table = levelTable(brightness, contrast);
    const bool colour = hue != 0 || saturation != 0;
    const double satGain = std::max(0.0, 1.0 + saturation / 100.0);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        QRgb *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            QRgb p = qRgba(table[size_t(qRed(from[x]))], table[size_t(qGreen(from[x]))], table[size_t(qBlue(from[x]))],
                           qAlpha(from[x]));
            if (colour) {
                QColor c = QColor::fromRgba(p).toHsv();
                // Any turn, a media step's hue below -180 included, lands within 0..359: a hue
                // out of range would make every pixel an invalid, black colour.
                const int h = c.hsvHue() < 0 ? 0 : ((c.hsvHue() + hue) % 360 + 360) % 360;
                const int s = std::clamp(int(c.hsvSaturation() * satGain + 0.5), 0, 255);
                c.setHsv(h, s, c.value(), c.alpha());
                p = c.rgba();
            }
            to[x] = p;
        }
    }
}
