#pragma once
class Console;
class Main;

// Builds the DMX output (USB interfaces, Art-Net, the watch for plugged interfaces) as a child of the
// console, sends every frame of the playback manager's clock (install the engine first), finds the
// interfaces one second after start-up and adds "Dmx View" > "Dmx Output Window".
void installDmxOutput(Console &console, Main &main);
