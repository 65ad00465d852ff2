/*
 * Passes the palette's undo and naming requests to the playback manager for the current playback,
 * and keeps the undo button's caption in step with the count that comes back.
 */
#include "attributes/ui/PaletteEdits.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "engine/PlaybackCommands.h"
#include "palette/ui/frmPalettes.h"

namespace PaletteEdits {

int takeUndoPoint(Console &console, frmPalettes &window)
{
    PlaybackCommands *manager = PlaybackCommands::of(console);
    // Without a manager no snapshot is taken and the count is 0, so the button reads "UNDO:0".
    const int count = manager ? manager->addUndo(console.showModel().currentPlayback) : 0;
    showUndoCount(window, count);
    return count;
}

void showUndoCount(frmPalettes &window, int count)
{
    window.releaseToInitButton()->setText(QStringLiteral("UNDO:") + QString::number(count));
}

void nameLivePlayback(Console &console, const QString &name, const QString &kind)
{
    // Without a manager the name is dropped silently.
    if (PlaybackCommands *manager = PlaybackCommands::of(console)) {
        int playback = console.showModel().currentPlayback;
        manager->setPlaybackAlias(name, playback, kind);
    }
}

} // namespace PaletteEdits
