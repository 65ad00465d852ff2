#pragma once
// The editing half of a playback window (recording, step editing, saving with its dialogs, the
// blackout, the shortcuts), built by playback programming on the same step memory.
// Playback programming registers its implementation on the playback manager; until then recording
// and editing do nothing, and emptying a playback clears its sequence and gives back its channels.
#include <QString>
#include <string_view>

class Playback;

class PlaybackEditing
{
public:
    static constexpr std::string_view answeredBy = "programming";
    virtual ~PlaybackEditing() = default;

    virtual void recordScene(Playback &, bool /*addscene*/) {}
    // The record the sizing of an empty playback makes: step 1 becomes the current step and takes
    // the present levels, but the playback stays empty (only the operator's record creates steps).
    virtual void recordEmptyFirstStep(Playback &) {}
    virtual void updateCurrentSceneValues(Playback &) {}
    // Clears the sequence and its display; priority back to 5.
    virtual void clearLoadedSequence(Playback &p);
    // Empties the playback: clears the sequence, gives back its channels and stops it.
    virtual void clearsequence(Playback &p);
    virtual void setFadeTimesFromMainDesk(Playback &, bool /*allSteps*/) {}
    virtual void saveSequence(Playback &, bool /*DoNotAskMe*/, int /*playBackToSaveTo*/, const QString & /*autoPlay*/,
                              int /*saveMode*/, const QString & /*fileNameOverride*/, bool /*updateOnly*/)
    {
    }
    virtual void updateSave(Playback &) {}
    // A sequence was loaded: its preset events (the .UQF beside it) become the ones being edited.
    virtual void loadSequenceEvents(Playback &, const QString & /*uqfPath*/) {}
    virtual void loadSequence(Playback &) {}
    virtual void clkCopyScene_Click(Playback &) {}
    virtual void clkPasteScene_Click(Playback &) {}
    virtual void clkDeleteScene_Click(Playback &) {}
    virtual void insertscene(Playback &, bool /*after*/, bool /*blackOut*/) {}
    virtual void blackOutMyControlledShutters(Playback &, bool /*forceStartState*/, bool /*theBlackoutState*/,
                                              int /*byPassValues*/, int /*bypassSwitch*/)
    {
    }
    // A sequence was loaded: the playback takes the grand blackout's state (dark while it is on). No
    // switch of the operator's, so nothing is recorded on the schedule.
    virtual void matchGrandBlackoutOnLoad(Playback &, bool /*grandBlackout*/) {}
    // True while the playback is not blacked out (its lights are on): without the blackout, none is.
    virtual bool returnMyBlackOutStatus(const Playback &) const { return true; }
    virtual void adjustChaserValuesInRealTime(Playback &, int /*channel*/, int /*value*/) {}
    // A pan or tilt nudge in two halves, for many channels at once: each channel moved in the steps
    // (within the level range), then the playback faded again once for all of them.
    virtual void movementMoveSteps(Playback &, int /*channel*/, int /*increment*/) {}
    virtual void movementRefade(Playback &) {}
    // The BPM button: a tap on the playback's tempo.
    virtual void cmbBeatSync_Click(Playback &p);
    // The manual crossfade moves the rising and falling channels of the running step to the
    // fade-in and fade-out progress sliders' positions.
    virtual void pbFadeIn_Scroll(Playback &, int /*value*/) {}
    virtual void pbFadeOut_Scroll(Playback &, int /*value*/) {}
    // A click on a time or link cell (grid column 2 .. 7) of a step: the keypad opens for that cell.
    virtual void openStepTimeKeyPad(Playback &, int /*step*/, int /*column*/) {}
    // Opens the step-command editor for a step of the playback: 0 for the step it stands on now,
    // or the step of a clicked grid row.
    virtual void showEditCommandDialog(Playback &, int /*step*/) {}
    // Pops up the playback window's remote menu (Load Sequence Cuelist, Play, Stop).
    virtual void showMenu(Playback &) {}
    // The shortcut panel: theSequence (below the Sequences folder) is shown running when it runs.
    virtual void checkActivePlaybacks(Playback &, const QString & /*theSequence*/) {}
    // Rebuilds the shortcut panel's list (Playback::shortcutFiles).
    virtual void loadShortcutsOnFrame(Playback &) {}
    // The loaded sequence's button on the panel shows whether it runs.
    virtual void refreshPlaybackStatusOnShortcuts(Playback &) {}
    // A shortcut button released with the left mouse button: its sequence (below the Sequences
    // folder) loads into the playback the file names.
    virtual void cmdShortcut_MouseUp(Playback &, const QString & /*relativeName*/) {}
    // True when the panel has a button for the file; with playIfFound its sequence is loaded.
    virtual bool checkForShortcut(Playback &, const QString & /*shortcutName*/, bool /*playIfFound*/) { return false; }
    // The shortcut button menu's "Delete Sequence File" for the button's file.
    virtual void clkDeleteSequenceFile_Click(Playback &, const QString & /*relativeName*/) {}
    // "Save Changes to current Sequence Cuelist": the sequence properties dialog for the playback.
    virtual void clkSaveChangesToSequence_Click(Playback &) {}
};
