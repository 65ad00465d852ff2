#pragma once
// The console's built-in keyboard commands (Main.Keyshortcuts and Main.keyshortcutsup): hold Space
// to strobe, End taps the tempo, Delete toggles the grand blackout, hold Insert for fog, Pause for
// the master pause, and Shift+Escape clears every playback on its release. Keys arrive as virtual-key
// codes with the 1/2/4 modifier mask; every window reaches these through the key router.
#include <cstdint>

class Console;

class KeyCommands
{
public:
    explicit KeyCommands(Console &console) : m_console(console) {}

    // True from the Space press that started the strobe until the Space release: the key repeat of a
    // held Space does not press the strobe again.
    bool strobeKeyDown = false;

    void Keyshortcuts(int16_t KeyCode, int16_t Shift);
    void keyshortcutsup(int16_t KeyCode, int16_t Shift);

private:
    void pressCommand(int16_t KeyCode);
    void clearAllAndReloadPage();

    Console &m_console;
};
