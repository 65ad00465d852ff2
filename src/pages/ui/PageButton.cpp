/*
 * Paints a push button itself, as a rounded box with a centred white caption, from two colours
 * whose setters ask for a repaint only on a change.
 */
#include "pages/ui/PageButton.h"
#include "platform/BgrColour.h"
#include <QPainter>

PageButton::PageButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PageButton::setThemeColour(int colour)
{
    if (colour != m_theme) {
        m_theme = colour;
        update();
    }
}

void PageButton::setBackColour(int colour)
{
    if (colour != m_back) {
        m_back = colour;
        update();
    }
}

QSize PageButton::sizeHint() const
{
    const QSize caption = fontMetrics().size(Qt::TextSingleLine, text());
    // A caption 50 wide gets 80, one 100 wide gets 120.
    return {std::max(80, caption.width() + 20), 30};
}

void PageButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel in on each side, so the 2-wide outline, centred on this edge, is not clipped.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setBrush(isDown() ? BgrColour::toColor(m_back).darker(140) : BgrColour::toColor(m_back));
    p.setPen(QPen(BgrColour::toColor(m_theme), 2));
    p.drawRoundedRect(r, 4, 4);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, text());
}
