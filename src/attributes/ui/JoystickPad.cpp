/*
 * Draws the pan and tilt pad and passes its mouse events on in twips. The model's dots, the cross
 * corner and the hit tests are in twips, while painting and repaint regions are in pixels, so px()
 * and twips() stand at each crossing. m_shown keeps the rectangle and picture of each dot:
 * dotsLoaded() refills it, and dotsMoved() compares the model against it to choose what to
 * repaint. paintEvent() reads the model itself, so after a change to the model one of those two
 * must be called.
 */
#include "attributes/ui/JoystickPad.h"
#include "attributes/PadGeometry.h"
#include "core/VirtualKeys.h"
#include "platform/Twips.h"
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QToolTip>

namespace
{
int px(double twips)
{
    return Twips::toPixels(twips);
}

double twips(double pixels)
{
    return pixels * Twips::perPixel();
}

QPixmap ball(const QColor &colour)
{
    const int size = px(PadGeometry::DotSize);
    QPixmap p(size, size);
    // A new pixmap holds undefined pixels; without this fill they would show around the ball.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient light(size * 0.35, size * 0.35, size * 0.6);
    light.setColorAt(0, colour.lighter(180));
    light.setColorAt(1, colour.darker(160));
    painter.setBrush(light);
    painter.setPen(QPen(colour.darker(250), 1));
    // The half-pixel inset keeps the one-pixel outline inside the pixmap: at size 16 the ellipse
    // runs from 0.5 to 15.5 and its pen covers 0 to 16.
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    return p;
}

QPixmap cross()
{
    const int size = px(PadGeometry::CrossSize);
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(size / 2, 0, size / 2, size);
    painter.drawLine(0, size / 2, size, size / 2);
    painter.drawEllipse(QRect(size / 4, size / 4, size / 2, size / 2));
    return p;
}
} // namespace

// m_balls is indexed by a dot's picture, so the three colours must stay in the order of
// PadPositions::Picture. The positions are held by reference and must outlive the pad.
JoystickPad::JoystickPad(const PadPositions &positions, QWidget *parent)
    : QWidget(parent), m_positions(positions),
      m_balls{ball(QColor(150, 150, 150)), ball(QColor(0, 200, 0)), ball(QColor(220, 0, 220))}, m_cross(cross())
{
    setObjectName(QStringLiteral("frmJoystick"));
    // Qt no longer clears the background, so paintEvent() has to fill the whole exposed rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are then reported with no button held too, and MouseMove must be expected with Button
    // 0.
    setMouseTracking(true);
    setToolTip(PadToolTip);
}

double JoystickPad::widthTwips() const
{
    return Twips::fromPixels(width());
}

double JoystickPad::heightTwips() const
{
    return Twips::fromPixels(height());
}

QRect JoystickPad::dotRect(const PadPositions::Dot &dot) const
{
    return {px(dot.left), px(dot.top), px(PadGeometry::DotSize), px(PadGeometry::DotSize)};
}

QRect JoystickPad::crossRect() const
{
    return {px(m_crossLeft), px(m_crossTop), m_cross.width(), m_cross.height()};
}

void JoystickPad::dotsLoaded()
{
    const auto &dots = m_positions.dots();
    m_shown.assign(dots.size(), Shown{});
    for (size_t i = 0; i < dots.size(); ++i)
        m_shown[i] = {dotRect(dots[i]), dots[i].picture};
    update();
}

void JoystickPad::dotsMoved()
{
    // A few dots repaint where they were and are; when many move (a chase running over the whole
    // selection) one repaint of the pad costs less than the sum of their places.
    constexpr int FewDots = 32;
    const auto &dots = m_positions.dots();
    int moved = 0;
    for (size_t i = 0; i < dots.size() && i < m_shown.size(); ++i) {
        const QRect now = dotRect(dots[i]);
        // Compared in whole pixels: a move too small to change the rectangle costs no repaint.
        if (now == m_shown[i].rect && dots[i].picture == m_shown[i].picture)
            continue;
        // The union covers the old place, to wipe it, and the new one, to draw it. With 40 moved
        // dots the first 32 ask for their own places, and the full update after the loop covers
        // the other 8.
        if (++moved <= FewDots)
            update(m_shown[i].rect.united(now));
        // Recorded past the limit as well, or the next call would compare with stale places.
        m_shown[i] = {now, dots[i].picture};
    }
    if (moved > FewDots)
        update();
}

void JoystickPad::moveCross(double left, double top)
{
    if (left == m_crossLeft && top == m_crossTop)
        return;
    // Taken before the corner changes, as crossRect() reads the members.
    const QRect before = crossRect();
    m_crossLeft = left;
    m_crossTop = top;
    update(before.united(crossRect()));
}

bool JoystickPad::isOnCenterCross(double x, double y) const
{
    return PadGeometry::isOnCenterCross(x, y, m_crossLeft, m_crossTop, twips(m_cross.width()), twips(m_cross.height()));
}

void JoystickPad::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::black);
    p.setPen(Qt::white);
    p.drawText(QRect(6, 2, width() - 12, fontMetrics().height() + 2), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Movement"));
    // The cross stands behind the dots.
    p.drawPixmap(crossRect().topLeft(), m_cross);
    // Later dots cover earlier ones where they overlap.
    for (const PadPositions::Dot &dot : m_positions.dots()) {
        const QRect r = dotRect(dot);
        if (r.intersects(event->rect()))
            p.drawPixmap(r.topLeft(), m_balls[size_t(dot.picture)]);
    }
}

bool JoystickPad::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const double x = twips(help->pos().x()), y = twips(help->pos().y());
        const int dot = m_positions.dotAt(x, y);
        // A dot wins over the cross beneath it and shows its fixture number.
        const QString text = dot >= 0 ? QString::number(m_positions.dots()[size_t(dot)].fixture)
                             : isOnCenterCross(x, y) ? CrossToolTip
                                                     : PadToolTip;
        QToolTip::showText(help->globalPos(), text, this);
        // Handled here; the base class would show the widget's fixed tool tip instead.
        return true;
    }
    return QWidget::event(event);
}

void JoystickPad::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()),
                   twips(event->position().x()), twips(event->position().y()));
}

void JoystickPad::mouseMoveEvent(QMouseEvent *event)
{
    // A move has no button of its own, so the held ones are sent; press and release send the one
    // that changed.
    emit MouseMove(VirtualKeys::mouseButtons(event->buttons()), VirtualKeys::shiftMask(event->modifiers()),
                   twips(event->position().x()), twips(event->position().y()));
}

void JoystickPad::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()),
                 twips(event->position().x()), twips(event->position().y()));
}
