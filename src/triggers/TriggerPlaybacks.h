#pragma once
// What a button press does to the playbacks: load and start a sequence on a hidden playback, fade it
// out, lock it, switch its trigger, step it. The engine answers (EngineTriggerPlaybacks); tests record.
// Which playback runs or holds a button's file is asked of the pages' own view (PagePlaybackView).
#include <QString>

class TriggerPlaybacks
{
public:
    virtual ~TriggerPlaybacks() = default;
    // Loads the file (full path) into playback doc (0: the first free one, a new one when none is
    // free), sets its dimmer (0 .. 100) and starts it with a fade from the present output unless
    // noFade. The playback number used; 0 when nothing was loaded.
    virtual int loadSequenceInDoc(int doc, const QString &path, bool noFade, bool crossFade, int dimmer) = 0;
    virtual int documentCount() const = 0;
    // Makes sure playback `number` exists, hidden.
    virtual void clkAddPlaybackControl(int number) = 0;
    virtual int reportPlayBackPriority(int playback) const = 0;
    virtual void setPlaybackPriority(int playback, int priority, bool refresh) = 0;
    virtual void fadeOutSequence(int playback) = 0;
    virtual void hidePlayback(int playback) = 0;
    virtual void stopLoadedSequence(int playback) = 0;
    // 1 play trigger, 2 audio, 3 auto, 0 none; setChaseMode: 0 auto, 1 play, 2 audio.
    virtual int returnChaseType(int playback) const = 0;
    virtual void setChaseMode(int playback, int mode, bool keep) = 0;
    virtual void setPause(int playback) = 0;
    virtual void fadeFromCurrentOverride(int playback, int step, float crossFadeTime) = 0;
    virtual void stepBackWards(int playback) = 0;
    virtual void StepFoward(int playback) = 0;
    virtual void playLoadedSequence(int playback) = 0;
    virtual int getMaxSteps(int playback) const = 0;
    virtual QString getSceneName(int playback, int step) const = 0;
    virtual int returnCurrentStep(int playback) const = 0;
    // The playback the editors act on (currentPlayback).
    virtual void setCurrentPlayback(int playback) = 0;
    // Clears and hides every playback below priority 10 (the main window's "clear playbacks").
    virtual void clearUnlockedPlaybacks() = 0;
    // The control wing's column keys: a playback's fade time a step up or down, and its GO as the
    // desk gives it (no fade from the output, no auto mode).
    virtual void increaseFadeTimeSliderValue(int /*playback*/) {}
    virtual void decreaseFadeTimeSliderValue(int /*playback*/) {}
    virtual void wingGo(int /*playback*/) {}
};
