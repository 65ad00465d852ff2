/*
 * Builds the palette window as a scroll area around one page, hangs the tab, panel and wheel parts
 * into it, and passes clicks, moves and refreshes on to them. Controls are created with the window
 * as parent and moved to the page as they arrive, so the page has to exist before the parts.
 * Form_Load then hooks the wheel and scrolling, sizes the window, lays out the bottom row and
 * opens the Color tab. Later size changes go through fitPage, which sizes the page and repeats the
 * layout where its width changed because of the scroll bar.
 */
#include "palette/ui/frmPalettes.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/FormControls.h"
#include "core/ui/FormPosition.h"
#include "core/ui/Main.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/modMouseWheel.h"
#include "palette/PaletteHooks.h"
#include "palette/PaletteLayout.h"
#include "palette/PresetPanel.h"
#include "palette/ui/PaletteEffectTabs.h"
#include "palette/ui/PaletteGroupTab.h"
#include "palette/ui/PaletteLiveTab.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PresetArrangement.h"
#include "platform/BgrColour.h"
#include "presets/clsPalettePreset.h"
#include <QChildEvent>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace
{
// Face colour of the Release and Release To Init buttons while at least one fixture is selected.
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

// The order of construction matters: buildPage comes first because childEvent needs the page, and
// the tab bar, preset tabs and faders tab are made before the parts that take references to them.
frmPalettes::frmPalettes(Console &console, Main &main, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_console(console), m_main(main)
{
    setObjectName(QStringLiteral("frmPalettes"));
    setWindowTitle(QStringLiteral("Control Palette"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BgrColour::toColor(0x404040));
    setPalette(pal);
    // Without tracking, Qt reports moves only while a button is held; a picked-up preset button
    // has to follow the free pointer. The page needs the same setting for moves over its bare
    // area.
    setMouseTracking(true);
    buildPage();
    m_tabBar = new PaletteTabBar(*this, console, console.prompter());
    buildBottomRow();
    m_wheelRow = new PaletteWheelRow(*this, console.hooks(), console.showModel(), console);
    m_scrollBars = new PaletteScrollBars(*this, *m_page);
    m_presetPanel = new PalettePresetPanel(*this);
    m_presetTabs = new PalettePresetTabs(*this, *m_tabBar, console, console.prompter());
    m_fadersTab =
        new PaletteFadersTab(*this, *m_tabBar, console.showModel(), console.hooks(), console.midiLamps());
    m_effectTabs = new PaletteEffectTabs(*this, *m_tabBar, *m_presetTabs, console, console.hooks(),
                                         console.fixtureSelection());
    m_mouseWheel =
        new PaletteMouseWheel(*this, *m_page, *m_pageArea->viewport(), *m_fadersTab, console.hooks());
    m_groupTab = new PaletteGroupTab(*this);
    m_liveTab = new PaletteLiveTab(*this);
    m_panelMenus = new PalettePanelMenus(*this);
    m_arrangement = new PresetArrangement(*this, *m_page);
    m_tabBar->buildTabMenu();
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblNotice"));
    m_notice->setStyleSheet(QStringLiteral("color: #ffff00;"));
    m_notice->setWordWrap(true);
    m_notice->hide();
    FormControls::setTag(m_notice, QStringLiteral("nomove"));
}

// Unloading here, while the parts still exist, takes the hooks off the window. After an explicit
// Form_Unload the flag is already false and nothing runs twice.
frmPalettes::~frmPalettes()
{
    if (m_loaded)
        Form_Unload();
}

// Created on the first call and then kept for the window's life, so callers share one library and
// its state.
clsPalettePreset &frmPalettes::myPaletteCls()
{
    if (!m_myPaletteCls)
        m_myPaletteCls = std::make_unique<clsPalettePreset>(m_console);
    return *m_myPaletteCls;
}

void frmPalettes::buildPage()
{
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("paletteScroll"));
    area->setFrameShape(QFrame::NoFrame);
    // The scroll area must not size the page itself: fitPage alone decides the size, which may be
    // larger than the window.
    area->setWidgetResizable(false);
    area->viewport()->setBackgroundRole(QPalette::Window);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("palettePage"));
    page->setMouseTracking(true);
    area->setWidget(page);
    // Both pointers are set last. While the area itself is being added m_page is still null, so
    // childEvent leaves it in the window.
    m_pageArea = area;
    m_page = page;
}

// A control made with the window as its parent goes onto the page, whoever makes it (the panels of
// the tabs are made by their own parts); menus and windows stay the window's.
void frmPalettes::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // Until the page exists, children stay where they were put; children that are not widgets are
    // never moved.
    if (event->type() != QEvent::ChildAdded || !m_page || !event->child()->isWidgetType())
        return;
    // The child may still be inside its own constructor at this moment, so only its QWidget part
    // may be used here.
    auto *control = static_cast<QWidget *>(event->child());
    if (control != m_pageArea && !control->isWindow())
        control->setParent(m_page);
}

// Works out the client size the page should have: the window's own frame less the frame margins,
// but never below the current window size. With a window of 800 by 500, an own size of 800 by 768
// and a bar 16 wide, the page becomes 784 by 768.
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

// Brings the scroll area and the page in line with the window. It returns early when the page
// already has the right size, so repeated calls cost no new layout.
void frmPalettes::fitPage()
{
    m_pageArea->setGeometry(rect());
    const QSize size = pageSize();
    if (m_page->size() == size)
        return;
    const bool narrowed = size.height() > height() && size.width() <= width();
    // Must be worked out before the page is resized, since it compares the new width with the old
    // one. The previous narrowed state counts too, so the row is also laid out again when the page
    // regains its full width. Before loading there is nothing to repeat, because Form_Load does
    // the first layout.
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

// The order of the names is the order of the PaletteLayout button indexes, through which the
// buttons are found later. All five are ButtonPlus objects, which the casts in refreshButtons and
// releaseToInitButton rely on.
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

void frmPalettes::setSizeTwips(double w, double h)
{
    // Qt holds back the resize event of a hidden window until it is shown, so the page is fitted
    // directly; the layout that follows reads the page's size.
    resize(px(w), px(h));
    fitPage();
}

// An index outside the bottom row gives null rather than reading past the array.
QWidget *frmPalettes::button(int which) const
{
    return which >= 0 && which < PaletteLayout::BottomButtonCount ? m_bottom[size_t(which)] : nullptr;
}

// ---- load, layout, unload ------------------------------------------------------------------------------

void frmPalettes::Form_Load()
{
    if (m_loaded)
        return;
    // Set before the sizing below, so that fitPage already treats the window as loaded.
    m_loaded = true;
    m_scrollBars->hookScrolling(WindowHelpers::of(m_console).colourHook());
    modMouseWheel::WheelHook(WindowHelpers::of(m_console).wheelHooks(), this, &m_console.prompter());
    moveTwips(0, m_console.hooks().get<PaletteTopBar>().topBarBottom());
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the sizes are worked out for 1024 by 768 pixels.
    const QRect g = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setSizeTwips(PaletteLayout::loadWidth(twips(g.width())), PaletteLayout::loadHeight(twips(g.height())));
    // Has to follow the sizing, as it reads the page's width and height, and precede the wheel
    // layout, as it tells the wheel row where the bottom row begins.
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
    // Clearing the flag first makes a second call, such as the destructor's, do nothing.
    m_loaded = false;
    // The place is stored only where the layout rule accepts the window's current top and left.
    if (PaletteLayout::keepsPlaceOnUnload(topTwips(), twips(x())))
        saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, &m_console.windowPositions());
    m_scrollBars->unhookScrolling();
    modMouseWheel::WheelUnHook(WindowHelpers::of(m_console).wheelHooks(), this);
}

// Positions come from the page's size, not the window's, so fitPage must have run. The first
// button's present left edge is passed in as the start of the row, and the wheel row is then stood
// on the row's top.
void frmPalettes::layoutBottomRow()
{
    const auto row = PaletteLayout::bottomRow(widthTwips(), heightTwips(), twips(m_bottom[0]->x()));
    for (int i = 0; i < PaletteLayout::BottomButtonCount; ++i)
        placeTwips(m_bottom[size_t(i)], row[size_t(i)]);
    m_wheelRow->standOn(row[0].top);
}

// Moves the window back under the top bar, then repeats the layout in dependency order: page,
// bottom row, wheels.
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
    // The notice keeps 195 twips from the left and is 1000 twips narrower than the page, so it
    // follows each change of the page's size.
    m_notice->setGeometry(px(195), px(900), m_page->width() - px(1000), px(400));
    fitScrollBars();
}

// The frame stands over the panel's content, which scrolls under it.
void frmPalettes::raiseFrame()
{
    // Each raise puts its widget above those raised before, so the order here is the stacking
    // order, with the notice last and on top.
    m_presetPanel->raiseSlider();
    m_wheelRow->raiseRow();
    m_tabBar->raiseTabs();
    for (QWidget *b : m_bottom)
        b->raise();
    m_scrollBars->raiseBars();
    m_notice->raise();
}

void frmPalettes::updateSequences_Click()
{
    m_main.clkRefreshSequences_Click();
}

// ---- tabs ----------------------------------------------------------------------------------------------------

void frmPalettes::clearPresetPanel()
{
    // Empties the buttons and faders and hides the five hooked panels whichever tab was open, so
    // callers need not know what the last tab showed.
    m_presetPanel->clearButtons();
    m_fadersTab->faders().clearFaders();
    HookRegistry &hooks = m_console.hooks();
    hooks.get<PalettePanTiltPad>().hidePanTiltPad();
    hooks.get<PaletteShapePanel>().hideShapePanel();
    hooks.get<PaletteMediaPanel>().hideVideoPanel();
    hooks.get<PaletteColourPicker>().hideColorPicker();
    hooks.get<PaletteMatrixPanel>().hideMatrixEditor();
}

// Each special tab goes to the class that owns it; tabs not listed, Color and Gobo among them,
// fall through to the preset tabs.
void frmPalettes::openTab(Tab t)
{
    switch (t) {
    case cmdGroups: m_groupTab->cmdGroups_Click(); return;
    case cmdMovements:
    case cmdRGB: m_effectTabs->openEffectTab(t); return;
    case cmdUser: m_fadersTab->cmdUser_Click(); return;
    case cmdMisc1: m_effectTabs->cmdMisc1_Click(); return;
    case cmdMisc2: m_effectTabs->cmdMisc2_Click(); return;
    case cmdMisc3: m_effectTabs->cmdMisc3_Click(); return;
    case cmdMisc4: m_liveTab->cmdMisc4_Click(); return;
    default: m_presetTabs->openPresetTab(t); return;
    }
}

void frmPalettes::showColorTabOfShow()
{
    if (!m_loaded)
        return;
    // The captions are read again before the tab opens, because they belong to the show.
    m_tabBar->readTabCaptions();
    cmdColor_Click();
}

// Refreshes just the tab that is open, then the release buttons, scroll bars and wheels for every
// tab. A hidden window is skipped entirely.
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
    // With two fixtures selected both release buttons take the selected colour; with none they
    // return to the idle one.
    const bool any = selection.returnSelectCount() > 0;
    for (int which : {PaletteLayout::Release, PaletteLayout::ReleaseToInit})
        static_cast<ButtonPlus *>(m_bottom[size_t(which)])->setFaceColor(any ? ReleaseSelectedColour : IdleTabColour);
    fitScrollBars();
    hooks.get<PaletteAttributeWheels>().setupAttributeWheels();
}

int frmPalettes::getLastSelectedFixture() const
{
    return PresetPanel::lastSelectedFixture(m_console.showModel(), m_console.fixtureSelection());
}

ButtonPlus *frmPalettes::releaseToInitButton() const
{
    return static_cast<ButtonPlus *>(m_bottom[PaletteLayout::ReleaseToInit]);
}

// The page takes the window's moves and presses over it (its controls pass theirs on to it first);
// one sent to the window itself counts at that point of the page.
void frmPalettes::mouseMoveEvent(QMouseEvent *event)
{
    // mapFrom includes the scrolling: with the page scrolled down 100 pixels, a point at height 50
    // in the window is at 150 on the page. Points outside the viewport are not passed on.
    const QPoint at = event->position().toPoint();
    if (m_pageArea->viewport()->geometry().contains(at))
        m_arrangement->pageMouseMove(event, m_page->mapFrom(this, at));
    QWidget::mouseMoveEvent(event);
}

void frmPalettes::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The viewport test comes first, so the arrangement is asked only about points over the page.
    // A press it turns down is ignored, which lets Qt offer it to a parent.
    if (!m_pageArea->viewport()->geometry().contains(at) ||
        !m_arrangement->pageMousePress(event, m_page->mapFrom(this, at)))
        event->ignore();
}

// ---- failures seen on timer paths ------------------------------------------------------------------------

void frmPalettes::noticeOnce(const QString &key, const QString &text)
{
    // Keys are remembered for the window's life, so a failure that repeats on a timer is logged
    // and shown once. A new key replaces the text on show.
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
    // isHidden looks at the label's own state, so the text can still be read while the whole
    // window is hidden.
    return m_notice->isHidden() ? QString() : m_notice->text();
}
