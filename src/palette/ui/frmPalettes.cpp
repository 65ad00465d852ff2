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
#include "palette/ui/PaletteGroupTab.h"
#include "palette/ui/PaletteLiveTab.h"
#include "palette/ui/PalettePanelMenus.h"
#include "palette/ui/PalettePresetPanel.h"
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
struct TabDesign {
    const char *name;
    const char *caption;
    int left; // the design Left, kept as the tab's Tag
};

constexpr TabDesign tabDesigns[frmPalettes::TabCount] = {
    {"cmdColor", "Color", 195},      {"cmdGobo", "Gobo", 1155},         {"cmdShutter", "Shutter", 2085},
    {"cmdBeam", "Beam...", 3015},    {"cmdFunction", "Function", 3960}, {"cmdRotation", "Rotation", 4905},
    {"cmdSpeed", "Speed", 5850},     {"cmdPosition", "Position", 6795}, {"cmdGroups", "Groups", 195},
    {"cmdMovements", "M FX", 1155},  {"cmdRGB", "RGB FX", 2085},       {"cmdUser", "Faders", 3015},
    {"cmdMisc1", "Joystick", 3960},  {"cmdMisc2", "Matrix", 4905},     {"cmdMisc3", "Media", 5850},
    {"cmdMisc4", "LIVE!", 6795},
};

// The window category each tab gives currentPaletteCategory.
const QString *const tabCategories[frmPalettes::TabCount] = {
    &PaletteCategory::Color,    &PaletteCategory::Gobo,  &PaletteCategory::Shutter,       &PaletteCategory::Beam,
    &PaletteCategory::Function, &PaletteCategory::Rotation, &PaletteCategory::Speed,      &PaletteCategory::Position,
    &PaletteCategory::Groups,   &PaletteCategory::MFx,   &PaletteCategory::RgbFx,         &PaletteCategory::Faders,
    &PaletteCategory::JoystickShape, &PaletteCategory::Matrix, &PaletteCategory::Video,   &PaletteCategory::Live,
};
// The category each tab points the preset library at; the Matrix tab leaves it as it is.
const QString *const libraryCategories[frmPalettes::TabCount] = {
    &PaletteCategory::Color,    &PaletteCategory::Gobo,  &PaletteCategory::Shutter,       &PaletteCategory::Beam,
    &PaletteCategory::Function, &PaletteCategory::Rotation, &PaletteCategory::Speed,      &PaletteCategory::Position,
    &PaletteCategory::Groups,   &PaletteCategory::ShapeShortcuts, &PaletteCategory::RgbProfiles, &PaletteCategory::Faders,
    &PaletteCategory::Position, nullptr,                 &PaletteCategory::Video,         &PaletteCategory::Live,
};
// What a missing palette folder is called, and what the tab does about it.
const QString FolderMissing = QStringLiteral("  Show file not Found, Regenerating Directories");
const QString ColorFolderMissing = QStringLiteral("  Show file not Found, Trying to Create Directories and Presets");
const QString PresetPattern = QStringLiteral("*.USF");
const QString PresetsIni = QStringLiteral("presets.ini");
const QString PresetsSection = QStringLiteral("Presets");

constexpr double TabHeight = 400;
constexpr double FirstRowTop = 45;
constexpr double SecondRowTop = 480;
constexpr double DesignTabWidth = 900;
constexpr double Wheel0Left = 30;
constexpr int ReleaseSelectedColour = 0x400000;
constexpr int WheelBackgroundColour = 0x303030;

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
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_console(console), m_main(main),
      m_faders(console.hooks().slot<PaletteFaderPanel>())
{
    setObjectName(QStringLiteral("frmPalettes"));
    setWindowTitle(QStringLiteral("Control Palette"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BgrColour::toColor(0x404040));
    setPalette(pal);
    setMouseTracking(true);
    buildPage();
    buildTabs();
    buildBottomRow();
    buildWheels();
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
    m_groupTab = new PaletteGroupTab(*this);
    m_liveTab = new PaletteLiveTab(*this);
    m_panelMenus = new PalettePanelMenus(*this);
    m_arrangement = new PresetArrangement(*this);
    buildTabMenu();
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
        layoutAttributeWheels();
    }
}

void frmPalettes::buildTabs()
{
    for (int t = 0; t < TabCount; ++t) {
        auto *b = new ButtonPlus(this);
        b->setText(QLatin1String(tabDesigns[t].caption));
        b->setObjectName(QLatin1String(tabDesigns[t].name));
        FormControls::setTag(b, QString::number(tabDesigns[t].left));
        b->setProperty("TabIndex", t);
        placeTwips(b, {double(tabDesigns[t].left), t < 8 ? FirstRowTop : SecondRowTop, DesignTabWidth, TabHeight});
        m_tabs[size_t(t)] = b;
        connect(b, &ButtonPlus::Click, this, [this, t] {
            // Matrix and LIVE! opened at the press already.
            if (std::exchange(m_openedOnPress, false) && (t == cmdMisc2 || t == cmdMisc4))
                return;
            m_byOperator = true;
            const auto done = qScopeGuard([this] { m_byOperator = false; });
            openTab(Tab(t));
        });
    }
    // A preset tab's right press offers the preset menu of its category.
    for (int t = cmdColor; t <= cmdPosition; ++t)
        connect(m_tabs[size_t(t)], &ButtonPlus::MouseDown, this, [this](int button, int, double, double) {
            if (button == 2)
                m_panelMenus->popup(QStringLiteral("clkPresetMenu"));
        });
    connect(m_tabs[cmdMisc1], &ButtonPlus::MouseDown, this, [this](int button, int, double, double) {
        cmdMisc1_MouseDown(button);
    });
    connect(m_tabs[cmdMisc2], &ButtonPlus::MouseDown, this, [this](int button, int, double, double) {
        cmdMisc2_MouseDown(button);
    });
    connect(m_tabs[cmdMisc4], &ButtonPlus::MouseDown, this, [this](int button, int, double, double) {
        cmdMisc4_MouseDown(button);
    });
}

void frmPalettes::buildTabMenu()
{
    m_tabMenu = new QMenu(QStringLiteral("Tab Menu"), this);
    m_tabMenu->setObjectName(QStringLiteral("clkTabMenu"));
    QAction *rename = m_tabMenu->addAction(QStringLiteral("Rename Tab"), this, &frmPalettes::clkRenameTab_Click);
    rename->setObjectName(QStringLiteral("clkRenameTab"));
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

void frmPalettes::buildWheels()
{
    // The wheel row belongs to the window's frame: it stands on the bottom row and does not scroll
    // with the panel, and its background hides the panel's content scrolled under it.
    m_wheelBackground = new QLabel(this);
    m_wheelBackground->setObjectName(QStringLiteral("shpWheelBackground"));
    FormControls::setTag(m_wheelBackground, QStringLiteral("nomove"));
    m_wheelBackground->setAutoFillBackground(true);
    QPalette pal = m_wheelBackground->palette();
    pal.setColor(QPalette::Window, BgrColour::toColor(WheelBackgroundColour));
    m_wheelBackground->setPalette(pal);
    for (int i = 0; i < WheelCount; ++i) {
        auto *w = new AttributeWheelBox(this);
        w->setObjectName(QStringLiteral("oneWheel"));
        w->setProperty("oneWheelIndex", i);
        w->setMouseTracking(true);
        w->installEventFilter(this);
        w->resize(px(PaletteLayout::WheelWidth), px(PaletteLayout::WheelHeight));
        w->hide();
        m_oneWheel.push_back(w);
    }
    m_txtDirectWheelValue = new QLineEdit(QStringLiteral("000"), this);
    m_txtDirectWheelValue->setObjectName(QStringLiteral("txtDirectWheelValue"));
    FormControls::setTag(m_txtDirectWheelValue, QStringLiteral("-1"));
    m_txtDirectWheelValue->hide();
    m_txtDirectWheelValue->installEventFilter(this);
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

QWidget *frmPalettes::oneWheel(int index) const
{
    return index >= 0 && index < WheelCount ? m_oneWheel[size_t(index)] : nullptr;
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
    readTabCaptions();
    openTab(cmdColor);
    layoutAttributeWheels();
    showAttributeWheels(true);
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
    QWidget *wheel0 = m_oneWheel[0];
    wheel0->move(wheel0->x(), px(row[0].top - PaletteLayout::WheelHeight));
}

void frmPalettes::layoutAttributeWheels()
{
    QWidget *wheel0 = m_oneWheel[0];
    wheel0->move(px(Wheel0Left), wheel0->y());
    const auto lefts = PaletteLayout::wheelLefts(widthTwips(), twips(m_vScroll->width()), Wheel0Left);
    for (int i = 1; i < WheelCount; ++i)
        m_oneWheel[size_t(i)]->move(px(lefts[size_t(i)]), wheel0->y());
    m_wheelBackground->setGeometry(0, wheel0->y() - px(5), m_page->width(), wheel0->height() + px(5));
}

void frmPalettes::changeTODualView()
{
    moveTwips(0, m_console.hooks().get<PaletteTopBar>().topBarBottom());
    fitPage();
    layoutBottomRow();
    QWidget *wheel0 = m_oneWheel[0];
    for (int i = 1; i < WheelCount; ++i)
        m_oneWheel[size_t(i)]->move(m_oneWheel[size_t(i)]->x(), wheel0->y());
    m_wheelBackground->setGeometry(0, wheel0->y() - px(5), m_page->width(), wheel0->height() + px(5));
}

void frmPalettes::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPage();
}

void frmPalettes::Form_Resize()
{
    layoutTabBar();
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
    in.panelTop = SecondRowTop + TabHeight;
    in.frameBottom = std::min(twips(m_bottom[0]->y()), heightTwips());
    const QWidget *wheel0 = m_oneWheel[0];
    in.panelBottom = wheel0->isHidden() ? in.frameBottom : std::min(twips(wheel0->y()), in.frameBottom);
    in.vBarWidth = twips(m_vScroll->width());
    in.hBarHeight = twips(m_hScroll->height());
    // Where the content would stand with both bars at 0.
    const double dx = m_hScroll->value(), dy = m_vScroll->value();
    for (const QWidget *c : FormControls::controlsOf(m_page)) {
        if (c->parentWidget() != m_page || c->isHidden() || c == m_txtDirectWheelValue ||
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
    m_wheelBackground->raise();
    for (QWidget *w : m_oneWheel)
        w->raise();
    for (ButtonPlus *b : m_tabs)
        b->raise();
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
    return m_tabs[size_t(t)]->faceColor() == ActiveTabColour;
}

void frmPalettes::resetTabBar()
{
    for (ButtonPlus *b : m_tabs)
        b->setFaceColor(IdleTabColour);
    m_vScroll->setValue(0);
    m_presetPanel->hideLevelSlider();
    m_state.wheelsShowAlternative = false;
}

void frmPalettes::layoutTabBar()
{
    const double w = roundHalfEven((widthTwips() - 1000) / 8);
    for (ButtonPlus *b : m_tabs) {
        const int index = b->property("TabIndex").toInt();
        const int column = index < 8 ? index : index - 8;
        const double left = NumberText::leadingNumber(FormControls::tagOf(b)) + (w - DesignTabWidth) * column;
        b->setGeometry(px(left), b->y(), px(w), b->height());
    }
}

void frmPalettes::clearPresetPanel()
{
    m_presetPanel->clearButtons();
    m_faders->clearFaders();
    HookRegistry &hooks = m_console.hooks();
    hooks.get<PalettePanTiltPad>().hidePanTiltPad();
    hooks.get<PaletteShapePanel>().hideShapePanel();
    hooks.get<PaletteMediaPanel>().hideVideoPanel();
    hooks.get<PaletteColourPicker>().hideColorPicker();
    hooks.get<PaletteMatrixPanel>().hideMatrixEditor();
}

void frmPalettes::hidePresetTemplates()
{
    for (int part = 0; part < 3; ++part) {
        QWidget *w = part == 0 ? static_cast<QWidget *>(m_presetPanel->imgProperty(0))
                     : part == 1 ? static_cast<QWidget *>(m_presetPanel->Image1(0))
                                 : static_cast<QWidget *>(m_presetPanel->shapeHighLight(0));
        w->hide();
    }
}

void frmPalettes::markTab(Tab t)
{
    resetTabBar();
    emit tabLampRequested(TabKeyBase + int(t));
    m_tabs[size_t(t)]->setFaceColor(ActiveTabColour);
    if (const QString *library = libraryCategories[t])
        myPaletteCls().setFilenameToLoadPresets(*library);
    m_state.currentPaletteCategory = *tabCategories[t];
}

void frmPalettes::openTab(Tab t)
{
    switch (t) {
    case cmdGroups: cmdGroups_Click(); return;
    case cmdMovements:
    case cmdRGB: openEffectTab(t); return;
    case cmdUser: cmdUser_Click(); return;
    case cmdMisc1: cmdMisc1_Click(); return;
    case cmdMisc2: cmdMisc2_Click(); return;
    case cmdMisc3: cmdMisc3_Click(); return;
    case cmdMisc4: cmdMisc4_Click(); return;
    default: openPresetTab(t); return;
    }
}

void frmPalettes::openPresetTab(Tab t)
{
    markTab(t);
    clsPalettePreset &library = myPaletteCls();
    const QString show = clsPalettePreset::showPaletteFolder(m_console);
    const QString folder = show.isEmpty() ? QString() : library.categoryFolder(library.currentTypeName);
    // No show named: there is no palette folder to find or make; the panel is empty.
    if (!show.isEmpty() && !QDir(folder).exists()) {
        if (t != cmdColor) {
            // A show whose palettes were never made here (the demo show on a fresh data root, a show
            // brought from elsewhere) lists nothing, without a word: saving a preset or making the
            // palettes makes its folders, and the Color tab still offers the palettes. A category
            // folder gone from a show that has its palette folder went missing: said and made again.
            if (QDir(show).exists()) {
                m_console.prompter().message(clsPalettePreset::PathNotFound + FolderMissing);
                library.makePalleteDirectories();
            }
        } else if (!m_byOperator) {
            // Opened by a show load, a patch or the start: no box before the operator did anything.
            // The panel stays empty; the operator's own click on the tab offers the palettes.
        } else if (!m_regenerating &&
                   m_console.prompter().message(clsPalettePreset::PathNotFound + ColorFolderMissing,
                                                Prompter::Buttons::OkCancel) == Prompter::Answer::Ok) {
            m_regenerating = true;
            const auto done = qScopeGuard([this] { m_regenerating = false; });
            library.makePalleteDirectories();
            library.addPropertiesToCollection();
            library.createPaletteFiles();
            openPresetTab(t);
            return;
        }
    }
    m_presetPanel->setFileList(folder, {PresetPattern});
    rebuildPresetPanel();
}

bool frmPalettes::openPresetTabOf(const QString &category)
{
    for (int t = cmdColor; t <= cmdPosition; ++t)
        if (PaletteCategory::same(*tabCategories[t], category)) {
            openPresetTab(Tab(t));
            return true;
        }
    return false;
}

void frmPalettes::rebuildPresetPanel()
{
    // The buttons are laid out from the panel's top: the bars go back to 0 for the build and the
    // panel is scrolled again to where it was, as far as the new content reaches.
    const int v = m_vScroll->value(), h = m_hScroll->value();
    m_vScroll->setValue(0);
    m_hScroll->setValue(0);
    m_presetPanel->loadPresetPanel(false);
    fitScrollBars();
    m_hScroll->setValue(std::min(h, m_hScroll->isHidden() ? 0 : m_hScroll->maximum()));
    m_vScroll->setValue(std::min(v, m_vScroll->isHidden() ? 0 : m_vScroll->maximum()));
}

void frmPalettes::openEffectTab(Tab t)
{
    markTab(t);
    HookRegistry &hooks = m_console.hooks();
    clearPresetPanel();
    if (t == cmdMovements) {
        hooks.get<PaletteShapePanel>().loadShapePanel();
        hooks.get<PaletteAttributeWheels>().setWheelPropertyNames();
        hooks.get<PaletteAttributeWheels>().setupAttributeWheels();
    } else {
        hooks.get<PaletteRgbEffectPanel>().loadRgbEffectPanel();
    }
    showAttributeWheels(true);
}

void frmPalettes::cmdGroups_Click()
{
    markTab(cmdGroups);
    m_groupTab->loadGroupPanel();
    showAttributeWheels(true);
    fitScrollBars();
}

void frmPalettes::cmdUser_Click()
{
    ShowModel &show = m_console.showModel();
    for (int f = 1; f <= show.fixtureCount; ++f)
        m_console.hooks().get<ShowPatchHooks>().analyseFixture(f);
    m_state.currentPaletteCategory = PaletteCategory::Faders;
    resetTabBar();
    emit tabLampRequested(TabKeyBase + cmdUser);
    m_tabs[cmdUser]->setFaceColor(ActiveTabColour);
    // The wing's first fader-bank key lights: its faders drive faders 1 to 8.
    m_console.midiLamps().sendNoteOn(1, 114, 64);
    m_state.wingFaderBank1 = true;
    clearPresetPanel();
    m_faders->loadFaderPanel();
    m_presetPanel->drawFaderLabels(false);
    myPaletteCls().setFilenameToLoadPresets(PaletteCategory::Faders);
    updateDMXValueDisplay(true);
    showAttributeWheels(false);
}

void frmPalettes::cmdMisc1_Click()
{
    markTab(cmdMisc1);
    clearPresetPanel();
    m_console.hooks().get<PalettePanTiltPad>().loadPanTiltPad();
    fitScrollBars();
}

void frmPalettes::cmdMisc2_Click()
{
    markTab(cmdMisc2);
    // A show without a palette folder has no presets to list: its palettes were never made here,
    // and a folder the console makes itself is no news to the operator (saving a preset makes it).
    const QString show = clsPalettePreset::showPaletteFolder(m_console);
    // The presets lying in the show's palette folder itself.
    m_presetPanel->setFileList(show, {PresetPattern});
    rebuildPresetPanel();
    showAttributeWheels(false);
    const FixtureSelection::LayoutWindow *layout = m_console.fixtureSelection().layoutWindow();
    m_console.hooks().get<PaletteMatrixPanel>().openMatrixEditor(layout ? layout->currentFixtureLayer() : QString());
}

void frmPalettes::cmdMisc3_Click()
{
    markTab(cmdMisc3);
    clearPresetPanel();
    HookRegistry &hooks = m_console.hooks();
    hooks.get<PaletteMediaPanel>().loadVideoPanel();
    hooks.get<PaletteAttributeWheels>().setWheelPropertyNames();
    showAttributeWheels(true);
}

void frmPalettes::cmdMisc4_Click()
{
    markTab(cmdMisc4);
    m_liveTab->loadLivePanel();
    showAttributeWheels(false);
    fitScrollBars();
}

void frmPalettes::cmdMisc1_MouseDown(int Button)
{
    m_tabMenuTarget = QStringLiteral("cmdMisc1");
    if (Button == 2)
        m_tabMenu->exec(QCursor::pos());
}

void frmPalettes::cmdMisc2_MouseDown(int Button)
{
    cmdMisc2_Click();
    m_openedOnPress = true;
    m_tabMenuTarget = QStringLiteral("cmdMisc2");
    if (Button == 2)
        m_tabMenu->exec(QCursor::pos());
}

void frmPalettes::cmdMisc4_MouseDown(int /*Button*/)
{
    cmdMisc4_Click();
    m_openedOnPress = true;
}

void frmPalettes::clkRenameTab_Click()
{
    const std::optional<QString> answer =
        m_console.prompter().input(QStringLiteral("Please enter name for Current TAB"), QStringLiteral("Rename Tab"));
    if (!answer || answer->isEmpty())
        return;
    for (ButtonPlus *b : m_tabs) {
        if (b->objectName() != m_tabMenuTarget)
            continue;
        b->setText(*answer);
        const QString show = clsPalettePreset::showPaletteFolder(m_console);
        if (show.isEmpty())
            return;
        myPaletteCls().makePalleteDirectories();
        QString error;
        if (!IniFile::write(QDir(show).filePath(PresetsIni), PresetsSection, m_tabMenuTarget, *answer, &error))
            m_console.prompter().message(error);
        return;
    }
}

void frmPalettes::readTabCaptions()
{
    const QString show = clsPalettePreset::showPaletteFolder(m_console);
    const QString path = show.isEmpty() ? QString() : QDir(show).filePath(PresetsIni);
    for (Tab t : {cmdMisc1, cmdMisc2}) {
        const QString design = QLatin1String(tabDesigns[t].caption);
        const QString kept = path.isEmpty() ? QString() : IniFile::read(path, PresetsSection, QLatin1String(tabDesigns[t].name));
        m_tabs[size_t(t)]->setText(kept.isEmpty() ? design : kept);
    }
}

void frmPalettes::showColorTabOfShow()
{
    if (!m_loaded)
        return;
    readTabCaptions();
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
        m_faders->loadFaderPanel();
    else if (isTabActive(cmdMisc1))
        hooks.get<PalettePanTiltPad>().loadAllSelectedFixturePositions(true);
    else if (isTabActive(cmdMisc4))
        m_liveTab->loadLivePanel();
    else
        rebuildPresetPanel();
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
    PresetWindows *windows = PresetWindows::of(m_console);
    if (!windows)
        return;
    clsPalettePreset &library = myPaletteCls();
    // Positions are stored from the pad's tab into the Position presets.
    if (isTabActive(cmdMisc1) || isTabActive(cmdPosition)) {
        library.currentTypeName = PaletteCategory::Position;
        cmdPosition_Click();
    }
    const QString category = library.currentTypeName;
    const int onPage = m_presetPanel->count();
    // The faders set the look the preset takes; the library stays on the category being added to.
    cmdUser_Click();
    library.currentTypeName = category;
    windows->openAddPreset(category, onPage);
}

void frmPalettes::printWrappedCaption(const QString &caption, QWidget *box)
{
    if (auto *wheel = qobject_cast<AttributeWheelBox *>(box))
        wheel->setCaption(PresetPanel::wrappedCaptionLines(caption).join(QLatin1Char('\n')),
                          PresetPanel::wrappedCaptionColour(FormControls::tagOf(box)));
}

// ---- the fader panel and the attribute wheels -----------------------------------------------------------

void frmPalettes::updateDMXValueDisplay(bool firstTime)
{
    if (!isTabActive(cmdUser))
        return;
    m_faders->updateDMXValueDisplay(firstTime);
}

void frmPalettes::showAttributeWheels(bool show)
{
    m_txtDirectWheelValue->hide();
    // A hidden box holds no pending edit (-1), so a later double-click commits nothing stale.
    FormControls::setTag(m_txtDirectWheelValue, QStringLiteral("-1"));
    auto &wheels = m_console.hooks().get<PaletteAttributeWheels>();
    for (int i = 0; i < WheelCount; ++i) {
        m_oneWheel[size_t(i)]->setVisible(show);
        if (show)
            wheels.drawAttributeWheel(i);
    }
    m_wheelBackground->setVisible(show);
    fitScrollBars();
}

void frmPalettes::oneWheel_DblClick(int index)
{
    QWidget *wheel = oneWheel(index);
    if (!wheel || m_state.wheelPropertyNames[size_t(index)].isEmpty())
        return;
    m_txtDirectWheelValue->move(wheel->x() + px(350), wheel->y() + px(240));
    txtDirectWheelValue_KeyUp(13, 0);
    m_txtDirectWheelValue->setText(FormControls::tagOf(wheel));
    FormControls::setTag(m_txtDirectWheelValue, QString::number(index));
    m_txtDirectWheelValue->show();
    m_txtDirectWheelValue->raise();
    m_txtDirectWheelValue->setFocus();
    m_txtDirectWheelValue->setSelection(0, 3);
}

void frmPalettes::txtDirectWheelValue_KeyUp(int KeyCode, int /*Shift*/)
{
    if (KeyCode != 13 || m_txtDirectWheelValue->isHidden())
        return;
    const QString tag = FormControls::tagOf(m_txtDirectWheelValue);
    const int i = roundToIntClamped<int>(NumberText::leadingNumber(tag));
    if (tag.isEmpty() || i < 0 || i >= WheelCount)
        return;
    auto &wheels = m_console.hooks().get<PaletteAttributeWheels>();
    wheels.drawAttributeWheel(i);
    m_txtDirectWheelValue->hide();
    m_txtDirectWheelValue->setText(DirectWheelValue::committedText(m_txtDirectWheelValue->text()));
    FormControls::setTag(m_oneWheel[size_t(i)], m_txtDirectWheelValue->text());
    FormControls::setTag(m_txtDirectWheelValue, QStringLiteral("-1"));
    wheels.drawAttributeWheel(i);
    wheels.applyAttributeWheel(i);
    if (PlaybackCommands *manager = PlaybackCommands::of(m_console))
        manager->updatePlaybacksColorMixers(m_console.showModel().currentPlayback);
    LiveEdits::of(m_console.showModel()).endGesture();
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
        m_faders->stepLastTouchedFader(Rotation);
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
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && event->type() == QEvent::MouseMove && w->property("oneWheelIndex").isValid()) {
        // The routing tests a point just inside the control last under the pointer.
        m_state.localX = int(twips(w->x())) + 1;
        m_state.localY = int(twips(w->y())) + 1;
    } else if (w && event->type() == QEvent::MouseButtonDblClick && w->property("oneWheelIndex").isValid()) {
        oneWheel_DblClick(w->property("oneWheelIndex").toInt());
        return true;
    } else if (w == m_txtDirectWheelValue && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        txtDirectWheelValue_KeyUp(key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : 0, 0);
    }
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
    if (child && child->isEnabled() && child != m_wheelBackground) {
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
