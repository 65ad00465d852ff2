#include "presets/ui/PresetsInstall.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "presets/PresetFixtureRemoval.h"

void installPresets(Console &console, Main & /*main*/)
{
    auto *removal = new PresetFixtureRemoval(console, &console);
    ShowModel &show = console.showModel();
    // The tables have closed up when the model says so: the show had one fixture more.
    QObject::connect(&show, &ShowModel::fixtureRemoved, removal, [removal, &show](int fixture) {
        removal->fixPresetsForFixtureRemove(fixture, show.fixtureCount + 1);
    });
}
