/*
 * Builds the preset objects under the console, which owns them, and wires them to fixture removal
 * and the menu.
 */
#include "presets/ui/PresetsInstall.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/Main.h"
#include "presets/PlaybackPresets.h"
#include "presets/PresetFixtureRemoval.h"
#include "presets/ui/PresetWindows.h"

void installPresets(Console &console, Main &main)
{
    auto *removal = new PresetFixtureRemoval(console, &console);
    ShowModel &show = console.showModel();
    // The tables have closed up when the model says so: the show had one fixture more.
    QObject::connect(&show, &ShowModel::fixtureRemoved, removal, [removal, &show](int fixture) {
        // Removing one of 12 fixtures leaves fixtureCount at 11, so 12 is passed.
        removal->fixPresetsForFixtureRemove(fixture, show.fixtureCount + 1);
    });

    auto *presets = new PlaybackPresets(console, &console);
    // Parented to presets because PresetWindows::of looks for it among that object's children.
    auto *windows = new PresetWindows(console, main, *presets, presets);
    main.setMenuCommand(QStringLiteral("clkShowPresetData"),
                        [windows] { windows->clkShowPresetData_Click(); });
}
