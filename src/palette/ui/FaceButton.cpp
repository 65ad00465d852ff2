/*
 * Paints a flat button from two stored colours and reports presses in plain numbers. The setters
 * repaint only on a change, and paintEvent draws the whole button itself, without the platform
 * style.
 */
#include "palette/ui/FaceButton.h"
#include "platform/BgrColour.h"
#include <QMouseEvent>
#include <QPainter>

namespace
{
int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int shiftMask(Qt::KeyboardModifiers m)
{
    // The bits add up: Shift with Alt gives 5.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

FaceButton::FaceButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // Clicking the button leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void FaceButton::setFaceColor(int bgr)
{
    if (m_face == bgr)
        return;
    m_face = bgr;
    update();
}

void FaceButton::setTextColor(int bgr)
{
    if (m_text == bgr)
        return;
    m_text = bgr;
    update();
}

void FaceButton::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // Sent before the base class handles the press, so listeners know the button and modifiers
    // before any click. The base call must stay, since it produces that click.
    emit mouseDown(buttonCode(event->button()), shiftMask(event->modifiers()), p.x(), p.y());
    QPushButton::mousePressEvent(event);
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // drawRect reaches one pixel beyond the rectangle's size, so the shrink keeps the right and
    // bottom border visible.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(r, BgrColour::toColor(m_face));
    painter.setPen(isDown() ? Qt::black : Qt::gray);
    painter.drawRect(r);
    // Text in the face's own contrast when the face is light (white while pressed).
    const QColor face = BgrColour::toColor(m_face);
    painter.setPen(face.lightness() > 200 ? QColor(Qt::black) : BgrColour::toColor(m_text));
    painter.setFont(font());
    painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text());
}
