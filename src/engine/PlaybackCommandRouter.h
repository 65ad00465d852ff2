#pragma once
// The commands the playbacks take by playback number, over the manager's registry: the face later
// folders command them through (PlaybackCommands), and the routing members the engine's own windows
// and the manager's start-up use. A number no playback carries is not an error: nothing runs then.
#include "core/HookRegistry.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueryRouter.h"
#include "engine/PlaybackRegistry.h"
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Playback;
class PlaybackEditing;
class PlaybackHost;
class PlaybackTicks;
class ShowModel;
struct PlaybackHookSlots;

class PlaybackCommandRouter final : public PlaybackCommands
{
public:
    // clockSwitch: pauses (false) and resumes (true) the frame clock; pauses nest.
    PlaybackCommandRouter(PlaybackRegistry &registry, const PlaybackQueryRouter &queries, ShowModel &show,
                          PlaybackHost &host, PlaybackTicks &ticks, const PlaybackHookSlots &hooks,
                          const HookSlot<PlaybackEditing> &editing, std::function<void(bool)> clockSwitch);

    void clkAddPlaybackControl(int forceNumber, bool fromMain, bool makeVisible, bool livePlayback) override;
    int loadSequenceInDoc(int &doc, const QString &sequenceName, bool doNotFadeCurrent, bool crossFade,
                          int sentDimmerValue) override;
    void playLoadedSequence(int playBackNumber, bool fadeFrom, bool autoMode, bool fromStack) override;
    void StepFoward(int playBackNumber);
    void stepBackWards(int playBackNumber);
    void pressRecord(int playBackNumber, bool add) override;
    bool recieveChaserValueData(int channel, int stepNumber, int theValue, int chasernumber) override;
    int sendChaserValueFromPlayback(int channel, int stepNumber, int chasernumber);
    int getChaserValueTotal(int channel, int chasernumber, int startStep);
    void mouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    void setBlind(int theplayback, bool blindBool);
    void updatePlaybacksColorMixers(int thePlaybackNumber) override;
    void UpdateMainDisplay(int thePlaybackNumber) override;
    void saveUseFadetime(int thePlaybackNumber);
    void fadeFromCurrent(int playBackNumber, int fadeTo);
    void fadeFromCurrentOverride(int playBackNumber, int fadeTo, float crossFadeTime) override;
    void setoverRideCrossFadeTimes(int playBackNumber, bool theState);
    // A group GO with a crossfade time: above 0 the playback crossfades from what is on stage to its
    // step 1 in that time (fade up and down) with the override on; otherwise only the override goes off.
    void setCurrentCrossfadeTime(int playBackNumber, float crossFadeTime);
    void loadSequence(int playBackNumber);
    void setUseSequenceFadetime(int playBackNumber, bool valueBool);
    void setSceneName(int playBackNumber, int stepNumber, const QString &scenename);
    void setUseMotionfade(int playBackNumber, bool theBool);
    void saveSequence(int playBackNumber, int theplayback, const QString &autoPlay, int saveMode,
                      const QString &theString);
    void updateSequence(int playBackNumber) override;
    void saveMultiSequences(const QString &autoPlay, const QString &theString) override;
    void clearSequenceInChaser(int playBackNumber) override;
    void setChaseMode(int playBackNumber, int chaseMode, bool save);
    void setCurrentStep(int playBackNumber, int theStep) override;
    void stopLoadedSequence(int playBackNumber) override;
    void setWaitForGO(int playBackNumber, bool theValue);
    void setMaxStepsValue(int forPlaybackNumber, int maxStepNumber);
    void fadeOutSequence(int playBackNumber);
    void updateDisplayData(int playBackNumber);
    void returnFadeTimes(int playBackNumberToCopyFrom, int step, int playBackToPasteTo);
    void SendMefadeTimeFromMain(int theplayback, bool all);
    void deleteScene(int thePlaybackNumber);
    void insertscene(int thePlaybackNumber, bool blackOut);
    void insertSceneAfter(int thePlaybackNumber, bool blackOut);
    void copyscene(int thePlaybackNumber);
    void pastescene(int thePlaybackNumber);
    void saveTheSequence(int playBackNumber, bool DoNotAskMe) override;
    void setBlindVal(int theChannel, int theValue, int theTimer);
    void updateSceneValues(int theChaser);
    int undo(int theplayback) override;
    int addUndo(int theplayback) override;
    // A preset event for the playback's event collection: the first playback of the number gets it.
    void sendEventToPlayback(int theChaser, const std::function<void(Playback &)> &deliver) override;
    void startAudioMatrix(const QString &matrixName, int frontColor, int BackColor, int eqType, int theplayback);
    void stopAudioMatrix(int theplayback);
    // The newest sound spectrum, read in place by the playbacks whose sound-to-matrix effect runs.
    void sendAudioDataToPlaybacks(AudioSpectrumView theData) override;
    void refreshVisiblePlaybacks() override;
    void blackOutPlaybacks(int thePlaybackNumber, bool theState, bool allPlaybacks, int byPassValues,
                           int bypassSwitch) override;
    void movePanAndTilt(const ChannelMove *moves, size_t count) override;
    void setCrossFade(float position, const QString &thePlaybackName);
    void setLiveCrossFadeFlag(bool status, const QString &thePlaybackName, float fadeOverRideTime);
    void returnXYCenter(int thePlaybackNumber, int fixture, int &x, int &Y) override;
    // Fits the movement of every fixture with pan and tilt into its movement area, in one playback.
    void scaleSequenceForPlayback(int thePlaybackNumber);
    void setPlaybackPriority(int theplayback, int priority, int Refresh);
    void setFadeTime(int BPM) override;
    void refreshPlaybackChannels(int thePlaybackNumber);
    void refreshPlaybackUsingSequence(const QString &sequenceName);
    void ShowEditCommandDialog(int thePlaybackNumber);
    void resizeMyArrays();
    void refreshShortcuts(int thePlaybackNumber, bool allPlaybacks);
    void resetBackColor();
    void checkForActivePlaybacks(int thePlaybackNumber, const QString &theSequence);
    void hidePlayback(int thePlaybackNumber) override;
    void showPlaybackMenu(int theplayback);
    void showPlayback(int thePlaybackNumber);
    void setPause(int theplayback, bool all) override;
    void setFadeTimeSliderValue(int theplayback, int theValue);
    void increaseFadeTimeSliderValue(int theplayback);
    void decreaseFadeTimeSliderValue(int theplayback);
    void setAllStepsFadeTime(int theplayback, int theTextIndex);
    void setDimmerValue(int theValue, int theplayback, bool fromProportionalMidi);
    void setPlaybackAlias(const QString &theString, int &theplayback, const QString &fromPreset) override;
    void pressRecordInLiveMode(int theplayback) override;
    bool refreshAlteredPlayback(const QString &theplayback) override;
    void setSceneStringLong(int theplayback, const QString &theString, int stepNumber) override;
    void theBeat(bool fromMain);
    void setTimerStatus(int theplayback, bool all) override;
    void adjustGranmaster();
    void setFadeInStatus(int theplayback, bool theStatus);
    void setfadeInStatusfadeTimes(float UpTime, float downtime, int theplayback);
    void adjustPlayBackValuesInRealTime(int theplayback, int theChannel, int theValue);
    void reDimAllPlaybackControls();
    void setFrameClockEnabled(bool on) override { m_clockSwitch(on); }
    void reportFailure(const QString &text) override;
    void setVisualizerVisible(bool visible) override { VisualizerVisible = visible; }
    bool VisualizerVisible = false;

private:
    Playback *findPlayback(int number) const { return m_registry.findPlayback(number); }
    template <class F> void forEvery(int number, F &&f) const { m_registry.forEvery(number, std::forward<F>(f)); }
    // The registry's list, index 0 unused (read through it: the lock is asserted there).
    const std::vector<std::unique_ptr<Playback>> &playbacks() const { return m_registry.playbacks(); }
    int DocumentCount() const { return m_registry.DocumentCount(); }
    Playback *playbackAt(int index) const { return m_registry.playbackAt(index); }
    void markLive(Playback &p, int number, bool livePlayback, bool setHeading);
    void captionLoaded(Playback &p, int number);
    // What the desk's lock button names of a playback (its number, sequence, alias) and the states
    // it shows beside it (priority, blackout, blind): a change of state that leaves all of these as
    // they were (a step) asks for no refresh. Made of shared strings: comparing allocates nothing.
    struct CurrentName {
        int number = 0;
        QString file, alias;
        int priority = 0;
        bool lightsOn = false, blind = false;
        bool operator==(const CurrentName &) const = default;
    };
    CurrentName currentNameOf(int number) const;
    void queueCurrentNameRefresh();

    PlaybackRegistry &m_registry;
    const PlaybackQueryRouter &m_queries;
    ShowModel &m_show;
    PlaybackHost &m_host;
    PlaybackTicks &m_ticks;
    const PlaybackHookSlots &m_hooks;
    const HookSlot<PlaybackEditing> &m_editing;
    std::function<void(bool)> m_clockSwitch;
    QString m_currentPreset; // the preset a live playback's alias came from
    bool m_nameRefreshQueued = false;
    CurrentName m_nameShown; // as the last refresh found the current playback
};
