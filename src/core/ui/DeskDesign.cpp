#include "core/ui/DeskDesign.h"
#include "core/ui/FormControls.h"
#include "core/ui/clsSizeFormControls.h"
#include "platform/ScreenTwips.h"
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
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

DeskDesign::DeskDesign(QScrollArea &body) : QObject(&body), m_body(body) {}

DeskDesign::~DeskDesign() = default;

QSize DeskDesign::layOut()
{
    QWidget *page = m_body.widget();
    if (!page || !page->layout() || m_sizer)
        return {};
    page->setProperty("isContainer", true);
    Laid laid{{page, page->layout()}};
    std::vector<QWidget *> tagged;
    tagItems(*page->layout(), laid, tagged);
    // The scaling keeps its design places in twips of 16 bits: a page wider than they reach is
    // designed at what they do and scaled up from there.
    const double perPixel = Twips::perPixelX(page->screen());
    const int widest = int(INT16_MAX / perPixel) - 1;
    const QSize natural = page->layout()->sizeHint();
    const int width = int(std::lround(DesignWidthTwips / perPixel));
    const QSize design(std::min(widest, std::max(width, natural.width())), natural.height());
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
    m_sizer = std::make_unique<clsSizeFormControls>();
    m_sizer->GetLocation(page);
    // The scroll area keeps the page no smaller than the floor, and the page asks nothing of its rows.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    page->setMinimumSize(int(std::ceil(design.width() * LegibilityFloor)),
                         int(std::ceil(design.height() * LegibilityFloor)));
    m_body.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_body.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    page->installEventFilter(this);
    return design;
}

bool DeskDesign::eventFilter(QObject *watched, QEvent *event)
{
    // Main.Form_Resize: the desk's tagged controls keep their proportions to the page.
    if (event->type() == QEvent::Resize && m_sizer && watched == m_body.widget())
        m_sizer->ResizeControls(m_body.widget());
    return QObject::eventFilter(watched, event);
}
