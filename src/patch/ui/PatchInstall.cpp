/*
 * Builds the patch's objects and ties them to the console, the main window and the profile editor.
 * PatchService is the centre: the window host is its child, and the hook keepers are tied to it
 * too. The order matters, since the host needs the service, and the link to the profile editor
 * needs both.
 */
#include "patch/ui/PatchInstall.h"
#include "core/Console.h"
#include "core/HookKeeper.h"
#include "core/ShowHooks.h"
#include "core/ShowFileFlows.h"
#include "core/ui/Main.h"
#include "engine/PlaybackQueries.h"
#include "patch/FixtureGroups.h"
#include "patch/FixtureLocator.h"
#include "patch/PatchService.h"
#include "patch/ui/PROPTYPE.h"
#include "patch/ui/PatchFixtureMenu.h"
#include "patch/ui/PatchProfileLink.h"
#include "patch/ui/PatchWindowHost.h"
#include "profiles/ProfileEditorModel.h"
#include "platform/EngineLock.h"
#include <QMenu>
#include <QPointer>
#include <memory>

namespace {
// The channel properties window, opened from the main window's View menu for the current fixture's
// first channel (the palette's attribute wheels open it for their own channel).
void installChannelProperties(Console &console, Main &main)
{
    // The playback manager is looked up at every call, not once here; while there is none, the
    // largest step count is 0.
    auto largest = [&console] {
        const PlaybackQueries *manager = PlaybackQueries::of(console);
        return manager ? manager->largestStepCount() : 0;
    };
    auto *window = new PROPTYPE(console.showModel(), console.hooks(), largest, &console.windowPositions(), &main);
    window->hide();
    main.menuNamed(QStringLiteral("View"))->addAction(QStringLiteral("Channel Properties"), window, EngineLock::asWindowWork([window, &console] {
        // A start channel below 1 opens the window on channel 1; 25 opens it on 25.
        const int start = FixtureSelection::of(console).selectedFixtureStartChannel;
        window->showFor(start >= 1 ? start : 1);
    }));
}
} // namespace

void installPatch(Console &console, Main &main)
{
    new FixtureGroups(console);
    new FixtureLocator(console);
    installChannelProperties(console, main);
    auto *service = new PatchService(console);
    auto *editor = console.find<ProfileEditorModel>();
    auto *host = new PatchWindowHost(*service, editor, &main, &console.windowPositions(), service);
    service->setWindowSide(host);

    // The registrations end with the service.
    new HookKeeper(console.hooks().install<ShowPatchHooks>(*service), *service);
    auto *link = new PatchProfileLink(*service, *host);
    auto *keeper = new HookKeeper(console.hooks().install<ProfilePatchLink>(*link), *service);
    // destroyed is emitted from QObject's own destructor, after the HookKeeper part has gone, so
    // the link outlives whatever the keeper holds.
    QObject::connect(keeper, &QObject::destroyed, [link] { delete link; });

    // "Advanced" › "Dmx View" › "DMX Channel Configuration": where the fixtures sit.
    QPointer<PatchWindowHost> hostAlive = host;
    // The QPointer turns null when the host is deleted with the service, and the menu command then
    // does nothing.
    main.setMenuCommand(QStringLiteral("dmxChannelConfigurationClick"), [hostAlive] {
        if (hostAlive)
            hostAlive->openConfiguration();
    });
    installPatchFixtureMenu(console, main, *service);
}
