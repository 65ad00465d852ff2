#include "palette/ui/PaletteInstall.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "engine/PlaybackQueries.h"
#include "platform/ConsoleClock.h"
#include "platform/FrameBeat.h"
#include "palette/ui/PaletteHookAnswers.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWing.h"
#include "palette/ui/frmPalettes.h"
#include "platform/EngineLock.h"
#include <QMenu>

void installPalette(Console &console, Main &main)
{
    auto *window = new frmPalettes(console, main, &main);
    new PaletteHookAnswers(*window, console.hooks());
    auto *wing = new PaletteWing(*window);
    QObject::connect(&window->tabBar(), &PaletteTabBar::tabLampRequested, wing,
                     &PaletteWing::turnMidiDisplay);
    if (const PlaybackQueries *playbacks = PlaybackQueries::of(console))
        playbacks->onTick(PlaybackQueries::Tick::PaletteRefreshDue, window, [window, &console] {
            // Its faders and the pan and tilt pad follow the output every display frame while shown.
            if (window->isVisible())
                console.clock().frames().keepDisplayPace(console.clock().monotonicMs());
            window->updateDMXValueDisplay(false);
        });
    QObject::connect(&console.fixtureSelection(), &FixtureSelection::paletteRefreshRequested, window,
                     &frmPalettes::refreshButtons);
    main.keyRouter().registerWindow(window, KeyRouter::Route::ThroughPages);
    main.windowPlacement().addDockedAbove(window);
    main.menuNamed(QStringLiteral("View"))->addAction(QStringLiteral("Control Palette"), window, EngineLock::asWindowWork([window, &main] {
        // In playback mode the main window stands where the palette docks and the button pages fill
        // the screen below it: the palette goes where it covers none of their titles, menus and
        // tools, its page kept at the size it stood at and scrolled where the room is smaller
        // (programming mode docks it above the main window again, at that size).
        const QRect stood = window->isVisible() ? QRect() : window->frameGeometry();
        PaletteHookAnswers::showPalette(*window);
        main.windowPlacement().placeOverOthers(window, stood);
        window->fitPage();
    }));
}
