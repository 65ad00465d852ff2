#include "profiles/ui/ProfilesInstall.h"
#include "core/Console.h"
#include "core/ui/Main.h"
#include "profiles/ProfileEditorModel.h"
#include "profiles/ui/LightEditorHost.h"
#include <QMenu>

void installProfiles(Console &console, Main &main)
{
    auto *model = new ProfileEditorModel(console.showModel(), console.prompter(), console.dataRoot().path(), &console);
    auto *host = new LightEditorHost(*model, &main, &console.windowPositions(), &console);

    QMenu *patch = main.menuNamed(QStringLiteral("Patch"));
    patch->addAction(QStringLiteral("Load / Patch New Fixture"), host, [host] { host->loadNewFixture(); });
    patch->addAction(QStringLiteral("Edit Fixture"), host, [host] { host->editFixture(); });
    patch->addAction(QStringLiteral("Create New Fixture Profile"), host, [host] { host->createNewFixtureProfile(); });
}
