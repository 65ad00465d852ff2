/*
 * Draws the cells of the layout's pctMatrix and passes mouse presses and releases to the layout's
 * mouse handlers. The layout holds position, size, visibility and cells in twips; syncGeometry has
 * to be called after they change, as nothing here watches them.
 */
#include "stage/ui/LayerMatrixView.h"
#include "platform/Twips.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/FixtureIcon.h"
#include <QMouseEvent>
#include <QPainter>

LayerMatrixView::LayerMatrixView(FixtureLayout &layout, QWidget *parent) : QWidget(parent), m_layout(layout)
{
    setObjectName(QStringLiteral("pctMatrix"));
    // It fills all of itself: the plan under it is not painted again with each of its repaints.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void LayerMatrixView::syncGeometry()
{
    const LayerMatrixPicture &p = m_layout.pctMatrix;
    setGeometry(FixtureIcon::toPixels(p.left), FixtureIcon::toPixels(p.top), std::max(1, FixtureIcon::toPixels(p.width)),
                std::max(1, FixtureIcon::toPixels(p.height)));
    setVisible(p.visible);
    update();
}

void LayerMatrixView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // An opaque widget must paint its whole area itself, so the gaps between cells are filled here
    // first.
    painter.fillRect(rect(), Qt::black);
    const double k = Twips::PerPixelAt96Dpi;
    for (const auto &[key, cell] : m_layout.pctMatrix.cells) {
        // With 15 twips to a pixel, a cell from x1 = 300 to x2 = 600 covers pixels 20 to 40.
        const QRectF r(cell.x1 / k, cell.y1 / k, (cell.x2 - cell.x1) / k, (cell.y2 - cell.y1) / k);
        painter.fillRect(r, FixtureIcon::colour(cell.colour));
        if (cell.selected)
            painter.fillRect(QRectF(r.left(), r.top(), r.width(), 24 / k), Qt::red);
    }
}

void LayerMatrixView::mousePressEvent(QMouseEvent *event)
{
    m_layout.mouse().pctMatrix_MouseDown(FixtureIcon::mouseButtonCode(event->button()),
                                         FixtureIcon::modifierCode(event->modifiers()), Twips::fromPixels(int(event->position().x())),
                                         Twips::fromPixels(int(event->position().y())));
}

// Qt sends the release to the widget that took the press, so the position can lie outside the
// picture, even below zero.
void LayerMatrixView::mouseReleaseEvent(QMouseEvent *event)
{
    m_layout.mouse().pctMatrix_MouseUp(FixtureIcon::mouseButtonCode(event->button()),
                                       FixtureIcon::modifierCode(event->modifiers()), Twips::fromPixels(int(event->position().x())),
                                       Twips::fromPixels(int(event->position().y())));
}
