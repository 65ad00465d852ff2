#pragma once
// The commands other folders give the playbacks, by playback number. The playback manager answers
// it; a folder after the engine takes it from PlaybackCommands::of(console) instead of the whole
// manager. A number no playback carries is not an error: the command does nothing then.
#include "engine/SoundFrame.h"
#include <QString>
#include <cstddef>
#include <functional>

class Console;
class Playback;

class PlaybackCommands
{
public:
    // The console's playback manager, nullptr before it is installed.
    static PlaybackCommands *of(const Console &console);

    // --- opening, loading and running ---------------------------------------------------------------
    virtual void clkAddPlaybackControl(int forceNumber, bool fromMain, bool makeVisible, bool livePlayback) = 0;
    virtual int loadSequenceInDoc(int &doc, const QString &sequenceName, bool doNotFadeCurrent, bool crossFade,
                                  int sentDimmerValue) = 0;
    virtual void playLoadedSequence(int playBackNumber, bool fadeFrom, bool autoMode, bool fromStack) = 0;
    virtual void stopLoadedSequence(int playBackNumber) = 0;
    virtual void setPause(int theplayback, bool all) = 0;
    virtual void setTimerStatus(int theplayback, bool all) = 0;
    virtual void setCurrentStep(int playBackNumber, int theStep) = 0;
    virtual void blackOutPlaybacks(int thePlaybackNumber, bool theState, bool allPlaybacks, int byPassValues,
                                   int bypassSwitch) = 0;
    virtual void fadeFromCurrentOverride(int playBackNumber, int fadeTo, float crossFadeTime) = 0;
    virtual void clearSequenceInChaser(int playBackNumber) = 0;
    virtual void hidePlayback(int thePlaybackNumber) = 0;
    // An altered live playback named so takes its channels back; false when none is.
    virtual bool refreshAlteredPlayback(const QString &theplayback) = 0;
    virtual void refreshVisiblePlaybacks() = 0;
    virtual void UpdateMainDisplay(int thePlaybackNumber) = 0;

    // --- the steps ----------------------------------------------------------------------------------
    virtual void pressRecord(int playBackNumber, bool add) = 0;
    virtual void pressRecordInLiveMode(int theplayback) = 0;
    virtual bool recieveChaserValueData(int channel, int stepNumber, int theValue, int chasernumber) = 0;
    virtual void setSceneStringLong(int theplayback, const QString &theString, int stepNumber) = 0;
    virtual void updateSequence(int playBackNumber) = 0;
    // A preset event for the playback's event collection: the first playback of the number gets it.
    virtual void sendEventToPlayback(int theChaser, const std::function<void(Playback &)> &deliver) = 0;
    virtual void updatePlaybacksColorMixers(int thePlaybackNumber) = 0;
    virtual void setPlaybackAlias(const QString &theString, int &theplayback, const QString &fromPreset) = 0;
    virtual int addUndo(int theplayback) = 0;
    virtual int undo(int theplayback) = 0;
    // The centre of a fixture's movement in the playback's current step.
    virtual void returnXYCenter(int thePlaybackNumber, int fixture, int &x, int &Y) = 0;
    // The channels moved in the steps of the playbacks that own them (each by its increment, within
    // the level range), every owning playback faded again once.
    struct ChannelMove {
        int increment = 0;
        int channel = 0;
    };
    virtual void movePanAndTilt(const ChannelMove *moves, size_t count) = 0;

    // --- saving -------------------------------------------------------------------------------------
    virtual void saveTheSequence(int playBackNumber, bool DoNotAskMe) = 0;
    virtual void saveMultiSequences(const QString &autoPlay, const QString &theString) = 0;

    // --- the console around the playbacks ------------------------------------------------------------
    // Pauses the frame clock for work that must not run under a tick; pauses nest.
    virtual void setFrameClockEnabled(bool on) = 0;
    virtual void sendAudioDataToPlaybacks(AudioSpectrumView theData) = 0;
    // The beat's tempo taken as the fade time of the playbacks that follow it.
    virtual void setFadeTime(int BPM) = 0;
    // Logs the failure and tells the operator (never on the frame clock's tick).
    virtual void reportFailure(const QString &text) = 0;
    virtual void setVisualizerVisible(bool visible) = 0;

protected:
    ~PlaybackCommands() = default;
};
