// The top bar's modes: programming mode (the palette and the fixture layout, the view buttons),
// playback mode (the button pages and the submaster page, the page commands and the clock), and
// where the windows go on one monitor or in dual view.
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/HSlider.h"
#include "core/ui/Main.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/WindowPlacement.h"
#include "engine/PlaybackQueries.h"
#include "live/SubmasterPage.h"
#include "live/WindowArrangement.h"
#include "live/ui/SubmasterPageWindows.h"
#include "live/ui/frmPageSubmasters.h"
#include "live/ui/frmTop.h"
#include "pages/SequencePages.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "palette/ui/PaletteHookAnswers.h"
#include "palette/ui/frmPalettes.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "programming/ui/MainDeskPanel.h"
#include "triggers/ButtonPresses.h"
#include "triggers/ShortcutTriggers.h"
#include <QGuiApplication>
#include <QScreen>
#include <exception>

namespace {
constexpr double TwipsPerPixel = Twips::PerPixelAt96Dpi;
int px(double twips) { return int(std::lround(twips / TwipsPerPixel)); }
double tw(int pixels) { return pixels * TwipsPerPixel; }
QRect pxRect(const TopBarLayout::Rect &r)
{
    return QRect(px(r.left), px(r.top), std::max(1, px(r.width)), std::max(1, px(r.height)));
}
} // namespace

bool frmTop::getDualMode() const
{
    try {
        clsMonitors &monitors = WindowHelpers::of(m_console).monitors();
        monitors.Refresh();
        const QString enabled = IniFile::read(m_console.dataRoot().ruzIni(), QStringLiteral("DualView"),
                                              QStringLiteral("Enabled"), QStringLiteral("False"));
        return WindowArrangement::getDualMode(int(monitors.Monitors.size()), enabled);
    } catch (const std::exception &) {
        return false;
    }
}

// --- the two modes ----------------------------------------------------------------------------------------

void frmTop::cmdProgramingMode_Click()
{
    if (!m_loaded)
        Form_Load();
    show();
    // Shown first, then placed: a window that opens is kept clear of the others, the arrangement
    // then gives each its place.
    if (auto *palette = m_main.findChild<frmPalettes *>())
        PaletteHookAnswers::showPalette(*palette);
    if (auto *layout = m_main.findChild<QWidget *>(QStringLiteral("fixture")))
        layout->show();
    arrangeWindows();
    auto *pages = m_main.findChild<frmSequenceShortcuts *>();
    if (pages)
        m_main.windowPlacement().setOverMain(pages, false);
    if (!m_dualViewMode && pages)
        pages->hide();
    cmdProgramingMode->setFaceColor(ActiveModeColour);
    cmdPlaybackMode->setFaceColor(IdleModeColour);
    const int current = m_console.showModel().currentPlayback;
    const PlaybackQueries *manager = PlaybackQueries::of(m_console);
    auto *desk = m_main.findChild<MainDeskPanel *>();
    if (current > 0 && manager && desk)
        desk->sldrDimmer()->setValue(manager->getDimmerValue(current));
    m_views->showViews();
    if (!m_dualViewMode)
        hidePageButtons();
    // The layout window takes the fixture selection here: the fixture list goes until the View menu
    // or a start shows it again.
    if (QWidget *list = m_main.findChild<QWidget *>(QStringLiteral("FixtureList")); list && list->isWindow())
        list->hide();
    m_programingMode = true;
    showTime();
    putManagerBehind();
}

void frmTop::cmdPlaybackMode_Click()
{
    if (!m_loaded)
        Form_Load();
    show();
    const bool dual = getDualMode();
    if (!dual)
        placePlaybackWindows();
    m_views->hideViews();
    layoutPageButtons();
    // Once the buttons that were on at the last exit are back, the page's pictures are derived
    // again from what plays (a sequence fading out shows as off). Not while a restore goes on (the
    // web remote switched on runs one again): a button it has not reached yet would be saved as off.
    if (auto *triggers = m_console.find<ShortcutTriggers>();
        triggers && triggers->presses().firstLoad && !triggers->presses().restoreRunning())
        if (auto *pages = m_console.find<SequencePages>())
            pages->updateCurrentPage();
    if (auto *palette = m_main.findChild<frmPalettes *>())
        palette->hide();
    if (auto *layout = m_main.findChild<QWidget *>(QStringLiteral("fixture")))
        layout->hide();
    cmdProgramingMode->setFaceColor(IdleModeColour);
    cmdPlaybackMode->setFaceColor(ActiveModeColour);
    m_programingMode = dual;
    showTime();
    putManagerBehind();
}

// The maximised playback manager behind the others again: a playback window asked for, or a click
// under a window manager, brought it forward over the mode's windows.
void frmTop::putManagerBehind()
{
    if (auto *manager = m_main.findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
        manager && WindowPlacement::isMaximised(manager))
        manager->lower();
}

void frmTop::switchSoftwareMode()
{
    try {
        // Start-up has read the settings by now: the bar takes its one-console height.
        layOut();
        if (!getDualMode())
            if (auto *windows = m_console.find<SubmasterPageWindows>())
                if (frmPageSubmasters *page = windows->pageWindow())
                    page->hide();
        cmdBlackOut->show();
        // The live windows: sound to light, strobe and fog, the sound window docked at the strobe's top.
        m_console.hooks().get<StartupLiveWindowHooks>().showLiveWindows();
        m_console.hooks().get<StartupSoundWindowHooks>().showSoundWindow();
        // The main edition's desk colours.
        if (auto *desk = m_main.findChild<MainDeskPanel *>()) {
            desk->cmdAllPlaybacks()->setFaceColor(0x404040);
            for (ButtonPlus *b : {desk->cmdSaveChanges(), desk->cmdUpdateCurrentSequence(), desk->cmdSaveMulti(),
                                  desk->cmdSceneList(), desk->cmdCreateNew(0), desk->cmdCreateNew(1)})
                b->setFaceColor(128);
        }
    } catch (const std::exception &e) {
        m_console.prompter().message(QStringLiteral("Error Switching Modes:") + QString::fromLocal8Bit(e.what()));
    }
}

// --- where the windows go ---------------------------------------------------------------------------------

namespace {
WindowArrangement::Input arrangementInput(Console &console, const QWidget &bar, const TopBarLayout &layout,
                                          const QWidget *fixtureWindow, const QWidget *manager)
{
    WindowArrangement::Input in;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect g = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    in.screenWidth = tw(g.width());
    in.screenHeight = tw(g.height());
    for (const clsMonitor &m : WindowHelpers::of(console).monitors().Monitors)
        in.monitors.push_back({tw(m.Left), tw(m.Top), tw(m.Width), tw(m.Bottom - m.Top)});
    in.barTop = tw(bar.y());
    in.barHeight = layout.height;
    in.layoutTop = in.barTop + in.barHeight;
    if (fixtureWindow)
        in.layoutTop = std::max(in.layoutTop, tw(fixtureWindow->frameGeometry().top()));
    in.managerWidth = manager ? tw(manager->frameGeometry().width()) : 0;
    return in;
}
} // namespace

void frmTop::arrangeWindows()
{
    if (getDualMode())
        arrangeDualView();
    else
        arrangeOneMonitor();
}

void frmTop::arrangeOneMonitor()
{
    m_dualViewMode = false;
    setGeometry(0, 0, px(m_layout->width), px(m_layout->height));
    placePlaybackWindowsOnce();
    WindowPlacement &placement = m_main.windowPlacement();
    auto *palette = m_main.findChild<frmPalettes *>();
    QWidget *layout = m_main.findChild<QWidget *>(QStringLiteral("fixture"));
    const int top = px(bottomTwips());
    WindowArrangement::Input in = arrangementInput(m_console, *this, *m_layout, nullptr, nullptr);
    in.layoutTop = bottomTwips();
    const WindowArrangement::Result r = WindowArrangement::oneMonitor(in);
    const int height = px(r.paletteHeight);
    if (palette)
        placement.putFrame(palette, QRect(0, top, placement.ownFrame(palette).width(), height));
    if (layout) {
        // At its own left: not where it was put over the button pages when opened in playback mode.
        const QRect own = placement.ownFrame(layout);
        placement.putFrame(layout, QRect(own.left(), top, own.width(), height));
    }
    placement.putFrame(&m_main, QRect(m_main.frameGeometry().left(), px(r.mainTop), m_main.frameGeometry().width(),
                                      m_main.frameGeometry().height()));
    cmdPlaybackMode->setEnabled(true);
    if (palette)
        palette->changeTODualView();
    if (auto *pages = m_main.findChild<frmSequenceShortcuts *>(); pages && pages->isLoaded())
        pages->showExpandIcons();
}

// Once, while the playback manager is not maximised (the first switch of either mode): the manager
// at its normal width, then maximised behind the others; the button pages below the bar; the
// submaster page below them. Later switches leave the places as they are.
void frmTop::placePlaybackWindowsOnce()
{
    auto *manager = m_main.findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
    if (!manager || WindowPlacement::isMaximised(manager))
        return;
    const WindowArrangement::Input in = arrangementInput(m_console, *this, *m_layout, nullptr, nullptr);
    const WindowArrangement::Playback places = WindowArrangement::playbackWindows(in);
    WindowPlacement &placement = m_main.windowPlacement();
    const QRect normal = manager->frameGeometry();
    placement.putFrame(manager, QRect(normal.left(), normal.top(), px(places.managerWidth), normal.height()));
    placement.maximise(manager);
    auto *pages = m_main.findChild<frmSequenceShortcuts *>();
    if (pages && pages->isLoaded()) {
        pages->sizeForm();
        pages->move(0, pages->y());
    }
    if (auto *windows = m_console.find<SubmasterPageWindows>())
        windows->placePage(pxRect(places.submaster));
    if (auto *model = m_console.find<SequencePages>(); model && pages && pages->isLoaded())
        model->refreshCurrentPage();
    cmdPlaybackMode->setEnabled(true);
}

// Playback mode on one monitor: the button pages shown at the left edge, over the main window, and
// the submaster page where the arrangement put it while the page shown has groups.
void frmTop::placePlaybackWindows()
{
    auto *pages = m_main.findChild<frmSequenceShortcuts *>();
    if (pages && !pages->isLoaded())
        pages->Form_Load();
    placePlaybackWindowsOnce();
    if (auto *windows = m_console.find<SubmasterPageWindows>(); windows && m_page && m_page->pageSubmasterCount > 0)
        windows->showPage();
    // Over the main window; expanded, over the submaster page too, whose room they take.
    if (pages) {
        m_main.windowPlacement().setOverMain(pages, true);
        pages->show();
        pages->move(0, pages->y());
        pages->sizeForm();
        pages->raise();
    }
}

void frmTop::arrangeDualView()
{
    auto *pages = m_main.findChild<frmSequenceShortcuts *>();
    QWidget *manager = m_main.findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
    QWidget *layout = m_main.findChild<QWidget *>(QStringLiteral("fixture"));
    auto *palette = m_main.findChild<frmPalettes *>();
    WindowPlacement &placement = m_main.windowPlacement();
    const WindowArrangement::Input in = arrangementInput(m_console, *this, *m_layout, layout, manager);
    const WindowArrangement::Result r = WindowArrangement::dualView(in);
    m_dualViewMode = true;
    if (manager && r.manager)
        placement.putFrame(manager, pxRect(*r.manager));
    if (r.barWidth)
        resize(std::max(1, px(*r.barWidth)), height());
    if (pages && r.pages) {
        if (!pages->isLoaded())
            pages->Form_Load();
        pages->show();
        placement.putFrame(pages, pxRect(*r.pages));
        pages->showExpandIcons();
    }
    if (auto *windows = m_console.find<SubmasterPageWindows>(); windows && r.submaster)
        placement.putFrame(&windows->showPage(), pxRect(*r.submaster));
    cmdPlaybackMode->setEnabled(false);
    const int top = px(bottomTwips());
    const int height = px(r.paletteHeight);
    if (palette)
        placement.putFrame(palette, QRect(0, top, placement.ownFrame(palette).width(), height));
    if (layout)
        placement.putFrame(layout, QRect(placement.ownFrame(layout).left(), top, placement.ownFrame(layout).width(), height));
    placement.putFrame(&m_main, QRect(m_main.frameGeometry().left(), px(bottomTwips() + r.paletteHeight + 100),
                                      m_main.frameGeometry().width(), m_main.frameGeometry().height()));
    if (palette)
        palette->changeTODualView();
    layoutPageButtons();
}
