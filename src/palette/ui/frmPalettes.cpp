#include "palette/ui/frmPalettes.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/MidiLamps.h"
#include "core/NumberText.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "core/ui/FormControls.h"
#include "core/ui/FormPosition.h"
#include "core/ui/Main.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/clsScrolling.h"
#include "core/ui/modMouseWheel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommands.h"
#include "palette/DirectWheelValue.h"
#include "palette/PaletteHooks.h"
#include "palette/PaletteLayout.h"
#include "palette/PaletteCategory.h"
#include "palette/PresetPanel.h"
#include "palette/ui/AttributeWheelBox.h"
#include "palette/ui/PaletteEffectTabs.h"
#include "palette/ui/PaletteFadersTab.h"
#include "palette/ui/PaletteGroupTab.h"
#include "palette/ui/PaletteLiveTab.h"
#include "palette/ui/PalettePanelMenus.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PalettePresetTabs.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PresetArrangement.h"
#include "core/VirtualKeys.h"
#include "palette/ui/PresetFrame.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "presets/ui/PresetWindows.h"
#include "presets/clsPalettePreset.h"
#include "core/ui/ButtonPlus.h"
#include "platform/BgrColour.h"
#include "platform/Twips.h"
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QCursor>
#include <QDir>
#include <QScopeGuard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr int ReleaseSelectedColour = 0x400000;

int px(double twips)
{
    return Twips::toPixels(twips);
}

double twips(int pixels)
{
    return Twips::fromPixels(pixels);
}

void placeTwips(QWidget *w, const PaletteLayout::Rect &r)
{
    w->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height));
}
} // namespace

frmPalettes::frmPalettes(Console &console, Main &main, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_console(console), m_main(main)
{
    setObjectName(QStringLiteral("frmPalettes"));
    setWindowTitle(QStringLiteral("Control Palette"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BgrColour::toColor(0x404040));
    setPalette(pal);
    setMouseTracking(true);
    buildPage();
    m_tabBar = new PaletteTabBar(*this, console, console.prompter());
    buildBottomRow();
    m_wheelRow = new PaletteWheelRow(*this, console.hooks(), console.showModel(), console);
    m_vScroll = new QScrollBar(Qt::Vertical, this);
    m_vScroll->setObjectName(QStringLiteral("VScroll1"));
    m_hScroll = new QScrollBar(Qt::Horizontal, this);
    m_hScroll->setObjectName(QStringLiteral("HScroll1"));
    // A bar that was never sized is a 100 x 30 pixel block: give both the style's thickness.
    m_vScroll->resize(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_vScroll), m_vScroll->height());
    m_hScroll->resize(m_hScroll->width(), style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_hScroll));
    m_vScroll->hide();
    m_hScroll->hide();
    connect(m_vScroll, &QScrollBar::valueChanged, this, &frmPalettes::VScroll1_Change);
    connect(m_hScroll, &QScrollBar::valueChanged, this, &frmPalettes::HScroll1_Change);
    m_presetPanel = new PalettePresetPanel(*this);
    m_presetTabs = new PalettePresetTabs(*this, *m_tabBar, console, console.prompter());
    m_fadersTab = new PaletteFadersTab(*this, *m_tabBar, console.showModel(), console.hooks(), console.midiLamps());
    m_effectTabs = new PaletteEffectTabs(*this, *m_tabBar, *m_presetTabs, console, console.hooks(),
                                         console.fixtureSelection());
    m_groupTab = new PaletteGroupTab(*this);
    m_liveTab = new PaletteLiveTab(*this);
    m_panelMenus = new PalettePanelMenus(*this);
    m_arrangement = new PresetArrangement(*this);
    m_tabBar->buildTabMenu();
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblNotice"));
    m_notice->setStyleSheet(QStringLiteral("color: #ffff00;"));
    m_notice->setWordWrap(true);
    m_notice->hide();
    FormControls::setTag(m_notice, QStringLiteral("nomove"));
}

frmPalettes::~frmPalettes()
{
    if (m_loaded)
        Form_Unload();
}

clsPalettePreset &frmPalettes::myPaletteCls()
{
    if (!m_myPaletteCls)
        m_myPaletteCls = std::make_unique<clsPalettePreset>(m_console);
    return *m_myPaletteCls;
}

QMenu *frmPalettes::panelMenu(const QString &name) const
{
    return m_panelMenus->menu(name);
}

void frmPalettes::popupPanelMenu(const QString &name)
{
    m_panelMenus->popup(name);
}

void frmPalettes::buildPage()
{
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("paletteScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);
    area->viewport()->setBackgroundRole(QPalette::Window);
    area->viewport()->installEventFilter(this);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("palettePage"));
    page->setMouseTracking(true);
    page->installEventFilter(this);
    area->setWidget(page);
    m_pageArea = area;
    m_page = page;
}

// A control made with the window as its parent goes onto the page, whoever makes it (the panels of
// the tabs are made by their own parts); menus and windows stay the window's.
void frmPalettes::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (event->type() != QEvent::ChildAdded || !m_page || !event->child()->isWidgetType())
        return;
    auto *control = static_cast<QWidget *>(event->child());
    if (control != m_pageArea && !control->isWindow())
        control->setParent(m_page);
}

QSize frmPalettes::pageSize() const
{
    // Where the placement put the window smaller over the others, the page keeps the window's own
    // size, its controls where they stand at that size (a resize does not lay the bottom row and the
    // wheels out again): the page scrolls instead.
    const QRect frame = frameGeometry(), inner = geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    QSize page = m_main.windowPlacement().ownFrame(this).size().shrunkBy(margins).expandedTo(size());
    // Short of height alone, the page gives up the room of the vertical bar across: it scrolls down
    // only, with no second bar for the few points the first one takes.
    if (page.height() > height() && page.width() <= width())
        page.setWidth(std::max(1, width() - m_pageArea->verticalScrollBar()->sizeHint().width()));
    return page;
}

void frmPalettes::fitPage()
{
    m_pageArea->setGeometry(rect());
    const QSize size = pageSize();
    if (m_page->size() == size)
        return;
    const bool narrowed = size.height() > height() && size.width() <= width();
    const bool relay = m_loaded && (narrowed || m_pageNarrowed) && size.width() != m_page->width();
    m_pageNarrowed = narrowed;
    m_page->resize(size);
    Form_Resize();
    // The bottom row and the wheels reach across the page: laid out again where the bar's room came
    // off it (or went back on), else the last buttons would stand beyond the page's edge.
    if (relay) {
        layoutBottomRow();
        m_wheelRow->layoutAttributeWheels();
    }
}

void frmPalettes::buildBottomRow()
{
    const char *names[] = {"Init", "release", "btnReleaseToInit", "LampOn", "LampOff"};
    const char *captions[] = {"Init", "Release", "Release To Init", "Lamp On", "Lamp Off"};
    for (int i = 0; i < PaletteLayout::BottomButtonCount; ++i) {
        auto *b = new ButtonPlus(this);
        b->setText(QLatin1String(captions[i]));
        b->setObjectName(QLatin1String(names[i]));
        m_bottom[size_t(i)] = b;
    }
}

double frmPalettes::widthTwips() const
{
    return twips(m_page->width());
}

double frmPalettes::heightTwips() const
{
    return twips(m_page->height());
}

double frmPalettes::bottomTwips() const
{
    return twips(y() + height());
}

double frmPalettes::topTwips() const
{
    return twips(y());
}

void frmPalettes::setSizeTwips(double w, double h)
{
    resize(px(w), px(h));
    fitPage();
}

void frmPalettes::moveTwips(double left, double top)
{
    move(px(left), px(top));
}

QWidget *frmPalettes::button(int which) const
{
    return which >= 0 && which < PaletteLayout::BottomButtonCount ? m_bottom[size_t(which)] : nullptr;
}

// ---- load, layout, unload ------------------------------------------------------------------------------

void frmPalettes::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_scrolling = std::make_unique<clsScrolling>(&WindowHelpers::of(m_console).colourHook());
    m_scrolling->initializeMe(this, m_vScroll, m_hScroll, true, int(PaletteLayout::BottomButtonHeight));
    modMouseWheel::WheelHook(WindowHelpers::of(m_console).wheelHooks(), this, &m_console.prompter());
    moveTwips(0, m_console.hooks().get<PaletteTopBar>().topBarBottom());
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect g = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setSizeTwips(PaletteLayout::loadWidth(twips(g.width())), PaletteLayout::loadHeight(twips(g.height())));
    layoutBottomRow();
    m_tabBar->readTabCaptions();
    openTab(cmdColor);
    m_wheelRow->layoutAttributeWheels();
    m_wheelRow->showAttributeWheels(true);
}

void frmPalettes::Form_Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (PaletteLayout::keepsPlaceOnUnload(topTwips(), twips(x())))
        saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, &m_console.windowPositions());
    if (m_scrolling)
        m_scrolling->unhookTheMoFo();
    m_scrolling.reset();
    modMouseWheel::WheelUnHook(WindowHelpers::of(m_console).wheelHooks(), this);
}

void frmPalettes::layoutBottomRow()
{
    const auto row = PaletteLayout::bottomRow(widthTwips(), heightTwips(), twips(m_bottom[0]->x()));
    for (int i = 0; i < PaletteLayout::BottomButtonCount; ++i)
        placeTwips(m_bottom[size_t(i)], row[size_t(i)]);
    m_wheelRow->standOn(row[0].top);
}

void frmPalettes::changeTODualView()
{
    moveTwips(0, m_console.hooks().get<PaletteTopBar>().topBarBottom());
    fitPage();
    layoutBottomRow();
    m_wheelRow->alignToFirstWheel();
}

void frmPalettes::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPage();
}

void frmPalettes::Form_Resize()
{
    m_tabBar->layoutTabBar();
    m_notice->setGeometry(px(195), px(900), m_page->width() - px(1000), px(400));
    fitScrollBars();
}

// The shared fit counts every control as content, the tab rows and the bottom row too; those
// reach the window's edges, so its bars would show on this window whatever the panel held, and
// over the tabs. The palette fits its bars to the panel's own content instead.
void frmPalettes::fitScrollBars()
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
    raiseFrame();
}

void frmPalettes::fitBar(QScrollBar *bar, const PaletteLayout::ScrollBar &fit)
{
    placeTwips(bar, fit.place);
    bar->setRange(0, std::max(0, int(std::ceil(fit.max))));
    bar->setSingleStep(int(twips(10)));
    bar->setPageStep(std::max(1, int(fit.pageStep)));
    bar->setVisible(fit.visible);
}

PaletteLayout::ScrollInput frmPalettes::scrollInput() const
{
    PaletteLayout::ScrollInput in;
    in.windowWidth = widthTwips();
    in.panelTop = PaletteTabBar::SecondRowTop + PaletteTabBar::TabHeight;
    in.frameBottom = std::min(twips(m_bottom[0]->y()), heightTwips());
    const QWidget *wheel0 = m_wheelRow->oneWheel(0);
    in.panelBottom = wheel0->isHidden() ? in.frameBottom : std::min(twips(wheel0->y()), in.frameBottom);
    in.vBarWidth = twips(m_vScroll->width());
    in.hBarHeight = twips(m_hScroll->height());
    // Where the content would stand with both bars at 0.
    const double dx = m_hScroll->value(), dy = m_vScroll->value();
    for (const QWidget *c : FormControls::controlsOf(m_page)) {
        if (c->parentWidget() != m_page || c->isHidden() || c == m_wheelRow->txtDirectWheelValue() ||
            !clsScrolling::isMovableKind(c) || FormControls::tagOf(c) == QLatin1String("nomove"))
            continue;
        in.contentRight = std::max(in.contentRight, twips(c->x() + c->width()) + dx);
        in.contentBottom = std::max(in.contentBottom, twips(c->y() + c->height()) + dy);
    }
    return in;
}

// The frame stands over the panel's content, which scrolls under it.
void frmPalettes::raiseFrame()
{
    m_presetPanel->raiseSlider();
    m_wheelRow->raiseRow();
    m_tabBar->raiseTabs();
    for (QWidget *b : m_bottom)
        b->raise();
    m_vScroll->raise();
    m_hScroll->raise();
    m_notice->raise();
}

void frmPalettes::VScroll1_Change()
{
    if (m_scrolling)
        m_scrolling->pScrollForm(m_page, m_vScroll, m_hScroll);
    // What the window prints on itself does not scroll: it is printed again where the buttons are.
    if (isTabActive(cmdUser))
        m_presetPanel->drawFaderLabels(true);
    else
        m_presetPanel->drawPresetButtonLabels();
}

void frmPalettes::HScroll1_Change()
{
    if (m_scrolling)
        m_scrolling->pScrollForm(m_page, m_vScroll, m_hScroll);
    if (!isTabActive(cmdUser))
        m_presetPanel->drawPresetButtonLabels();
}

void frmPalettes::updateSequences_Click()
{
    m_main.clkRefreshSequences_Click();
}

// ---- tabs ----------------------------------------------------------------------------------------------------

bool frmPalettes::isTabActive(Tab t) const
{
    return m_tabBar->isTabActive(t);
}

void frmPalettes::clearPresetPanel()
{
    m_presetPanel->clearButtons();
    m_fadersTab->faders().clearFaders();
    HookRegistry &hooks = m_console.hooks();
    hooks.get<PalettePanTiltPad>().hidePanTiltPad();
    hooks.get<PaletteShapePanel>().hideShapePanel();
    hooks.get<PaletteMediaPanel>().hideVideoPanel();
    hooks.get<PaletteColourPicker>().hideColorPicker();
    hooks.get<PaletteMatrixPanel>().hideMatrixEditor();
}

void frmPalettes::openTab(Tab t)
{
    switch (t) {
    case cmdGroups: cmdGroups_Click(); return;
    case cmdMovements:
    case cmdRGB: m_effectTabs->openEffectTab(t); return;
    case cmdUser: m_fadersTab->cmdUser_Click(); return;
    case cmdMisc1: m_effectTabs->cmdMisc1_Click(); return;
    case cmdMisc2: m_effectTabs->cmdMisc2_Click(); return;
    case cmdMisc3: m_effectTabs->cmdMisc3_Click(); return;
    case cmdMisc4: cmdMisc4_Click(); return;
    default: m_presetTabs->openPresetTab(t); return;
    }
}

void frmPalettes::cmdGroups_Click()
{
    m_tabBar->markTab(cmdGroups);
    m_groupTab->loadGroupPanel();
    m_wheelRow->showAttributeWheels(true);
    fitScrollBars();
}

void frmPalettes::cmdMisc4_Click()
{
    m_tabBar->markTab(cmdMisc4);
    m_liveTab->loadLivePanel();
    m_wheelRow->showAttributeWheels(false);
    fitScrollBars();
}

void frmPalettes::showColorTabOfShow()
{
    if (!m_loaded)
        return;
    m_tabBar->readTabCaptions();
    cmdColor_Click();
}

void frmPalettes::refreshButtons()
{
    if (!isVisible())
        return;
    HookRegistry &hooks = m_console.hooks();
    if (isTabActive(cmdGroups))
        m_groupTab->refreshGroupHighlights();
    else if (isTabActive(cmdMovements) || isTabActive(cmdMisc3) || isTabActive(cmdRGB))
        ; // their buttons do not depend on the selection
    else if (isTabActive(cmdUser))
        m_fadersTab->faders().loadFaderPanel();
    else if (isTabActive(cmdMisc1))
        hooks.get<PalettePanTiltPad>().loadAllSelectedFixturePositions(true);
    else if (isTabActive(cmdMisc4))
        m_liveTab->loadLivePanel();
    else
        m_presetTabs->rebuildPresetPanel();
    const FixtureSelection &selection = m_console.fixtureSelection();
    const bool any = selection.returnSelectCount() > 0;
    for (int which : {PaletteLayout::Release, PaletteLayout::ReleaseToInit})
        static_cast<ButtonPlus *>(m_bottom[size_t(which)])->setFaceColor(any ? ReleaseSelectedColour : IdleTabColour);
    fitScrollBars();
    hooks.get<PaletteAttributeWheels>().setupAttributeWheels();
}

// ---- the preset panel ----------------------------------------------------------------------------------

void frmPalettes::loadPresetPanel(bool flag)
{
    m_presetPanel->loadPresetPanel(flag);
}

void frmPalettes::drawPresetButtonLabels()
{
    m_presetPanel->drawPresetButtonLabels();
}

void frmPalettes::updateCurrentActivePalettePreset()
{
    m_presetPanel->updateCurrentActivePalettePreset();
}

int frmPalettes::getLastSelectedFixture() const
{
    return PresetPanel::lastSelectedFixture(m_console.showModel(), m_console.fixtureSelection());
}

ButtonPlus *frmPalettes::releaseToInitButton() const
{
    return static_cast<ButtonPlus *>(m_bottom[PaletteLayout::ReleaseToInit]);
}

void frmPalettes::clkAddPreset_Click()
{
    m_presetTabs->clkAddPreset_Click();
}

// ---- the fader panel and the attribute wheels -----------------------------------------------------------

void frmPalettes::updateDMXValueDisplay(bool firstTime)
{
    m_fadersTab->updateDMXValueDisplay(firstTime);
}

// ---- the mouse wheel -----------------------------------------------------------------------------------------

bool frmPalettes::containsLocalPoint(const QWidget *control) const
{
    const double left = twips(control->x()), top = twips(control->y());
    const double x = m_state.localX, y = m_state.localY;
    return left < x && x < left + twips(control->width()) && top < y && y < top + twips(control->height());
}

void frmPalettes::mouseWheel(int MouseKeys, int Rotation, int /*Xpos*/, int /*Ypos*/)
{
    bool usedUp = false;
    m_wheelTaken = false;
    for (QWidget *control : FormControls::controlsOf(m_page)) {
        if (control->isHidden())
            continue;
        routeToControl(control, MouseKeys, Rotation, usedUp);
        if (usedUp) {
            m_wheelTaken = true;
            return;
        }
    }
    setWindowTitle(QStringLiteral("Form Scroll ") + (Rotation < 0 ? QStringLiteral("Down") : QStringLiteral("Up")));
}

bool frmPalettes::routeToControl(QWidget *control, int MouseKeys, int Rotation, bool &usedUp)
{
    if (qobject_cast<QLineEdit *>(control) || qobject_cast<QAbstractItemView *>(control) ||
        qobject_cast<QAbstractSpinBox *>(control))
        return false;
    const QVariant wheelIndex = control->property("oneWheelIndex");
    if (wheelIndex.isValid()) {
        if (containsLocalPoint(control)) {
            m_wheelTaken = true;
            m_state.wheelLastOffset = Rotation;
            m_console.hooks().get<PaletteAttributeWheels>().oneWheel_MouseMove(wheelIndex.toInt(), 1, MouseKeys, 0, 0);
        }
        return true;
    }
    if (control->property("channelFader").toBool()) {
        m_fadersTab->faders().stepLastTouchedFader(Rotation);
        usedUp = true;
        return true;
    }
    auto *slider = qobject_cast<QAbstractSlider *>(control);
    if (!slider || !containsLocalPoint(control))
        return false;
    const QString name = slider->objectName();
    if (name != QLatin1String("sizeX") && name != QLatin1String("sizeY") && name != QLatin1String("vsldrAdjust"))
        return false;
    slider->setValue(slider->value() + (Rotation > 0 ? 1 : -1));
    emit sliderNotched(name, Rotation);
    usedUp = true;
    return true;
}

bool frmPalettes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && event->type() == QEvent::MouseMove) {
        auto *move = static_cast<QMouseEvent *>(event);
        pageMouseMove(move, move->position().toPoint());
        return true;
    }
    if (watched == m_page && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        return pageMousePress(press, press->position().toPoint());
    }
    // A turn of the mouse wheel that a control took does not scroll the page as well.
    if (event->type() == QEvent::Wheel && m_pageArea && watched == m_pageArea->viewport() &&
        std::exchange(m_wheelTaken, false))
        return true;
    return QWidget::eventFilter(watched, event);
}

// The page takes the window's moves and presses over it (its controls pass theirs on to it first);
// one sent to the window itself counts at that point of the page.
void frmPalettes::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_pageArea->viewport()->geometry().contains(at))
        pageMouseMove(event, m_page->mapFrom(this, at));
    QWidget::mouseMoveEvent(event);
}

void frmPalettes::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!m_pageArea->viewport()->geometry().contains(at) || !pageMousePress(event, m_page->mapFrom(this, at)))
        event->ignore();
}

void frmPalettes::pageMouseMove(QMouseEvent *event, const QPoint &at)
{
    // A move over a control that lets it pass on (an attribute wheel, the level slider) arrives here
    // too: that control keeps the mouse wheel it just took. Only the bare page, or a button
    // disabled while one is being moved, is the window's own.
    const QWidget *under = m_page->childAt(at);
    if (!under || !under->isEnabled())
        m_arrangement->Form_MouseMove(0, 0, twips(at.x()), twips(at.y()));
    event->accept();
}

bool frmPalettes::pageMousePress(QMouseEvent *event, const QPoint &at)
{
    // A press that a control left unused (a wheel's, a label's) comes on to the page: only its own
    // ground, the wheel row's background and the buttons disabled by a move count.
    const QWidget *child = m_page->childAt(at);
    if (child && child->isEnabled() && child != m_wheelRow->wheelBackground()) {
        event->ignore();
        return false;
    }
    m_arrangement->Form_MouseDown(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()),
                                  twips(at.x()), twips(at.y()));
    event->accept();
    return true;
}

// ---- failures seen on timer paths ------------------------------------------------------------------------

void frmPalettes::noticeOnce(const QString &key, const QString &text)
{
    if (std::find(m_noticed.begin(), m_noticed.end(), key) != m_noticed.end())
        return;
    m_noticed.push_back(key);
    qWarning().noquote() << text;
    m_notice->setText(text);
    m_notice->show();
    m_notice->raise();
}

QString frmPalettes::noticeText() const
{
    return m_notice->isHidden() ? QString() : m_notice->text();
}
