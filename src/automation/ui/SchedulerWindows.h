#pragma once
// The show automation in the running console: the schedule and its run (ScheduleRun, a child of the
// console, on ConsoleScheduleTargets), and the Scheduler window, made when first opened and gone
// when closed. It answers what other windows ask of the scheduler: the button pages (is it shown,
// which file, is a schedule running), the playbacks and their windows (a schedule running, stopping
// it, recording), the main desk's OFF, the step command "Start Schedule" and the timeline buttons.
#include "automation/ui/ConsoleScheduleTargets.h"
#include "core/HookRegistry.h"
#include "engine/PlaybackHooks.h"
#include "pages/PagePorts.h"
#include "programming/MainDeskPorts.h"
#include "programming/StepCommandPorts.h"
#include "triggers/TimelinePort.h"
#include <QObject>
#include <QPointer>
#include <memory>

class Console;
class Main;
class MediaDurationReader;
class ScheduleRun;
class Scheduler;

class SchedulerWindows : public QObject,
                         public PageSchedulerPort,
                         public SchedulerHooks,
                         public DeskAutomationPort,
                         public StepSchedulePort,
                         public TimelinePort
{
    Q_OBJECT
public:
    SchedulerWindows(Console &console, Main &main, std::unique_ptr<MediaDurationReader> media);
    ~SchedulerWindows() override;

    ScheduleRun &run() { return *m_run; }
    // Shows the window, made first when it is not there.
    Scheduler &schedulerclick();
    Scheduler *window() const;
    // The exit's question for a schedule whose edits are not saved, asked with the other save
    // questions before the quit is confirmed, the window shown: Yes saves it, No lets the edits go,
    // Cancel (or a save that did not happen) keeps them. True when the exit may go on.
    bool askToSaveBeforeExit();

    // PageSchedulerPort
    QString currentScheduleFile() const override;
    bool visible() const override;
    void listButtonsForCurrentPage() override;
    bool scheduleRunning() const override;
    // SchedulerHooks
    bool scheduleRunning() override;
    void stopSchedule() override;
    bool myRecordMode() override;
    void recordEvent(const QString &detail, const QString &event) override;
    void recordPlaybackEvent(const QString &detail, const QString &event, int playback) override;
    // DeskAutomationPort
    bool relativeClockRunning() const override;
    void stopScheduleRun() override;
    void stopTempoEmulation() override;
    // StepSchedulePort
    void startSchedule(const QString &scheduleFile) override;
    // TimelinePort
    void startTimeline(const QString &file) override;
    void stopTimeline() override;

private:
    void placeNew(Scheduler &window) const;

    Console &m_console;
    Main &m_main;
    std::unique_ptr<MediaDurationReader> m_media;
    ConsoleScheduleTargets m_targets;
    ScheduleRun *m_run = nullptr;
    QPointer<Scheduler> m_window;
    HookRegistration m_pagePort;
    HookRegistration m_playbackHooks;
    HookRegistration m_deskPort;
    HookRegistration m_stepPort;
    HookRegistration m_timelinePort;
};
