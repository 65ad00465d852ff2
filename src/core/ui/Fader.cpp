/*
 * Turns mouse, wheel and key input into a whole-number value and paints it as a knob on a groove.
 * The input handlers work out a target and pass it to scrollTo(), which goes through setValue(),
 * where the clamping, the repaint and the Change signal happen. valueAt() and knobRect() are
 * opposite conversions over the same trackLength(), so a change to one needs the matching change
 * in the other. m_dragging links press, move and release.
 */
#include "core/ui/Fader.h"
#include "core/VirtualKeys.h"
#include "platform/BgrColour.h"
#include "platform/Twips.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
// In pixels along the track. Half of it is the margin at each end, so the knob's centre can reach
// both ends of the groove.
constexpr int KnobThickness = 14;
}

Fader::Fader(Qt::Orientation orientation, QWidget *parent) : QWidget(parent), m_orientation(orientation)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent() fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Fader::takePropertiesOf(const Fader &element)
{
    hide();
    // The fields are written directly, so no Change goes out during the copy; the orientation
    // stays as constructed.
    m_min = element.m_min;
    m_max = element.m_max;
    m_value = element.m_value;
    m_backColor = element.m_backColor;
    m_style = element.m_style;
    setEnabled(element.isEnabled());
    setToolTip(element.toolTip());
    setGeometry(element.geometry());
}

void Fader::setRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = maximum;
    // The knob's place depends on the range, so a repaint is due even when the value stays.
    // setValue() then pulls the value in: 80 under a new range of 0 to 50 becomes 50 and raises
    // Change.
    update();
    setValue(m_value);
}

void Fader::setValue(int value)
{
    value = std::clamp(value, low(), high());
    if (value == m_value)
        return;
    m_value = value;
    update();
    emit Change(m_value);
}

void Fader::scrollTo(int value)
{
    const int before = m_value;
    setValue(value);
    // A Change handler may have set the value again, so the field is compared, not the argument.
    if (m_value != before)
        emit Scroll(m_value);
}

void Fader::setBackColor(int colour)
{
    if (colour == m_backColor)
        return;
    m_backColor = colour;
    update();
}

void Fader::setStyle(int style)
{
    if (style == m_style)
        return;
    m_style = style;
    update();
}

int Fader::trackLength() const
{
    const int length = m_orientation == Qt::Vertical ? height() : width();
    // At least 1, because valueAt() divides by it.
    return std::max(1, length - KnobThickness);
}

int Fader::valueAt(QPoint point) const
{
    // A height of 114 gives a track of 100; a press at y 32 is 114 - 7 - 32 = 75 along it, so a
    // range of 0 to 255 gives 191.
    const int along = m_orientation == Qt::Vertical ? height() - KnobThickness / 2 - point.y()
                                                    : point.x() - KnobThickness / 2;
    const double fraction = std::clamp(double(along) / trackLength(), 0.0, 1.0);
    return int(std::lround(m_min + fraction * (m_max - m_min)));
}

QRect Fader::knobRect() const
{
    // With a reversed range both differences are negative, so the fraction stays positive: minimum
    // 100, maximum 0 and value 25 give 0.75. Equal ends would divide by zero.
    const double fraction = m_max == m_min ? 0.0 : double(m_value - m_min) / (m_max - m_min);
    const int offset = int(std::lround(fraction * trackLength()));
    if (m_orientation == Qt::Vertical)
        return {2, height() - KnobThickness - offset, width() - 4, KnobThickness};
    return {offset, 2, KnobThickness, height() - 4};
}

int Fader::towardMaximum(int steps) const
{
    return m_value + (m_max >= m_min ? steps : -steps);
}

void Fader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), BgrColour::toColor(m_backColor));
    const QRect groove = m_orientation == Qt::Vertical
                             ? QRect(width() / 2 - 2, KnobThickness / 2, 4, trackLength())
                             : QRect(KnobThickness / 2, height() / 2 - 2, trackLength(), 4);
    painter.fillRect(groove, QColor(20, 20, 20));
    const QRect knob = knobRect();
    const bool pressed = m_style == PressedStyle;
    painter.fillRect(knob, !isEnabled() ? QColor(110, 110, 110) : pressed ? QColor(150, 150, 150) : QColor(210, 210, 210));
    painter.setPen(pressed ? QColor(40, 40, 40) : QColor(250, 250, 250));
    painter.drawLine(knob.topLeft(), knob.topRight());
    painter.setPen(pressed ? QColor(250, 250, 250) : QColor(40, 40, 40));
    painter.drawLine(knob.bottomLeft(), knob.bottomRight());
    painter.drawLine(m_orientation == Qt::Vertical ? QLine(knob.left() + 2, knob.center().y(), knob.right() - 2, knob.center().y())
                                                   : QLine(knob.center().x(), knob.top() + 2, knob.center().x(), knob.bottom() - 2));
}

void Fader::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()),
                   Twips::fromPixels(int(event->position().x())), Twips::fromPixels(int(event->position().y())));
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    m_dragging = true;
    scrollTo(valueAt(event->position().toPoint()));
}

void Fader::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        scrollTo(valueAt(event->position().toPoint()));
}

void Fader::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    emit MouseUp(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()),
                 Twips::fromPixels(int(event->position().x())), Twips::fromPixels(int(event->position().y())));
}

void Fader::wheelEvent(QWheelEvent *event)
{
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0)
        scrollTo(towardMaximum(notches));
    event->accept();
}

void Fader::keyPressEvent(QKeyEvent *event)
{
    // A tenth of the span, but at least 1 so that a short range still moves: 255 gives 25, 5 gives
    // 1.
    const int large = std::max(1, std::abs(m_max - m_min) / 10);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right: scrollTo(towardMaximum(1)); break;
    case Qt::Key_Down:
    case Qt::Key_Left: scrollTo(towardMaximum(-1)); break;
    case Qt::Key_PageUp: scrollTo(towardMaximum(large)); break;
    case Qt::Key_PageDown: scrollTo(towardMaximum(-large)); break;
    case Qt::Key_Home: scrollTo(m_min); break;
    case Qt::Key_End: scrollTo(m_max); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void Fader::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    emit GotFocus();
}
