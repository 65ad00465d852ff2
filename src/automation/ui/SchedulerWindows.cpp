#include "automation/ui/SchedulerWindows.h"
#include "platform/EngineLock.h"
#include "automation/SoundTrigger.h"
#include "automation/ScheduleRun.h"
#include "automation/ui/Scheduler.h"
#include "core/Console.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "live/MIDIEngine.h"
#include "platform/MediaDurationReader.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include <QGuiApplication>
#include <QScreen>

SchedulerWindows::SchedulerWindows(Console &console, Main &main, std::unique_ptr<MediaDurationReader> media)
    : QObject(&console), m_console(console), m_main(main), m_media(std::move(media)), m_targets(console),
      m_run(new ScheduleRun(console.clock(), console.hooks(), m_targets, console.find<MIDIEngine>(), this)),
      m_pagePort(console.hooks().install<PageSchedulerPort>(*this)),
      m_playbackHooks(console.hooks().install<SchedulerHooks>(*this)),
      m_deskPort(console.hooks().install<DeskAutomationPort>(*this)),
      m_stepPort(console.hooks().install<StepSchedulePort>(*this)),
      m_timelinePort(console.hooks().install<TimelinePort>(*this))
{
    setObjectName(QStringLiteral("schedulerWindows"));
}

SchedulerWindows::~SchedulerWindows()
{
    delete m_window;
}

Scheduler &SchedulerWindows::schedulerclick()
{
    if (!m_window) {
        m_window = new Scheduler(m_console, *m_run, *m_media, &m_main);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        EngineLock::tearDownAsWindowWork(m_window);
        m_main.keyRouter().registerWindow(m_window, KeyRouter::Route::Direct);
        placeNew(*m_window);
    }
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return *m_window;
}

// Two thirds of the screen's free area (more where the run controls or the start times need it); the
// window placement keeps it clear of the main window's strip.
void SchedulerWindows::placeNew(Scheduler &window) const
{
    const QScreen *screen = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize size = window.sizeFor(free.size());
    window.resize(size);
    // The right quarter is the column of the fixture list, which stays above the other windows: a
    // window that fits beside it is centred there, so that the list covers none of its buttons.
    const int besideColumn = free.width() * 3 / 4;
    const int left = size.width() <= besideColumn ? free.left() + (besideColumn - size.width()) / 2
                                                  : free.center().x() - size.width() / 2;
    window.move(left, free.center().y() - size.height() / 2);
}

QString SchedulerWindows::currentScheduleFile() const
{
    return m_run->currentScheduleFile();
}

bool SchedulerWindows::visible() const
{
    return m_window && m_window->isVisible();
}

void SchedulerWindows::listButtonsForCurrentPage()
{
    if (m_window)
        m_window->listButtonsForCurrentPage();
}

bool SchedulerWindows::scheduleRunning() const
{
    return m_run->scheduleRunning;
}

bool SchedulerWindows::scheduleRunning()
{
    return m_run->scheduleRunning;
}

void SchedulerWindows::stopSchedule()
{
    m_run->Command2_Click(1);
}

bool SchedulerWindows::myRecordMode()
{
    return m_run->myRecordMode;
}

void SchedulerWindows::recordEvent(const QString &detail, const QString &event)
{
    m_run->recordEvent(detail, event);
}

void SchedulerWindows::recordPlaybackEvent(const QString &detail, const QString &event, int playback)
{
    m_run->recordEvent(detail, event, playback);
}

bool SchedulerWindows::relativeClockRunning() const
{
    return m_run->relativetimego;
}

void SchedulerWindows::stopScheduleRun()
{
    m_run->Command2_Click(1);
}

// Clearing the desk stops the beats the sound window emulates (its "Stop Beat").
void SchedulerWindows::stopTempoEmulation()
{
    if (auto *sound = m_console.find<SoundTrigger>())
        sound->setEmulation(false);
}

// A step command runs on the playbacks' tick: a schedule it cannot load is told on the status line,
// never asked for in a dialog.
void SchedulerWindows::startSchedule(const QString &scheduleFile)
{
    QString reason;
    if (scheduleFile.trimmed().isEmpty() || !m_run->loadScheduleFile(Paths::resolve(scheduleFile), &reason)) {
        m_targets.tell(QStringLiteral("Start Schedule: the schedule cannot be loaded: %1 %2").arg(scheduleFile, reason));
        return;
    }
    m_run->Command2_Click(0);
    schedulerclick();
}

void SchedulerWindows::startTimeline(const QString &file)
{
    QString reason;
    if (!m_run->loadScheduleFile(Paths::resolve(file), &reason)) {
        m_targets.tell(QStringLiteral("The schedule cannot be loaded: %1 %2").arg(file, reason));
        return;
    }
    m_run->Command2_Click(0);
}

void SchedulerWindows::stopTimeline()
{
    m_run->Command2_Click(1);
}

Scheduler *SchedulerWindows::window() const
{
    return m_window;
}

bool SchedulerWindows::askToSaveBeforeExit()
{
    if (!m_run->rows().scheduleChanged)
        return true;
    Scheduler &window = schedulerclick();
    switch (m_console.prompter().message(Scheduler::SaveQuestion, Prompter::Buttons::YesNoCancel)) {
    case Prompter::Answer::Yes: return window.saveSchedule();
    case Prompter::Answer::No: m_run->rows().scheduleChanged = false; return true;
    default: return false;
    }
}
