/*
 * Draws the model's channel boxes at fixed places and turns mouse actions on them into signals.
 * boxRect() and boxAt() map between box numbers and pixels in opposite directions, so painting,
 * clicks and tool tips share one geometry. A press records its box and point, a long enough move
 * sets the drag flag, and the release reads both to choose between click and drop. States and tips
 * are read from the model when needed.
 */
#include "patch/ui/ChannelGrid.h"
#include "patch/PatchWindowModel.h"
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace
{

constexpr int Gap = 1;

struct BoxLook {
    QColor back, text;
};

BoxLook lookOf(PatchWindowModel::BoxState state)
{
    switch (state) {
    case PatchWindowModel::BoxState::Occupied:
        return {QColor(128, 128, 128), Qt::black};
    case PatchWindowModel::BoxState::Start:
        return {QColor(0, 0, 255), Qt::white};
    case PatchWindowModel::BoxState::Marked:
        return {QColor(255, 0, 0), QColor(255, 255, 0)};
    case PatchWindowModel::BoxState::Free:
        break;
    }
    return {QColor(224, 224, 224), Qt::black};
}

} // namespace

ChannelGrid::ChannelGrid(PatchWindowModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("channel"));
    // The boxes stand at fixed places: a window too small for them scrolls the grid, never squeezes it
    // (a squeezed grid cut its last column off with no bar to reach it).
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without tracking, Qt sends moves only while a button is held, and the cursor would not
    // follow the pointer before a press.
    setMouseTracking(true);
    connect(&m_model, &PatchWindowModel::changed, this, qOverload<>(&QWidget::update));
}

QSize ChannelGrid::sizeHint() const
{
    // Rounds up: 512 boxes in rows of 17 fill 30 rows and leave 2 boxes for a 31st.
    const int rows = (PatchWindowModel::Boxes + Columns - 1) / Columns;
    return {Columns * (BoxWidth + Gap) + Gap, rows * (BoxHeight + Gap) + Gap};
}

QRect ChannelGrid::boxRect(int box) const
{
    const int i = box - 1;
    // Box 18 has i = 17, so column 0 of row 1, with its corner at (1, 22).
    return {Gap + (i % Columns) * (BoxWidth + Gap), Gap + (i / Columns) * (BoxHeight + Gap), BoxWidth, BoxHeight};
}

int ChannelGrid::boxAt(const QPoint &point) const
{
    const int column = (point.x() - Gap) / (BoxWidth + Gap);
    const int row = (point.y() - Gap) / (BoxHeight + Gap);
    // Integer division truncates towards zero, so a point just left of or above the grid could
    // pass for column or row 0.
    if (point.x() < Gap || point.y() < Gap || column >= Columns)
        return 0;
    const int box = row * Columns + column + 1;
    // The rectangle test rejects points in the gaps between boxes.
    return box <= PatchWindowModel::Boxes && boxRect(box).contains(point) ? box : 0;
}

void ChannelGrid::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    for (int box = 1; box <= PatchWindowModel::Boxes; ++box) {
        const QRect r = boxRect(box);
        if (!r.intersects(event->rect()))
            continue;
        const BoxLook look = lookOf(m_model.boxes[size_t(box)].state);
        p.fillRect(r, look.back);
        p.setPen(QColor(96, 96, 96));
        // A one-pixel outline reaches one pixel past the rectangle's width and height; the
        // adjustment keeps it inside the box.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(look.text);
        p.drawText(r, Qt::AlignCenter, QString::number(box));
    }
}

void ChannelGrid::mousePressEvent(QMouseEvent *event)
{
    m_pressedBox = 0;
    m_dragging = false;
    if (event->button() != Qt::LeftButton)
        return;
    const int box = boxAt(event->position().toPoint());
    if (!box)
        return;
    m_pressedBox = box;
    m_pressPoint = event->position().toPoint();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const int shift = (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) |
                      (mods & Qt::AltModifier ? 4 : 0);
    emit boxPressed(box, shift);
}

void ChannelGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int box = boxAt(at);
    setCursor(m_model.dropRefusedOver(box) ? Qt::ForbiddenCursor : Qt::SizeAllCursor);
    // The flag stays set when the pointer returns to its box, so that release counts as a drop and
    // not a click.
    if (m_pressedBox && (event->buttons() & Qt::LeftButton) &&
        (at - m_pressPoint).manhattanLength() >= QApplication::startDragDistance())
        m_dragging = true;
}

void ChannelGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is taken and cleared before a signal goes out, so a handler that runs its own
    // event loop finds no press pending.
    const int source = m_pressedBox;
    const bool dragged = m_dragging;
    m_pressedBox = 0;
    m_dragging = false;
    if (event->button() != Qt::LeftButton || !source)
        return;
    const int box = boxAt(event->position().toPoint());
    unsetCursor();
    if (dragged && box && box != source)
        emit boxDropped(box, source);
    else if (dragged && box == source)
        emit boxDropped(box, source); // dropped on itself: refused as occupied
    else if (box == source)
        emit boxClicked(box);
}

bool ChannelGrid::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    // Passing the box's rectangle to showText() lets Qt hide the tip once the pointer leaves that
    // box.
    const int box = boxAt(help->pos());
    const QString tip = box ? m_model.boxes[size_t(box)].toolTip : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this, boxRect(box));
    return true;
}
