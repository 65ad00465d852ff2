#pragma once
// Puts the playback engine into the running console: the playback manager (a child of the console,
// registered as the show model's playback priority source), its frame clock interval from ruz.ini,
// the manager window with playbacks 1 to 8 and the playbacks ruz.ini keeps as visible, and the
// "View" menu entry that shows the playback manager.
class Console;
class Main;

void installEngine(Console &console, Main &main);
