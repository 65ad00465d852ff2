#pragma once
// The playback manager: owns the playbacks by number, runs the master frame clock HiResTimer1 and
// routes every outside request to a playback by its number. A number that no playback carries is
// not an error: each member answers its default then.
//
// A frame has two halves. The first (clockHalf) runs the playbacks and hands the frame to the outputs: on
// the frame clock's own thread, holding the engine lock, touching no window. The second (uiHalf) runs on
// the user-interface thread, holding the lock, before any other handler: it shows what the first half
// changed, runs the step commands and fade-out ends the playbacks reached, and says the tick signals.
// When the user-interface thread was held for several frames one second half covers them all.
//
// The tick (HiResTimer1_Timer) is a plain call running both halves: tests call it directly.
#include "core/DisplayThrottle.h"
#include "core/ShowModel.h"
#include "engine/FadeErrorLog.h"
#include "engine/LiveEdits.h"
#include "engine/Playback.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackFrameIndex.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackHost.h"
#include "engine/PlaybackQueries.h"
#include "engine/SoundFrame.h"
#include "engine/StepCommandExecutor.h"
#include "engine/clsLivePlayback.h"
#include "platform/ConsoleClock.h"
#include "platform/EngineLock.h"
#include "platform/FrameClock.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MainState;
class Playback;
class Prompter;

class PlaybackManager : public QObject,
                        public PlaybackPriorityQueries,
                        public PlaybackHost,
                        public PlaybackQueries,
                        public PlaybackCommands,
                        public LiveEdits::Playbacks,
                        private FrameClock::Ticker,
                        private EngineLock::CatchUp
{
    Q_OBJECT
public:
    static constexpr int DesignInterval = 33;  // ms, the clock's interval before settings are read
    static constexpr int DefaultRefreshRate = 50;
    static constexpr int ClockCheckTicks = 25; // the slow checks run when the counter passes this

    // hooks: the console's, where later subsystems answer what the playbacks ask (PlaybackHooks.h).
    // time: the console's clock; without one the manager keeps a clock of its own on real time.
    // engineLock: the console's (Console::engineLock); with one the frame clock runs on a thread of its
    // own, without one (a manager made alone, in a model test) on the calling thread's event loop.
    PlaybackManager(ShowModel &show, Prompter &prompter, HookRegistry &hooks, QObject *parent = nullptr,
                    ConsoleClock *time = nullptr, EngineLock *engineLock = nullptr);
    ~PlaybackManager() override;

    ShowModel &show() const { return m_show; }
    ConsoleClock &consoleClock() const { return *m_time; }
    Prompter &prompter() const { return m_prompter; }

    // --- public variables ---------------------------------------------------------------------------
    int DocumentCount() const override { return int(m_playbacks.size()) - 1; }
    QString currentPreset;
    int sceneMemoryBelongsToPlayBackNumber = 0;
    int sceneCopiedFrom = 0;
    bool VisualizerVisible = false;
    void setVisualizerVisible(bool visible) override { VisualizerVisible = visible; }

    // The playback at list index 1 .. DocumentCount (nullptr outside).
    Playback *playbackAt(int index) const override;
    // The first playback carrying the number, in index order.
    Playback *findPlayback(int number) const;

    // --- what later subsystems answer -------------------------------------------------------------------
    const PlaybackHookSlots &hooks() const override { return m_hooks; }
    PlaybackEditing &editing() const override { return *m_editing; }
    StepCommandExecutor &stepCommands() const { return *m_hooks.stepCommands; }
    // Whole seconds since midnight on the console's clock: the stamp of a load (the blind store keeps
    // the newest).
    int secondsSinceMidnight() const { return m_time->secondsSinceMidnight(); }
    // Runs a step command for a playback. A command may close every playback (reDimAllPlaybackControls)
    // while the playback that reached the step is still at work: closed playbacks are kept, inert,
    // until no command and no tick is running, and freed from the event loop after that. Returns the
    // command's failure, empty when it ran.
    QString runStepCommand(const QString &command, int playbackNumber, const QString &sequenceFile);
    // What the running playbacks share on a tick (owned channels, colour fixtures, patch classes).
    PlaybackFrameIndex &frameIndex() override { return m_frameIndex; }
    FadeErrorLog &fadeErrorLog() { return m_fadeErrorLog; }

    // The main window's shared flags (the main desk's fade control being held); none until installed.
    void setMainState(const MainState *state) { m_mainState = state; }
    bool mouseDownOnFade() const;
    // The console clock's steady millisecond count, for the tap tempo.
    int64_t tickCount() const override { return m_time->monotonicMs(); }

    // --- the master frame clock -------------------------------------------------------------------------
    FrameClock &HiResTimer1() { return m_clock; }
    // HiResTimer1.Enabled for the work that must not run under a tick (a show load, a resize, the
    // interface search). Pauses nest: the clock runs again when the outermost one ends.
    void setFrameClockEnabled(bool on) override;
    // One whole frame of one clock period, both halves on the calling thread (tests call it directly).
    void HiResTimer1_Timer();
    // A whole frame standing for every period passed on the console's clock since the last one, so a
    // frame held up catches up instead of stretching the fades, delays and follow times. At most
    // MaxCatchUpMs is caught up at once; a pause of the clock (setFrameClockEnabled) is not counted.
    // The clock's thread runs its first half the same way (clockTick), the second comes after.
    void frameClockTimeout();
    static constexpr qint64 MaxCatchUpMs = 2000;
    // How often the late frames' log (calvero.engine.lateframes, info) tells how long the clock waited
    // for the engine lock and the user-interface thread for the clock.
    static constexpr qint64 WaitsLogMs = 10000;
    // The periods the frame due now stands for, the lateness carried to the next frame.
    int framePeriodsDue();
    int clockTickCounter() const { return m_clockTickCounter; }
    // "DMX Refresh Rate" of ruz.ini [Main]: missing gives 50 ms, 1 .. 99 is taken, anything else
    // (out of range or not a whole number) keeps the design interval. Never changes the file.
    void applyRefreshRateSetting(const QString &ruzIniPath);
    static int refreshIntervalFor(const std::optional<QString> &stored, bool *unreadable = nullptr);
    // The preferences' rate list: "20 Hz" -> 50 … "40 Hz" -> 25; other entries give nothing.
    static std::optional<int> intervalForRateEntry(const QString &entry);

    // --- playback windows and sequence loading ------------------------------------------------------------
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
    void reDimAllPlaybackControls();
    // The main window's checkForLargestChaser: the largest step count of playbacks 1 .. DocumentCount
    // plus one; 0 with no playback window.
    int largestStepCount() const override;

    // Tells the operator; inside a tick (a step command loading a sequence) no box is opened: the
    // text is logged and announced by failureReported instead.
    void reportFailure(const QString &text) override;
    // The editing half records step 1 of a playback whose empty step memory was sized.
    void recordEmptyFirstStep(Playback &playback) override;
    bool inClockHalf() const override { return m_inClockHalf; }
    void waitForUserInterface(Playback &playback) override;
    void paceStepOnDesk(bool reached) override;
    void logFadeError(const QString &line) override;

    // --- the routing members ----------------------------------------------------------------------------------
    void mouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    int returnNumberOfPlaybacksActive() const;
    bool returnIfPlaybackIsBlind(int theplayback) const;
    void setBlind(int theplayback, bool blindBool);
    int returnFirstPlayback() const;
    void updatePlaybacksColorMixers(int thePlaybackNumber) override;
    void UpdateMainDisplay(int thePlaybackNumber) override;
    void saveUseFadetime(int thePlaybackNumber);
    void fadeFromCurrent(int playBackNumber, int fadeTo);
    int returnCurrentStep(int playBackNumber) const override;
    void fadeFromCurrentOverride(int playBackNumber, int fadeTo, float crossFadeTime) override;
    void setoverRideCrossFadeTimes(int playBackNumber, bool theState);
    // A group GO with a crossfade time: above 0 the playback crossfades from what is on stage to its
    // step 1 in that time (fade up and down) with the override on; otherwise only the override goes off.
    void setCurrentCrossfadeTime(int playBackNumber, float crossFadeTime);
    void loadSequence(int playBackNumber);
    void setUseSequenceFadetime(int playBackNumber, bool valueBool);
    void setSceneName(int playBackNumber, int stepNumber, const QString &scenename);
    QString getSceneName(int playBackNumber, int stepNumber) const;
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
    // The playback whose preset-event collection the preset library keeps (nullptr: no collection).
    Playback *getMyEventCollection(int theChaser) const override { return findPlayback(theChaser); }
    void fadeOutSequence(int playBackNumber);
    void updateDisplayData(int playBackNumber);
    void returnFadeTimes(int playBackNumberToCopyFrom, int step, int playBackToPasteTo);
    void SendMefadeTimeFromMain(int theplayback, bool all);
    bool returnIfFilenameIsRunning(const QString &theFilename, int &theChaser) const;
    bool returnIfFilenameIsLoaded(const QString &theFilename, int &theChaser) const;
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
    int returnValueforStep1(int theChannel, int callingPlayback, bool &stacked) const;
    // A preset event for the playback's event collection: the first playback of the number gets it.
    void sendEventToPlayback(int theChaser, const std::function<void(Playback &)> &deliver) override;
    void startAudioMatrix(const QString &matrixName, int frontColor, int BackColor, int eqType, int theplayback);
    void stopAudioMatrix(int theplayback);
    // The newest sound spectrum, read in place by the playbacks whose sound-to-matrix effect runs.
    void sendAudioDataToPlaybacks(AudioSpectrumView theData) override;
    void refreshVisiblePlaybacks() override;
    std::vector<clsLivePlayback> returnLivePlaybacks() const override;
    bool returnGoMode(int theplayback) const;
    bool getRecordPlusLast(int theplayback) const override;
    void blackOutPlaybacks(int thePlaybackNumber, bool theState, bool allPlaybacks, int byPassValues,
                           int bypassSwitch) override;
    // The channels moved in the steps of the playbacks that own them (each by its increment, within
    // the level range), every owning playback faded again once (a held nudge moves the whole
    // selection every 50 ms).
    using ChannelMove = PlaybackCommands::ChannelMove;
    void movePanAndTilt(const ChannelMove *moves, size_t count) override;
    void setCrossFade(float position, const QString &thePlaybackName);
    void setLiveCrossFadeFlag(bool status, const QString &thePlaybackName, float fadeOverRideTime);
    void returnXYCenter(int thePlaybackNumber, int fixture, int &x, int &Y) override;
    // Fits the movement of every fixture with pan and tilt into its movement area, in one playback.
    void scaleSequenceForPlayback(int thePlaybackNumber);
    int returnDocNumberWithCaption(const QString &Caption) const;
    void setPlaybackPriority(int theplayback, int priority, int Refresh);
    void setFadeTime(int BPM) override;
    int returnChaseType(int thePlaybackNumber) const;
    bool returnFadeOutStatus(int thePlaybackNumber) const;
    void refreshPlaybackChannels(int thePlaybackNumber);
    void refreshPlaybackUsingSequence(const QString &sequenceName);
    void ShowEditCommandDialog(int thePlaybackNumber);
    bool getSequencefadetimeStatus(int playBackNumber) const;
    bool checkForShowPlaybackShortcuts(int thePlaybackNumber) const;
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
    QString getPlaybackAlias(int theplayback) const;
    int getDimmerValue(int theplayback) const override;
    QString getCurrentSequence(int theplayback, int &playBackNumber) const;
    QString getSceneStringLong(int theplayback, int stepNumber) const override;
    void setSceneStringLong(int theplayback, const QString &theString, int stepNumber) override;
    void theBeat(bool fromMain);
    int thecurrentStep(int theplayback) const override;
    int theNextStep(int theplayback) const;
    bool getChaserFlag(int theplayback) const override;
    bool getCurrentAutoGo(int theplayback) const;
    void setTimerStatus(int theplayback, bool all) override;
    bool getFadeInStatus(int theplayback) const;
    double getSliderValue(int theplayback) const;
    void adjustGranmaster();
    void setFadeInStatus(int theplayback, bool theStatus);
    bool getUseMotionfade(int theplayback) const;
    void getfadeInStatusfadeTimes(float &UpTime, float &downtime, int theplayback) const;
    void setfadeInStatusfadeTimes(float UpTime, float downtime, int theplayback);
    int reportPlayBackPriority(int theplayback) const override;
    bool reportBlackoutStatus(int theplayback) const;
    void adjustPlayBackValuesInRealTime(int theplayback, int theChannel, int theValue);
    void giveMeMaxStepsInDoc(int theDoc, int &theAmount) const;
    int getMaxSteps(int theDoc) const override;

    // The show model's question: the loaded sequence of a playback ("" for none or unknown).
    QString getCurrentSequence(int playback) const override;

    QMetaObject::Connection onTick(Tick tick, const QObject *context, std::function<void()> slot) const override;

    // --- what the show's writer (LiveEdits) asks --------------------------------------------------------
    bool playbackRuns(int playback) const override { return getChaserFlag(playback); }
    bool paletteInLiveMode() const override { return m_hooks.paletteWindow->paletteLiveMode(); }
    void takeLiveLevel(int playback, int channel) override;

signals:
    void playbackAdded(int index);
    void playbacksCleared();
    // Tick steps for the windows of later subsystems.
    void frameSent();               // every tick, once the frame went out: live windows follow it
    void paletteRefreshDue();       // the palette window refreshes its values and positions
    void clockCheckDue();           // every 26th tick: the top bar clock and the daily button timers
    void fadeDoneCheckDue();        // every tick: a pending fade-done refresh of the buttons
    void backColorReset();          // every playback window takes the dark grey background
    void failureReported(const QString &text);

private:
    // The two halves of a frame (above).
    void clockHalf(int periods);
    void uiHalf();
    bool clockTick() override;
    void timerTick() override;
    void catchUpAfterClock() override;
    bool uiWorkDue();
    bool frameDiffers() const;
    Playback *nextWaiting();
    void showPlaybackNews();
    void reportToldFailures();
    void sizeWaitingRing();
    void logWaits();
    // shown false: made hidden, as a window shown at its making and hidden at once would end up,
    // without showing it in between.
    Playback *createPlayback(int number, bool shown = true);
    void markLive(Playback &p, int number, bool livePlayback, bool setHeading);
    int freeNumberFrom(int index) const;
    void captionLoaded(Playback &p, int number);
    void drawMatrixFixtures();
    void showStepOnDesk();
    void scheduleDisposal();
    void disposeRetired();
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
    template <class F> void forEvery(int number, F &&f) const;

    ShowModel &m_show;
    Prompter &m_prompter;
    // Before the playbacks: their windows let go of the clock's frame beat as they go.
    std::unique_ptr<ConsoleClock> m_ownTime;
    ConsoleClock *m_time;
    // The current playback's step on the main desk, at most once per display frame however many
    // steps came (paceStepOnDesk); after the clock, whose frame beat it waits on.
    DisplayThrottle m_deskStepDisplay;
    bool m_deskStepReached = false;
    std::vector<std::unique_ptr<Playback>> m_playbacks; // index 0 unused
    std::vector<std::unique_ptr<Playback>> m_retired;   // closed, possibly still on the call stack
    bool m_disposalQueued = false;
    bool m_nameRefreshQueued = false;
    CurrentName m_nameShown; // as the last refresh found the current playback
    int m_tickDepth = 0;
    int m_commandDepth = 0;
    unsigned m_generation = 0; // counts reDimAllPlaybackControls
    int m_clockTickCounter = 0;
    qint64 m_lastFrameMs = -1; // the console clock at the last frame, -1 after a pause
    qint64 m_lateMs = 0;       // how far the frames are behind the clock's periods
    PlaybackHookSlots m_hooks;
    HookSlot<PlaybackEditing> m_editing; // the playbacks' own editing half, answered by programming
    HookRegistration m_priorityQueries; // the manager answers the show model's priority questions
    QPointer<LiveEdits> m_liveEdits;    // the show's writer, told and asked through this manager
    bool m_matrixFailureReported = false;
    bool m_inTick = false;
    int m_clockPauses = 0;
    PlaybackFrameIndex m_frameIndex{m_show};
    FadeErrorLog m_fadeErrorLog;
    const MainState *m_mainState = nullptr;

    // --- between the two halves of a frame ---
    EngineLock *m_engineLock;
    bool m_inClockHalf = false;
    int m_framesUnshown = 0; // first halves since the last second half
    qint64 m_waitsLoggedMs = -1;
    // Something the windows show changed since the last second half (news of a playback, the levels
    // of the frame): the clock wakes the user-interface thread for it at most once per display frame
    // (uiWorkDue says which).
    bool m_shownPending = false;
    qint64 m_lastUiWakeMs = -1; // on the console's clock

    // The playbacks waiting for a step command or the end of their fade-out, in the order they reached
    // it: a ring made large enough for every playback when one is made, so the first half never
    // allocates (a playback is in it at most once: it runs no further while it waits).
    std::vector<Playback *> m_waiting;
    size_t m_waitingHead = 0, m_waitingCount = 0;
    // Failures and fade error lines told inside the first half, for the second to log and report.
    struct ToldFailure {
        bool fadeError = false;
        QString text;
    };
    std::array<ToldFailure, 16> m_toldFailures;
    size_t m_toldCount = 0;
    int m_failuresDropped = 0;
    // Last: the clock's thread ends before anything it reaches goes.
    FrameClock m_clock;
};

template <class F> void PlaybackManager::forEvery(int number, F &&f) const
{
    for (size_t i = 1; i < m_playbacks.size(); ++i)
        if (m_playbacks[i]->myPlaybackNumber == number)
            f(*m_playbacks[i]);
}
