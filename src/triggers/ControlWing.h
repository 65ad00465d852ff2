#pragma once
// The button pages' share of the control wing (frmSequenceShortcuts' wing members). The MIDI engine
// asks recieveMidiForWing first for every message while the wing is connected:
//
// - page keys (channel 1, on release): 97 previous and 104 next page (a ring), 98 .. 103 pages 1 to 6;
//   they leave the console's programming mode and are not consumed;
// - 47 the shift key (not consumed); 46 release all (playback mode, on press): every plain button,
//   every multi button, grouped ones too, as the Release All button does, the AutoPilot and the
//   timelines;
// - the column keys of fader k (48 + 5(k-1) is the fader's first key): +2 fade time up and +3 down
//   (on press only: one tap is one step), +4 pause and +1 GO of the button bound to the fader
//   ("F::k", controller 48 + 5(k-1) on channel 33). In programming mode the palette's pan/tilt and
//   user tabs take these keys.
//
// assignBrionneWing offers a newly saved button a wing key; autoAssignPosition puts a button bound
// to a wing fader above that fader unless the operator has placed it.
#include "core/HookRegistry.h"
#include "pages/PagePorts.h"
#include <QObject>
#include <QString>
#include <memory>
#include <utility>

class ButtonPresses;
class MidiLamps;
class SequencePages;
class ShortcutBindings;
class TriggerPlaybacks;

class ControlWing : public QObject, public ControlWingPagePort
{
    Q_OBJECT
public:
    static constexpr double NewButtonMargin = 1200; // twips from the window's edge: the New Button Area
    static constexpr double AboveFaderMargin = 2400;

    ControlWing(SequencePages &pages, ShortcutBindings &bindings, ButtonPresses &presses, TriggerPlaybacks &playbacks,
                MidiLamps &lamps, HookRegistry &hooks, QObject *parent = nullptr);

    // Where the pages window's frmDmxPilot lies: its left edge and width in twips. The body here is
    // its design place, for when no window says.
    class PilotFrame
    {
    public:
        virtual ~PilotFrame() = default;
        virtual std::pair<double, double> leftAndWidth() const { return {0, 6000}; }
    };
    void setPilotFrame(std::unique_ptr<PilotFrame> frame);

    bool recieveMidiForWing(int note, int channel, int velocity);
    QString returnMidiWingString(const QString &noteText) const;
    void stepWingPage(bool forward);
    void assignBrionneWing(const QString &buttonName) override;
    void autoAssignPosition(const QString &buttonName);
    bool wingShiftHeld = false;

signals:
    // Opens the assignment dialog for a wing binding of the button.
    void openAssignDialog(const QString &name, const QString &page, const QString &latch, const QString &proportional);

private:
    bool connected() const;
    void pageKey(int note);
    void releaseAll();
    bool columnKey(int note, int velocity);
    QString faderButton(int column) const;

    SequencePages &m_pages;
    ShortcutBindings &m_bindings;
    ButtonPresses &m_presses;
    TriggerPlaybacks &m_playbacks;
    MidiLamps &m_lamps;
    HookRegistry &m_hooks;
    HookRegistration m_registration;
    std::unique_ptr<PilotFrame> m_pilotFrame = std::make_unique<PilotFrame>();
};
