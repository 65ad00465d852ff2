#pragma once
// One playback: a sequence held in memory as plain arrays, the channels it has taken, and its run
// state. The playback window (frmPlayBackControl) shows it; the playback manager creates it, numbers
// it and routes every outside request to it by number. No widgets here.
//
// Steps are numbered from 1; step 0 carries the crossfade from the present output. Per-step arrays
// run 0 .. stepCapacity, per-channel arrays 1 .. channelCount (element 0 unused). stepLevels is one
// contiguous matrix, step by step, each step a block of channelCount + 1 levels.
#include "engine/PlaybackReach.h"
#include "engine/PlaybackWatchedArray.h"
#include "engine/clsUndoElements.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class PlaybackDimmer;
class PlaybackDisplay;
class PlaybackEditing;
class PlaybackFade;
class PlaybackFromCurrent;
class PlaybackLoader;
class PlaybackMovement;
class PlaybackOwnership;
class PlaybackStepEdits;
class PlaybackTempo;
class PlaybackHost;
class PlaybackManager;
class SequenceFile;
class ShowModel;
struct PlaybackHookSlots;

class Playback : public QObject
{
    Q_OBJECT
public:
    // host: what the playback asks of its owner (the manager answers it).
    Playback(PlaybackManager &manager, PlaybackHost &host, ShowModel &show, QObject *parent = nullptr);
    ~Playback() override;

    PlaybackManager &manager() const { return m_manager; }
    ShowModel &showModel() const { return m_show; }

    // --- the parts it is made of, one topic each ------------------------------------------------------
    // Each holds the state only its topic uses and reaches the shared arrays below through its
    // playback; a change to one rebuilds only its users.
    PlaybackLoader &loader() const { return *m_loader; }             // step memory, .ASQ load and save
    PlaybackStepEdits &stepEdits() const { return *m_stepEdits; }    // single values of the steps, undo
    PlaybackOwnership &ownership() const { return *m_ownership; }    // taking and giving back channels
    PlaybackFade &fade() const { return *m_fade; }                   // the crossfade of a tick
    PlaybackFromCurrent &fromCurrent() const { return *m_fromCurrent; } // fades from the present output
    PlaybackDimmer &dimmer() const { return *m_dimmer; }             // dimmer and grand master
    PlaybackTempo &tempo() const { return *m_tempo; }                // fade-time slider, tempo, trigger
    PlaybackMovement &movement() const { return *m_movement; }       // pan and tilt over the steps
    PlaybackDisplay &display() const { return *m_display; }          // what the run shows of itself

    // --- public variables, in the window's interface order ---------------------------------------
    int myPlaybackNumber = 0;
    QString theSequenceFilename;
    // A new playback fades from scene to scene ("Motionfade"): a shape or a chase written into it moves
    // smoothly from the first frame. A loaded sequence sets it from its file.
    bool useMotionfade = true;
    float fadeFromCurrentFadeUpTime = 0;
    float fadeFromCurrentFadeDownTime = 0;
    bool fadeFromCurrentScene = false;
    bool forceFadeIn = false;
    bool useSequenceFadeTime = true;
    bool stopAndClearAfterFadeOut = false;
    QString PlaybackAlias;
    QString originalHeading;
    bool wasIVisible = false;
    QString livePlaybackName;
    bool overRideCrossFadeTimes = false;
    bool iAmLivePlayback = false;
    bool alteredPlayback = false;

private:
    // What a step change walks; made before the arrays that note their writes in it.
    PlaybackReach m_reach;

public:
    // --- step memory ------------------------------------------------------------------------------
    int stepCount = 0;
    int stepCapacity = 0;
    // [step * levelStride() + channel]; written through stepLevel(), which notes the step it writes.
    PlaybackWatchedArray<int32_t> stepLevels{m_reach, PlaybackWatchedArray<int32_t>::Notes::Steps};
    std::vector<QString> stepSceneName;
    std::vector<float> stepSpareValue;
    std::vector<float> stepFadeUpStored, stepFadeDownStored;
    std::vector<float> stepFadeUp, stepFadeDown;
    std::vector<float> stepDelayUp, stepDelayDown, stepFollow;
    std::vector<uint8_t> stepWaitForGo;
    std::vector<int32_t> stepNextStep;
    std::vector<QString> stepCommandText;
    // A sequence loaded with its stored times off leaves links, wait-for-GO flags and step commands
    // unused; they are kept here (stepTimingKept set) so that the next save writes them back.
    std::vector<uint8_t> stepTimingKept;
    std::vector<int32_t> keptNextStep;
    std::vector<uint8_t> keptWaitForGo;
    std::vector<QString> keptCommandText;
    QString sequenceTargetPlayback = QStringLiteral("0"); // the file's preferred playback, kept for saving

    int levelStride() const { return m_levelStride; }
    // What a step change walks, and how often it read the holds and steps afresh.
    const PlaybackReach &reach() const { return m_reach; }
    // A level to write (also a row of them from channel 0): the step is noted as written.
    int32_t &stepLevel(int channel, int step)
    {
        m_reach.stepWritten(step);
        return stepLevels.untracked()[size_t(step) * size_t(m_levelStride) + size_t(channel)];
    }
    int32_t stepLevel(int channel, int step) const
    {
        return stepLevels[size_t(step) * size_t(m_levelStride) + size_t(channel)];
    }

    // --- per-channel arrays -------------------------------------------------------------------------
    // Those a step change reads note their writes for it (PlaybackReach).
    PlaybackWatchedArray<uint8_t> myChannels{m_reach, PlaybackWatchedArray<uint8_t>::Notes::Channels};
    PlaybackWatchedArray<float> myChannelLevels{m_reach, PlaybackWatchedArray<float>::Notes::Channels};
    PlaybackWatchedArray<float> channelFadeDownStep{m_reach, PlaybackWatchedArray<float>::Notes::Channels};
    PlaybackWatchedArray<float> channelFadeUpStep{m_reach, PlaybackWatchedArray<float>::Notes::Channels};
    std::vector<uint8_t> channelFadeMark;
    std::vector<uint8_t> channelBlackoutMark;

    // --- run and mode state ---------------------------------------------------------------------------
    int playbackPriority = 5;
    int currentStep = 0;
    int nextStep = 1;
    int sequenceUniverses = 0;
    bool timerStatus = false;
    int blindMode = 0;
    int loadTime = 0;
    bool recordPlusLast = false;
    bool manualCrossfade = false;
    int fadeInProgress = 0, fadeOutProgress = 0;
    bool onMainDesk = false;
    int mainDeskSlot = 1;
    bool showPlaybackShortcuts = false;
    bool forceTempoOnSlider = false;
    bool proportionalLevel = false;
    bool continuousRun = false;
    bool stopAfterStep = false;
    int fadeTimeSliderValue = 1000; // the fade-time slider vsliderFadeTime
    int dimmerValue = 100;          // the dimmer slider, 0 .. 100
    // The chosen trigger option: 0 "Auto Trigger", 1 "Play Trigger", 2 "Audio", -1 none.
    int triggerOption = -1;
    // Set by the Audio trigger; choosing another trigger afterwards leaves it set.
    bool audioTriggerMode = false;
    // The ticked item of the priority menu (1 .. 10), 0 when the last level asked for had no item.
    int checkedPriorityItem = 5;

    // --- the playback's blackout (worked by the editing half) --------------------------------------
    bool notBlackedOut = true;
    std::vector<uint8_t> heldSpotlight; // per channel: its spotlight flag before the blackout took it
    // cmdBlackOut's back colour (0xBBGGRR): light grey until the first switch, white while blacked
    // out, black once restored.
    static constexpr int BlackOutButtonStart = 0xE0E0E0;
    int blackOutButtonColour = BlackOutButtonStart;

    // --- the window's views and its shortcut panel ------------------------------------------------
    bool viewWide = false, viewShort = false;
    // The panel's buttons: sequence files below the Sequences folder ("Show\Intro.ASQ") meant for
    // this playback, and the one shown as running. The editing half fills them, the window draws them.
    QStringList shortcutFiles;
    QString runningShortcut;
    void setShortcutFiles(const QStringList &files);
    void setRunningShortcut(const QString &file);
    // The window pops up its remote menu (Load Sequence Cuelist, Play, Stop) at the pointer.
    void requestRemoteMenu() { emit remoteMenuRequested(); }
    // Hide Playback Control: the run ends, the channels go back, the window hides and is no longer
    // remembered as visible.
    void clkClosePlaybackControl_Click();
    // The control wing's GO lamps of the eight main-desk playbacks go dark.
    void turnOffWingIndicators();
    // Pause: the run is toggled (and recorded when the scheduler records).
    void cmdPause_Click();

    // --- the window's own state, kept here so that it outlives the widget ------------------------------
    bool isVisible() const { return m_visible; }
    // The playback has run since its sequence was loaded, cleared or stopped: a cue list waiting for
    // GO between its steps is in progress then, not merely loaded (recorded, saved or loaded there).
    bool hasRunSinceLoad() const { return m_ranSinceLoad; }
    // A sequence loaded or cleared: no run, no stop after one and no pause carry over to it.
    void forgetRun();
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    QString caption() const { return m_caption; }
    void setCaption(const QString &theCaption);
    int index() const { return m_index; } // the Tag: position in the manager's list
    void setIndex(int index) { m_index = index; }
    // Closed by the manager: stopped, out of its list, and inert until it is freed. Work that was
    // running when its step command closed it ends without touching the show.
    void retire();
    bool isRetired() const { return m_retired; }

    // --- sizing and loading ------------------------------------------------------------------------------

    // --- ownership ---------------------------------------------------------------------------------------

    // --- window operations --------------------------------------------------------------------------------
    void setMyPlayBackNumber(int numberToSetTo);
    bool getTimerStatus() const { return timerStatus; }
    void setTimerStatus();
    // Held by the pause toggle and not run or stopped since: the pause buttons (the window's and,
    // for the current playback, the main desk's) show it red. A playback that merely stands (new,
    // stopped, stepped by hand from a standstill, waiting for GO on a step) is not paused.
    bool isPaused() const { return m_pausedByToggle && !timerStatus; }
    static constexpr int PausedColour = 0x0000FF, RunningColour = 0x808080;
    // The run goes on (GO, a crossfade from the present output, a fade-out); a pause ends with it.
    void startRun();
    bool getRecordPlusLast() const { return recordPlusLast; }
    void setRecordPlusLast(bool theBool) { recordPlusLast = theBool; }
    bool getShowPlaybackShortcuts() const { return showPlaybackShortcuts; }
    void setFadeStatus(bool theStatus) { fadeFromCurrentScene = theStatus; }
    void displaySequenceData(); // the window refills its step grid

    // --- step data the editors and the manager read ---------------------------------------------------
    int returnMyPlayBackPriority() const { return playbackPriority; }
    void setPriority(int level);
    bool getUseSequenceFadetime() const { return useSequenceFadeTime; }
    QString returnCurrentSequence(bool overRide) const;
    int returnMyCurrentStep() const { return currentStep; }
    int getCurrentStep() const { return currentStep; }
    int returnMyNextStep() const { return nextStep; }
    int giveMeMaxStep() const { return stepCount; }

    // --- run state of the tick (PlaybackRun.cpp, PlaybackFade) ------------------------------------------
    float fadeInTicks = 0, fadeOutTicks = 0;   // never 0 once the fades are calculated
    float delayInTicks = 0, delayOutTicks = 0;
    float followTicks = 0;
    int delayInProgress = 0, delayOutProgress = 0, followProgress = 0;
    bool delayInDone = false, delayOutDone = false, followDone = false;
    int previousStep = 0;
    bool stepGridClicked = false;   // the next advance keeps the step and goes on to step 1
    bool fadingFromCurrent = false; // a crossfade from the present output runs until the next advance
    int ticksPerSecond = 0;
    bool appendingStep = false;     // the editing half appends a recorded step
    // Shape3, "Use Fadetime" and "Motionfade" are blue while a crossfade from the present output runs.
    bool crossfadeFromCurrentShown = false;
    float dimmerFactor = 0;         // grand master x dimmer, 0 .. 1
    // A step label as numbers: the step and the sequence's length ("3:12"), or no step ("0", the
    // window's label once stopped). Kept so, a step reached inside a frame formats no text: the
    // window that shows the label makes it.
    struct StepLabel {
        int step = -1; // -1: no step
        int steps = 0;
        QString text() const
        {
            return step < 0 ? QStringLiteral("0") : QString::number(step) + QLatin1Char(':') + QString::number(steps);
        }
        operator QString() const { return text(); }
        bool operator==(const StepLabel &) const = default;
    };
    StepLabel stepLabelText; // lblStepNumber: the step last reached
    // The step label of the window and the main desk: "3:12".
    QString stepNumberText() const { return StepLabel{currentStep, stepCount}.text(); }

    // --- what the run tells the windows ---------------------------------------------------------------
    // Inside the first half of a frame (the frame clock's thread) the run touches no window and no
    // later subsystem's answer: it notes here what it changed, and the frame's second half on the
    // user-interface thread shows it (showFrameNews), the newest state once however many frames it
    // covers. Of that, what changes on every step (the step label, the desk's step texts, the
    // window's state) goes to the windows that show it, at their display pace: the main desk's
    // texts once per display frame for the current playback only (PlaybackHost::paceStepOnDesk),
    // the window's as stateChanged(true). Outside a frame (a step by hand) the same changes are
    // shown at once.
    enum News : uint16_t {
        NewsVisibility = 1 << 0,     // shown or hidden (visibilityChanged)
        NewsStepNumber = 1 << 1,     // the desk's step label, a recorded step being appended
        NewsStepReached = 1 << 2,    // the step label and the desk's step texts
        NewsProgressReset = 1 << 3,  // the desk's progress bars begin a transition
        NewsFollowProgress = 1 << 4, // the desk's follow bar
        NewsFadeOutText = 1 << 5,    // the button page's fade-out percentage
        NewsTransparency = 1 << 6,   // the video layers' alpha of the sequence
        NewsSequenceData = 1 << 7,   // sequenceDataChanged
        NewsState = 1 << 8,          // stateChanged
        NewsTicked = 1 << 9,         // ticked
    };
    // What the first half noted and no second half showed yet (taken: noted no longer).
    uint16_t takeNews() { return std::exchange(m_news, uint16_t(0)); }
    uint16_t notedNews() const { return m_news; }
    // Of the news, what goes to the light and not only to windows: the video layers' alpha (the
    // projector's picture) and the fade-out percentage told with it. The rest only windows show, and it
    // may wait while the windows showed none of it (PlaybackFrameDriver).
    static constexpr uint16_t NewsForTheLight = NewsTransparency | NewsFadeOutText;
    // Of what only windows show, what moves on every frame of a fade: the progress bars.
    static constexpr uint16_t NewsMoving = NewsTicked | NewsFollowProgress;
    // Shows what the frame's first half noted (the frame's second half, user-interface thread).
    void showFrameNews(uint16_t news);
    // The step on the main desk, when this is the current playback: its label (green once a step
    // is reached) and, for a step reached, the step's texts (showFadetimeOnMain).
    void showStepOnMain(bool reached);
    // A step command or the end of a fade-out reached inside the first half waits for the second:
    // the playback runs no further until then.
    bool waitingForUserInterface() const { return m_commandStep >= 0 || m_fadeOutEnding; }
    // The frame's second half runs what the playback waits for.
    void runWaitingAction();

    // --- the run: the tick, GO, stepping (PlaybackRun.cpp) --------------------------------------------------
    // One frame of the run. `periods` is how many clock periods the frame stands for: 1 on time, more
    // when the frame came late, so that fades, delays and follow times keep to the clock's time.
    void tmrPlayBackEvent_Timer(int periods = 1);
    void advanceStep(bool &keepOutput);
    void setMyPlaybackToCurrentValues(int) {}
    void cmdGo_Click();
    void cmdFoward_Click();
    void cmdBack_Click();
    void cmdClear_Click();
    void setCurrentStep(int theStep);
    QString bpmLabelText;                         // lblBPM
    std::vector<clsUndoElements> undoList;        // newest last
    void stepAdvance();

signals:
    void visibilityChanged(bool visible);
    void activateRequested();
    // Anything the window shows changed (caption, heading, trigger, pause state, number, step).
    // ofAFrame: a change the run made inside a frame (a running chase's step, several a second): a
    // window shows it at its display pace while it is on the screen (frmPlayBackControl).
    void stateChanged(bool ofAFrame = false);
    // The step memory changed: the window refills its step grid.
    void sequenceDataChanged();
    // One tick ran: the window refreshes its progress sliders.
    void ticked();
    // The shortcut panel's files or its running button changed.
    void shortcutsChanged();
    void remoteMenuRequested();

private:
    PlaybackEditing &editing() const;
    const PlaybackHookSlots &hooks() const;

    // --- the run's private steps ----------------------------------------------------------------------
    bool runTransitionCounters();
    void endOfTransition();
    void finishFadeOut();
    void chooseNextSteps();
    void snapToCurrentStep();
    void borrowStep(int step);
    void keepBorrowedLevels();
    void keepBorrowedTimes();
    void giveBackBorrowedStep();
    size_t borrowedRowLength() const;
    void runStepCommand(int step);
    void runStepCommandNow(int step);
    void stopOnStepCommandFailure(const QString &failure);
    // Noted for the second half inside the first, else shown at once.
    bool inClockHalf() const;
    void tell(uint16_t news);
    // A step's levels for reading (no note of a write): [channel].
    const int32_t *stepRow(int step) const { return stepLevels.data() + size_t(step) * size_t(m_levelStride); }


    friend class PlaybackDimmer;
    friend class PlaybackDisplay;
    friend class PlaybackFade;
    friend class PlaybackFromCurrent;
    friend class PlaybackLoader;
    friend class PlaybackMovement;
    friend class PlaybackOwnership;
    friend class PlaybackStepEdits;
    friend class PlaybackTempo;

    PlaybackManager &m_manager;
    PlaybackHost &m_host;
    ShowModel &m_show;
    // Made by the constructor before anything else runs, freed with the playback.
    std::unique_ptr<PlaybackLoader> m_loader;
    std::unique_ptr<PlaybackStepEdits> m_stepEdits;
    std::unique_ptr<PlaybackOwnership> m_ownership;
    std::unique_ptr<PlaybackFade> m_fade;
    std::unique_ptr<PlaybackFromCurrent> m_fromCurrent;
    std::unique_ptr<PlaybackDimmer> m_dimmer;
    std::unique_ptr<PlaybackTempo> m_tempo;
    std::unique_ptr<PlaybackMovement> m_movement;
    std::unique_ptr<PlaybackDisplay> m_display;
    int m_levelStride = 0;
    int m_index = 0;
    bool m_visible = false;
    bool m_ranSinceLoad = false;
    // Stopped by Stop after it ran, and not started or loaded since: GO tells the buttons again.
    bool m_stoppedAfterRun = false;
    bool m_pausedByToggle = false; // see isPaused()
    bool m_retired = false;
    // The step a crossfade from the present output writes over (the current one: the last step at a
    // GO there): its own levels and fade times, kept as they were before the first borrow and given
    // back together at the next step advance, else the step would keep the stage's levels and every
    // later run of it would fade with the crossfade's time. Step -1: none borrowed. The row is sized
    // with the channel arrays, so neither keeping nor giving back allocates inside a frame.
    struct BorrowedStep {
        int step = -1;
        bool levelsKept = false;
        bool timesKept = false;
        std::vector<int32_t> levels; // [channel]
        float fadeUp = 0, fadeDown = 0;
    };
    BorrowedStep m_borrowed;
    QString m_caption;
    // What the first half of a frame noted for the second (News), and what that one shows from.
    uint16_t m_news = 0;
    int m_commandStep = -1; // a step command waiting for the second half
    bool m_fadeOutEnding = false;
};
