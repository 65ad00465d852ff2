#include "matrix/ui/MatrixEffectsArea.h"
#include "matrix/ui/GradientPointerBarView.h"
#include "matrix/ui/MatrixEffectControls.h"
#include <QVBoxLayout>

MatrixEffectsArea::MatrixEffectsArea(GradientPointerBarView *bar, MatrixEffectControls *controls, QWidget *panel)
    : QScrollArea(panel)
{
    setObjectName(QStringLiteral("MatrixEffectsArea"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    bar->setParent(content);
    bar->move(0, 0);
    controls->setParent(content);
    controls->move(0, bar->height() + 4);
    content->resize(std::max(bar->width(), controls->width()), controls->y() + controls->height());
    setWidget(content);
    // Never taller than the controls: what follows in the panel sits right below them.
    setMaximumHeight(content->height());
    widget()->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // The panel's height follows the window's; the area fills the panel.
    auto *fill = new QVBoxLayout(panel);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(this);
}
