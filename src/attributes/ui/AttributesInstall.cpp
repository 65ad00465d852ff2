/*
 * Builds the palette window's attribute controls and ties the pad's dots to the frame tick.
 */
#include "attributes/ui/AttributesInstall.h"
#include "attributes/ui/AttributeWheelRow.h"
#include "attributes/ui/AttributeWingControls.h"
#include "attributes/ui/ChannelFaderPanel.h"
#include "attributes/ui/ColourPicker.h"
#include "attributes/ui/PaletteBottomRow.h"
#include "attributes/ui/PanTiltPad.h"
#include "core/Console.h"
#include "core/ui/Main.h"
#include "engine/PlaybackQueries.h"
#include "palette/ui/frmPalettes.h"

void installAttributes(Console &console, Main &main)
{
    // Without a palette window nothing is built, and no tick is asked for.
    auto *window = main.findChild<frmPalettes *>();
    if (!window)
        return;
    // The fader panel and the colour picker make the window their Qt parent, which deletes them
    // with it; hence no pointer is kept here.
    auto *faders = new ChannelFaderPanel(console, *window);
    auto *wheels = new AttributeWheelRow(console, *window);
    new ColourPicker(console, *window);
    auto *pad = new PanTiltPad(console, *window);
    auto *bottomRow = new PaletteBottomRow(console, *window);
    // Made last, because it takes references to the four controls above.
    new AttributeWingControls(console, {*wheels, *faders, *pad, *bottomRow}, window);
    // The dots follow the output on every frame tick (they do nothing while their tab is not shown).
    if (const PlaybackQueries *playbacks = PlaybackQueries::of(console))
        playbacks->onTick(PlaybackQueries::Tick::PaletteRefreshDue, pad,
                          [pad] { pad->loadAllSelectedFixturePositions(false); });
}
