#pragma once
// What the playbacks and start-up show on, and ask of, the main desk: the time boxes, the per-slot
// step tables, the progress bars, the step label, the dimmer, the AUTO FOLLOW button, the lock of a
// priority-10 playback, the command, scene and tempo captions and the grand blackout's state; at
// start-up the desk's start values and one press and release of OFF. It also answers the show
// files' questions about the desk (new and clear, the current playback's name, the scene box).
#include "core/DisplayThrottle.h"
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include "core/StartupHooks.h"
#include "engine/PlaybackHooks.h"
#include "programming/MainDeskPorts.h"
#include <QObject>
#include <array>

class Console;
class GrandBlackout;
class Main;
class MainDeskModes;
class MainDeskPanel;
class MainDeskTransport;

class MainDeskDisplay : public QObject,
                        public MainDeskHooks,
                        public StartupMainDeskHooks,
                        public ShowProgrammerHooks
{
    Q_OBJECT
public:
    MainDeskDisplay(Console &console, Main &main, MainDeskPanel &panel, MainDeskTransport &transport,
                    MainDeskModes &modes, GrandBlackout &blackout, QObject *parent = nullptr);

    // --- the playbacks ------------------------------------------------------------------------------
    bool grandBlackoutState() override;
    void setMainMotionFade(bool on) override;
    QString mainDeskTimeText(int box) override;
    void setMainDeskTimeText(int box, const QString &text) override;
    void setMainProgressValue(int bar, int value) override;
    void setMainProgressMaximum(int bar, int maximum) override;
    void showMainStepNumber(const QString &text, int colour) override;
    void setMainDimmer(int position) override;
    void setMainPauseColour(int colour) override;
    void setMainStepText(const QString &text) override;
    void setMainAutoFollow(bool followsOn) override;
    void setMainDeskLocked(bool locked) override;
    void setMainCommandCaption(const QString &text) override;
    void setMainSceneText(const QString &text) override;
    void setMainTempoCaption(const QString &text) override;
    void showCurrentPlaybackName() override;

    // --- start-up ----------------------------------------------------------------------------------
    void prepareMainDesk() override;

    // --- the show files ---------------------------------------------------------------------------------
    void cmdCreateNew_Click(int index) override;
    void clearSequenceDetails() override;
    QString returnSequenceNameForCurrentChaser() override;
    void setAllPlaybacksCaption(const QString &caption) override;

    // The step label's font: 8 points past 999, else 10.
    void stepNumber_Change();

    // The pacing of the progress bars (a test shows pending values at once with flush()).
    DisplayThrottle &progressDisplay() { return m_progressDisplay; }

private:
    void showProgress();

    Console &m_console;
    Main &m_main;
    MainDeskPanel &m_panel;
    MainDeskTransport &m_transport;
    MainDeskModes &m_modes;
    GrandBlackout &m_blackout;
    // The wing's AUTO FOLLOW lamp follows the playbacks' run, on the frame clock: taken once.
    HookSlot<DeskLivePort> m_live;
    // The bars' values and ranges as last set: shown together at most once per progress frame, on
    // the same ticks as the playback windows' progress, whoever sets them (the follow bar moves
    // every tick). A bar out of sight takes them when it is next painted (ProgressSlider).
    std::array<int, 5> m_progress{};
    std::array<int, 5> m_progressMaximum{};
    DisplayThrottle m_progressDisplay;
    HookRegistration m_deskRegistration;
    HookRegistration m_startupRegistration;
};
