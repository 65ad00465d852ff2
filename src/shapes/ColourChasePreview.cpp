/*
 * Draws a list of colours as spaced horizontal bars. paint takes the bar height from lineWidth and
 * works on whatever painter it is given; thumbnail runs it on an image of its own.
 */
#include "shapes/ColourChasePreview.h"
#include "core/Rounding.h"
#include "platform/BgrColour.h"
#include <QPainter>

namespace ColourChasePreview
{

int lineWidth(int height, int colours)
{
    if (colours <= 0)
        return 1;
    return int(roundHalfEven(double(height) / double(colours) * 0.12));
}

void paint(QPainter &painter, const QSize &size, const std::vector<int32_t> &colours)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    const int count = int(colours.size());
    const int w = lineWidth(size.height(), count);
    // Long lists round down to 0 and leave only the black ground: 40 colours on 150 pixels give
    // 0.45.
    if (w < 1)
        return;
    for (int i = 1; i <= count; ++i) {
        const int y = 8 * w * (i - 1);
        if (y >= size.height())
            break;
        // The line's width runs downwards from its height, so line 1 starts at the top edge.
        painter.fillRect(QRect(0, y, size.width(), w), BgrColour::toColor(colours[size_t(i - 1)]));
    }
}

QImage thumbnail(const std::vector<int32_t> &colours)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    paint(painter, image.size(), colours);
    return image;
}

} // namespace ColourChasePreview
