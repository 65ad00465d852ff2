#include "app/MainStartup.h"
#include "app/MainShutdown.h"
#include "app/ProgramEnd.h"
#include "app/RuzIniAside.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/MiscUiHooks.h"
#include "core/ShowHooks.h"
#include "core/StartupHooks.h"
#include "core/StartupSettings.h"
#include "core/libParsePath.h"
#include "core/miscGlobalFunctions.h"
#include "core/ui/FormPosition.h"
#include "core/ui/Main.h"
#include "core/ui/SplashScreens.h"
#include "core/UserModeLock.h"
#include "core/ui/WindowHelpers.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/DeskDesign.h"
#include "core/ui/clsSizeFormControls.h"
#include "engine/DmxOutput.h"
#include "engine/PlaybackManager.h"
#include "engine/PlaybackWindowSettings.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/ScreenTwips.h"
#include "platform/RealtimeGrant.h"
#include "platform/ThreadPriority.h"
#include "platform/WindowPositionStore.h"
#include "stage/ui/fixture.h"
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <exception>
#include <vector>

Q_LOGGING_CATEGORY(lcStartup, "calvero.app.startup")

namespace
{

// Playback numbers are 16-bit: the scan of the playback sections ends there at the latest.
constexpr int HighestPlaybackNumber = 32767;

} // namespace

MainStartup::MainStartup(Console &console, Main &main, ProgramEnd &end, QObject *parent)
    : QObject(parent),
      m_console(console),
      m_main(main),
      m_end(end)
{
    m_main.installEventFilter(this);
}

MainStartup::~MainStartup() = default;

QString MainStartup::playbackSection(int n)
{
    return PlaybackWindowSettings::section(n);
}

QString MainStartup::failureMessage(Failure failure, const QString &asideName, const QString &description)
{
    switch (failure) {
    case Failure::Settings1: {
        const QString kept = asideName.isEmpty()
                                 ? QString()
                                 : QStringLiteral("The ruz.ini has been moved to %1. ").arg(asideName);
        return Settings1Text + kept + Settings1Tail + description;
    }
    case Failure::Settings2: {
        const QString kept =
            asideName.isEmpty() ? QString() : QStringLiteral("ruz.ini file moved to %1. ").arg(asideName);
        return kept + Settings2Tail + description;
    }
    case Failure::Hardware:
        break;
    }
    return HardwareText + description;
}

// --- regions and failures ------------------------------------------------------------------------

template <class Steps> bool MainStartup::inRegion(Failure failure, Steps &&steps)
{
    try {
        steps();
        return true;
    } catch (const SettingsValueError &e) {
        fail(failure, e.description());
    } catch (const std::exception &e) {
        fail(failure, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void MainStartup::fail(Failure failure, const QString &description)
{
    m_state = State::Failed;
    if (failure == Failure::Settings1) {
        FixtureSelection::of(m_console).fixtureWindowBackColour = FixtureSelection::DefaultBackColour;
        m_console.mainState().hardwareTiming = 100;
        if (auto *window = m_main.findChild<fixture *>())
            window->setPicture(QImage());
    }
    QString asideName;
    if (failure != Failure::Hardware) {
        QString error;
        asideName = RuzIniAside::moveAside(m_console.dataRoot().ruzIni(), m_console.clock().now(), &error);
        if (!error.isEmpty())
            qWarning().noquote() << "ruz.ini could not be moved aside:" << error;
    }
    m_console.prompter().message(failureMessage(failure, asideName, description));
    // A console that did not come up must not linger: it would keep the lock the restart needs.
    if (auto *exit = m_console.find<MainShutdown>()) {
        exit->endProgram(1);
        return;
    }
    hook<WindowUnloadHooks>().unloadAllFormsExcept(QString());
    m_end.quit(1);
}

template <class T> T &MainStartup::hook() const
{
    return m_console.hooks().get<T>();
}

ShowFileFlows *MainStartup::flows() const
{
    return m_console.find<ShowFileFlows>();
}

IniFile MainStartup::settings() const
{
    IniFile ini(m_console.dataRoot().ruzIni());
    QString error;
    if (!ini.load(&error))
        throw std::runtime_error(("ruz.ini cannot be read: " + error).toStdString());
    return ini;
}

void MainStartup::splash(const QString &text)
{
    if (auto *screens = m_console.find<SplashScreens>())
        screens->setLoadStatus(text);
}

// --- the start-up --------------------------------------------------------------------------------

void MainStartup::Form_Initialize()
{
    if (auto *screens = m_console.find<SplashScreens>())
        screens->unload();
}

void MainStartup::Form_Load()
{
    readInterfaceType();
    // (The single-instance test ran before anything was built: see InstanceLock.)
    sizeShowModel();
    if (!inRegion(Failure::Settings1, [this] { readSettingsAndShow(); }))
        return;
    if (!inRegion(Failure::Settings2, [this] { loadStartupShow(); }))
        return;
    if (!inRegion(Failure::Settings1, [this] {
            fixtureStartValues();
            frameClock();
        }))
        return;
    if (!inRegion(Failure::Settings2, [this] {
            layoutAndPlacement();
            openPlaybacks();
            applyUserMode();
            showWorkingWindows();
            placeUnplacedWindowsBelowMain();
        }))
        return;
    // The interfaces are opened a second later; the window stays alive meanwhile.
    m_state = State::Paused;
    QTimer::singleShot(pauseMilliseconds, this, &MainStartup::continueAfterPause);
}

void MainStartup::continueAfterPause()
{
    if (m_state != State::Paused)
        return;
    const bool done = inRegion(Failure::Hardware, [this] {
        if (auto *output = m_console.find<DmxOutput>())
            output->clkCarrowDmxDongle_Click();
        if (flows())
            hook<ShowLayoutHooks>().setSimulationTimerEnabled(true);
        oneConsoleMode();
    });
    if (!done)
        return;
    m_state = State::Running;
    emit started();
}

void MainStartup::readInterfaceType()
{
    MainState &state = m_console.mainState();
    // Read before any failure can be reported: a value that is no flag counts as off.
    state.oneConsole = MainState::parseFlag(
        IniFile::read(m_console.dataRoot().ruzIni(), QStringLiteral("InterfaceType"), QStringLiteral("oneConsole"),
                      QStringLiteral("False")),
        false);
    state.calveroGo = true;
    state.brionneGo = false;
    state.MorvellGO = false;
}

void MainStartup::sizeShowModel()
{
    ShowModel &show = m_console.showModel();
    if (show.fixtureProfiles.size() < size_t(ShowModel::StartFixtureTypeSlots) + 1)
        show.fixtureProfiles.resize(size_t(ShowModel::StartFixtureTypeSlots) + 1);
    m_sizer = std::make_unique<clsSizeFormControls>();
    m_sizer->GetLocation(&m_main);
    // The desk's rows are kept in proportion to the room below the main window's menus (DeskDesign).
    m_main.deskDesign().layOut();
    m_main.hide();
    if (show.channelCount < ShowModel::UniverseSize)
        show.redimForMoreUniverses(ShowModel::UniverseSize);
    show.setCurrentPlayback(1);
    show.setShowChanged(false);
    ShowModel::PatchEdit edit(show);
    show.fixtureCount = 0;
    show.fixtureLayoutCount = 0;
    FixtureSelection::of(m_console).selectedFixtureStartChannel = 1;
}

void MainStartup::readSettingsAndShow()
{
    ShowModel &show = m_console.showModel();
    IniFile ini = settings();
    show.showFilePath = ini.value(QStringLiteral("StartupConfig"), QStringLiteral("File"), show.showFilePath);
    show.showName = libParsePath::parsePath(show.showFilePath, 4);
    const QString configurations = m_console.dataRoot().filePath(QStringLiteral("Configurations"));
    const QString startupShow = Paths::resolveIn(configurations, Paths::normalise(show.showFilePath));
    if (!ShowModel::FileExists(startupShow) && flows())
        flows()->loadConfiguration(QStringLiteral(".RUZ"), 1);

    splash(QStringLiteral("Initializing Values"));
    splash(QStringLiteral("Starting Processes"));
    hook<StartupMainDeskHooks>().prepareMainDesk();
    for (size_t t = 1; t < show.fixtureProfiles.size(); ++t) {
        if (!show.fixtureProfiles[t])
            show.fixtureProfiles[t] = std::make_shared<ClsFixture>();
        show.fixtureProfiles[t]->taken = false;
    }
    // Every channel starts unpatched, as File › New leaves it, so both save the same show.
    ShowModel::PatchEdit unpatched(show);
    for (int32_t ch = 1; ch <= show.channelCount; ++ch) {
        show.channelFunction[size_t(ch)] = QStringLiteral("none");
        show.channelProfileName[size_t(ch)] = QStringLiteral("none");
        show.channelMixedColour[size_t(ch)] = 0;
        show.channelSyncSource[size_t(ch)] = 1;
    }
    splash(QStringLiteral("Loading Default Show File"));
    StartupSettings::of(m_console).read(ini);
    FixtureSelection::of(m_console).readWindowColours(m_console.dataRoot().ruzIni());
    splash(QStringLiteral("Loading DMX Presets"));
}

void MainStartup::loadStartupShow()
{
    ShowModel &show = m_console.showModel();
    if (libParsePath::parsePath(show.showFilePath, 6).isEmpty() || !flows())
        return;
    flows()->loadConfiguration(show.showFilePath, 0);
    if (!show.showLoadSucceeded)
        flows()->showFileNotHeld();
    hook<ShowLayoutHooks>().setSimulationTimerEnabled(false);
    show.fixtureLayoutCount = show.fixtureCount;
    hook<ShowProgrammerHooks>().loadsyncmem();
}

void MainStartup::fixtureStartValues()
{
    ShowModel &show = m_console.showModel();
    for (int32_t f = 1; f <= show.fixtureLayoutCount && size_t(f) < show.fixtureAreaPanMax.size(); ++f)
        if (show.fixtureAreaPanMax[size_t(f)] == 0)
            show.resetAreaLimitsForFixture(f);
    show.giveUnsetPilotStepsOne();
}

void MainStartup::frameClock()
{
    const int16_t rate = StartupSettings::readInteger(settings(), QStringLiteral("Main"),
                                                      QStringLiteral("DMX Refresh Rate"), QStringLiteral("50"));
    // Outside 1 to 99 the clock keeps its own interval.
    if (rate > 0 && rate < 100)
        if (auto *manager = m_console.find<PlaybackManager>())
            manager->HiResTimer1().setInterval(rate);
    // The frame clock waits for this thread's handlers (they hold the engine lock): where the system
    // lets it, this thread too goes before ordinary programs, so that a busy machine does not hold a
    // handler half done with the clock behind it. Qt's own threads are already running and keep their
    // priority; a program the console starts begins at an ordinary one (FolderOpener).
    // An ordinary account asks RealtimeKit, as the clock does for its own.
    QString refusal;
    if (!RealtimeGrant().raiseCallingThreadNice(ThreadPriority::FrameClockNice, &refusal))
        qCInfo(lcStartup).noquote() << "the user-interface thread runs at normal priority (" + refusal +
                                           "): on a busy machine the frame clock may wait for its handlers";
}

void MainStartup::layoutAndPlacement()
{
    splash(QStringLiteral("Setting Up Fixture Positions"));
    if (flows()) {
        hook<ShowPatchHooks>().fixture_layout(1);
        hook<ShowPatchHooks>().getFixtureDimmersandFoggers();
    }
    hook<StartupPresetHooks>().loadPresetDataWindow();

    // Just below the palette window, across the whole primary screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect g = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const double tx = Twips::perPixelX(screen), ty = Twips::perPixelY(screen);
    const double screenWidth = g.width() * tx, screenHeight = g.height() * ty;
    const double top = hook<StartupPaletteHooks>().paletteWindowBottom() + 0.005 * screenHeight;
    // The window's outer size, its title bar included where a window manager frames it: given again
    // once shown, when a frame known at once (a window manager that framed it already) is known.
    const auto pixels = [](double twips, double perPixel) { return int(std::lround(twips / perPixel)); };
    const QRect frame(g.left(), g.top() + pixels(top, ty), pixels(0.995 * screenWidth, tx), pixels(0.12 * screenHeight, ty));
    m_main.windowPlacement().putFrame(&m_main, frame);
    m_main.show();
    m_main.windowPlacement().putFrame(&m_main, frame);
}

// The playback manager keeps where the operator put it. On a first start (nothing stored yet) it
// takes the column the fixture list heads, where the main window and the pages leave room for it;
// without the list, the left half of the screen below the main window. A kept place that the strips
// now cover counts as none. Maximised by the first switch of a mode on one monitor, it lies behind
// the others and is left as it is.
void MainStartup::placeUnplacedWindowsBelowMain()
{
    const QString name = QStringLiteral("frmPlayBackManager");
    auto *manager = m_main.findChild<QWidget *>(name);
    WindowPlacement &placement = m_main.windowPlacement();
    const bool unplaced = m_console.windowPositions().value(QStringLiteral("Startup"), name).isEmpty();
    // A place kept from a start whose windows lay otherwise would leave it under the strips (or push
    // it into what room the strips leave below them).
    const bool coveredAsKept = manager && placement.coveredByStrips(manager);
    placement.keepAllReachable();
    if (manager && manager->isWindow() && !WindowPlacement::isMaximised(manager) && (unplaced || coveredAsKept || placement.coveredByStrips(manager))) {
        if (!placement.placeInColumn(manager))
            placement.tileBelowMain(manager, nullptr);
        // Kept at once, so that the next start opens it the same way even if it is never used.
        saveOrRestoreFormPosition(manager, QStringLiteral("SET"), {}, &m_console.windowPositions());
    }
    placement.keepAllReachable();
}

void MainStartup::openPlaybacks()
{
    auto *manager = m_console.find<PlaybackManager>();
    if (!manager)
        return;
    for (int n = 1; n <= ShowModel::LabelledPlaybacks; ++n)
        manager->commands().clkAddPlaybackControl(n, false, false, false);
    const IniFile ini = settings();
    // The first playback without a priority ends the scan, whatever follows it.
    for (int n = ShowModel::LabelledPlaybacks; n <= HighestPlaybackNumber; ++n) {
        const QString section = playbackSection(n);
        if (ini.value(section, QStringLiteral("PlayBack Priority"), QStringLiteral("nop")) == QLatin1String("nop"))
            break;
        if (StartupSettings::readFlag(ini, section, QStringLiteral("Visible"), QStringLiteral("False")))
            manager->commands().clkAddPlaybackControl(n, false, false, false);
    }
}

void MainStartup::applyUserMode()
{
    MainState &state = m_console.mainState();
    const IniFile ini = settings();
    state.userMode = ini.value(QStringLiteral("Status"), QStringLiteral("currentMode"), MainState::ModeProgrammerUser);
    state.passWord = ini.value(QStringLiteral("Status"), QStringLiteral("theThing"), MainState::DefaultPassWord);
    UserModeLock::of(m_console).applyStartupMode(state.userMode);
}

void MainStartup::showWorkingWindows()
{
    if (flows())
        hook<ShowTopBarHooks>().switchSoftwareMode();
    m_main.activateWindow();
    m_main.setFocus();
    hook<StartupShapeHooks>().updateShapePictures();
    // Playback mode, where start-up ends unless the dual view keeps both modes, hides the fixture
    // layout and the palette again at once. They still go through their showing, which loads and
    // places them and their icons, but are not put on the screen: shown and hidden in one go, a
    // window flashes there unpainted.
    const bool playbackNext = flows() && !hook<StartupDualModeHooks>().getDualMode();
    std::vector<QPointer<QWidget>> offScreen;
    if (playbackNext)
        for (const char *name : {"fixture", "frmPalettes"})
            if (auto *window = m_main.findChild<QWidget *>(QLatin1String(name)); window && !window->isVisible()) {
                window->setAttribute(Qt::WA_DontShowOnScreen);
                offScreen.emplace_back(window);
            }
    if (auto *window = m_main.findChild<fixture *>())
        window->show();
    if (flows())
        hook<ShowLayoutHooks>().showFixtureList();
    hook<StartupWorkingWindowHooks>().showWorkingWindows();
    hook<StartupLiveWindowHooks>().showLiveWindows();
    hook<StartupSoundWindowHooks>().showSoundWindow();
    if (auto *screens = m_console.find<SplashScreens>())
        screens->unload();
    if (flows()) {
        if (playbackNext)
            hook<ShowTopBarHooks>().cmdPlaybackMode_Click();
        else
            hook<ShowTopBarHooks>().cmdProgramingMode_Click();
    }
    for (const QPointer<QWidget> &window : offScreen) {
        if (!window)
            continue;
        // One still shown (nothing hid it) is shown again, on the screen this time.
        const bool shown = window->isVisible();
        if (shown)
            window->hide();
        window->setAttribute(Qt::WA_DontShowOnScreen, false);
        if (shown)
            window->show();
    }
}

void MainStartup::oneConsoleMode()
{
    if (!m_console.mainState().oneConsole)
        return;
    WindowHelpers::of(m_console).hideBar().ShowTaskbar(0);
    // The playback manager fills its screen without a frame; asked a second time, the frame comes back.
    if (auto *manager = m_main.findChild<QWidget *>(QStringLiteral("frmPlayBackManager"))) {
        const bool visible = manager->isVisible();
        manager->setWindowFlag(Qt::FramelessWindowHint, !manager->windowFlags().testFlag(Qt::FramelessWindowHint));
        if (visible)
            manager->show();
    }
}

void MainStartup::Form_Activate()
{
    if (auto *screens = m_console.find<SplashScreens>())
        screens->unload();
    if (flows())
        hook<ShowPatchHooks>().findSyncChannels();
}

bool MainStartup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_main && event->type() == QEvent::WindowActivate)
        Form_Activate();
    // The main window's tagged controls keep their proportions (Main.Form_Resize).
    if (watched == &m_main && event->type() == QEvent::Resize && m_sizer)
        m_sizer->ResizeControls(&m_main);
    return QObject::eventFilter(watched, event);
}
