#include "matrix/Picture.h"
#include "platform/BgrColour.h"
#include "platform/Twips.h"
#include <QPainter>
#include <QPen>

Picture::Picture(QSize pixels, int backColour)
    : m_image(pixels, QImage::Format_RGB32), m_backColor(backColour)
{
    Cls();
}

void Picture::resize(QSize pixels)
{
    m_image = QImage(pixels, QImage::Format_RGB32);
    Cls();
}

double Picture::scaleWidth() const
{
    return m_scaleMode == ScaleMode::Twips ? double(m_image.width()) * Twips::PerPixelAt96Dpi : m_image.width();
}

double Picture::scaleHeight() const
{
    return m_scaleMode == ScaleMode::Twips ? double(m_image.height()) * Twips::PerPixelAt96Dpi : m_image.height();
}

void Picture::setBackColor(int colour)
{
    m_backColor = colour;
    Cls();
}

void Picture::Cls()
{
    m_image.fill(BgrColour::toColor(m_backColor));
}

void Picture::prepare(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (m_scaleMode == ScaleMode::Twips)
        painter.scale(1.0 / Twips::PerPixelAt96Dpi, 1.0 / Twips::PerPixelAt96Dpi);
}

void Picture::line(double x1, double y1, double x2, double y2, int colour)
{
    lines({QLineF(x1, y1, x2, y2)}, colour);
}

void Picture::lines(const QList<QLineF> &strokes, int colour)
{
    QPainter painter(&m_image);
    prepare(painter);
    // A cosmetic pen with flat ends draws one pixel wide and leaves the end point out.
    QPen pen(BgrColour::toColor(colour), 0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLines(strokes);
    // The rasteriser leaves the first point out too on an exact diagonal running down to the left
    // (a 45-degree gradient lost its whole top row that way): a line always starts on its start.
    for (const QLineF &stroke : strokes)
        painter.drawPoint(stroke.p1());
}

void Picture::circle(double x, double y, double radius, int outline)
{
    QPainter painter(&m_image);
    prepare(painter);
    painter.setPen(QPen(BgrColour::toColor(outline), 0));
    if (m_fillStyle == FillStyle::Solid)
        painter.setBrush(BgrColour::toColor(m_fillColor));
    painter.drawEllipse(QPointF(x, y), radius, radius);
}

int Picture::pixel(int x, int y) const
{
    return BgrColour::fromColor(m_image.pixelColor(x, y));
}
