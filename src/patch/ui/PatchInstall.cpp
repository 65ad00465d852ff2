#include "patch/ui/PatchInstall.h"
#include "core/Console.h"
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

    // Registrations end with the service; whichever of the two goes first, the other is left clean.
    QPointer<ShowFileFlows> flows = console.find<ShowFileFlows>();
    if (flows)
        flows->hooks().setPatch(service);
    QPointer<ProfileEditorModel> editorAlive = editor;
    auto link = std::make_shared<PatchProfileLink>(*service, *host);
    if (editor)
        editor->setPatchLink(link.get());
    QObject::connect(service, &QObject::destroyed, [flows, editorAlive, link] {
        if (flows)
            flows->hooks().setPatch(nullptr);
        if (editorAlive)
            editorAlive->setPatchLink(nullptr);
    });

    // "Advanced" › "Dmx View" › "DMX Channel Configuration": where the fixtures sit.
    QPointer<PatchWindowHost> hostAlive = host;
    main.setMenuCommand(QStringLiteral("dmxChannelConfigurationClick"), [hostAlive] {
        if (hostAlive)
            hostAlive->openConfiguration();
    });
}
