#pragma once
// The keyboard and MIDI triggers of the button pages, kept together: the bindings of the two
// trigger files, the key handling that the key router asks first (PageKeyHandling) and the MIDI
// reader that the MIDI engine calls (midi().recieveMidiNote). A child of the console; later
// subsystems find it with console.find<ShortcutTriggers>().
#include "core/HookRegistry.h"
#include "triggers/KeyboardTriggers.h"
#include "triggers/MidiTriggers.h"
#include "triggers/ShortcutBindings.h"
#include <QObject>

class ShortcutTriggers : public QObject
{
    Q_OBJECT
public:
    ShortcutTriggers(SequencePages &pages, ButtonPresses &presses, HookRegistry &hooks, QObject *parent = nullptr);

    ShortcutBindings &bindings() { return m_bindings; }
    KeyboardTriggers &keyboard() { return m_keyboard; }
    MidiTriggers &midi() { return m_midi; }
    // The presses of the button pages (the scheduler starts multi buttons through them).
    ButtonPresses &presses() { return m_presses; }

private:
    ButtonPresses &m_presses;
    ShortcutBindings m_bindings;
    KeyboardTriggers m_keyboard;
    MidiTriggers m_midi;
    HookRegistration m_keys;
    HookRegistration m_bindingPort;
};
