/*
 * Passes incoming MIDI notes on to the console parts that handle them and keeps no state beyond
 * two references. Apart from the main desk's keys, each receiver is looked up again on every call,
 * through the console's find or its hooks, so one installed later is reached without rewiring.
 * Where find yields null the note is dropped or reported as not handled; otherwise a bool result
 * is the receiver's own answer.
 */
#include "live/ui/ConsoleMidiTargets.h"
#include "core/Console.h"
#include "live/MainWingKeys.h"
#include "live/MidiChainPorts.h"
#include "triggers/ControlWing.h"
#include "triggers/ControlWingPorts.h"
#include "triggers/ShortcutTriggers.h"
#include "triggers/ui/ShortcutCommands.h"

ConsoleMidiTargets::ConsoleMidiTargets(Console &console, MainWingKeys &mainKeys)
    : m_console(console), m_mainKeys(mainKeys)
{
}

void ConsoleMidiTargets::recieveMidi(int note, int channel, int velocity)
{
    if (ShortcutCommands *commands = m_console.find<ShortcutCommands>())
        commands->recieveMidi(note, channel, velocity);
}

bool ConsoleMidiTargets::recieveMidiForWing(int note, int channel, int velocity)
{
    ControlWing *wing = m_console.find<ControlWing>();
    return wing && wing->recieveMidiForWing(note, channel, velocity);
}

// Channel comes before note here and in the top bar's call, unlike in the other methods; all three
// are plain ints, so a swapped pair still compiles.
bool ConsoleMidiTargets::paletteReceiveMidiNote(int channel, int note, int velocity)
{
    return m_console.hooks().get<WingPalettePort>().recieveMidiNote(channel, note, velocity);
}

bool ConsoleMidiTargets::pagesReceiveMidiNote(int note, int channel, int velocity)
{
    ShortcutTriggers *triggers = m_console.find<ShortcutTriggers>();
    return triggers && triggers->midi().recieveMidiNote(note, channel, velocity);
}

bool ConsoleMidiTargets::submastersReceiveMidiNote(int note, int channel, int velocity)
{
    return m_console.hooks().get<SubmasterMidiPort>().recieveMidiNote(note, channel, velocity);
}

bool ConsoleMidiTargets::mainReceiveMidiNote(int note, int channel, int velocity)
{
    return m_mainKeys.recieveMidiNote(note, channel, velocity);
}

bool ConsoleMidiTargets::topBarReceiveMidiNote(int channel, int note, int velocity)
{
    return m_console.hooks().get<TopBarMidiPort>().recieveMidiNote(channel, note, velocity);
}

void ConsoleMidiTargets::recieveMidiGO(int note, int channel, int velocity)
{
    m_console.hooks().get<SubmasterMidiPort>().recieveMidiGO(note, channel, velocity);
}
