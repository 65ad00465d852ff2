/*
 * Draws a movement path with a cross hair and a round marker, and turns a left-button press or
 * drag into the centre of the generated shape. Mouse positions are converted from pixels to twips
 * and go through one handler, which moves the marker and gives the generator its centre; painting
 * converts back to pixels.
 */
#include "shapes/ui/GeneratorPadBox.h"
#include "shapes/GeneratorPad.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/ShapePreview.h"
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace {
constexpr double TwipsPerPixel = ShapePreview::TwipsPerPixel;

QPointF pixels(int x, int y)
{
    return QPointF(x / TwipsPerPixel, y / TwipsPerPixel);
}
} // namespace

GeneratorPadBox::GeneratorPadBox(ShapeGeneratorModel &generator, QWidget *parent)
    : QWidget(parent), m_generator(generator)
{
    setObjectName(QStringLiteral("Frame2"));
    setFixedSize(ShapePreview::SizePixels, ShapePreview::SizePixels);
    // Qt no longer clears the background with this set, so paintEvent has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(QStringLiteral("Move the cirle to indicate the center of where the movement shape will be created"));
    resetMarker();
}

void GeneratorPadBox::resetMarker()
{
    m_marker = QPoint(GeneratorPad::MarkerStart, GeneratorPad::MarkerStart);
    update();
}

void GeneratorPadBox::setPath(std::vector<ShapeStep> path)
{
    m_path = std::move(path);
    update();
}

void GeneratorPadBox::Frame2_MouseMove(int button, double x, double y)
{
    if (button != 1)
        return;
    // The marker is stored by its top-left corner, so it is moved back from the pointer; the
    // centre is taken from the pointer itself.
    m_marker = QPoint(int(x) - GeneratorPad::MarkerOffset, int(y) - GeneratorPad::MarkerOffset);
    m_generator.setCenter(GeneratorPad::centreOf(x), GeneratorPad::centreOf(y));
    update();
}

void GeneratorPadBox::pointer(QMouseEvent &event)
{
    // All held buttons are compared at once: left and right together give 0 and move nothing.
    const int button = event.buttons() == Qt::LeftButton ? 1 : 0;
    const QPointF at = event.position();
    Frame2_MouseMove(button, at.x() * TwipsPerPixel, at.y() * TwipsPerPixel);
}

void GeneratorPadBox::mousePressEvent(QMouseEvent *event)
{
    pointer(*event);
}

void GeneratorPadBox::mouseMoveEvent(QMouseEvent *event)
{
    pointer(*event);
}

void GeneratorPadBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Painted first, so the cross hair and the marker lie over the path.
    ShapePreview::paint(painter, m_path, {});
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawLine(pixels(15, 1245), pixels(2535, 1245));   // Line17
    painter.drawLine(pixels(1260, 45), pixels(1260, 2565));   // Line4
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::yellow, 2));
    painter.setBrush(Qt::NoBrush);
    const double size = GeneratorPad::MarkerTwips / TwipsPerPixel;
    painter.drawEllipse(QRectF(pixels(m_marker.x(), m_marker.y()), QSizeF(size, size)));
}
