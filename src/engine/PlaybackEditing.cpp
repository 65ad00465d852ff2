/*
 * Empties a playback in two layers, sequence state first, then channels and undo, and forwards
 * tempo taps; all state lives in the playback passed in.
 */
#include "engine/PlaybackEditing.h"
#include "engine/Playback.h"
#include "engine/PlaybackOwnership.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"

void PlaybackEditing::clearLoadedSequence(Playback &p)
{
    p.stepCount = 0;
    p.currentStep = 0;
    p.nextStep = 1;
    p.forgetRun();
    p.theSequenceFilename.clear();
    p.fadeFromCurrentScene = false;
    p.setPriority(5);
    // Comes last, once every field above is reset.
    p.displaySequenceData();
}

void PlaybackEditing::clearsequence(Playback &p)
{
    // A virtual call: an override's clearing runs here too.
    clearLoadedSequence(p);
    p.ownership().releaseChannels();
    p.cmdClear_Click();
    p.stepEdits().clearUndo();
}

void PlaybackEditing::cmbBeatSync_Click(Playback &p)
{
    p.tempo().cmbBeatSync_Click();
}
