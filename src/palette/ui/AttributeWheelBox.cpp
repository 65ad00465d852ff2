#include "palette/ui/AttributeWheelBox.h"
#include "core/VirtualKeys.h"
#include "platform/BgrColour.h"
#include <QFont>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace
{
constexpr int BodyColour = 0x202020;
constexpr int CaptionStripColour = 0xA0A0A0;
constexpr int RidgeColour = 0x101010;
constexpr int RidgeSpacing = 4;  // pixels between the drum's ridges
constexpr int ValueTop = 16;     // where the level is printed, in pixels
constexpr int ValueLeft = 23;
} // namespace

AttributeWheelBox::AttributeWheelBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AttributeWheelBox::setValueText(const QString &text)
{
    if (m_valueText == text)
        return;
    m_valueText = text;
    update();
}

void AttributeWheelBox::setCaption(const QString &text, int colour)
{
    if (m_caption == text && m_captionColour == colour)
        return;
    m_caption = text;
    m_captionColour = colour;
    fitCaption();
    update();
}

QRect AttributeWheelBox::captionStrip() const
{
    const int stripHeight = std::max(1, height() / 5);
    return QRect(1, height() - stripHeight, width() - 2, stripHeight);
}

QFont AttributeWheelBox::textFont() const
{
    QFont small = font();
    small.setPointSizeF(7);
    return small;
}

// A property name (broken into lines where its words part) printed in the strip at its foot: on a
// small screen the strip holds one line of a small font, so the name is fitted afresh rather than
// cut at both edges.
void AttributeWheelBox::fitCaption()
{
    QString words = m_caption;
    words.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_shownCaption = CaptionFit::fit(words, textFont(), captionStrip().size());
}

void AttributeWheelBox::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    emit MouseDown(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()), at.x(),
                   at.y());
    QWidget::mousePressEvent(event);
}

void AttributeWheelBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    emit MouseMove(VirtualKeys::mouseButtons(event->buttons()), VirtualKeys::shiftMask(event->modifiers()), at.x(),
                   at.y());
    QWidget::mouseMoveEvent(event);
}

void AttributeWheelBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    paintPicture();
    fitCaption();
}

// A thumbwheel seen from the front: a dark body, a drum lit in its middle with ridges across it,
// and a light strip at the foot for the property name.
void AttributeWheelBox::paintPicture()
{
    m_picture = QPixmap(size());
    m_picture.fill(BgrColour::toColor(BodyColour));
    QPainter p(&m_picture);
    const int w = width(), h = height();
    const int stripHeight = std::max(1, h / 5);
    const QRect drum(w / 6, ValueTop + 6, w - 2 * (w / 6), std::max(1, h - stripHeight - ValueTop - 10));
    QLinearGradient light(drum.topLeft(), drum.bottomLeft());
    light.setColorAt(0, QColor(40, 40, 40));
    light.setColorAt(0.5, QColor(150, 150, 150));
    light.setColorAt(1, QColor(40, 40, 40));
    p.fillRect(drum, light);
    p.setPen(BgrColour::toColor(RidgeColour));
    for (int y = drum.top() + 2; y < drum.bottom(); y += RidgeSpacing)
        p.drawLine(drum.left(), y, drum.right(), y);
    p.fillRect(QRect(1, h - stripHeight, w - 2, stripHeight - 1), BgrColour::toColor(CaptionStripColour));
    p.setPen(QColor(0, 0, 0));
    p.drawRect(QRect(0, 0, w - 1, h - 1));
}

void AttributeWheelBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
    if (!m_valueText.isEmpty()) {
        p.setFont(textFont());
        p.setPen(Qt::white);
        p.drawText(QPoint(ValueLeft, ValueTop), m_valueText);
    }
    if (!m_caption.isEmpty()) {
        p.setFont(m_shownCaption.font);
        p.setPen(BgrColour::toColor(m_captionColour));
        p.drawText(captionStrip(), Qt::AlignCenter, m_shownCaption.lines.join(QLatin1Char('\n')));
    }
}
