#include "programming/ui/ProgrammingInstall.h"
#include "core/Console.h"
#include "core/HookKeeper.h"
#include "core/ShowFileFlows.h"
#include "core/ui/Main.h"
#include "core/ui/PlaybackPanel.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "core/FixtureSelection.h"
#include "core/ui/MainMenus.h"
#include "programming/FixtureClipboard.h"
#include "programming/GroupMenuItems.h"
#include "programming/MainEventCollection.h"
#include "programming/PlaybackProgramming.h"
#include "programming/ProgrammingShowHooks.h"
#include "programming/StepCommandService.h"
#include "programming/ui/GrandBlackout.h"
#include "programming/ui/KeyPadLauncher.h"
#include "programming/ui/MainDeskDisplay.h"
#include "programming/ui/MainDeskModes.h"
#include "programming/ui/MainDeskPanel.h"
#include "programming/ui/MainDeskTransport.h"
#include "programming/ui/MainSequenceCommands.h"
#include "programming/ui/frmCommandViewer.h"
#include "programming/ui/frmDmxInput.h"
#include "core/MiscUiHooks.h"
#include "core/ShowModel.h"
#include "engine/DmxOutput.h"
#include "engine/FrameSender.h"
#include "platform/Prompter.h"
#include "platform/EngineLock.h"
#include "engine/PlaybackDisplay.h"
#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <memory>

namespace
{

// What the programming half works through, from the manager and the console.
PlaybackProgramming::Faces programmingFaces(Console &console, PlaybackManager &manager)
{
    return {manager.queries(), manager.commands(),  manager,
            console.clock(),   console.showModel(), console.prompter()};
}

// The show flows ask for the event collection to be dropped when a playback is cleared, and the
// main desk answers their questions about the desk.
void registerShowHooks(Console &console, MainEventCollection &events, GroupMenuItems &groups, MainDeskDisplay *desk)
{
    auto *hooks = new ProgrammingShowHooks(events);
    hooks->setGroupMenu(&groups);
    auto *keeper = new HookKeeper(console.hooks().install<ShowProgrammerHooks>(*hooks), events);
    QObject::connect(keeper, &QObject::destroyed, [hooks] { delete hooks; });
    if (!desk)
        return;
    hooks->setDesk(desk);
    QObject::connect(desk, &QObject::destroyed, keeper, [hooks] { hooks->setDesk(nullptr); });
}

// The desk's handlers are found on the console by later subsystems (the palette's automatic store,
// the control wing, the scheduler) but work on the panel's widgets: they go with the panel.
template <class T> T *withPanel(T *object, MainDeskPanel &panel)
{
    QObject::connect(&panel, &QObject::destroyed, object, [object] { delete object; });
    return object;
}

MainDeskDisplay *installMainDesk(Console &console, Main &main, PlaybackManager &manager, MainSequenceCommands &commands)
{
    auto *panel = new MainDeskPanel(&main.playbackPanel());
    main.playbackPanel().controlRow()->addWidget(panel);
    auto *transport = withPanel(
        new MainDeskTransport(console, main, manager.commands(), manager.queries(), *panel, &console),
        *panel);
    QObject::connect(transport, &MainDeskTransport::saveSequence, &commands, &MainSequenceCommands::SaveSeq_Click);
    auto *modes = withPanel(
        new MainDeskModes(console, main, manager.commands(), manager.queries(), *panel, &console), *panel);
    auto *blackout =
        withPanel(new GrandBlackout(console, manager.commands(), *panel->lblBlackout(), &console), *panel);
    QObject::connect(panel, &MainDeskPanel::lblBlackout_Click, blackout, &GrandBlackout::lblBlackout_Click);
    QObject::connect(panel, &MainDeskPanel::lblBlackout_MouseMove, blackout, &GrandBlackout::lblBlackout_MouseMove);
    auto *display = withPanel(new MainDeskDisplay(console, main, *panel, *transport, *modes, *blackout, &console), *panel);
    // The frame sender tells when the current playback changed since its previous frame: the desk
    // then shows that playback's name, whether it fades its scenes (a new playback does, and was
    // never told to the box) and its step, the step the desk's commands (the step command editor,
    // the recording) work on, not the step of the playback current before.
    if (auto *output = console.find<DmxOutput>())
        QObject::connect(&output->sender(), &FrameSender::currentPlaybackChanged, display,
                         [display, &manager](int playback) {
                             display->showCurrentPlaybackName();
                             display->setMainMotionFade(manager.queries().getUseMotionfade(playback));
                             if (Playback *p = manager.registry().findPlayback(playback))
                                 p->display().showFadetimeOnMain();
                         });
    return display;
}

// The step-command editor: a new window for each use, at the pointer, on top, not blocking.
void openCommandEditor(Console &console, Main &main, PlaybackManager &manager, PlaybackProgramming &programming,
                       int playback, int step)
{
    auto *editor = new frmCommandViewer(
        manager.commands(), manager.queries(), console.showModel(), console.prompter(),
        [&programming] { return programming.folders().pageFolder(); }, console.dataRoot().path(), &main,
        frmCommandViewer::Target{playback, step});
    editor->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    editor->move(QCursor::pos());
    editor->show();
}

struct StepCommandWindows : QObject {
    using QObject::QObject;
    QPointer<frmDmxInput> dmxInput;
};

// The DMX-input window's services: the DMX output's interfaces, the playback manager's frame clock
// and the status line, each when there.
class DmxInputServices : public frmDmxInput::Services
{
public:
    explicit DmxInputServices(Console &console) : m_console(console) {}
    void enumerate() override
    {
        if (DmxOutput *output = m_console.find<DmxOutput>())
            output->clkCarrowDmxDongle_Click();
    }
    void clockSwitch(bool on) override
    {
        if (PlaybackCommands *manager = PlaybackCommands::of(m_console))
            manager->setFrameClockEnabled(on);
    }
    void status(const QString &text) override { m_console.hooks().get<StatusTextHooks>().showStatusText(text); }

private:
    Console &m_console;
};

// The DMX-input window, made on first use and kept (its table outlives a close).
void openDmxInput(Console &console, Main &main, StepCommandService &service, QPointer<frmDmxInput> &window)
{
    if (!window) {
        DmxOutput *output = console.find<DmxOutput>();
        frmDmxInput::Links links{console.showModel(), console.prompter(), service.targets(), console.dataRoot().path()};
        if (output)
            links.sender = &output->sender();
        links.services = std::make_shared<DmxInputServices>(console);
        window = new frmDmxInput(std::move(links), &main);
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    window->show();
    window->raise();
}

void addStepCommands(Console &console, Main &main, PlaybackManager &manager, PlaybackProgramming &programming)
{
    auto *service = new StepCommandService(manager.commands(), manager.queries(), console.showModel(),
                                           console.hooks(), console.dataRoot().path(), &console);
    QObject::connect(&programming, &PlaybackProgramming::editCommandDialog, service,
                     [&console, &main, &manager, &programming](Playback &p, int step) {
                         openCommandEditor(console, main, manager, programming, p.myPlaybackNumber, step);
                     });
    QAction *edit = main.menuNamed(QStringLiteral("Playback"))
                        ->addAction(QStringLiteral("Edit Step Command"), service, [&console, &manager] {
                            manager.commands().ShowEditCommandDialog(console.showModel().currentPlayback);
                        });
    edit->setObjectName(QStringLiteral("clkEditStepCommand"));
    auto *windows = new StepCommandWindows(service);
    if (QMenu *dmx = main.popupMenu(QStringLiteral("Dmx View")))
        dmx->addAction(frmDmxInput::Caption, service, EngineLock::asWindowWork([&console, &main, service, windows] {
               openDmxInput(console, main, *service, windows->dmxInput);
           }))->setObjectName(QStringLiteral("clkDmxInput"));
}

// The group elements of the main window's "Groups" menu; the layout's release unticks them all.
GroupMenuItems &installGroupMenu(Console &console, Main &main)
{
    auto *groups = new GroupMenuItems(console.showModel(), console.hooks(), &console);
    QPointer<QMenu> menu = main.popupMenu(MainMenus::Groups);
    QObject::connect(groups, &GroupMenuItems::attach, groups, [menu](QAction *element) {
        if (menu)
            menu->addAction(element);
    });
    QObject::connect(&FixtureSelection::of(console), &FixtureSelection::groupTicksCleared, groups,
                     [groups] { groups->checkGroupSelected(0); });
    groups->loadsyncmem();
    return *groups;
}

// "Edit Current Fixture" › "Copy" and "Paste": the fixture clipboard, kept as long as the main window.
void installFixtureClipboard(Console &console, Main &main, PlaybackManager &manager, MainEventCollection &events)
{
    auto clipboard = std::make_shared<FixtureClipboard>(console.showModel(), FixtureSelection::of(console),
                                                        manager.commands(), manager.queries(),
                                                        console.prompter(), &events);
    const std::pair<const char *, void (FixtureClipboard::*)()> commands[] = {
        {"copyfixturescene", &FixtureClipboard::copyfixturescene_Click},
        {"copyfixturesequence", &FixtureClipboard::copyfixturesequence_Click},
        {"pastefixturescene", &FixtureClipboard::pastefixturescene_Click},
        {"pastefixscenewopanandtilt", &FixtureClipboard::pastefixscenewopanandtilt_Click},
        {"pastefixturesequence", &FixtureClipboard::pastefixturesequence_Click},
        {"pastefixseqwopanandtilt", &FixtureClipboard::pastefixseqwopanandtilt_Click}};
    for (const auto &[name, command] : commands)
        main.setMenuCommand(QLatin1String(name), [clipboard, command = command] { ((*clipboard).*command)(); });
}

// The numeric keypad: the main desk's time boxes and the submaster page open it through
// KeyPadOpener, the step grids through the programming half.
void addKeyPad(Console &console, Main &main, PlaybackManager &manager, PlaybackProgramming &programming)
{
    auto *keyPad = new KeyPadLauncher(
        {manager.registry(), manager.commands(), manager.queries(), console.showModel(), console.prompter()},
        programming, console.hooks(), main);
    QObject::connect(&programming, &PlaybackProgramming::stepTimeKeyPad, keyPad, &KeyPadLauncher::showForStepCell);
}

} // namespace

void installProgramming(Console &console, Main &main)
{
    PlaybackManager *manager = console.find<PlaybackManager>();
    if (!manager)
        return;
    auto *events = new MainEventCollection(console.showModel(), console.prompter(), &console);
    auto *programming = new PlaybackProgramming(programmingFaces(console, *manager), *events,
                                                console.dataRoot().path(), console.hooks(), &console);
    new HookKeeper(console.hooks().install<PlaybackEditing>(*programming), *programming);

    auto *commands = new MainSequenceCommands(console, main, manager->registry(), manager->commands(),
                                              manager->queries(), *programming);
    GroupMenuItems &groups = installGroupMenu(console, main);
    registerShowHooks(console, *events, groups, installMainDesk(console, main, *manager, *commands));
    addStepCommands(console, main, *manager, *programming);
    addKeyPad(console, main, *manager, *programming);
    QObject::connect(programming, &PlaybackProgramming::unloadPropertiesDialog, commands,
                     [commands] { commands->unloadVisibleProperties(); });
    QObject::connect(programming, &PlaybackProgramming::showSequenceProperties, commands,
                     [commands](int playback) { commands->showProperties(playback); });
    if (ShowFileFlows *flows = console.find<ShowFileFlows>())
        QObject::connect(programming, &PlaybackProgramming::saveShow, flows,
                         [flows] { flows->saveConfiguration(false, false, false); });
    commands->addMenuEntries();
    installFixtureClipboard(console, main, *manager, *events);
}
