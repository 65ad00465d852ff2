#pragma once
// What the submaster page asks of the windows around it: the main desk's grand blackout and fade-time
// slider, its own pop-up menu, the MIDI engine's repeat filter and the button presses' group release.
// Given to the page when it is made; tests give a recording one.

class SubmasterPageHost
{
public:
    virtual ~SubmasterPageHost() = default;
    // Main.lblBlackout_Click: the grand blackout toggles.
    virtual void toggleGrandBlackout() = 0;
    // Main.setFadeTimeSlider, in the slider's units.
    virtual void setMainFadeTime(int fade) = 0;
    // The page's pop-up menu ("Assign/Delete Midi Note") at the pointer.
    virtual void openAssignMenu() = 0;
    // MIDIEngine.skipRepeatedNote: true when this note is to be skipped.
    virtual bool skipRepeatedNote(int note) = 0;
    // The wing's shifted GO: the running buttons of the group fade out; false when the group has no
    // button on the page.
    virtual bool releaseGroup(int group) = 0;
};
