#pragma once
// Installs playback programming: the recording and sequence-file half of the playback windows on
// the playback manager, the collection of preset events, and the main window's sequence commands
// ("File" > "Save Sequence" and the "Playback" menu's store, record, update, save, load and delete)
// and the main desk's playback controls on the main window's playback panel.
class Console;
class Main;

void installProgramming(Console &console, Main &main);
