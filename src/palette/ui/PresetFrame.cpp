/*
 * Paints one rounded square in the border colour and width last set. Mouse events pass through it
 * and it has no background, so whatever lies beneath stays visible and clickable.
 */
#include "palette/ui/PresetFrame.h"
#include "platform/BgrColour.h"
#include <QPainter>
#include <QPen>

PresetFrame::PresetFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shapeHighLight"));
    // A shape of the window: the panel's scrolling moves it with its button.
    setProperty("controlKind", QStringLiteral("Shape"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void PresetFrame::setBorder(int colour, int width)
{
    if (colour == m_colour && width == m_width)
        return;
    m_colour = colour;
    m_width = width;
    update();
}

void PresetFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(BgrColour::toColor(m_colour));
    pen.setWidth(m_width);
    p.setPen(pen);
    if (m_fillStyle == 0)
        p.setBrush(BgrColour::toColor(m_colour));
    // Half the pen lies on each side of the path, so a 3-pixel border is drawn 1.5 pixels inside
    // the widget; without the inset its outer half would be clipped.
    const qreal inset = m_width / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.drawRoundedRect(box, box.width() / 8, box.height() / 8);
}
