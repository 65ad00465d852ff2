#pragma once
// The MIDI side of the button pages (recieveMidiNote): the MIDI engine hands each message that no
// earlier handler took (note, channel code = status - 143, velocity or controller value) and learns
// whether a button, a page or a submaster control took it.
//
// - The wing's shift (note 47) and the channel normalisation of WingShift; a note-off counts as
//   velocity 0.
// - A button bound on the page shown: note-on above 1 starts it when it is not on, 0 releases it
//   when it is on (a bump, whatever the latch flag), at Y 600; the wing's assignable keys latch or
//   bump by their flag. A running button's playback takes its dimmer from every value.
// - "Sub" and the grand master follow the value; "BumpP", "BlackOOUUTT", "GO", "Fwd" and "Bwd" act on
//   a rise of more than 3 above the note's last low value. BumpP, blackout and GO act once per rise
//   (a fader pushed up toggles the blackout once); Fwd and Bwd step at every further rise of 4.
//   Each note keeps its own levels. A group the page shown does not have is ignored (logged).
#include "triggers/ShortcutNames.h"
#include <QHash>
#include <QString>

class ButtonPresses;
class HookRegistry;
class SequencePages;
class ShortcutBindings;

class MidiTriggers
{
public:
    static constexpr double PressY = 600;

    MidiTriggers(SequencePages &pages, ShortcutBindings &bindings, ButtonPresses &presses, HookRegistry &hooks)
        : m_pages(pages), m_bindings(bindings), m_presses(presses), m_hooks(hooks)
    {
    }
    // True when the message pressed a button, opened a page or drove a submaster control. With a
    // button name the lookup is skipped and that name is the target.
    bool recieveMidiNote(int note, int channel, int velocity, const QString &buttonName = {});
    bool wingShiftHeld() const { return m_shift.held; }

private:
    struct Binding {
        QString target, page, channel, latch = QStringLiteral("1");
        bool proportional = false;
    };
    struct Rise {
        int level = 0;
        bool armed = true;
    };
    Binding lookUp(const QString &noteText, int channel, const QString &buttonName) const;
    bool pressButton(const Binding &b, int note, int velocity);
    void setDimmer(const Binding &b, int note, int velocity);
    bool specialTarget(const QString &noteText, const QString &target, int velocity);
    bool rises(const QString &noteText, int velocity, bool once);
    bool wingKey(int note) const;

    SequencePages &m_pages;
    ShortcutBindings &m_bindings;
    ButtonPresses &m_presses;
    HookRegistry &m_hooks;
    WingShift m_shift;
    QHash<QString, Rise> m_rises;
};
