#include "core/ui/DeskDesign.h"
#include "core/ui/FormControls.h"
#include <QLayout>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

const QString SizeTag = QStringLiteral("Size");

using Laid = std::vector<std::pair<QWidget *, QLayout *>>;

// Tags every widget the layout holds; a container's own rows (a widget marked "isContainer") are
// gone through after it, so that `laid` lists the layouts from the outside in.
void tagItems(QLayout &layout, Laid &laid, std::vector<QWidget *> &tagged)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem *item = layout.itemAt(i);
        if (QLayout *inner = item->layout()) {
            tagItems(*inner, laid, tagged);
        } else if (QWidget *w = item->widget()) {
            FormControls::setTag(w, SizeTag);
            tagged.push_back(w);
            if (w->property("isContainer").toBool() && w->layout()) {
                laid.emplace_back(w, w->layout());
                tagItems(*w->layout(), laid, tagged);
            }
        }
    }
}

} // namespace

namespace DeskDesign {

QSize layOut(QScrollArea &body, int width)
{
    QWidget *page = body.widget();
    if (!page || !page->layout())
        return {};
    page->setProperty("isContainer", true);
    Laid laid{{page, page->layout()}};
    std::vector<QWidget *> tagged;
    tagItems(*page->layout(), laid, tagged);
    const QSize natural = page->layout()->sizeHint();
    const QSize design(std::max(width, natural.width()), natural.height());
    // From the outside in: each container takes its place from the rows around it, then places its own.
    page->resize(design);
    for (auto &[widget, layout] : laid) {
        layout->invalidate();
        layout->activate();
    }
    // From here the scaling places them: no row holds a control to its own least or fixed size.
    for (auto &[widget, layout] : laid)
        layout->setEnabled(false);
    for (QWidget *w : tagged) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // The scroll area keeps the page no smaller than the floor, and the page asks nothing of its rows.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    page->setMinimumSize(int(std::ceil(design.width() * LegibilityFloor)), int(std::ceil(design.height() * LegibilityFloor)));
    body.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    body.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    body.setContentsMargins(0, 0, 0, 0);
    return design;
}

} // namespace DeskDesign
