/*
 * Shows the editor's gradient stops as pointers that can be dragged, above a cached strip of the
 * gradient they make. The stops and the selection live in the editor. This widget keeps only the
 * ticks, the strip and the state of a drag, and changes stops through m_bar. A press finds the
 * pointer and stores where it was grabbed, moves pass the corrected position to the bar, and the
 * release paints the strip again. Pointer indexes start at 1, so 0 can mean none, here and in
 * m_dragged.
 */
#include "matrix/ui/GradientPointerBarView.h"
#include "matrix/MatrixEditor.h"
#include "matrix/Picture.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace
{
constexpr int Tw = GradientPointerBar::TwipsPerPixel;
} // namespace

GradientPointerBarView::GradientPointerBarView(MatrixEditor &editor, Prompter &prompter, QComboBox *cboPointers,
                                               QWidget *parent)
    : QWidget(parent), m_editor(editor), m_prompter(prompter), m_bar(editor), mnuPointer(new QMenu(this))
{
    setObjectName(QStringLiteral("fraPointer"));
    // BarStart is added once more after the bar's end, so the right margin equals the left one.
    const int width = (GradientPointerBar::BarEnd + GradientPointerBar::BarStart) / Tw;
    setFixedSize(width, StripTop + StripHeight + 2);
    mnuPointer->setObjectName(QStringLiteral("mnuPointer"));
    QAction *mnuDelete = mnuPointer->addAction(QStringLiteral("Delete"));
    // The menu acts on the selected pointer, which is why a right press selects the pointer under
    // the mouse before opening it.
    connect(mnuDelete, &QAction::triggered, this, [this] { m_bar.deletePointer(m_editor.intSelPointer); });
    connect(&m_editor, &MatrixEditor::pointersChanged, this, qOverload<>(&QWidget::update));
    connect(&m_editor, &MatrixEditor::examplesDue, this, &GradientPointerBarView::PaintExamples);
    if (cboPointers) {
        // Only digits are typed; each change shows that many ticks.
        cboPointers->setEditable(true);
        cboPointers->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), cboPointers));
        connect(cboPointers, &QComboBox::editTextChanged, this, &GradientPointerBarView::cboPointers_Change);
    }
    // The first ticks come from the editor's count, not from the combo box, which may be null.
    DrawSnapPointers(m_editor.intSnapCount);
    PaintExamples();
}

void GradientPointerBarView::cboPointers_Change(const QString &text)
{
    const int parts = GradientPointerBar::partsFromText(text);
    m_editor.intSnapCount = int16_t(parts);
    DrawSnapPointers(parts);
}

void GradientPointerBarView::DrawSnapPointers(int parts)
{
    m_ticks = GradientPointerBar::tickPositions(parts);
    update();
}

void GradientPointerBarView::PaintExamples()
{
    // The strip is as wide as the bar without its margins, so paintEvent places it at BarStart and
    // its colours line up with the pointers above.
    Picture strip(QSize((GradientPointerBar::BarEnd - GradientPointerBar::BarStart) / Tw, StripHeight), 0);
    drawGradient(strip, GradientPointerBar::stopsOf(m_editor), int32_t(GradientKind::Linear), 0, 0, 0, m_prompter);
    m_strip = strip.image();
    update();
}

// Works in twips until the last division, so half of an odd picture width isn't lost early. If the
// picture were 11 pixels wide and the centre at 1500 twips, the left edge would be (1500 - 82) /
// 15 = 94. An index without a pointer gives 0.
int GradientPointerBarView::pointerLeft(int index) const
{
    const auto &pointers = m_editor.gradientPointers;
    if (index < 1 || size_t(index) >= pointers.size())
        return 0;
    const int centre = GradientPointerBar::centreTwips(pointers[size_t(index)].place);
    return (centre - GradientPointerBar::PointerWidth * Tw / 2) / Tw;
}

int GradientPointerBarView::pointerAt(QPoint point) const
{
    const auto hits = [&](int i) {
        return QRect(pointerLeft(i), 0, GradientPointerBar::PointerWidth, GradientPointerBar::PointerHeight)
            .contains(point);
    };
    // The selected pointer is tested first because it is painted last, over its neighbours.
    if (hits(m_editor.intSelPointer))
        return m_editor.intSelPointer;
    // The others are painted in ascending order, so walking down finds the topmost of two
    // overlapping pointers.
    for (int i = int(m_editor.gradientPointers.size()) - 1; i >= 1; --i)
        if (hits(i))
            return i;
    return 0;
}

void GradientPointerBarView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(GradientPointerBar::BarStart / Tw, GradientPointerBar::PointerHeight,
               GradientPointerBar::BarEnd / Tw, GradientPointerBar::PointerHeight);
    // Ticks are kept in twips and become pixels only here.
    for (int x : m_ticks)
        p.drawLine(x / Tw, GradientPointerBar::PointerHeight + 1, x / Tw, StripTop - 2);
    p.drawImage(GradientPointerBar::BarStart / Tw, StripTop, m_strip);
    const auto &pointers = m_editor.gradientPointers;
    for (size_t i = 1; i < pointers.size(); ++i)
        if (int(i) != m_editor.intSelPointer)
            p.drawImage(pointerLeft(int(i)), 0, GradientPointerBar::pointerImage(pointers[i].colour, false));
    const int sel = m_editor.intSelPointer;
    if (sel >= 1 && size_t(sel) < pointers.size())
        p.drawImage(pointerLeft(sel), 0, GradientPointerBar::pointerImage(pointers[size_t(sel)].colour, true));
}

void GradientPointerBarView::mousePressEvent(QMouseEvent *event)
{
    const int i = pointerAt(event->position().toPoint());
    if (i == 0)
        return;
    // The last entry can be selected and dragged like the others, but it gets no delete menu.
    const bool spare = size_t(i) == m_editor.gradientPointers.size() - 1;
    if (event->button() == Qt::LeftButton) {
        m_bar.selectPointer(i);
        // Set before the signal, since directly connected slots run inside the emit and must
        // already find it.
        m_editor.bolSkipExample = true;
        emit pointerPressed(m_editor.gradientPointers[size_t(i)].colour);
        m_dragged = i;
        // Held as if 5 pixels right of the picture's left edge, without moving the mouse itself.
        m_grabTwips = (int(event->position().x()) - pointerLeft(i) - GradientPointerBar::GrabPixels) * Tw;
    } else if (event->button() == Qt::RightButton && !spare) {
        m_bar.selectPointer(i);
        mnuPointer->popup(event->globalPosition().toPoint());
    }
}

void GradientPointerBarView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragged == 0 || !(event->buttons() & Qt::LeftButton))
        return;
    // Takes off the grab offset so the pointer doesn't jump. With its left edge at 50 and a press
    // at 58, the offset is (58 - 50 - 5) * 15 = 45 twips. A move to 70 passes 1050 - 45 = 1005
    // twips, pixel 67, which is 5 right of the new left edge 62.
    m_bar.dragPointer(m_dragged, int(event->position().x()) * Tw - m_grabTwips);
}

void GradientPointerBarView::mouseReleaseEvent(QMouseEvent *)
{
    // A release that follows no left press on a pointer leaves the strip as it is.
    if (m_dragged == 0)
        return;
    m_dragged = 0;
    PaintExamples();
}
