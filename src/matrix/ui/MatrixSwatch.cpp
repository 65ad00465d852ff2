/*
 * Paints either a flat colour or a picture over the whole box and passes mouse events on as
 * signals in screen coordinates. Setting a colour or picture only asks for a repaint.
 */
#include "matrix/ui/MatrixSwatch.h"
#include "platform/BgrColour.h"
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

MatrixSwatch::MatrixSwatch(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    // Qt no longer clears the ground before a paint, so paintEvent has to cover the whole box
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void MatrixSwatch::setBackColor(int colour)
{
    if (colour == m_backColor)
        return;
    m_backColor = colour;
    update();
}

void MatrixSwatch::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

QImage MatrixSwatch::colourPalette(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int x = 0; x < size.width(); ++x) {
        // The divisor is kept at 1 or more, so a palette one pixel wide gets hue 0 instead of a
        // division by zero.
        const float hue = float(x) / float(std::max(size.width() - 1, 1));
        for (int y = 0; y < size.height(); ++y) {
            // The top rows fade to white, the bottom rows to black; the middle holds the pure hues.
            const float t = size.height() > 1 ? float(y) / float(size.height() - 1) : 0.5f;
            // With 101 rows, row 25 has saturation 0.5 and value 1, row 50 has both at 1, and row
            // 75 has saturation 1 and value 0.5.
            const float saturation = t < 0.5f ? 2 * t : 1;
            const float value = t < 0.5f ? 1 : 2 * (1 - t) + 0.0f;
            image.setPixelColor(x, y, QColor::fromHsvF(std::min(hue, 0.999f), saturation, std::max(value, 0.0f)));
        }
    }
    return image;
}

void MatrixSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        painter.drawImage(rect(), m_picture);
        return;
    }
    painter.fillRect(rect(), BgrColour::toColor(m_backColor));
    painter.setPen(QColor(0x40, 0x40, 0x40));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
    // reduced to keep it inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MatrixSwatch::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(event->button(), event->globalPosition().toPoint());
}

void MatrixSwatch::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(event->buttons(), event->globalPosition().toPoint());
}

void MatrixSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    emit MouseUp(event->button(), global);
    // A press dragged out and released elsewhere gives MouseUp but no Click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}
