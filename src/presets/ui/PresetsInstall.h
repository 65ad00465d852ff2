#pragma once
// Puts the preset library into the running console: the show's presets follow the fixture numbers
// when a fixture is removed; the playbacks' preset engine objects (their sequences' preset events,
// the main desk's step bookkeeping, the rebuilding of sequences); the preset event viewer and the
// add-preset dialog with their menu entries. (The palette window keeps the library object that
// generates the palettes.)
class Console;
class Main;

void installPresets(Console &console, Main &main);
