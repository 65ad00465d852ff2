#include "programming/ui/ProgrammingInstall.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ui/Main.h"
#include "core/ui/PlaybackPanel.h"
#include "engine/PlaybackManager.h"
#include "programming/MainEventCollection.h"
#include "programming/PlaybackProgramming.h"
#include "programming/ProgrammingShowHooks.h"
#include "programming/ui/MainSequenceCommands.h"
#include <QLineEdit>
#include <QPointer>

namespace
{

// The show flows ask for the event collection to be dropped when a playback is cleared.
void registerShowHooks(Console &console, MainEventCollection &events)
{
    ShowFileFlows *flows = console.find<ShowFileFlows>();
    if (!flows)
        return;
    auto *hooks = new ProgrammingShowHooks(events);
    flows->hooks().setProgrammer(hooks);
    QObject::connect(&events, &QObject::destroyed, [alive = QPointer<ShowFileFlows>(flows), hooks] {
        if (alive)
            alive->hooks().setProgrammer(nullptr);
        delete hooks;
    });
}

void registerEditing(PlaybackManager &manager, PlaybackProgramming &programming)
{
    manager.setEditing(&programming);
    QObject::connect(&programming, &QObject::destroyed, &manager, [&manager] { manager.setEditing(nullptr); });
}

// Recording takes the step times from the main desk's fade boxes.
void readMainDeskTimes(PlaybackManager &manager, Main &main)
{
    manager.hooks().mainDeskTimeText = [panel = QPointer<PlaybackPanel>(&main.playbackPanel())](int box) {
        if (!panel || box < 0 || box >= PlaybackPanel::FadeTimeBoxes)
            return QStringLiteral("0");
        return panel->txtfadeTime(box)->text();
    };
}

} // namespace

void installProgramming(Console &console, Main &main)
{
    PlaybackManager *manager = console.find<PlaybackManager>();
    if (!manager)
        return;
    auto *events = new MainEventCollection(console.showModel(), console.prompter(), &console);
    auto *programming = new PlaybackProgramming(*manager, *events, console.dataRoot().path(), &console);
    registerEditing(*manager, *programming);
    readMainDeskTimes(*manager, main);
    registerShowHooks(console, *events);

    auto *commands = new MainSequenceCommands(console, main, *manager, *programming);
    programming->unloadPropertiesDialog = [commands] { commands->unloadVisibleProperties(); };
    if (ShowFileFlows *flows = console.find<ShowFileFlows>())
        programming->saveShow = [flows] { flows->saveConfiguration(false, false, false); };
    commands->addMenuEntries();
}
