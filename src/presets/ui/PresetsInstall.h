#pragma once
// Puts the preset library into the running console: the show's presets follow the fixture numbers
// when a fixture is removed. (The palette window keeps the library object that generates the palettes.)
class Console;
class Main;

void installPresets(Console &console, Main &main);
