/*
 * Shows an image that others draw into through image(), and passes mouse presses and releases on
 * as signals with translated button and modifier codes.
 */
#include "matrix/ui/MatrixAddressingPicture.h"
#include "core/VirtualKeys.h"
#include <QMouseEvent>
#include <QPainter>

MatrixAddressingPicture::MatrixAddressingPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PicMatrix"));
    // Qt no longer erases the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MatrixAddressingPicture::Cls()
{
    // At least one pixel each way, because an image of zero size would be null and couldn't be
    // painted on.
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(Qt::black);
    update();
}

void MatrixAddressingPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Covers the area beyond the image when the widget has grown since the last Cls.
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, m_image);
}

void MatrixAddressingPicture::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()), event->position().x(),
                   event->position().y());
}

void MatrixAddressingPicture::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()), event->position().x(),
                 event->position().y());
}
