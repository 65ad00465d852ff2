#include "programming/ui/ProgrammingInstall.h"
#include "core/Console.h"
#include "core/HookKeeper.h"
#include "core/ShowFileFlows.h"
#include "core/ui/Main.h"
#include "core/ui/PlaybackPanel.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackManager.h"
#include "programming/MainEventCollection.h"
#include "programming/PlaybackProgramming.h"
#include "programming/ProgrammingShowHooks.h"
#include "programming/ui/MainSequenceCommands.h"
#include <QLineEdit>

namespace
{

// The show flows ask for the event collection to be dropped when a playback is cleared.
void registerShowHooks(Console &console, MainEventCollection &events)
{
    auto *hooks = new ProgrammingShowHooks(events);
    auto *keeper = new HookKeeper(console.hooks().install<ShowProgrammerHooks>(*hooks), events);
    QObject::connect(keeper, &QObject::destroyed, [hooks] { delete hooks; });
}

// Recording takes the step times from the main desk's fade boxes.
class MainDeskTimeBoxes : public QObject, public MainDeskHooks
{
public:
    MainDeskTimeBoxes(PlaybackPanel &panel, HookRegistry &hooks)
        : QObject(&panel), m_panel(panel), m_registration(hooks.install<MainDeskHooks>(*this))
    {
    }
    QString mainDeskTimeText(int box) override
    {
        if (box < 0 || box >= PlaybackPanel::FadeTimeBoxes)
            return QStringLiteral("0");
        return m_panel.txtfadeTime(box)->text();
    }

private:
    PlaybackPanel &m_panel;
    HookRegistration m_registration;
};

} // namespace

void installProgramming(Console &console, Main &main)
{
    PlaybackManager *manager = console.find<PlaybackManager>();
    if (!manager)
        return;
    auto *events = new MainEventCollection(console.showModel(), console.prompter(), &console);
    auto *programming = new PlaybackProgramming(*manager, *events, console.dataRoot().path(), console.hooks(), &console);
    new HookKeeper(console.hooks().install<PlaybackEditing>(*programming), *programming);
    new MainDeskTimeBoxes(main.playbackPanel(), console.hooks());
    registerShowHooks(console, *events);

    auto *commands = new MainSequenceCommands(console, main, *manager, *programming);
    programming->unloadPropertiesDialog = [commands] { commands->unloadVisibleProperties(); };
    if (ShowFileFlows *flows = console.find<ShowFileFlows>())
        programming->saveShow = [flows] { flows->saveConfiguration(false, false, false); };
    commands->addMenuEntries();
}
