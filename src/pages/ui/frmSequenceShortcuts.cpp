/*
 * Shows the button pages as a window and passes what the operator does back to the model. The
 * model keeps places in twips on an unscrolled page; the window turns them into pixels and takes
 * the scroll off, and mouse points go the opposite way. The constructor builds the tools and
 * connects the model's signals, while Form_Load makes the button faces and group controls, sizes
 * the window and opens the first page. Layout runs in one direction: the bottom tools set the
 * floor for the group controls, and then the scroll bars are fitted to the page.
 */
#include "pages/ui/frmSequenceShortcuts.h"
#include "core/MainState.h"
#include "pages/SequencePages.h"
#include "pages/ui/PageButton.h"
#include "pages/ui/SequenceButtonFace.h"
#include "pages/ui/StatePictures.h"
#include "platform/BgrColour.h"
#include "platform/Prompter.h"
#include "platform/ScreenTwips.h"
#include <cmath>
#include <QApplication>
#include <QMoveEvent>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>

namespace {
// 1440 twips an inch over 96 dots make 15 twips a pixel. Places inside the window use this fixed
// ratio; screenSize asks the screen for its own.
constexpr double TwipsPerPixel = Twips::PerPixelAt96Dpi;
// The tap, pilot and trigger tools along the bottom edge, from it.
constexpr double BottomToolsTwips = 850;
// 795 twips are 53 pixels. The frames start 850 twips, rounded to 57 pixels, above the bottom
// edge, which leaves 4 pixels free below them.
constexpr double BottomFrameHeight = 795;
constexpr double TapSyncWidth = 6600;
constexpr double DmxPilotWidth = 6000;

// Rounds to the nearest pixel, so a length taken to pixels and back can be off by up to half a
// pixel, 7.5 twips. Comparisons between stored twips and measured sizes have to allow for that.
int px(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

double tw(int pixels)
{
    return pixels * TwipsPerPixel;
}
} // namespace

// The tools and scroll bars must exist before the model's signals are connected, since the slots
// use them. The button faces and group controls are still missing here; slots that run before
// Form_Load find empty lists and skip them.
frmSequenceShortcuts::frmSequenceShortcuts(SequencePages &model, MainState &state, Prompter &prompter,
                                           const QString &dataRoot, const ConsoleClock *clock,
                                           QWidget *parent)
    : QWidget(parent), buttonTimer(clock), m_model(model), m_state(state), m_prompter(prompter),
      m_dataRoot(dataRoot), m_settings(dataRoot + QStringLiteral("/ruz.ini")),
      m_pictures(std::make_unique<StatePictures>())
{
    setObjectName(QStringLiteral("frmSequenceShortcuts"));
    setWindowTitle(Caption);
    setWindowFlag(Qt::Window);
    frmPages = new QWidget(this);
    frmPages->setObjectName(QStringLiteral("frmPages"));
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setStyleSheet(QStringLiteral("color: #808080"));
    buildBottomTools();
    buildPageScroll();
    // Ten ticks a second for the triggers, from Form_Load until unloadForm stops the timer.
    buttonTimer.setInterval(100);
    connect(&buttonTimer, &QTimer::timeout, this, [this] { m_model.ports().triggers().buttonTimer_Timer(); });
    connect(&m_model, &SequencePages::pagesChanged, this, &frmSequenceShortcuts::rebuildPageRow);
    connect(&m_model, &SequencePages::layoutChanged, this, &frmSequenceShortcuts::syncButtons);
    connect(&m_model, &SequencePages::buttonChanged, this, [this](int index) {
        if (SequenceButtonFace *face = cmdSequence(index))
            face->update();
    });
    // A moved button can shift the right or bottom edge of the page, so the scroll ranges are
    // worked out again after its face is placed.
    connect(&m_model, &SequencePages::buttonMoved, this, [this](int index) {
        if (SequenceButtonFace *face = cmdSequence(index))
            face->syncGeometry(m_scroll);
        updatePageScroll();
    });
    buildGroupMenu();
    connectGroups();
    // Without tracking, Qt reports moves only while a button is held, and the page mouse would not
    // learn what the pointer passes over.
    setMouseTracking(true);
    rebuildPageRow();
    // From here the model can ask this window which parts of the page are covered; the destructor
    // takes the pointer back.
    m_model.covers = this;
}

// The destructor writes to the model, so the model has to outlive the window.
frmSequenceShortcuts::~frmSequenceShortcuts()
{
    m_model.covers = nullptr;
}

// The parts of the page that windows kept on top lie over while it shows: the fixture list heads its
// column over the pages' right quarter, where the New Button Area puts new buttons. Dialogs are
// left out: the one that saves a button is closing as it asks.
std::vector<QRectF> frmSequenceShortcuts::pageUnderOtherWindows() const
{
    std::vector<QRectF> covered;
    if (!isVisible())
        return covered;
    // Both rectangles are compared in screen pixels, then moved onto the page. With the page at
    // (0, 200) and scrolled down 40, a window that starts at (900, 300) covers from (900, 140),
    // which is (13500, 2100) in twips.
    const QRect page(mapToGlobal(QPoint(0, 0)), size());
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || w->windowType() == Qt::Dialog ||
            !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            continue;
        const QRect over = (w->frameGeometry() & page).translated(m_scroll - page.topLeft());
        if (!over.isEmpty())
            covered.emplace_back(tw(over.x()), tw(over.y()), tw(over.width()), tw(over.height()));
    }
    return covered;
}

void frmSequenceShortcuts::setPlace(std::unique_ptr<PagesWindowPlace> place)
{
    // Null brings back the default answers, because the other methods use m_place without checking
    // it.
    m_place = place ? std::move(place) : std::make_unique<PagesWindowPlace>();
}

void frmSequenceShortcuts::buildBottomTools()
{
    frmTapSync = new QFrame(this);
    frmTapSync->setObjectName(QStringLiteral("frmTapSync"));
    frmTapSync->setFrameShape(QFrame::StyledPanel);
    frmTapSync->resize(px(TapSyncWidth), px(BottomFrameHeight));
    auto *tap = new QHBoxLayout(frmTapSync);
    tap->setContentsMargins(4, 4, 4, 4);
    cmdSettings = new PageButton(QStringLiteral("Trigger Settings"), frmTapSync);
    cmdSettings->setThemeColour(16512);
    cmdTap = new PageButton(QStringLiteral("Tap Sync"), frmTapSync);
    optAll[0] = new QRadioButton(QStringLiteral("Global"), frmTapSync);
    optAll[1] = new QRadioButton(QStringLiteral("Audio Only"), frmTapSync);
    // A value in the model other than 0 shows as "Audio Only".
    optAll[m_model.optAll == 0 ? 0 : 1]->setChecked(true);
    for (QRadioButton *option : optAll) {
        QPalette light = option->palette();
        light.setColor(QPalette::WindowText, Qt::white);
        option->setPalette(light);
    }
    for (QWidget *w : {static_cast<QWidget *>(cmdSettings), static_cast<QWidget *>(cmdTap),
                       static_cast<QWidget *>(optAll[0]), static_cast<QWidget *>(optAll[1])})
        tap->addWidget(w);
    connect(cmdSettings, &QPushButton::clicked, this, &frmSequenceShortcuts::cmdSettings_Click);
    connect(cmdTap, &QPushButton::clicked, this, &frmSequenceShortcuts::cmdTap_Click);
    // clicked comes from the operator and not from setChecked, so the setChecked inside
    // optAll_Click does not call it again.
    for (int i = 0; i < 2; ++i)
        connect(optAll[i], &QRadioButton::clicked, this, [this, i] { optAll_Click(i); });

    // The AutoPilot panel's frame; its controls belong to the AutoPilot.
    frmDmxPilot = new QFrame(this);
    frmDmxPilot->setObjectName(QStringLiteral("frmDmxPilot"));
    frmDmxPilot->setFrameShape(QFrame::StyledPanel);
    frmDmxPilot->resize(px(DmxPilotWidth), px(BottomFrameHeight));
    auto *pilot = new QHBoxLayout(frmDmxPilot);
    pilot->setContentsMargins(4, 4, 4, 4);
    auto *pilotTitle = new QLabel(QStringLiteral("DMX Auto Pilot"), frmDmxPilot);
    pilotTitle->setStyleSheet(QStringLiteral("color: white"));
    pilot->addWidget(pilotTitle);

    cmdShowHideBottom = new QToolButton(this);
    cmdShowHideBottom->setObjectName(QStringLiteral("cmdShowHideBottom"));
    cmdShowHideBottom->setArrowType(Qt::LeftArrow);
    cmdShowHideBottom->setToolTip(QStringLiteral("Show or hide the bottom tools"));
    connect(cmdShowHideBottom, &QToolButton::clicked, this, &frmSequenceShortcuts::cmdShowHideBottom_Click);
    cmdSizeUpDown = new QToolButton(this);
    cmdSizeUpDown->setObjectName(QStringLiteral("cmdSizeUpDown"));
    cmdSizeUpDown->setArrowType(Qt::DownArrow);
    cmdSizeUpDown->setToolTip(QStringLiteral("Normal or expanded window height"));
    connect(cmdSizeUpDown, &QToolButton::clicked, this, &frmSequenceShortcuts::cmdSizeUpDown_Click);
    lblNewButton = new QLabel(QStringLiteral("New Button Area"), this);
    lblNewButton->setAlignment(Qt::AlignCenter);
    lblNewButton->setStyleSheet(QStringLiteral("background: #404040; color: white; border: 1px solid #808080"));
    lblNewButton->resize(110, 40);
    sldrGrandMaster = new QSlider(Qt::Horizontal, this);
    sldrGrandMaster->setObjectName(QStringLiteral("sldrGrandMaster"));
    sldrGrandMaster->setRange(0, 100);
    // Set before valueChanged is connected, so building the window sends no grand master value to
    // the groups.
    sldrGrandMaster->setValue(100);
    sldrGrandMaster->setToolTip(QStringLiteral("Grand Master"));
    sldrGrandMaster->resize(150, 24);
    sldrGrandMaster->setAutoFillBackground(true);
    connect(sldrGrandMaster, &QSlider::valueChanged, this, &frmSequenceShortcuts::sldrGrandMaster_Scroll);
}

// --- load ---------------------------------------------------------------------------------------------

void frmSequenceShortcuts::createButtonSlots()
{
    // Form_Load runs again after each show load; the faces are made once and then take on whatever
    // page the model holds.
    if (!m_faces.empty())
        return;
    // Element 0 is the template and stands out of sight; 1 .. 300 are reused by every page.
    for (int i = 0; i <= SequencePages::ButtonSlots; ++i)
        m_faces.push_back(new SequenceButtonFace(m_model, *m_pictures, i, this));
    // A new child widget stands above its older siblings. The tools were built in the constructor,
    // so they have to be raised over the faces made here.
    for (QWidget *w : {static_cast<QWidget *>(frmTapSync), static_cast<QWidget *>(frmDmxPilot),
                       static_cast<QWidget *>(cmdShowHideBottom), static_cast<QWidget *>(cmdSizeUpDown),
                       static_cast<QWidget *>(lblNewButton)})
        w->raise();
    sldrGrandMaster->raise();
    VScroll1->raise();
    HScroll1->raise();
}

void frmSequenceShortcuts::createGroupControls()
{
    if (!shpGroup.empty())
        return;
    // Set 0 is a placeholder that makes the list index equal the group number. layoutGroups runs
    // up to ButtonGroups::MaxGroups without a bounds check, so the number of sets here must keep
    // up with that constant.
    for (int g = 0; g <= 10; ++g) {
        auto *group = new QFrame(this);
        auto *slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(0, 100);
        slider->setAutoFillBackground(true);
        auto *highlight = new QFrame(this);
        auto *master = new QLabel(this);
        auto *mode = new PageButton(QStringLiteral("Dimmer"), this);
        for (QWidget *w : {static_cast<QWidget *>(group), static_cast<QWidget *>(slider), static_cast<QWidget *>(highlight),
                           static_cast<QWidget *>(master), static_cast<QWidget *>(mode)})
            w->hide();
        group->setObjectName(QStringLiteral("shpGroup_%1").arg(g));
        slider->setObjectName(QStringLiteral("sldrDimmer_%1").arg(g));
        mode->setObjectName(QStringLiteral("cmdFaderMode_%1").arg(g));
        highlight->setObjectName(QStringLiteral("shpHighLightSequence_%1").arg(g));
        master->setObjectName(QStringLiteral("lblMaster_%1").arg(g));
        // The frame lies over a button, and presses have to reach that button through it.
        highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
        highlight->setStyleSheet(QStringLiteral("border: 2px solid #00FF00; background: transparent"));
        // The rectangle lets the page mouse through: its zones are the page's.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        master->setStyleSheet(QStringLiteral("color: white; font-family: Arial"));
        if (g > 0) {
            // sliderMoved reports a drag by the operator, not a change made by the program to a
            // slider at rest.
            connect(slider, &QSlider::sliderMoved, this, [this, g](int v) {
                m_model.groups().sldrDimmer_Scroll(g, v);
                // The operator's move reaches the submaster page's column too.
                m_model.ports().surfaces().setGroupSubMaster(g, v);
            });
            // Keys and clicks in the groove arrive here. The signal comes before value() follows,
            // which is why sliderPosition() is read. SliderMove is left out because the drag
            // handler above has already passed that movement on.
            connect(slider, &QSlider::actionTriggered, this, [this, g, slider](int action) {
                if (action != QAbstractSlider::SliderMove)
                    m_model.groups().sldrDimmer_Scroll(g, slider->sliderPosition());
            });
            connect(mode, &QPushButton::clicked, this, [this, g] { m_model.groups().cmdFaderMode_Click(g); });
        }
        shpGroup.push_back(group);
        sldrDimmer.push_back(slider);
        shpHighLightSequence.push_back(highlight);
        lblMaster.push_back(master);
        cmdFaderMode.push_back(mode);
    }
}

// Runs at the first opening and again after a show load. The faces and group controls come first
// because sizing and loading the page lay them out. An exception is reported and ends the load; on
// a first load m_loaded then stays false, so the next opening tries again, and the creation steps
// skip what already exists.
void frmSequenceShortcuts::Form_Load()
{
    try {
        createButtonSlots();
        createGroupControls();
        sizeForm();
        m_model.loadPageButtons();
        if (m_model.pageCount() >= 1)
            m_model.cmdPages_Click(1);
        m_model.ports().web().StartServer(0);
        m_model.ports().triggers().windowLoaded();
        buttonTimer.start();
        loadBackImage();
        m_loaded = true;
    } catch (const std::exception &e) {
        m_prompter.message(QStringLiteral("Error loading Sequence Shortcuts: ") + QString::fromStdString(e.what()));
    }
}

// Takes the window down for a show change without destroying it. m_reopen is kept once set, since
// a second call finds the window hidden already and would otherwise forget that it had been open.
// m_loaded stays as it is, which leads the following show load to reopenAfterLoad.
void frmSequenceShortcuts::unloadForm()
{
    m_reopen = m_reopen || isVisible();
    hide();
    buttonTimer.stop();
    m_model.ports().web().StopServer();
}

// Form_Load restarts the timer and the web server that unloadForm stopped. The window is shown
// again only if it was open before, and the mark is cleared for the next show change.
void frmSequenceShortcuts::reopenAfterLoad()
{
    Form_Load();
    if (m_reopen)
        show();
    m_reopen = false;
}

// --- size and place ----------------------------------------------------------------------------------

QSizeF frmSequenceShortcuts::screenSize() const
{
    // A size given by the place wins; otherwise the window's own screen is measured with its own
    // twips per pixel, and 1024 by 768 pixels stand in when there is no screen.
    if (const std::optional<QSizeF> given = m_place->screenTwips())
        return *given;
    const QScreen *s = screen();
    const QRect g = s ? s->geometry() : QRect(0, 0, 1024, 768);
    return {g.width() * Twips::perPixelX(s), g.height() * Twips::perPixelY(s)};
}

double frmSequenceShortcuts::outerWidthTwips() const
{
    return tw(frameGeometry().width());
}

double frmSequenceShortcuts::outerHeightTwips() const
{
    return tw(frameGeometry().height());
}

void frmSequenceShortcuts::setOuterSizeTwips(double width, double height)
{
    // The wished size is kept unrounded, so showEvent and moveEvent can compare against it and
    // apply it again. resize() sets the inside of the window, so the frame comes off first: 9000
    // twips with 30 pixels of frame give 600 - 30 = 570 pixels. Before the window is shown the
    // frame may still measure 0.
    m_outerTwips = QSizeF(width, height);
    const int frameW = frameGeometry().width() - geometry().width();
    const int frameH = frameGeometry().height() - geometry().height();
    resize(std::max(1, px(width) - frameW), std::max(1, px(height) - frameH));
}

bool frmSequenceShortcuts::operatorLocked() const
{
    // In these two modes the buttons for the window height and for the bottom tools do nothing.
    return m_state.userMode == MainState::ModePlaybackOnly || m_state.userMode == MainState::ModeUserOnly;
}

void frmSequenceShortcuts::sizeForm()
{
    const bool expanded = m_settings.expandShortcutWindow();
    const bool dual = m_place->dualMode();
    const QSizeF screen = screenSize();
    // In dual view the width the window already has is kept. Otherwise it takes 99.5 percent of
    // the screen: 28800 twips give 28656.
    const double width = dual ? outerWidthTwips() : 0.995 * screen.width();
    // A window with too little room below the main window is never a sliver whose bottom tools lie
    // over its buttons: the window placement lifts it over the foot of the main window instead.
    setMinimumHeight(px(leastClientHeightTwips()));
    setOuterSizeTwips(width, fittedOuterHeightTwips(expanded));
    placeBelowTopBar();
    m_model.windowWidth = width;
    // The tab row ends 900 twips, 60 pixels, short of the window's width; the line below it runs a
    // little further.
    frmPages->setGeometry(0, px(10), std::max(1, px(width - 900)), 32);
    Shape1->setGeometry(0, px(10) + 33, std::max(1, px(width - 800)), 2);
    // This comes before the bottom tools, because layoutBottomTools checks where the grand master
    // was put and moves it if it collides.
    showExpandIcons();
    layoutBottomTools();
}

// From below the top bar to the bottom of the screen (0 when the top bar does not say, or in dual
// view, where the top bar places the window).
double frmSequenceShortcuts::roomTwips() const
{
    if (m_place->dualMode())
        return 0;
    // A visible window is measured where it really stands, a hidden one where the top bar would
    // place it. On a screen 16200 twips high, a top at 4200 leaves 12000. An unknown top becomes
    // -1 and so 0, which moveEvent and showEvent take as no room to follow.
    const double top = isVisible() ? tw(frameGeometry().top()) : m_place->topBarBottom().value_or(-1);
    return top < 0 ? 0 : std::max(0.0, screenSize().height() - top);
}

// The tab row, one row of buttons and the bottom tools must fit. A template at 700 with a height
// of 1125 gives 700 + 1125 + 850 + 60 = 2735 twips.
double frmSequenceShortcuts::leastClientHeightTwips() const
{
    constexpr double GapTwips = 60;
    const PageButtonState &row = m_model.button(0); // the size template, at the first row's top
    return row.top + row.height + BottomToolsTwips + GapTwips;
}

double frmSequenceShortcuts::fittedOuterHeightTwips(bool expanded) const
{
    // The least height is counted inside the window and the fitted height outside, so the frame is
    // added before the two are compared.
    const double frame = tw(frameGeometry().height() - geometry().height());
    return std::max(PageFrameSettings::fittedHeight(expanded, screenSize().height(), roomTwips()),
                    leastClientHeightTwips() + frame);
}

// Moved (below the main window once that is placed): the height follows the room it now has.
void frmSequenceShortcuts::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // An empty m_outerTwips means that sizeForm has not run yet, so there is no width to keep.
    if (!isVisible() || m_outerTwips.isEmpty() || roomTwips() <= 0)
        return;
    const double height = fittedOuterHeightTwips(m_settings.expandShortcutWindow());
    // A difference below one pixel is only rounding; acting on it would resize the window again on
    // every move.
    if (std::abs(height - m_outerTwips.height()) >= TwipsPerPixel)
        setOuterSizeTwips(m_outerTwips.width(), height);
}

void frmSequenceShortcuts::placeBelowTopBar()
{
    // In dual view the top bar gives the window its width and place.
    if (m_place->dualMode())
        return;
    // With no word from the top bar the window goes to the top of the screen. Its horizontal place
    // is left alone.
    move(x(), px(m_place->topBarBottom().value_or(0)));
}

void frmSequenceShortcuts::showExpandIcons()
{
    lblNewButton->move(width() - lblNewButton->width(), height() - lblNewButton->height());
    // The model keeps its own copy of this area, so it has to be refreshed whenever the label
    // moves or the page scrolls.
    placeNewButtonArea();
    sldrGrandMaster->move(lblNewButton->x() - sldrGrandMaster->width() - 10, lblNewButton->y() + 10);
    cmdSizeUpDown->move(width() / 2 - cmdSizeUpDown->width() / 2, height() - cmdSizeUpDown->height());
}

// In the page's twips, like every point the page mouse compares with it: it moves over the page as
// the page scrolls.
void frmSequenceShortcuts::placeNewButtonArea()
{
    // A label at y 900 over a page scrolled down 100 pixels lies at page pixel 1000, or 15000
    // twips.
    const QRect area = lblNewButton->geometry().translated(m_scroll);
    m_model.newButtonArea = QRectF(tw(area.x()), tw(area.y()), tw(area.width()), tw(area.height()));
}

// Where a new button is seen whole: the page between the tabs, the bars and the bottom tools, in the
// page's twips as it now scrolls.
void frmSequenceShortcuts::placeVisiblePage()
{
    const QRect area = m_visibleArea.translated(m_scroll);
    // When the tabs and the tools leave nothing between them, the model gets a null rectangle
    // rather than one with a negative size.
    m_model.visiblePage = area.isEmpty() ? QRectF() : QRectF(tw(area.x()), tw(area.y()), tw(area.width()), tw(area.height()));
}

void frmSequenceShortcuts::layoutBottomTools()
{
    // Places the tools from the window's current height, so it has to run after each resize. The
    // stored setting decides whether the two frames show; hidden frames are still moved, because
    // the show/hide button takes its height from the pilot frame.
    const int top = height() - px(BottomToolsTwips);
    frmTapSync->move(px(10), top);
    frmDmxPilot->move(frmTapSync->x() + frmTapSync->width(), top);
    const bool hidden = m_settings.hideBottomTools();
    frmTapSync->setVisible(!hidden);
    frmDmxPilot->setVisible(!hidden);
    cmdShowHideBottom->move(hidden ? 0 : frmDmxPilot->x() + frmDmxPilot->width(), frmDmxPilot->y() - px(10));
    // A window narrower than the screen (beside the fixture list's column) has no room for the grand
    // master between the tools and the New Button Area: it stands on that area instead.
    if (sldrGrandMaster->x() <= cmdShowHideBottom->geometry().right())
        sldrGrandMaster->move(width() - sldrGrandMaster->width(), lblNewButton->y() - sldrGrandMaster->height() - 4);
    // This has to be the last step: it reads where the tools now stand and which of them are
    // hidden.
    keepGroupsAboveBottomTools();
}

// Group faders and names stay above everything the window keeps along its bottom edge.
void frmSequenceShortcuts::keepGroupsAboveBottomTools()
{
    // The floor is the top edge of the highest tool not hidden. isHidden is asked instead of
    // isVisible because children count as not visible while the window itself is closed, and the
    // floor would then fall to the window's bottom.
    int floor = height();
    for (QWidget *w : {static_cast<QWidget *>(frmTapSync), static_cast<QWidget *>(frmDmxPilot),
                       static_cast<QWidget *>(cmdShowHideBottom), static_cast<QWidget *>(cmdSizeUpDown),
                       static_cast<QWidget *>(lblNewButton), static_cast<QWidget *>(sldrGrandMaster)})
        if (!w->isHidden())
            floor = std::min(floor, w->y());
    m_bottomToolsTop = floor;
    // The floor is fixed in the window but the model wants it on the page: 700 pixels with the
    // page scrolled down 100 are 800, or 12000 twips.
    const double twips = tw(floor + m_scroll.y());
    // Both ways out refresh the scroll bars. An unchanged floor does it directly, a changed one
    // through layoutGroups, which ends with the same call.
    if (twips == m_model.groupFloor) {
        updatePageScroll();
        return;
    }
    m_model.groupFloor = twips;
    layoutGroups();
}

void frmSequenceShortcuts::cmdSizeUpDown_Click()
{
    if (operatorLocked())
        return;
    // The stored choice is switched, not read back from the height: the window placement may have cut
    // the window to the room below the main window, and a cut expanded window must still fold back.
    const bool expand = !m_settings.expandShortcutWindow();
    setOuterSizeTwips(outerWidthTwips(), fittedOuterHeightTwips(expand));
    // Stored before sizeForm, which reads the choice back from the settings and would otherwise
    // return to the old height.
    m_settings.setExpandShortcutWindow(expand);
    sizeForm();
}

void frmSequenceShortcuts::cmdShowHideBottom_Click()
{
    if (operatorLocked())
        return;
    // isVisibleTo gives the frame's own state even while the window is closed, where isVisible
    // would be false.
    const bool show = !frmTapSync->isVisibleTo(this);
    frmTapSync->setVisible(show);
    if (show)
        frmDmxPilot->move(frmTapSync->x() + frmTapSync->width(), height() - frmDmxPilot->height() - px(50));
    frmDmxPilot->setVisible(show);
    cmdShowHideBottom->move(show ? frmDmxPilot->x() + frmDmxPilot->width() : 0, cmdShowHideBottom->y());
    m_settings.setHideBottomTools(!show);
}

// --- the tap panel --------------------------------------------------------------------------------------

void frmSequenceShortcuts::cmdSettings_Click()
{
    // The sound trigger panel's own visibility decides the direction, so the button holds no state
    // besides its caption and colour. In BGR, 255 is full red, the mark of an active tool.
    SoundTriggerPort &sound = m_model.ports().soundTrigger();
    if (sound.isVisible()) {
        sound.hide();
        cmdSettings->setThemeColour(16512);
        cmdSettings->setText(QStringLiteral("Trigger Settings"));
        return;
    }
    // The panel is given the tap frame's left edge on the screen, in twips.
    sound.show(int(tw(frmTapSync->mapToGlobal(QPoint(0, 0)).x())));
    cmdSettings->setText(QStringLiteral("Press to Hide"));
    cmdSettings->setThemeColour(255);
}

void frmSequenceShortcuts::cmdTap_Click()
{
    m_model.ports().soundTrigger().cmdBPM_Click();
}

void frmSequenceShortcuts::optAll_Click(int index)
{
    m_model.optAll = index;
    optAll[index]->setChecked(true);
}

// --- background -------------------------------------------------------------------------------------------

void frmSequenceShortcuts::loadBackImage()
{
    // A missing or unreadable file leaves the background as it was. A loaded picture also sets
    // backgroundOverride, which the show hooks report to their callers.
    const QString file = PageFrameSettings::backgroundFile(m_dataRoot);
    if (file.isEmpty())
        return;
    QPixmap picture(file);
    if (picture.isNull())
        return;
    m_operatorPicture = picture;
    m_showOperatorPicture = true;
    backgroundOverride = true;
    update();
}

void frmSequenceShortcuts::setBackgroundPicture(bool operatorPicture)
{
    // The operator's picture can be asked for when none was loaded; the plain grey then stays, and
    // paintEvent has no empty pixmap to draw.
    m_showOperatorPicture = operatorPicture && !m_operatorPicture.isNull();
    update();
}

void frmSequenceShortcuts::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_showOperatorPicture)
        p.drawPixmap(rect(), m_operatorPicture);
    else
        p.fillRect(rect(), QColor(0x30, 0x30, 0x30));
}

// --- showing the model ------------------------------------------------------------------------------------

PageButton *frmSequenceShortcuts::cmdPages(int index) const
{
    // Null for an index outside the row, so callers have to check the result.
    return index >= 0 && index < int(m_pageButtons.size()) ? m_pageButtons[size_t(index)] : nullptr;
}

SequenceButtonFace *frmSequenceShortcuts::cmdSequence(int index) const
{
    return index >= 0 && index < int(m_faces.size()) ? m_faces[size_t(index)] : nullptr;
}

// Buttons are reused and bound to their place in the row, not to a page name. The row grows or
// shrinks at its end, and the captions, colours and places are then written afresh for all pages.
void frmSequenceShortcuts::rebuildPageRow()
{
    const std::vector<PageTabState> &pages = m_model.pageButtons();
    while (m_pageButtons.size() > pages.size()) {
        // Later: the button may be the one whose click is being handled.
        m_pageButtons.back()->hide();
        m_pageButtons.back()->deleteLater();
        m_pageButtons.pop_back();
    }
    while (m_pageButtons.size() < pages.size()) {
        const int index = int(m_pageButtons.size());
        auto *button = new PageButton(QString(), frmPages);
        button->setObjectName(QStringLiteral("cmdPages_%1").arg(index));
        connect(button, &QPushButton::clicked, this, [this, index] { m_model.cmdPages_Click(index); });
        // A right click on a page makes it the current page for the page menu (cmdPages_MouseDown).
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this, [this, index] {
            // The index was fixed when the button was made, so it is checked against the present
            // page count. Index 0 is in the row but gets no page menu.
            if (index >= 1 && index <= m_model.pageCount()) {
                m_model.currentPage = m_model.pageButtons()[size_t(index)].name;
                emit pageMenuRequested(index);
            }
        });
        m_pageButtons.push_back(button);
    }
    int left = 0;
    for (size_t j = 0; j < pages.size(); ++j) {
        PageButton *button = m_pageButtons[j];
        button->setText(pages[j].caption);
        button->setToolTip(pages[j].name);
        button->setThemeColour(pages[j].themeColour);
        button->setBackColour(pages[j].backColour);
        // sizeHint is read after the caption is set, as the width may depend on it. Widths of 80
        // and 100 put the third button at 180.
        button->setGeometry(left, 0, button->sizeHint().width(), 30);
        button->show();
        left += button->width();
    }
}

void frmSequenceShortcuts::syncButtons()
{
    for (SequenceButtonFace *face : m_faces)
        face->syncGeometry(m_scroll);
    updatePageScroll();
}

// --- scrolling the page -----------------------------------------------------------------------------------

void frmSequenceShortcuts::buildPageScroll()
{
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    for (QScrollBar *bar : {VScroll1, HScroll1}) {
        // An empty range and a hidden bar are the state for a page that fits; updatePageScroll
        // opens them when the page runs over.
        bar->setRange(0, 0);
        bar->setSingleStep(20);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, &frmSequenceShortcuts::applyPageScroll);
    }
}

// The right and bottom edges of the page's buttons and group rectangles, unscrolled, in pixels. The
// template (button 0) stands out of sight on purpose and is not part of the page.
QRect frmSequenceShortcuts::pageContentPixels() const
{
    // Faces not yet made or not visible do not count, so an empty page gives an empty rectangle
    // and no bars. A button at 27000 twips, 1125 wide, puts the right edge at 1875 pixels.
    int right = 0, bottom = 0;
    for (int i = 1; i < int(m_faces.size()); ++i) {
        const PageButtonState &b = m_model.button(i);
        if (!b.visible)
            continue;
        right = std::max(right, px(b.left + b.width));
        bottom = std::max(bottom, px(b.top + b.height));
    }
    for (const GroupRect &r : m_model.groups().rects)
        if (r.visible) {
            right = std::max(right, px(r.left + r.width));
            bottom = std::max(bottom, px(r.top + r.height));
        }
    return QRect(0, 0, right, bottom);
}

void frmSequenceShortcuts::updatePageScroll()
{
    // setRange can change a bar's value, which runs applyPageScroll and from there comes back
    // here. The flag ends that inner call, so the ranges are not reworked halfway through.
    if (m_updatingScroll || !VScroll1)
        return;
    const QScopedValueRollback busy(m_updatingScroll, true);
    const QRect content = pageContentPixels();
    const int top = frmPages->geometry().bottom() + 4;
    // Until the bottom tools have been laid out below the tabs, the window's own height serves as
    // the floor.
    const int floor = m_bottomToolsTop > top ? m_bottomToolsTop : height();
    const int barWidth = VScroll1->sizeHint().width(), barHeight = HScroll1->sizeHint().height();
    // Each bar takes room from the other's direction: decide twice.
    bool vertical = false, horizontal = false;
    int right = width(), bottom = floor;
    // Take a width of 1000, a floor of 700, bars of 16 and a page of 990 by 750. The first pass
    // finds only the height too large; the vertical bar then leaves 984, so the second pass needs
    // the horizontal bar too. The page keeps 984 by 684, and the ranges become 6 and 66.
    for (int pass = 0; pass < 2; ++pass) {
        right = width() - (vertical ? barWidth : 0);
        bottom = floor - (horizontal ? barHeight : 0);
        horizontal = content.width() > right;
        vertical = content.height() > bottom;
    }
    right = width() - (vertical ? barWidth : 0);
    bottom = floor - (horizontal ? barHeight : 0);
    HScroll1->setGeometry(0, bottom, std::max(1, right), barHeight);
    HScroll1->setPageStep(std::max(1, right));
    HScroll1->setRange(0, horizontal ? content.width() - right : 0);
    VScroll1->setGeometry(right, top, barWidth, std::max(1, bottom - top));
    VScroll1->setPageStep(std::max(1, bottom - top));
    VScroll1->setRange(0, vertical ? content.height() - bottom : 0);
    HScroll1->setVisible(horizontal);
    VScroll1->setVisible(vertical);
    HScroll1->raise();
    VScroll1->raise();
    // Kept in window pixels, so that scrolling can shift it onto the page without measuring again.
    m_visibleArea = QRect(0, top, right, bottom - top);
    placeVisiblePage();
    // A range that shrank has moved the value already (applyPageScroll); a page that fits again
    // stands where its places say.
    if (QPoint(HScroll1->value(), VScroll1->value()) != m_scroll)
        applyPageScroll();
}

void frmSequenceShortcuts::applyPageScroll()
{
    const QPoint scroll(HScroll1->value(), VScroll1->value());
    if (scroll == m_scroll)
        return;
    // Stored before anything is placed, since the group layout and both area updates read
    // m_scroll.
    m_scroll = scroll;
    for (SequenceButtonFace *face : m_faces)
        face->syncGeometry(m_scroll);
    placeNewButtonArea();
    placeVisiblePage();
    // The group controls keep above the bottom tools where the page now stands.
    const double floor = m_model.groupFloor;
    keepGroupsAboveBottomTools();
    // keepGroupsAboveBottomTools lays the groups out only when the floor changed. A purely
    // horizontal scroll leaves the floor alone, and the group controls would stay behind without
    // this call.
    if (m_model.groupFloor == floor)
        layoutGroups();
}

// The reverse of placing a button: the scroll is added before the change to twips. Window pixel
// (100.6, 50) on a page scrolled down 40 becomes (1500, 1350), the fraction being dropped first.
QPointF frmSequenceShortcuts::pagePointTwips(QPointF windowPixels) const
{
    return {tw(int(windowPixels.x()) + m_scroll.x()), tw(int(windowPixels.y()) + m_scroll.y())};
}

// The wheel turns the vertical bar, or the horizontal one when only that is shown. With a single
// step of 20 pixels, one notch moves the page by 60. When the whole page fits, the event goes on
// to the base class.
void frmSequenceShortcuts::wheelEvent(QWheelEvent *event)
{
    QScrollBar *bar = VScroll1->isVisible() ? VScroll1 : HScroll1;
    if (!bar->isVisible()) {
        QWidget::wheelEvent(event);
        return;
    }
    // One notch (120) moves three steps, as a list does.
    bar->setValue(bar->value() - event->angleDelta().y() * 3 * bar->singleStep() / 120);
    event->accept();
}

void frmSequenceShortcuts::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The model is given the outer size, frame included, before the tools are placed from the new
    // inner size.
    m_model.windowWidth = outerWidthTwips();
    m_model.windowHeight = outerHeightTwips();
    showExpandIcons();
    layoutBottomTools();
}

// A size set while the window was hidden could not allow for the frame. With the room known, the
// full sizing runs again; in dual view the room counts as 0, and only the wished outer size is
// restored if the frame changed it.
void frmSequenceShortcuts::showEvent(QShowEvent *event)
{
    m_model.windowVisible = true;
    QWidget::showEvent(event);
    // The frame is known once shown, and so is the main window above it: the size follows the rules
    // again, in the room the window now has.
    if (!m_outerTwips.isEmpty() && roomTwips() > 0)
        sizeForm();
    else if (!m_outerTwips.isEmpty() && QSizeF(outerWidthTwips(), outerHeightTwips()) != m_outerTwips)
        setOuterSizeTwips(m_outerTwips.width(), m_outerTwips.height());
}

void frmSequenceShortcuts::hideEvent(QHideEvent *event)
{
    m_model.windowVisible = false;
    QWidget::hideEvent(event);
}

// --- button groups ---------------------------------------------------------------------------------------

namespace {
// The colour goes into the palette's window role, which a slider paints only with
// autoFillBackground on; both kinds of fader set that when they are made.
void setGrey(QWidget *w, int level)
{
    const int c = PageGeometry::faderGrey(level);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(c, c, c));
    w->setPalette(pal);
}
} // namespace

void frmSequenceShortcuts::buildGroupMenu()
{
    clkButtonGroup = new QMenu(this);
    clkButtonGroup->setObjectName(QStringLiteral("clkButtonGroup"));
    clkDeleteGroup = clkButtonGroup->addAction(QStringLiteral("Delete Group"));
    clkDeleteGroup->setObjectName(QStringLiteral("clkDeleteGroup"));
    clkEditGroupName = clkButtonGroup->addAction(QStringLiteral("Edit Group Name "));
    clkEditGroupName->setObjectName(QStringLiteral("clkEditGroupName"));
    clkEditGroupColor = clkButtonGroup->addAction(QStringLiteral("Edit Group Color"));
    clkEditGroupColor->setObjectName(QStringLiteral("clkEditGroupColor"));
    // The lambdas capture this reference and so reach the model's own groups object, which stays
    // valid after the method returns.
    ButtonGroups &groups = m_model.groups();
    connect(clkDeleteGroup, &QAction::triggered, this, [&groups] { groups.deleteGroup(); });
    connect(clkEditGroupName, &QAction::triggered, this, [&groups] { groups.clkEditGroupName_Click(); });
    connect(clkEditGroupColor, &QAction::triggered, this, [&groups] { groups.clkEditGroupColor_Click(); });
}

void frmSequenceShortcuts::connectGroups()
{
    ButtonGroups &groups = m_model.groups();
    connect(&groups, &ButtonGroups::groupsChanged, this, &frmSequenceShortcuts::layoutGroups);
    connect(&groups, &ButtonGroups::highlightChanged, this, &frmSequenceShortcuts::showHighlight);
    connect(&groups, &ButtonGroups::faderChanged, this, &frmSequenceShortcuts::showFader);
    // The signal has to come in pairs: as long as no false follows a true, the window and its
    // children are not repainted.
    connect(&groups, &ButtonGroups::redrawSuspended, this, [this](bool off) { setUpdatesEnabled(!off); });
    PageMouse &mouse = m_model.mouse();
    connect(&mouse, &PageMouse::cursorChanged, this, [this](Qt::CursorShape shape) { setCursor(shape); });
    connect(&mouse, &PageMouse::moveModeChanged, this, &frmSequenceShortcuts::setMoveMode);
    connect(&mouse, &PageMouse::groupControlsEnabled, this, &frmSequenceShortcuts::setGroupControlsEnabled);
    connect(&mouse, &PageMouse::flashChanged, this, &frmSequenceShortcuts::setFlashing);
    // Each colour stands for a quarter of a second, so a full change takes half a second. The
    // timer runs only between setFlashing(true) and setFlashing(false).
    flashTimer.setInterval(250);
    connect(&flashTimer, &QTimer::timeout, this, [this] {
        m_flashLit = !m_flashLit;
        lblNewButton->setStyleSheet(m_flashLit ? QStringLiteral("background: #FFFF00; color: black")
                                               : QStringLiteral("background: #404040; color: white"));
    });
}

// Brings all group controls in line with the model. Before Form_Load has made them there is
// nothing to do. The fader, mode button and label get places worked out against groupFloor, so the
// floor must be up to date before this runs.
void frmSequenceShortcuts::layoutGroups()
{
    if (shpGroup.empty())
        return;
    const ButtonGroups &groups = m_model.groups();
    for (int k = 1; k <= ButtonGroups::MaxGroups; ++k) {
        const GroupRect &r = groups.rects[size_t(k)];
        const bool shown = r.visible;
        const GroupControlPlaces places = PageGeometry::controlPlaces(r, m_model.groupFloor);
        const QPoint at = QPoint(px(r.left), px(r.top)) - m_scroll;
        // A group being drawn can have no width or height yet; one pixel is the least it is shown
        // with.
        shpGroup[size_t(k)]->setGeometry(at.x(), at.y(), std::max(1, px(r.width)), std::max(1, px(r.height)));
        shpGroup[size_t(k)]->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #202020")
                                               .arg(BgrColour::toColor(groups.groupState[size_t(k)].colour).name()));
        sldrDimmer[size_t(k)]->setGeometry(px(places.fader.left()) - m_scroll.x(), px(places.fader.top()) - m_scroll.y(),
                                           std::max(1, px(places.fader.width())), px(places.fader.height()));
        cmdFaderMode[size_t(k)]->move(QPoint(px(places.modeButton.x()), px(places.modeButton.y())) - m_scroll);
        cmdFaderMode[size_t(k)]->setText(groups.groupState[size_t(k)].mode);
        lblMaster[size_t(k)]->setGeometry(px(places.label.left()) - m_scroll.x(), px(places.label.top()) - m_scroll.y(),
                                          std::max(1, px(places.label.width())), px(places.label.height()));
        lblMaster[size_t(k)]->setText(groups.groupState[size_t(k)].name);
        for (QWidget *w : {static_cast<QWidget *>(shpGroup[size_t(k)]), static_cast<QWidget *>(sldrDimmer[size_t(k)]),
                           static_cast<QWidget *>(cmdFaderMode[size_t(k)]), static_cast<QWidget *>(lblMaster[size_t(k)])})
            w->setVisible(shown);
        if (shown) {
            // The rectangles stand behind the buttons; their controls in front.
            shpGroup[size_t(k)]->lower();
            sldrDimmer[size_t(k)]->raise();
            cmdFaderMode[size_t(k)]->raise();
            lblMaster[size_t(k)]->raise();
        }
        // Comes after the raising above, so that a visible highlight ends up in front of the
        // group's controls.
        showHighlight(k);
    }
    updatePageScroll();
}

void frmSequenceShortcuts::showHighlight(int group)
{
    if (group < 1 || group >= int(shpHighLightSequence.size()))
        return;
    const ButtonGroups::Slot &s = m_model.groups().groupState[size_t(group)];
    QFrame *frame = shpHighLightSequence[size_t(group)];
    const PageButtonState &t = m_model.button(0);
    // The highlight has the size of the template button less 2 pixels each way, and is placed with
    // the scroll taken off like the buttons.
    frame->setGeometry(px(s.highlightAt.x()) - m_scroll.x(), px(s.highlightAt.y()) - m_scroll.y(), px(t.width) - 2,
                       px(t.height) - 2);
    frame->setVisible(s.highlightVisible);
    if (s.highlightVisible)
        frame->raise();
}

void frmSequenceShortcuts::showFader(int group)
{
    if (group < 1 || group >= int(sldrDimmer.size()))
        return;
    const ButtonGroups::Slot &s = m_model.groups().groupState[size_t(group)];
    QSlider *slider = sldrDimmer[size_t(group)];
    // The value comes from the model. With the slider's signals blocked it cannot return through
    // the fader's slots as if the operator had moved it.
    const QSignalBlocker quiet(slider);
    slider->setValue(s.fader);
    setGrey(slider, s.fader);
    cmdFaderMode[size_t(group)]->setText(s.mode);
}

void frmSequenceShortcuts::sldrGrandMaster_Scroll()
{
    // The grand master tints itself from its new value, then passes that value to the groups.
    setGrey(sldrGrandMaster, sldrGrandMaster->value());
    m_model.groups().sldrGrandMaster_Scroll(sldrGrandMaster->value());
}

void frmSequenceShortcuts::addButtonGroup()
{
    m_model.groups().addButtonGroup();
}

void frmSequenceShortcuts::clkMoveButton_Click()
{
    m_model.mouse().clkMoveButton_Click();
}

// --- the page mouse ---------------------------------------------------------------------------------------

namespace {
// For a press or a release: one button as a number, with 0 for a button the page does not know.
int mouseButtonOf(Qt::MouseButton b)
{
    return b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : b == Qt::LeftButton ? 1 : 0;
}

// For moves: all held buttons added together, so left and right give 1 + 2 = 3, and 0 means the
// pointer moves freely.
int mouseButtonsOf(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// Modifiers add up the same way: Shift and Alt give 1 + 4 = 5.
int shiftStateOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

void frmSequenceShortcuts::mousePressEvent(QMouseEvent *event)
{
    // A right press on a page button comes on here (buttons take the left one only): it opens the
    // page menu, never the page area's group menu as well.
    if (frmPages->geometry().contains(event->position().toPoint()))
        return;
    const QPointF at = pagePointTwips(event->position());
    Form_MouseDown(mouseButtonOf(event->button()), shiftStateOf(event->modifiers()), at.x(), at.y());
}

void frmSequenceShortcuts::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = pagePointTwips(event->position());
    Form_MouseMove(mouseButtonsOf(event->buttons()), shiftStateOf(event->modifiers()), at.x(), at.y());
}

void frmSequenceShortcuts::mouseReleaseEvent(QMouseEvent *event)
{
    // Unlike a press, a release is passed on even over the page row, so that a drag begun on the
    // page can end there.
    const QPointF at = pagePointTwips(event->position());
    Form_MouseUp(mouseButtonOf(event->button()), shiftStateOf(event->modifiers()), at.x(), at.y());
}

void frmSequenceShortcuts::Form_MouseDown(int button, int shift, double x, double y)
{
    // The page mouse decides whether a press opens the group menu and calls back for it; this
    // window supplies only the menu.
    m_model.mouse().Form_MouseDown(button, shift, x, y, [this] { openGroupMenu(); });
}

void frmSequenceShortcuts::Form_MouseMove(int button, int shift, double x, double y)
{
    m_model.mouse().Form_MouseMove(button, shift, x, y);
}

void frmSequenceShortcuts::Form_MouseUp(int button, int shift, double x, double y)
{
    m_model.mouse().Form_MouseUp(button, shift, x, y);
}

// Reads which group the menu is for, so menuGroup must be set before the call; 0 means no group,
// and all three entries are then grey. exec returns when the menu closes, but timers keep running
// meanwhile.
void frmSequenceShortcuts::openGroupMenu()
{
    const bool onGroup = m_model.groups().menuGroup > 0;
    // The user-mode lock may have switched Delete Group off; a group under the pointer does not undo that.
    clkDeleteGroup->setEnabled(onGroup && deleteGroupAllowed);
    clkEditGroupName->setEnabled(onGroup);
    clkEditGroupColor->setEnabled(onGroup);
    clkButtonGroup->exec(QCursor::pos());
}

void frmSequenceShortcuts::setMoveMode(bool on, QPointF corner)
{
    const int moving = m_model.mouse().movingButtonIndex;
    // A disabled face lets mouse events through to the window, so the page mouse can follow the
    // move over other buttons. The loop includes the template and stops at the page's last button
    // or the last face made.
    for (int i = 0; i <= m_model.currentPageButtonCount && i < int(m_faces.size()); ++i)
        m_faces[size_t(i)]->setEnabled(!on);
    frmPages->setEnabled(!on);
    if (on) {
        if (SequenceButtonFace *face = cmdSequence(moving))
            face->raise();
        if (!m_pointerHidden)
            QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        // Override cursors are stacked in Qt, so each one set needs exactly one restore. The flag
        // keeps them paired even when the mode is switched on or off twice in a row.
        m_pointerHidden = true;
        return;
    }
    if (m_pointerHidden)
        QGuiApplication::restoreOverrideCursor();
    m_pointerHidden = false;
    // Wayland does not let a program move the pointer: there it stays where the operator left it.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QCursor::setPos(mapToGlobal(QPoint(px(corner.x()), px(corner.y())) - m_scroll));
}

void frmSequenceShortcuts::setGroupControlsEnabled(bool enabled)
{
    // Starts at 1, since set 0 belongs to no group. The group rectangles need no change because
    // they let the mouse through anyway.
    for (size_t k = 1; k < sldrDimmer.size(); ++k) {
        sldrDimmer[k]->setEnabled(enabled);
        lblMaster[k]->setEnabled(enabled);
        cmdFaderMode[k]->setEnabled(enabled);
    }
}

void frmSequenceShortcuts::setFlashing(bool on)
{
    if (on) {
        flashTimer.start();
        return;
    }
    flashTimer.stop();
    // Cleared so that the next flashing starts with the yellow phase at its first tick, whichever
    // phase was showing at the stop.
    m_flashLit = false;
    lblNewButton->setStyleSheet(QStringLiteral("background: transparent; color: white; border: 1px solid #808080"));
}
