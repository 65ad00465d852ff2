#pragma once
// What every value-changing action of the palette window does around its change: the undo point it
// takes first (a snapshot of the current playback's steps, whose count the undo button shows as
// "UNDO:3") and the name it gives the live playback in live mode.
#include <QString>

class Console;
class frmPalettes;

namespace PaletteEdits {
// Takes the snapshot and shows the count; the count (0 for a playback without steps).
int takeUndoPoint(Console &console, frmPalettes &window);
// The undo button's caption for that count.
void showUndoCount(frmPalettes &window, int count);
// In live mode a new live playback named `name` becomes the current one; otherwise the manager
// notes `kind` as what was applied last.
void nameLivePlayback(Console &console, const QString &name, const QString &kind);
} // namespace PaletteEdits
