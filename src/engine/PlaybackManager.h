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
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackFrameIndex.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackHost.h"
#include "engine/PlaybackLiveTakes.h"
#include "engine/PlaybackQueryRouter.h"
#include "engine/PlaybackRegistry.h"
#include "engine/PlaybackTicks.h"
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
                        public PlaybackHost,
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

    // --- the master frame clock -------------------------------------------------------------------------
    FrameClock &HiResTimer1() { return m_clock; }
    // HiResTimer1.Enabled for the work that must not run under a tick (a show load, a resize, the
    // interface search). Pauses nest: the clock runs again when the outermost one ends.
    void setFrameClockEnabled(bool on);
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

    // --- the playbacks and their faces ------------------------------------------------------------------
    PlaybackRegistry &registry() { return m_registry; }
    const PlaybackRegistry &registry() const { return m_registry; }
    // What later folders read (PlaybackQueries) and command (PlaybackCommands), by playback number.
    const PlaybackQueryRouter &queries() const { return m_queries; }
    PlaybackCommandRouter &commands() { return m_commands; }
    // The tick news (PlaybackQueries::onTick follows these).
    PlaybackTicks &ticks() { return m_ticks; }

    // Tells the operator; inside a tick (a step command loading a sequence) no box is opened: the
    // text is logged and announced by failureReported instead.
    void reportFailure(const QString &text) override;
    // The editing half records step 1 of a playback whose empty step memory was sized.
    void recordEmptyFirstStep(Playback &playback) override;
    bool inClockHalf() const override { return m_inClockHalf; }
    void waitForUserInterface(Playback &playback) override;
    void paceStepOnDesk(bool reached) override;
    void logFadeError(const QString &line) override;

signals:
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
    void drawMatrixFixtures();
    void showStepOnDesk();
    ShowModel &m_show;
    Prompter &m_prompter;
    // Before the playbacks: their windows let go of the clock's frame beat as they go.
    std::unique_ptr<ConsoleClock> m_ownTime;
    ConsoleClock *m_time;
    // The current playback's step on the main desk, at most once per display frame however many
    // steps came (paceStepOnDesk); after the clock, whose frame beat it waits on.
    DisplayThrottle m_deskStepDisplay;
    bool m_deskStepReached = false;
    int m_tickDepth = 0;
    int m_commandDepth = 0;
    int m_clockTickCounter = 0;
    qint64 m_lastFrameMs = -1; // the console clock at the last frame, -1 after a pause
    qint64 m_lateMs = 0;       // how far the frames are behind the clock's periods
    PlaybackHookSlots m_hooks;
    HookSlot<PlaybackEditing> m_editing; // the playbacks' own editing half, answered by programming
    bool m_matrixFailureReported = false;
    bool m_inTick = false;
    int m_clockPauses = 0;
    PlaybackFrameIndex m_frameIndex{m_show};
    FadeErrorLog m_fadeErrorLog;
    const MainState *m_mainState = nullptr;
    PlaybackTicks m_ticks;
    PlaybackRegistry m_registry;
    PlaybackQueryRouter m_queries;
    PlaybackCommandRouter m_commands;
    PlaybackLiveTakes m_liveTakes;
    HookRegistration m_priorityQueries; // the query face answers the show model's priority questions
    QPointer<LiveEdits> m_liveEdits;    // the show's writer, told and asked through the live takes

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
