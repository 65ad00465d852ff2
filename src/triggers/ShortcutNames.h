#pragma once
// How keys, MIDI messages and control-wing keys are named in the show's trigger files
// (keyboardShortcuts.ini, MIDIShortcuts.ini).
//
// A key is named by the one character whose code is its virtual-key code ("spaceBar" for the space
// bar). So F1 (112) is "p" and keypad 1 (97) is "a": as sections compare without regard to case,
// F1 shares its bindings with P and keypad 1 with A. Stored shows rely on this, so it stays.
// Keys whose character would be a control character or one of [ ] = ; would break the INI file
// they are written to: they have no name and can be neither learnt nor looked up.
//
// A MIDI message is named "<note>,<channel>", the channel as the MIDI engine delivers it (status
// byte minus 143: note-on on MIDI channel 1 is 1, a controller on MIDI channel 1 is 33, a note-off
// is 0 or below) after the wing-shift normalisation of WingShift.
#include <QString>

namespace ShortcutNames {

inline const QString SpaceBar = QStringLiteral("spaceBar");

// The key name of a virtual-key code; empty for a key that cannot carry a binding.
QString keyName(int keyCode);
// A key name (one character, or "spaceBar"), as opposed to a MIDI name.
bool isKeyName(const QString &shortcut);
QString midiName(int note, int channel);
// Field 1 (note) or 2 (channel) of a MIDI name, blanks trimmed.
QString midiField(const QString &midiName, int field);

// --- the control wing ----------------------------------------------------------------------------------
constexpr int WingShiftNote = 47;
constexpr int ControllerChannel = 33;
// "F::1" .. "F::8" for the faders (controller 43 + 5n on 33), "A::1" .. "A::16" for the assignable
// buttons (note n - 1 on 1) and "A::17" .. "A::32" for them with the shift held (note n - 17 on 2);
// empty for any other name.
QString wingKeyName(const QString &midiName);
// What the wing can be assigned from: its assignable buttons (notes 0 .. 15 on channel 1 or 2) and
// the controllers of its fader range (48 .. 83 on channel 33).
bool isAssignableWingKey(int note, int channel);
bool isWingFaderRange(int note, int channel);

// --- the submaster page's targets ------------------------------------------------------------------------
inline const QString Sub = QStringLiteral("Sub");
inline const QString GrandMaster = QStringLiteral("GrandMMAASSTTEERR");
inline const QString BumpP = QStringLiteral("BumpP");
inline const QString BlackOut = QStringLiteral("BlackOOUUTT");
inline const QString Go = QStringLiteral("GO");
inline const QString Fwd = QStringLiteral("Fwd");
inline const QString Bwd = QStringLiteral("Bwd");

} // namespace ShortcutNames

// The wing's shift key (note 47) and the channel normalisation that follows it. The pages' MIDI
// reader and the assignment dialog each keep one.
class WingShift
{
public:
    bool held = false;
    // A note-off (channel 0 or below) counts as velocity 0 whatever velocity it carries: keyboards
    // that send note-offs with a velocity must still release bump bindings.
    static int velocityOf(int channel, int velocity) { return channel <= 0 ? 0 : velocity; }
    // Follows note 47 and gives the channel under which the message is named: while the shift is
    // held channel 1 becomes 2; while it is released every channel but 33 becomes 1.
    int normalise(int note, int channel, int velocity);
};
