#pragma once
// The playback manager: owns the playbacks by number, the master frame clock HiResTimer1 (its frame
// driver) and routes every outside request to a playback by its number. A number that no playback
// carries is not an error: each member answers its default then.
//
// The frame's two halves, the playbacks waiting between them and the catch-up of late frames are the
// frame driver's (PlaybackFrameDriver.h). The tick (HiResTimer1_Timer) is a plain call running both
// halves: tests call it directly.
#include "core/DisplayThrottle.h"
#include "core/ShowModel.h"
#include "engine/FadeErrorLog.h"
#include "engine/LiveEdits.h"
#include "engine/Playback.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackFrameDriver.h"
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

class PlaybackManager : public QObject, public PlaybackHost
{
    Q_OBJECT
public:
    static constexpr int DesignInterval = 33;  // ms, the clock's interval before settings are read
    static constexpr int DefaultRefreshRate = 50;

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
    // The frame's two halves, its catch-up and the clock's pauses.
    PlaybackFrameDriver &frameDriver() { return m_driver; }
    FrameClock &HiResTimer1() { return m_driver.clock(); }
    // HiResTimer1.Enabled (PlaybackFrameDriver::setFrameClockEnabled): pauses nest.
    void setFrameClockEnabled(bool on) { m_driver.setFrameClockEnabled(on); }
    // One whole frame of one clock period, both halves on the calling thread (tests call it directly).
    void HiResTimer1_Timer() { m_driver.runFrame(); }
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
    bool inClockHalf() const override { return m_driver.inClockHalf(); }
    void waitForUserInterface(Playback &playback) override { m_driver.waitForUserInterface(playback); }
    void paceStepOnDesk(bool reached) override;
    void logFadeError(const QString &line) override;

signals:
    void failureReported(const QString &text);

private:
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
    int m_commandDepth = 0;
    PlaybackHookSlots m_hooks;
    HookSlot<PlaybackEditing> m_editing; // the playbacks' own editing half, answered by programming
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
    // Last: the clock's thread ends before anything it reaches goes.
    PlaybackFrameDriver m_driver;
};
