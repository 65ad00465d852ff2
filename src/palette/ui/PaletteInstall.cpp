#include "palette/ui/PaletteInstall.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "engine/PlaybackManager.h"
#include "palette/ui/PaletteHookAnswers.h"
#include "palette/ui/PaletteWing.h"
#include "palette/ui/frmPalettes.h"
#include <QMenu>

void installPalette(Console &console, Main &main)
{
    auto *window = new frmPalettes(console, main, &main);
    new PaletteHookAnswers(*window, console.hooks());
    auto *wing = new PaletteWing(*window);
    QObject::connect(window, &frmPalettes::tabLampRequested, wing, &PaletteWing::turnMidiDisplay);
    if (auto *manager = console.find<PlaybackManager>())
        QObject::connect(manager, &PlaybackManager::paletteRefreshDue, window,
                         [window] { window->updateDMXValueDisplay(false); });
    QObject::connect(&console.fixtureSelection(), &FixtureSelection::paletteRefreshRequested, window,
                     &frmPalettes::refreshButtons);
    main.keyRouter().registerWindow(window, KeyRouter::Route::ThroughPages);
    main.windowPlacement().addDockedAbove(window);
    main.menuNamed(QStringLiteral("View"))->addAction(QStringLiteral("Control Palette"), window, [window, &main] {
        PaletteHookAnswers::showPalette(*window);
        // In playback mode the main window stands where the palette docks: the palette opens below
        // it rather than over its menus (programming mode docks it above the main window again).
        const QRect palette = window->frameGeometry(), mainFrame = main.frameGeometry();
        if (main.isVisible() && palette.intersects(mainFrame))
            main.windowPlacement().putFrame(window, QRect(QPoint(palette.left(), mainFrame.bottom() + 1), palette.size()));
    });
}
