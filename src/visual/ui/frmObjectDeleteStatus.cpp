/*
 * Shows a small window during a prop's deletion; showStatus paints it at once with repaint, since
 * waiting for the event loop could leave it blank.
 */
#include "visual/ui/frmObjectDeleteStatus.h"
#include "core/ui/Formontop.h"
#include <QLabel>
#include <QVBoxLayout>

frmObjectDeleteStatus::frmObjectDeleteStatus(QWidget *visualiser)
    : QWidget(visualiser, Qt::Window), m_visualiser(visualiser)
{
    setObjectName(QStringLiteral("frmObjectDeleteStatus"));
    setWindowTitle(QStringLiteral("Object Deleted Processing"));
    auto *layout = new QVBoxLayout(this);
    auto *lblStatus = new QLabel(QStringLiteral("Object Deletion in Progress"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(lblStatus);
}

// 200 twips below and right of the visualiser's corner, painted before the rebuild begins.
void frmObjectDeleteStatus::showStatus()
{
    // At 15 twips to a pixel, 200 twips is 13.3, hence 13 pixels each way.
    move(m_visualiser->pos() + QPoint(13, 13));
    show();
    repaint();
    Formontop::setFormOnTop(this, true);
}

void frmObjectDeleteStatus::hideStatus()
{
    hide();
}
