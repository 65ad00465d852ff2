/*
 * Puts the gradient bar and the effect controls on one scrolled widget and refits that widget and
 * its own greatest height whenever the controls change size.
 */
#include "matrix/ui/MatrixEffectsArea.h"
#include "matrix/ui/GradientPointerBarView.h"
#include "matrix/ui/MatrixEffectControls.h"
#include <QEvent>
#include <QVBoxLayout>

MatrixEffectsArea::MatrixEffectsArea(GradientPointerBarView *bar, MatrixEffectControls *controls, QWidget *panel)
    : QScrollArea(panel), m_bar(bar), m_controls(controls)
{
    setObjectName(QStringLiteral("MatrixEffectsArea"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    bar->setParent(content);
    bar->move(0, 0);
    controls->setParent(content);
    controls->move(0, bar->height() + 4);
    setWidget(content);
    fitControls();
    // The controls resize themselves when a mode shows other groups, and the filter is how the
    // area hears of it. The first fit is done by hand above, since their earlier resizes went
    // unseen.
    controls->installEventFilter(this);
    widget()->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // The panel's height follows the window's; the area fills the panel.
    auto *fill = new QVBoxLayout(panel);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(this);
}

// Never taller than the controls: what follows in the panel sits right below them.
void MatrixEffectsArea::fitControls()
{
    widget()->resize(std::max(m_bar->width(), m_controls->width()), m_controls->y() + m_controls->height());
    setMaximumHeight(widget()->height());
    // The layout keeps the size hint it last read, so it has to be told to ask again.
    updateGeometry();
}

QSize MatrixEffectsArea::sizeHint() const
{
    return widget()->size();
}

bool MatrixEffectsArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_controls && event->type() == QEvent::Resize)
        fitControls();
    // The event is passed on, as the scroll area also filters events of its own content.
    return QScrollArea::eventFilter(watched, event);
}
