/*
 * Paints a linear gradient from the editor's stops into a cached image, which paintEvent then
 * copies to the screen. The image is rebuilt when the editor reports examples due, when the angle
 * changes and when the widget is resized, so dragging the guide line only redraws the line over
 * it. The mouse handlers share m_line and m_lineVisible: a press sets both ends of the line, and a
 * move shifts the second end.
 */
#include "matrix/ui/GradientExampleView.h"
#include "matrix/GradientPointerBar.h"
#include "matrix/MatrixEditor.h"
#include "matrix/ModGradient.h"
#include "matrix/Picture.h"
#include <QMouseEvent>
#include <QPainter>

namespace
{
bool onlyShift(Qt::KeyboardModifiers modifiers)
{
    // The mask drops other flags such as the keypad one, so Shift alone passes while Shift with
    // Ctrl fails.
    return (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
           Qt::ShiftModifier;
}
} // namespace

GradientExampleView::GradientExampleView(MatrixEditor &editor, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_prompter(prompter)
{
    setObjectName(QStringLiteral("picExample"));
    setToolTip(QStringLiteral("Shift and drag to draw a guide line"));
    // The stops change when a drag ends or a stop is coloured or deleted: the bar paints its
    // examples then, and this one with them.
    connect(&m_editor, &MatrixEditor::examplesDue, this, &GradientExampleView::PaintExample);
    resize(48, 48);
}

void GradientExampleView::setAngle(float degrees)
{
    if (degrees == m_angle)
        return;
    m_angle = degrees;
    PaintExample();
}

void GradientExampleView::PaintExample()
{
    // With no area there is nothing to paint, and the previous image stays.
    if (width() <= 0 || height() <= 0)
        return;
    Picture picture(size(), 0);
    drawGradient(picture, GradientPointerBar::stopsOf(m_editor), int32_t(GradientKind::Linear), m_angle, 0, 0,
                 m_prompter);
    m_example = picture.image();
    update();
}

void GradientExampleView::resizeEvent(QResizeEvent *)
{
    PaintExample();
}

void GradientExampleView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_example);
    if (m_lineVisible) {
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(m_line);
    }
    p.setPen(QColor(160, 160, 160));
    // A one pixel pen draws the right and bottom edges one pixel past the rectangle's size, so at
    // 48 pixels wide the reduced rectangle ends on column 47, the last visible one.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void GradientExampleView::mousePressEvent(QMouseEvent *event)
{
    if (!onlyShift(event->modifiers()))
        return;
    const QPoint at = event->position().toPoint();
    m_line = QLine(at, at);
}

void GradientExampleView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !onlyShift(event->modifiers()))
        return;
    m_line.setP2(event->position().toPoint());
    m_lineVisible = true;
    update();
}

void GradientExampleView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_editor.PaintExamples();
    m_lineVisible = false;
    update();
}
