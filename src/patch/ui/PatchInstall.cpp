#include "patch/ui/PatchInstall.h"
#include "core/Console.h"
#include "core/HookKeeper.h"
#include "core/ShowHooks.h"
#include "core/ShowFileFlows.h"
#include "core/ui/Main.h"
#include "patch/PatchService.h"
#include "patch/ui/PatchProfileLink.h"
#include "patch/ui/PatchWindowHost.h"
#include "profiles/ProfileEditorModel.h"
#include <QPointer>
#include <memory>

void installPatch(Console &console, Main &main)
{
    auto *service = new PatchService(console);
    auto *editor = console.find<ProfileEditorModel>();
    auto *host = new PatchWindowHost(*service, editor, &main, &console.windowPositions(), service);
    service->setWindowSide(host);

    // The registrations end with the service.
    new HookKeeper(console.hooks().install<ShowPatchHooks>(*service), *service);
    auto *link = new PatchProfileLink(*service, *host);
    auto *keeper = new HookKeeper(console.hooks().install<ProfilePatchLink>(*link), *service);
    QObject::connect(keeper, &QObject::destroyed, [link] { delete link; });

    // "Advanced" › "Dmx View" › "DMX Channel Configuration": where the fixtures sit.
    QPointer<PatchWindowHost> hostAlive = host;
    main.setMenuCommand(QStringLiteral("dmxChannelConfigurationClick"), [hostAlive] {
        if (hostAlive)
            hostAlive->openConfiguration();
    });
}
