#pragma once
class Console;
class Main;

// Builds the DMX output (USB interfaces, Art-Net, the watch for plugged interfaces) as a child of the
// console, sends every frame of the playback manager's clock (install the engine first), watches for
// plugged interfaces and adds the "Dmx View" entries. Start-up runs the first search.
void installDmxOutput(Console &console, Main &main);
