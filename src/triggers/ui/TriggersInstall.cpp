#include "triggers/ui/TriggersInstall.h"
#include "core/Console.h"
#include "core/MidiLamps.h"
#include "core/MiscUiHooks.h"
#include "core/OptionsPorts.h"
#include "core/ui/Main.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackManager.h"
#include "pages/SequencePages.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "pages/ui/PageButton.h"
#include "platform/Twips.h"
#include "programming/MainDeskPorts.h"
#include "triggers/AutoPilot.h"
#include "triggers/ButtonPresses.h"
#include "triggers/ButtonTimers.h"
#include "triggers/ControlWing.h"
#include "triggers/EngineTriggerPlaybacks.h"
#include "triggers/ShortcutTriggers.h"
#include "triggers/ui/AutoPilotPanel.h"
#include "triggers/ui/ButtonMenu.h"
#include "triggers/ui/ButtonWizards.h"
#include "triggers/ui/PageCommandMenus.h"
#include "triggers/ui/PressWindowActions.h"
#include "triggers/ui/ShortcutCommands.h"
#include "triggers/ui/WebRemoteInstall.h"
#include "triggers/ui/frmAddTimer.h"
#include <QFrame>
#include <QPointer>
#include <memory>

namespace {
// Owns the presses and what they talk to; a child of the console, so it goes with it. The presses
// answer the pages' press port and the playbacks' news of a finished fade-out while it lives; the
// preferences' web-remote switch runs the buttons' restore through it, and the main desk's CLEAR ALL
// releases every button through it. The AutoPilot and the daily timers are the console's own children
// (found with find<>()).
class ButtonTriggers : public QObject, public ButtonPressHooks, public OptionsPageRestorePort, public DeskTriggerPort
{
public:
    ButtonTriggers(Console &console, SequencePages &pages, PlaybackManager &manager, frmSequenceShortcuts &window)
        : QObject(&console), playbacks(manager.queries(), manager.commands(), console.showModel()), actions(console, window),
          presses(pages, playbacks, actions, console.prompter(), console.mainState(), console.dataRoot().ruzIni(),
                  console.clock()),
          autoPilot(*new AutoPilot(pages, presses, console.prompter(), console.clock(), &console)),
          timers(*new ButtonTimers(pages.store(), presses, console.clock(), &console)),
          m_pressPort(console.hooks().install<ButtonTriggerPort>(presses)),
          m_fadeDone(console.hooks().install<ButtonPressHooks>(*this)),
          m_restore(console.hooks().install<OptionsPageRestorePort>(*this)),
          m_desk(console.hooks().install<DeskTriggerPort>(*this))
    {
        setObjectName(QStringLiteral("buttonTriggers"));
        actions.setPresses(&presses);
        actions.setAutoPilot(&autoPilot);
        presses.setQuietReporter([&hooks = console.hooks()](const QString &text) {
            hooks.get<StatusTextHooks>().showStatusText(text);
        });
    }
    void doneWithFade(bool bypass) override { presses.doneWithFade(bypass); }
    void playbackRunChanged(int playback) override { presses.playbackRunChanged(playback); }

    void startUpSequencesFromIniFile() override { presses.startUpSequencesFromIniFile(); }
    void removeAllButtonCollections() override { presses.removeAllButtonCollections(); }
    // The main desk's save-multi: the wizard in its all-playbacks mode.
    void showMultiWizard(const QString &mode) override
    {
        if (wizards)
            wizards->showMultiWizard(mode);
    }

    EngineTriggerPlaybacks playbacks;
    PressWindowActions actions;
    ButtonPresses presses;
    // Children of the console made after this object, so they go before it.
    AutoPilot &autoPilot;
    ButtonTimers &timers;
    QPointer<ButtonWizards> wizards;

private:
    HookRegistration m_pressPort;
    HookRegistration m_fadeDone;
    HookRegistration m_restore;
    HookRegistration m_desk;
};

// frmDmxPilot's place as the pages window shows it (the design place while it has none).
class PagesPilotFrame : public ControlWing::PilotFrame
{
public:
    explicit PagesPilotFrame(frmSequenceShortcuts &window) : m_window(&window) {}
    std::pair<double, double> leftAndWidth() const override
    {
        if (!m_window || !m_window->frmDmxPilot)
            return PilotFrame::leftAndWidth();
        return {Twips::fromPixels(m_window->frmDmxPilot->x()), Twips::fromPixels(m_window->frmDmxPilot->width())};
    }

private:
    QPointer<frmSequenceShortcuts> m_window;
};

// The pages' share of the control wing: the MIDI engine asks it first (found with find<>()); the
// dialog learns wing keys for new buttons and places buttons bound to a fader above it.
void installControlWing(Console &console, ButtonTriggers &triggers, ShortcutTriggers &shortcuts,
                        ShortcutCommands &commands, frmSequenceShortcuts &window)
{
    auto *wing = new ControlWing(shortcuts.bindings().pages(), shortcuts.bindings(), triggers.presses,
                                 triggers.playbacks, MidiLamps::of(console), console.hooks(), &console);
    QObject::connect(wing, &ControlWing::openAssignDialog, &commands,
                     [&commands](const QString &name, const QString &page, const QString &latch, const QString &proportional) {
                         commands.openAssignDialog(name, page, QString(), QStringLiteral("midi"), latch, proportional);
                     });
    wing->setPilotFrame(std::make_unique<PagesPilotFrame>(window));
    QObject::connect(&commands, &ShortcutCommands::autoAssignPosition, wing, &ControlWing::autoAssignPosition);
}

// The keyboard and MIDI triggers: the key router asks them first (PageKeyHandling), the MIDI engine
// calls them, the button and page menus open their dialog.
void installShortcuts(Console &console, Main &main, ButtonTriggers &triggers, SequencePages &pages,
                      frmSequenceShortcuts &window)
{
    auto *shortcuts = new ShortcutTriggers(pages, triggers.presses, console.hooks(), &console);
    auto *commands = new ShortcutCommands(console, *shortcuts);
    new PageCommandMenus(console, main, pages, triggers.presses, *commands, window);
    QObject::connect(&window, &frmSequenceShortcuts::pageMenuRequested, commands, [commands] { commands->showPageMenu(); });
    installControlWing(console, triggers, *shortcuts, *commands, window);
}

// The AutoPilot panel in its frame (the sound trigger's beats feed it; a tap only sets the tempo),
// the timer dialog and the button menu's trigger commands.
void installTriggerWindows(Console &console, Main &main, ButtonTriggers &triggers, frmSequenceShortcuts &window)
{
    new AutoPilotPanel(triggers.autoPilot, *window.frmDmxPilot);
    auto *dialog = new frmAddTimer([&timers = triggers.timers] { return timers.file(); }, console.prompter(), &main);
    dialog->setWindowFlag(Qt::Window);
    SequencePages &pages = *console.find<SequencePages>();
    QObject::connect(dialog, &frmAddTimer::saved, &pages, [&pages] { pages.refreshCurrentPage(); });
    if (auto *commands = console.find<ShortcutCommands>())
        new ButtonMenu(console, pages, triggers.presses, triggers.playbacks, window, *dialog, *commands->clkMenu());
}
} // namespace

void installTriggers(Console &console, Main &main)
{
    auto *pages = console.find<SequencePages>();
    auto *manager = console.find<PlaybackManager>();
    auto *window = main.findChild<frmSequenceShortcuts *>(QStringLiteral("frmSequenceShortcuts"));
    if (!pages || !manager || !window)
        return;
    auto *triggers = new ButtonTriggers(console, *pages, *manager, *window);
    ButtonPresses *presses = &triggers->presses;
    QObject::connect(&manager->ticks(), &PlaybackTicks::fadeDoneCheckDue, triggers, [presses] { presses->checkDoneWithFadeDelay(); });
    installShortcuts(console, main, *triggers, *pages, *window);
    QObject::connect(&manager->ticks(), &PlaybackTicks::clockCheckDue, &triggers->timers, &ButtonTimers::checkTimers);
    // A show loaded or started anew brings its own timer file.
    QObject::connect(pages, &SequencePages::pagesChanged, &triggers->timers, &ButtonTimers::reloadIfShowChanged);
    installTriggerWindows(console, main, *triggers, *window);
    // The button wizards: the start wizard from "Release All", the multi wizard from the main desk.
    triggers->wizards = new ButtonWizards(console, main, *presses, triggers->autoPilot);
    triggers->actions.setWizards(triggers->wizards);
    installWebRemote(console, *pages, *presses);
}
