/*
 * Paints the editor's colours as a scrolling column of swatches with the chase preview to their
 * right, and passes a click on a swatch to the model. Painting and clicking both take their
 * rectangles from swatchRect, so a click meets the swatch that is seen there. Colours and scroll
 * position are read from the model each time; the view keeps no copy.
 */
#include "shapes/ui/RgbChaseView.h"
#include "platform/BgrColour.h"
#include "shapes/ColourChasePreview.h"
#include "shapes/RgbEditorModel.h"
#include <QMouseEvent>
#include <QPainter>

RgbChaseView::RgbChaseView(RgbEditorModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("RgbChaseView"));
    setFixedSize(sizeHint());
}

QSize RgbChaseView::sizeHint() const
{
    return {SwatchWidth + Gap + ColourChasePreview::Width, ColourChasePreview::Height};
}

QRect RgbChaseView::previewRect() const
{
    return {SwatchWidth + Gap, 0, ColourChasePreview::Width, ColourChasePreview::Height};
}

QRect RgbChaseView::swatchRect(int index) const
{
    // With VSlider1 at 2, swatch 3 starts at 22 * 2 - 2 * 7 = 30.
    return {0, SwatchHeight * (index - 1) - m_model.VSlider1.value * ScrollStep, SwatchWidth, SwatchHeight};
}

int RgbChaseView::swatchAt(const QPoint &point) const
{
    for (int i = 1; i <= int(m_model.colorList().size()); ++i)
        if (swatchRect(i).contains(point))
            return i;
    return 0;
}

void RgbChaseView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, SwatchWidth, height()), palette().window());
    const std::vector<int32_t> &colours = m_model.colorList();
    for (int i = 1; i <= int(colours.size()); ++i) {
        const QRect r = swatchRect(i);
        if (r.bottom() < 0 || r.top() > height())
            continue;
        painter.fillRect(r.adjusted(1, 1, -1, -1), BgrColour::toColor(colours[size_t(i - 1)]));
    }
    painter.save();
    // The preview is painted from the origin, so the origin is moved to its corner and restored
    // afterwards.
    painter.translate(previewRect().topLeft());
    ColourChasePreview::paint(painter, previewRect().size(), colours);
    painter.restore();
}

void RgbChaseView::mousePressEvent(QMouseEvent *event)
{
    if (const int i = swatchAt(event->position().toPoint()); i > 0)
        m_model.lblColor_Click(i);
}
