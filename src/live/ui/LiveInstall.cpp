/*
 * Builds the live part of the console at start and connects its pieces with each other, the menus
 * and the hooks. installLive sets the order: strobe and fog first, then, given a playback manager,
 * the submaster and grand master windows, the group page, the MIDI service, the top bar and
 * finally the device watch. Later steps use objects made by earlier ones, so the order cannot be
 * changed freely. MidiService keeps the MIDI backend, the engine and the note targets together and
 * answers the MIDI hooks by forwarding to the engine.
 */
#include "live/ui/LiveInstall.h"
#include "core/Console.h"
#include "core/MidiLamps.h"
#include "core/OptionsPorts.h"
#include "core/ui/Main.h"
#include "core/ui/WheelHookFilter.h"
#include "core/ui/WindowHelpers.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackManager.h"
#include "live/MIDIEngine.h"
#include "live/MainWingKeys.h"
#include "live/MidiDeviceWatch.h"
#include "live/ui/ConsoleMidiTargets.h"
#include "live/ui/ConsoleWingDesk.h"
#include "live/ui/FogWindows.h"
#include "live/ui/GrandMasterWindows.h"
#include "live/ui/SubmasterPageWindows.h"
#include "live/ui/SubmasterWindows.h"
#include "palette/PaletteHooks.h"
#include "pages/SequencePages.h"
#include "live/ui/LiveControls.h"
#include "live/ui/TopBarAnswers.h"
#include "live/ui/TopBarPagesPlace.h"
#include "live/ui/frmTop.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/WindowPlacement.h"
#include "live/ui/StrobeWindows.h"
#include "platform/RtMidiBackend.h"
#include "programming/MainDeskPorts.h"
#include "platform/EngineLock.h"
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>

namespace {
// Owns the MIDI ports and everything that hangs on them; a child of the console. It answers the
// preferences' MIDI list and their closing and opening of MIDI, the wing lamps of the main desk
// and of the playbacks, and the repeat divider the palette's wing keys use.
class MidiService : public QObject,
                    public OptionsMidiPort,
                    public DeskLivePort,
                    public ControlWingHooks,
                    public PaletteWingRepeats
{
public:
    MidiService(Console &console, Main &main, PlaybackManager &manager, GrandMasterWindows &grandMaster,
                std::unique_ptr<MidiBackend> ports)
        : QObject(&console), m_grandMaster(grandMaster), backend(std::move(ports)),
          desk(console, main, manager.commands()),
          mainKeys(desk, manager.queries(), manager.commands(), console.showModel(), console.mainState(),
                   console.fixtureSelection(), MidiLamps::of(console), console.hooks()),
          targets(console, mainKeys), engine(new MIDIEngine(console, *backend, &console)),
          watch(*engine, *backend, this), m_options(console.hooks().install<OptionsMidiPort>(*this)),
          m_desk(console.hooks().install<DeskLivePort>(*this)),
          m_playbackLamps(console.hooks().install<ControlWingHooks>(*this)),
          m_repeats(console.hooks().install<PaletteWingRepeats>(*this))
    {
        setObjectName(QStringLiteral("midiService"));
        // The targets are this object's member, so the engine must not outlive it; the destructor
        // sees to that.
        engine->setTargets(&targets);
    }
    ~MidiService() override
    {
        // The engine is the console's child (found by later subsystems) but runs on our backend and
        // targets: it goes with them.
        delete engine.data();
    }

    QStringList GetMIDIInDevice() override { return engine->GetMIDIInDevice(); }
    void closeMIDI() override { engine->closeMIDI(); }
    void initMidi() override { engine->initMidi(); }
    void switchWingButton(const QString &name, bool on) override { engine->switchWingButton(name, on); }
    void showMasterFader() override { m_grandMaster.showMasterFader(); }
    void sendNoteOff(int channel, int note, int velocity) override { engine->sendNoteOff(channel, note, velocity); }
    // The engine tells repeats apart by a text key, so note 60 is asked about as "60".
    bool skipRepeatedNote(int note) override { return engine->skipRepeatedNote(QString::number(note)); }

private:
    GrandMasterWindows &m_grandMaster;

public:
    // Members are initialised in this declared order, whatever the constructor's list says, and
    // each builds on earlier ones: mainKeys uses desk, targets uses mainKeys, watch uses engine
    // and backend. Moving one above something it uses would hand it an unbuilt object.
    std::unique_ptr<MidiBackend> backend;
    ConsoleWingDesk desk;
    MainWingKeys mainKeys;
    ConsoleMidiTargets targets;
    // Becomes null if the engine is deleted elsewhere, which turns the destructor's delete into a
    // no-op.
    QPointer<MIDIEngine> engine;
    MidiDeviceWatch watch;

private:
    HookRegistration m_options;
    HookRegistration m_desk;
    HookRegistration m_playbackLamps;
    HookRegistration m_repeats;
};
// The strobe and fog controllers with their windows, and the live controls the keys and start-up
// reach.
LiveControls *installStrobeAndFog(Console &console, Main &main)
{
    // The strobe windows come first because the fog windows take a reference to them for their own
    // placement. The live controls refer to both and are given strobe as their parent.
    auto *strobe = new StrobeWindows(console, main);
    auto *fog = new FogWindows(console, main, *strobe);
    auto *controls = new LiveControls(console.hooks(), console.mainState(), *strobe, *fog, strobe);
    main.setMenuCommand(QStringLiteral("clkViewStrobeSettings"), [strobe] { strobe->clkViewStrobeSettings_Click(); });
    QAction *view = main.menuNamed(QStringLiteral("View"))->addAction(QStringLiteral("Strobe Controller"));
    view->setObjectName(QStringLiteral("clkViewStrobeController"));
    // With strobe as the connection's context object, the handler is dropped when strobe is
    // destroyed, so the captured pointer is not used after that.
    QObject::connect(view, &QAction::triggered, strobe, EngineLock::asWindowWork([strobe] { strobe->openFromMenu(); }));
    QAction *fogView = main.menuNamed(QStringLiteral("View"))->addAction(QStringLiteral("Fog Control"));
    fogView->setObjectName(QStringLiteral("clkViewFogControl"));
    QObject::connect(fogView, &QAction::triggered, fog, EngineLock::asWindowWork([fog] { fog->openFromMenu(); }));
    return controls;
}

// The top bar: its load opens MIDI (the engine is there by now), its answers go on the hooks, and it
// gives the button pages their place.
void installTopBar(Console &console, Main &main, SubmasterPageWindows *groupPage)
{
    auto *bar = new frmTop(console, main, &main);
    new TopBarAnswers(console, *bar);
    // The pages window takes ownership of the place object; without that window none is made.
    if (auto *pages = main.findChild<frmSequenceShortcuts *>())
        pages->setPlace(std::make_unique<TopBarPagesPlace>(*bar));
    // The bar and the group page are told of each other, and a null page tells the bar that there
    // is none.
    bar->setSubmasterPage(groupPage ? &groupPage->page() : nullptr);
    if (groupPage)
        groupPage->setTopBar(bar);
    main.keyRouter().registerWindow(bar, KeyRouter::Route::ThroughPages);
    main.windowPlacement().setTopBar(bar);
    // Comes last so that the bar already has its submaster page, key route and placement when its
    // load opens MIDI.
    bar->Form_Load();
}
} // namespace

void installLive(Console &console, Main &main, std::unique_ptr<MidiBackend> backend)
{
    // Done before the playback manager is looked for, so strobe and fog work even when the
    // function returns early below.
    LiveControls *controls = installStrobeAndFog(console, main);
    auto *manager = console.find<PlaybackManager>();
    if (!manager)
        return;
    // A backend passed in is used as it is; a null one selects the RtMidi ports.
    if (!backend)
        backend = std::make_unique<RtMidiBackend>();
    auto *submasters = new SubmasterWindows(console, main, manager->queries(), manager->commands());
    QAction *panel = main.menuNamed(QStringLiteral("View"))->addAction(QStringLiteral("Playback Sub-Master Panel"));
    panel->setObjectName(QStringLiteral("clkViewSubmaster"));
    QObject::connect(panel, &QAction::triggered, submasters,
                     EngineLock::asWindowWork([submasters] { submasters->showSubmaster(); }));
    // Made after the submaster windows because it needs their panel to pass new playbacks' columns
    // to.
    auto *grandMaster = new GrandMasterWindows(console, main, manager->queries(), submasters->panel());
    QAction *master = main.menuNamed(QStringLiteral("View"))->addAction(QStringLiteral("Grand Master"));
    master->setObjectName(QStringLiteral("clkViewGrandMaster"));
    QObject::connect(master, &QAction::triggered, grandMaster,
                     EngineLock::asWindowWork([grandMaster] { grandMaster->showMasterFader(); }));
    // Stays null when there are no sequence pages. setPlaybackControls is then not called either,
    // so the blackout and master pause keys stay without effect, and the top bar is given no page.
    SubmasterPageWindows *groupPage = nullptr;
    if (auto *pages = console.find<SequencePages>()) {
        // The group columns of the page shown; playback mode places it below the main window, the
        // View menu shows it at any time.
        groupPage = new SubmasterPageWindows(console, main, *pages, manager->commands());
        QAction *view = main.menuNamed(QStringLiteral("View"))->addAction(QStringLiteral("Group Submaster"));
        view->setObjectName(QStringLiteral("clkViewGroupSubmaster"));
        QObject::connect(view, &QAction::triggered, groupPage, EngineLock::asWindowWork([groupPage] { groupPage->showPage(); }));
        controls->setPlaybackControls(&manager->commands(), &groupPage->page());
    }
    // Ownership of the backend moves into the service here, leaving the local pointer empty.
    auto *service = new MidiService(console, main, *manager, *grandMaster, std::move(backend));
    MIDIEngine *engine = service->engine;
    // Having main as context ends the connection with the window and runs the handler on the
    // window's thread, which the status bar needs.
    QObject::connect(engine, &MIDIEngine::report, &main, [&main](const QString &text) {
        qInfo("MIDI: %s", qPrintable(text));
        main.statusBar()->showMessage(text);
    });
    // A newly arrived device makes the engine initialise MIDI again; as the context object, the
    // engine takes this connection with it when it is deleted.
    if (auto *helpers = console.find<WindowHelpers>())
        QObject::connect(&helpers->wheelHooks(), &WheelHookFilter::deviceArrived, engine, [engine] { engine->initMidi(); });
    // The engine has to exist by now, since the bar's load opens MIDI; the device watch starts
    // only after that.
    installTopBar(console, main, groupPage);
    service->watch.start();
}
