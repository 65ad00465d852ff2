#include "palette/ui/PaletteScrollBars.h"
#include "core/ui/FormControls.h"
#include "core/ui/clsScrolling.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PaletteWindow.h"
#include "platform/Twips.h"
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

PaletteScrollBars::PaletteScrollBars(PaletteWindow &window, QWidget &page)
    : QObject(&window.widget()), m_window(window), m_page(page)
{
    setObjectName(QStringLiteral("PaletteScrollBars"));
    QWidget &w = window.widget();
    m_vScroll = new QScrollBar(Qt::Vertical, &w);
    m_vScroll->setObjectName(QStringLiteral("VScroll1"));
    m_hScroll = new QScrollBar(Qt::Horizontal, &w);
    m_hScroll->setObjectName(QStringLiteral("HScroll1"));
    // A bar that was never sized is a 100 x 30 pixel block: give both the style's thickness.
    m_vScroll->resize(w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_vScroll),
                      m_vScroll->height());
    m_hScroll->resize(m_hScroll->width(),
                      w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_hScroll));
    m_vScroll->hide();
    m_hScroll->hide();
    connect(m_vScroll, &QScrollBar::valueChanged, this, &PaletteScrollBars::VScroll1_Change);
    connect(m_hScroll, &QScrollBar::valueChanged, this, &PaletteScrollBars::HScroll1_Change);
}

PaletteScrollBars::~PaletteScrollBars() = default;

void PaletteScrollBars::hookScrolling(hookModule &colourHook)
{
    m_scrolling = std::make_unique<clsScrolling>(&colourHook);
    m_scrolling->initializeMe(&m_window.widget(), m_vScroll, m_hScroll, true,
                              int(PaletteLayout::BottomButtonHeight));
}

void PaletteScrollBars::unhookScrolling()
{
    if (m_scrolling)
        m_scrolling->unhookTheMoFo();
    m_scrolling.reset();
}

void PaletteScrollBars::raiseBars()
{
    m_vScroll->raise();
    m_hScroll->raise();
}

// The shared fit counts every control as content, the tab rows and the bottom row too; those
// reach the window's edges, so its bars would show on this window whatever the panel held, and
// over the tabs. The palette fits its bars to the panel's own content instead.
void PaletteScrollBars::fitScrollBars()
{
    if (!m_scrolling)
        return;
    const PaletteLayout::ScrollFit fit = PaletteLayout::scrollBars(scrollInput());
    // A bar that goes away puts the content back where it started first.
    if (!fit.v.visible)
        m_vScroll->setValue(0);
    if (!fit.h.visible)
        m_hScroll->setValue(0);
    fitBar(m_vScroll, fit.v);
    fitBar(m_hScroll, fit.h);
    m_window.raiseFrame();
}

void PaletteScrollBars::fitBar(QScrollBar *bar, const PaletteLayout::ScrollBar &fit)
{
    bar->setGeometry(Twips::toPixels(fit.place.left), Twips::toPixels(fit.place.top),
                     Twips::toPixels(fit.place.width), Twips::toPixels(fit.place.height));
    bar->setRange(0, std::max(0, int(std::ceil(fit.max))));
    bar->setSingleStep(int(Twips::fromPixels(10)));
    bar->setPageStep(std::max(1, int(fit.pageStep)));
    bar->setVisible(fit.visible);
}

PaletteLayout::ScrollInput PaletteScrollBars::scrollInput() const
{
    PaletteLayout::ScrollInput in;
    in.windowWidth = m_window.widthTwips();
    in.panelTop = PaletteTabBar::SecondRowTop + PaletteTabBar::TabHeight;
    in.frameBottom =
        std::min(Twips::fromPixels(m_window.button(PaletteLayout::Init)->y()), m_window.heightTwips());
    const QWidget *wheel0 = m_window.wheelRow().oneWheel(0);
    in.panelBottom =
        wheel0->isHidden() ? in.frameBottom : std::min(Twips::fromPixels(wheel0->y()), in.frameBottom);
    in.vBarWidth = Twips::fromPixels(m_vScroll->width());
    in.hBarHeight = Twips::fromPixels(m_hScroll->height());
    // Where the content would stand with both bars at 0.
    const double dx = m_hScroll->value(), dy = m_vScroll->value();
    for (const QWidget *c : FormControls::controlsOf(&m_page)) {
        if (c->parentWidget() != &m_page || c->isHidden() || c == m_window.wheelRow().txtDirectWheelValue() ||
            !clsScrolling::isMovableKind(c) || FormControls::tagOf(c) == QLatin1String("nomove"))
            continue;
        in.contentRight = std::max(in.contentRight, Twips::fromPixels(c->x() + c->width()) + dx);
        in.contentBottom = std::max(in.contentBottom, Twips::fromPixels(c->y() + c->height()) + dy);
    }
    return in;
}

void PaletteScrollBars::VScroll1_Change()
{
    if (m_scrolling)
        m_scrolling->pScrollForm(&m_page, m_vScroll, m_hScroll);
    // What the window prints on itself does not scroll: it is printed again where the buttons are.
    if (m_window.isTabActive(PaletteWindow::cmdUser))
        m_window.presetPanel().drawFaderLabels(true);
    else
        m_window.presetPanel().drawPresetButtonLabels();
}

void PaletteScrollBars::HScroll1_Change()
{
    if (m_scrolling)
        m_scrolling->pScrollForm(&m_page, m_vScroll, m_hScroll);
    if (!m_window.isTabActive(PaletteWindow::cmdUser))
        m_window.presetPanel().drawPresetButtonLabels();
}
