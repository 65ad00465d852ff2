#pragma once
// Wires the show files into the running console: the load, save and new-show flows (a child of
// the console that later subsystems find and register their hooks on), the splash that shows load
// progress, the confirmation dialog, the about box, and their menu entries.
// Call right after the main window exists and before the installs that register show hooks.
class Console;
class Main;

void installShowFiles(Console &console, Main &main);

// The top bar's "New": asks whether to start a new show.
void clearall_Click(Console &console, Main &main);
// The playback window's "Clear Current Sequence/ Start New Sequence": asks whether to clear the
// current playback.
void clearsequence_Click(Console &console, Main &main);
// The playback window's "Rename Sequence File": the name window on the current playback's sequence.
void clkRenameSequenceFile_Click(Console &console, Main &main);
// Asks whether to reset the strobe minimums (the strobe window's title, right press).
void resetStrobeMinimums_Click(Console &console, Main &main);
// The top bar's "Credits".
void clkAbout_Click(Console &console, Main &main);
