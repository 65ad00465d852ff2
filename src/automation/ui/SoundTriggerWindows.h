#pragma once
// Sound-to-light in the running console: the SoundTrigger model (a child of the console, so capture
// and beats go on with the window hidden) and its window BeatDetect, loaded once at install. It
// answers the tempo the playbacks ask for, the End key's tap, the pages' "Trigger Settings" and tap
// buttons and the main edition's start-up; beats go to the playbacks' fade time, the scheduler and
// the AutoPilot.
#include "automation/BeatOutputs.h"
#include "core/HookRegistry.h"
#include "core/StartupHooks.h"
#include "core/TapTempoCommand.h"
#include "engine/PlaybackHooks.h"
#include "pages/PagePorts.h"
#include <QObject>
#include <memory>

class AudioCapture;
class AutoPilot;
class BeatDetect;
class Console;
class Main;
class PlaybackCommands;
class SchedulerWindows;
class SoundTrigger;

class SoundTriggerWindows : public QObject,
                            public BeatOutputs,
                            public BeatDetectorHooks,
                            public TapTempoCommand,
                            public SoundTriggerPort,
                            public StartupSoundWindowHooks
{
    Q_OBJECT
public:
    SoundTriggerWindows(Console &console, Main &main, SchedulerWindows &scheduler, std::unique_ptr<AudioCapture> capture);
    ~SoundTriggerWindows() override;

    SoundTrigger &sound() { return *m_sound; }
    BeatDetect &window() { return *m_window; }

    // BeatOutputs
    void setFadeTime(int bpm) override;
    void beat() override;
    // BeatDetectorHooks
    int beatBpm() override;
    // TapTempoCommand and SoundTriggerPort
    void cmdBPM_Click() override;
    bool isVisible() const override;
    void show(int leftTwips) override;
    void hide() override;
    // StartupSoundWindowHooks
    void showSoundWindow() override;

private:
    void place(int leftPx);

    Console &m_console;
    Main &m_main;
    SchedulerWindows &m_scheduler;
    PlaybackCommands *m_playbacks;
    AutoPilot *m_autoPilot;
    SoundTrigger *m_sound;
    BeatDetect *m_window;
    HookRegistration m_bpm, m_tap, m_port, m_startup;
};
