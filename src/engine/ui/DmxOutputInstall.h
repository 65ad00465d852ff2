#pragma once
#include <memory>

class Console;
class DatagramSocket;
class DmxUsbDriver;
class Main;

// Builds the DMX output (USB interfaces, Art-Net, the watch for plugged interfaces) as a child of the
// console, sends every frame of the playback manager's clock (install the engine first), watches for
// plugged interfaces and adds the "Dmx View" entries. Start-up runs the first search; Art-Net stored
// as on starts right away and is announced in the status line and the log.
void installDmxOutput(Console &console, Main &main);
// The same on the given driver and socket (tests pass fakes).
void installDmxOutput(Console &console, Main &main, std::unique_ptr<DmxUsbDriver> driver,
                      std::unique_ptr<DatagramSocket> socket);
