/*
 * Turns the steps of a shape into lines and numbers in twips, then paints them in pixels. Both
 * lines and labels place a step through pointOf, so a number stays with the end of its line when
 * the scale changes. The thumbnail goes through the same paint, with thicker lines and no numbers.
 */
#include "shapes/ShapePreview.h"
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRectF>

namespace ShapePreview {
namespace {

// Divides as double to keep the fraction: pan 127 stands at 1280 twips, which is 85.33 pixels.
QPointF pixels(const QPoint &twips)
{
    return QPointF(double(twips.x()) / TwipsPerPixel, double(twips.y()) / TwipsPerPixel);
}

} // namespace

QPoint pointOf(const ShapeStep &step)
{
    return QPoint((255 - step.pan) * 10, (255 - step.tilt) * 10);
}

std::vector<Line> lines(const std::vector<ShapeStep> &steps)
{
    std::vector<Line> out;
    // Comparing i + 1 with the size avoids size() - 1, which would wrap round for an empty shape;
    // a single step gives no line.
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        out.push_back({pointOf(steps[i]), pointOf(steps[i + 1])});
    return out;
}

std::vector<Label> labels(const std::vector<ShapeStep> &steps)
{
    std::vector<Label> out;
    for (size_t i = 0; i < steps.size(); ++i)
        out.push_back({QString::number(i + 1), pointOf(steps[i]) - QPoint(0, 100)});
    return out;
}

void paint(QPainter &painter, const std::vector<ShapeStep> &steps, const Style &style)
{
    painter.fillRect(QRectF(0, 0, SizePixels, SizePixels), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::white, style.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const Line &line : lines(steps))
        painter.drawLine(pixels(line.from), pixels(line.to));
    if (!style.numbers)
        return;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    painter.setFont(font);
    for (const Label &label : labels(steps)) {
        const QPointF at = pixels(label.topLeft);
        painter.drawText(QRectF(at.x(), at.y(), double(LabelWidth) / TwipsPerPixel, double(LabelHeight) / TwipsPerPixel),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label.caption);
    }
}

QImage thumbnail(const std::vector<ShapeStep> &steps)
{
    // QImage leaves new pixels uninitialised; the black fill that opens paint sets all 172 by 172
    // of them.
    QImage image(SizePixels, SizePixels, QImage::Format_RGB32);
    QPainter painter(&image);
    paint(painter, steps, {ThumbnailLineWidth, false});
    return image;
}

} // namespace ShapePreview
