/*
 * Holds the matrix picture as an image in memory, into which single cells are filled, and copies
 * it to the screen when a paint event comes. Each real change asks the throttle for an update, so
 * many filled cells need not mean as many repaints. A resize starts an empty image and is
 * announced by a signal, as are mouse moves and releases.
 */
#include "matrix/ui/MatrixGrid.h"
#include "core/DisplayThrottle.h"
#include "core/Rounding.h"
#include "platform/BgrColour.h"
#include "platform/ConsoleClock.h"
#include "platform/FrameBeat.h"
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace
{
// The paint cursor: a small brush, its tip at the lower left.
QCursor paintCursor()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygon({QPoint(1, 14), QPoint(4, 9), QPoint(12, 1), QPoint(14, 3), QPoint(6, 11)}));
    painter.drawLine(1, 14, 4, 12);
    // The painter has to let go of the pixmap before the cursor takes it.
    painter.end();
    return QCursor(picture, 1, 14);
}

int whole(double v)
{
    return int(roundHalfEven(v));
}
} // namespace

MatrixGrid::MatrixGrid(const ConsoleClock &clock, QWidget *parent)
    : QWidget(parent), m_clock(clock), m_throttle(std::make_unique<DisplayThrottle>([this] { update(); }, clock, this))
{
    setObjectName(QStringLiteral("PicMatrix"));
    // The image covers the whole widget, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would be reported only while a button is held.
    setMouseTracking(true);
    setCursor(paintCursor());
    m_image = QImage(QSize(1, 1), QImage::Format_RGB32);
    m_image.fill(BgrColour::toColor(Ground));
}

MatrixGrid::~MatrixGrid() = default;

// The grid follows a running matrix step every display frame: the frame clock keeps that pace.
void MatrixGrid::changed()
{
    m_clock.frames().keepDisplayPace(m_clock.monotonicMs());
    m_throttle->request();
}

void MatrixGrid::Cls()
{
    m_image.fill(BgrColour::toColor(Ground));
    changed();
}

// Both edges are rounded from the exact position, so rounding errors do not add up along a row.
// With cells 10.4 wide and a gap of 1, column 1 covers pixels 11 to 21 and column 2 pixels 23 to
// 32.
void MatrixGrid::fillCell(int column, int row, int colour, double cellWidth, double cellHeight, double gap)
{
    const double x1 = (gap + cellWidth) * column, y1 = (cellHeight + gap) * row;
    const int left = std::max(whole(x1), 0), top = std::max(whole(y1), 0);
    const int right = std::min(whole(x1 + cellWidth), m_image.width());
    const int bottom = std::min(whole(y1 + cellHeight), m_image.height());
    if (left >= right || top >= bottom)
        return;
    // The colour has red in its lowest byte and the image has blue there, so the two swap places:
    // 255 becomes opaque red, 0xFFFF0000.
    const QRgb wanted = 0xFF000000u | (QRgb(colour & 0xFF) << 16) | QRgb(colour & 0xFF00) | QRgb((colour >> 16) & 0xFF);
    const auto *const constImage = &m_image;
    // If the first and last pixel already have the colour, the cell counts as drawn and no repaint
    // is asked for.
    if (reinterpret_cast<const QRgb *>(constImage->constScanLine(top))[left] == wanted &&
        reinterpret_cast<const QRgb *>(constImage->constScanLine(bottom - 1))[right - 1] == wanted)
        return;
    for (int y = top; y < bottom; ++y)
        std::fill_n(reinterpret_cast<QRgb *>(m_image.scanLine(y)) + left, right - left, wanted);
    changed();
}

int MatrixGrid::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
        return -1;
    return BgrColour::fromColor(QColor(m_image.pixel(x, y)));
}

void MatrixGrid::flush()
{
    m_throttle->flush();
}

void MatrixGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void MatrixGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(BgrColour::toColor(Ground));
    emit resized();
}

void MatrixGrid::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(event->buttons(), event->position().x(), event->position().y());
}

void MatrixGrid::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(event->button(), event->position().x(), event->position().y());
}
