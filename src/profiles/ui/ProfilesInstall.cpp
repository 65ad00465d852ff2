/*
 * Creates one editor model and one window host, then ties three entry points to that host: the
 * "Patch" menu, a dropped .FIX file and the "Edit Fixture Definition" command. The model comes
 * first because the host works on it by reference.
 */
#include "profiles/ui/ProfilesInstall.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/Main.h"
#include "profiles/ProfileEditorModel.h"
#include "profiles/ui/LightEditorHost.h"
#include <QMenu>

void installProfiles(Console &console, Main &main)
{
    auto *model = new ProfileEditorModel(console.showModel(), console.prompter(), console.hooks(),
                                         console.dataRoot().path(), &console);
    auto *host = new LightEditorHost(*model, &main, &console.windowPositions(), &console);

    QMenu *patch = main.menuNamed(QStringLiteral("Patch"));
    patch->addAction(QStringLiteral("Load / Patch New Fixture"), host, [host] { host->loadNewFixture(); });
    patch->addAction(QStringLiteral("Edit Fixture"), host, [host] { host->editFixture(); });
    patch->addAction(QStringLiteral("Create New Fixture Profile"), host, [host] { host->createNewFixtureProfile(); });

    // A profile dropped on the main window opens in the editor.
    main.setDropHandler(QStringLiteral(".FIX"), [host](const QString &path) { host->openDroppedProfile(path); });
    // "Edit Current Fixture" > "Edit Fixture Definition": the selected fixture's own type.
    main.setMenuCommand(QStringLiteral("clkEditFixtureDefinition"), [host, &console] {
        // The selection is looked up when the command runs, not at installation. Type 0 counts as
        // no selection: with 5 entries in the table only types 1 to 4 can open, and an empty entry
        // is passed over.
        const auto &types = console.showModel().fixtureProfiles;
        const int type = FixtureSelection::of(console).selectedFixtureProfile;
        if (type > 0 && size_t(type) < types.size() && types[size_t(type)])
            host->editFixtureDefinition(types[size_t(type)]);
    });
}
