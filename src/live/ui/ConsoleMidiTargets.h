#pragma once
// The MIDI engine's dispatch as the console answers it: the assignment dialog and the button pages'
// wing keys and bindings (the triggers), the palette window, the submaster page and the top bar
// through their hooks (not handled until they are there), the main desk's wing keys.
#include "live/MidiDispatchTargets.h"

class Console;
class ControlWing;
class MainWingKeys;
class ShortcutCommands;
class ShortcutTriggers;

class ConsoleMidiTargets : public MidiDispatchTargets
{
public:
    ConsoleMidiTargets(Console &console, MainWingKeys &mainKeys);

    void recieveMidi(int note, int channel, int velocity) override;
    bool recieveMidiForWing(int note, int channel, int velocity) override;
    bool paletteReceiveMidiNote(int channel, int note, int velocity) override;
    bool pagesReceiveMidiNote(int note, int channel, int velocity) override;
    bool submastersReceiveMidiNote(int note, int channel, int velocity) override;
    bool mainReceiveMidiNote(int note, int channel, int velocity) override;
    bool topBarReceiveMidiNote(int channel, int note, int velocity) override;
    void recieveMidiGO(int note, int channel, int velocity) override;

private:
    Console &m_console;
    MainWingKeys &m_mainKeys;
};
