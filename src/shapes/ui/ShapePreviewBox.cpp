/*
 * Holds a shape's steps and hands them to the shared preview painter on each repaint.
 */
#include "shapes/ui/ShapePreviewBox.h"
#include "shapes/ShapePreview.h"
#include <QPainter>

ShapePreviewBox::ShapePreviewBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(ShapePreview::SizePixels, ShapePreview::SizePixels);
    // Qt no longer clears the background first, so ShapePreview::paint has to cover the whole box.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShapePreviewBox::setSteps(std::vector<ShapeStep> steps)
{
    m_steps = std::move(steps);
    update();
}

void ShapePreviewBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ShapePreview::paint(painter, m_steps, {});
}
