#pragma once
// The strobe engine: Strobe All drives every strobe channel of the patch (or of the selected
// fixtures) and puts them back; the chase kind saves the frame and starts or stops the chase.
//
// Strobe All writes the shared output frame and marks what it writes in channelEdited and
// channelSpotlight, so the running playbacks leave those channels alone until it lets them go. It
// never touches a channel owned by a playback at priority 10 or more, nor an unpatched one.
//
// The blackout variant (the strobe window's " BlackOut " label lit): Strobe All on and chase on
// first take the rig dark, every patched channel at 0 but the heads' pan and tilt, so only the
// strobe shows; the off that follows gives back everything the blackout took, from the frame
// saved at that start. The label chooses the variant for the next start; an off always ends the
// start it follows, so switching the label while strobing never leaves the rig dark.
//
// `strobeFunction`: Strobe All on and off, the chase switch, the latched fader update, and the
// blackout variant the lit " BlackOut " label chooses: the rest of the rig dark but the heads'
// position while strobing, given back by the off that follows.
#include "core/HookRegistry.h"
#include "engine/LiveEdits.h"
#include <cstdint>

class SchedulerHooks;
class StrobeChannels;
class StrobeChase;

class StrobeEngine
{
public:
    enum Kind : int16_t { ChaseKind = 0, StrobeAllKind = 1 };
    enum State : int16_t { Off = 0, On = 1 };

    StrobeEngine(StrobeChannels &channels, StrobeChase &chase, HookRegistry &hooks);

    // Kind 1 Strobe All, 0 the chase; state 1 on, 0 off. Other values only refresh the saved pan and
    // tilt levels.
    void strobeFunction(int16_t kind, int16_t state);

    // A fader moved while Strobe All is latched: the channels Strobe All on would drive take the
    // new rate and intensity at once (resting channels their low end). Unpatched, locked and
    // unselected channels stay as they are, and no flag changes.
    void updateLatchedChannels();

    // The " BlackOut " label: the variant the next Strobe All on or chase on runs.
    void setBlackOutVariant(bool on) { m_blackOutVariant = on; }
    bool blackOutVariant() const { return m_blackOutVariant; }
    // The last start took the rig dark and no off has given it back yet.
    bool rigBlackedOut() const { return m_blackedOut; }
    // A new show: the frame saved from the old one is nothing to give back.
    void forgetBlackOut();

private:
    void savePanTilt();
    void saveFrame();
    void startFromSavedFrame();
    void strobeAllOn(bool filterActive);
    void strobeAllOff();
    // The blackout: what the variant takes dark, and gives back with the holds let go.
    bool darkensWithBlackOut(int32_t ch) const;
    void blackOutRig();
    void restoreBlackedOutRig();
    void releaseHolds(LiveEdits::Run &out, int32_t ch);
    // The level Strobe All gives a strobe channel, or -1 for a channel it does not drive.
    int32_t strobeLevel(int32_t ch) const;

    StrobeChannels &m_channels;
    StrobeChase &m_chase;
    HookSlot<SchedulerHooks> m_scheduler;
    bool m_blackOutVariant = false;
    bool m_blackedOut = false;
};
