// The schedule run in the running console: the Scheduler's run controls, a row playing a sequence on
// the real playbacks, a timeline button of a page, the step command "Start Schedule", the main desk's
// OFF, and recording from the playbacks' side.
#include "StartupRig.h"
#include "automation/ScheduleFile.h"
#include "automation/ScheduleRun.h"
#include "automation/ui/Scheduler.h"
#include "automation/ui/SchedulerWindows.h"
#include "core/ui/ButtonPlus.h"
#include "engine/SequenceFile.h"
#include "engine/ArtNetOutput.h"
#include "engine/StepCommandExecutor.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "programming/StepCommandPorts.h"
#include "programming/ui/MainDeskTransport.h"
#include <QAction>
#include <QLabel>
#include <QTableWidget>

namespace
{

// Drives the schedule run inside a started console with time moved by hand: the console's clock is
// advanced and the run's timer handler called directly, so a row falls due at a known millisecond.
// Three fixtures write their shows and schedules to the data folder before the console starts: a
// single timed row with its page buttons, a looping timeline switched on again by the restore, and
// the demo show sending to a fake socket. A row is followed from the control that starts the run
// to the playback it names, and the outcome is read from the playback queries, the window's labels
// or the packets sent.
class ScheduleRunStartupTest : public StartupRig
{
protected:
    QString pageFolder() const { return root + QStringLiteral("/Sequences/Club/Page 1/"); }

    void SetUp() override
    {
        StartupRig::SetUp();
        manualTime = QDateTime(QDate(2026, 3, 7), QTime(20, 0, 0));
        // The time code test counts on exactly one entry in the Scheduler's device list, which is
        // this input.
        midiDevices = {QStringLiteral("Clock A 20:0")};
        writeEmptyShow(root, QStringLiteral("Club.ACF"));
        writeRuzIni("[StartupConfig]\r\nFile=Club.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n");
        ASSERT_TRUE(QDir().mkpath(pageFolder()));
        SequenceFile file = SequenceFile::blank(2, 1);
        file.blocks[0].extraValues = {0.75f, 1.5f};
        QString error;
        ASSERT_TRUE(file.write(pageFolder() + QStringLiteral("Opening.ASQ"), &error)) << error.toStdString();
        ScheduleRow row;
        row[ScheduleColumn::EventType] = QStringLiteral("Sequence Button");
        // The path starts at the show's folder below Sequences. Backslashes are used here and
        // forward slashes in RestoredTimeline, so both spellings have to find their file.
        row[ScheduleColumn::EventToExecute] = QStringLiteral("Club\\Page 1\\Opening.ASQ");
        row[ScheduleColumn::Trigger] = QStringLiteral("Relative Time");
        row[ScheduleColumn::Start] = QStringLiteral("00:00:01.00");
        row[ScheduleColumn::Playback] = QStringLiteral("5");
        // Saved in the page's folder beside the sequence, which is why the page has a button
        // "Night" as well as "Opening".
        ASSERT_TRUE(ScheduleFile::save(pageFolder() + QStringLiteral("Night.ASC"), {row}));
        start();
        startup->continueAfterPause();
        // A fatal failure here keeps the test body from running on a console that never came up,
        // and prints the last prompt as the likely cause.
        ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
    }

    ScheduleRun &run() const { return console->find<SchedulerWindows>()->run(); }
    SequencePages &pages() const { return *console->find<SequencePages>(); }
    Scheduler &open()
    {
        // The window has to exist once trigger() returns, because the reference is taken from the
        // child lookup right after it.
        main->menuCommand(QStringLiteral("schedulerclick"))->trigger();
        return *main->findChild<Scheduler *>();
    }
    void tick(qint64 ms)
    {
        // The clock moves before the handler is called, since the handler judges which rows are
        // due by the time it finds. In the other order each row would come one tick late.
        console->clock().advance(ms);
        run().Scheduletimer_Timer();
    }
};

TEST_F(ScheduleRunStartupTest, TheWindowsStartButtonRunsASequenceRowOnItsPlayback)
{
    Scheduler &window = open();
    window.loadschedule(pageFolder() + QStringLiteral("Night.ASC"));
    emit window.Command2[0]->Click();
    // The pages and the recording side ask through ports of their own, so both have to report the
    // same run.
    EXPECT_TRUE(console->hooks().get<PageSchedulerPort>().scheduleRunning());
    EXPECT_TRUE(console->hooks().get<SchedulerHooks>().scheduleRunning());
    EXPECT_EQ(window.Label1[ScheduleRun::Status]->text(), QStringLiteral("No Events Active"));
    // The row starts at 00:00:01.00: at 999 ms it must still wait, and the one millisecond after
    // that makes it due.
    tick(999);
    EXPECT_FALSE(manager().queries().getChaserFlag(5));
    tick(1);
    EXPECT_EQ(show().currentPlayback, 5);
    EXPECT_TRUE(manager().queries().getChaserFlag(5));
    int number = 5;
    // Only the last part of the path is compared, as the data folder has a different place on each
    // run.
    EXPECT_EQ(manager().queries().getCurrentSequence(5, number).section(QLatin1Char('/'), -1), QStringLiteral("Opening.ASQ"));
    EXPECT_EQ(window.Label1[ScheduleRun::Status]->text(), QStringLiteral("Event 1 Active"));
    EXPECT_EQ(window.Label1[ScheduleRun::RelativeClock]->text(), QStringLiteral("00:00:01.00"));
    // The file's page button shows its on face while the row's playback plays it.
    const int button = pages().returnButtonIndexByName(QStringLiteral("Opening"));
    // An index of 0 or less means there is no such button, so the test ends before one is read.
    ASSERT_GT(button, 0);
    EXPECT_EQ(pages().button(button).tag, QStringLiteral("on"));

    // The stop button stops playbacks 1 to 8 through the main desk.
    emit window.Command2[1]->Click();
    EXPECT_FALSE(manager().queries().getChaserFlag(5));
    EXPECT_FALSE(run().scheduleRunning);
    EXPECT_EQ(window.Label1[ScheduleRun::Status]->text(), QStringLiteral("All Events Stopped"));
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

// The operator pauses the show, stops it, and starts it again: the playback the stop stopped stays
// stopped, however long the run goes on.
TEST_F(ScheduleRunStartupTest, APlaybackStoppedDuringAPauseStaysStoppedWhenTheRunStartsAgain)
{
    Scheduler &window = open();
    window.loadschedule(pageFolder() + QStringLiteral("Night.ASC"));
    emit window.Command2[0]->Click();
    tick(1000);
    ASSERT_TRUE(manager().queries().getChaserFlag(5));
    emit window.Pause_button->Click();
    EXPECT_FALSE(manager().queries().getChaserFlag(5));
    emit window.Command2[1]->Click();
    // Playback 5 was halted by the pause when the stop came. A run that still listed it as paused
    // would set it going again at this start.
    emit window.Command2[0]->Click();
    EXPECT_FALSE(manager().queries().getChaserFlag(5));
    // Half a second is short of the row's start at 1 s, so the row itself gives the playback no
    // reason to play yet.
    tick(500);
    EXPECT_FALSE(manager().queries().getChaserFlag(5));
    EXPECT_TRUE(run().scheduleRunning);
}

TEST_F(ScheduleRunStartupTest, ATimelineButtonStartsItsScheduleAndASecondPressStopsIt)
{
    const int index = pages().returnButtonIndexByName(QStringLiteral("Night"));
    ASSERT_GT(index, 0);
    ButtonTriggerPort &press = console->hooks().get<ButtonTriggerPort>();
    // The second argument is the mouse button, 1 being the left one.
    press.cmdSequence_MouseUp(index, 1, 0, 0, 700);
    EXPECT_TRUE(run().scheduleRunning);
    EXPECT_EQ(run().currentScheduleFile().section(QLatin1Char('/'), -1), QStringLiteral("Night.ASC"));
    EXPECT_TRUE(pages().timelineRuns(QStringLiteral("Night"))) << "the page shows its schedule running";
    tick(1000);
    EXPECT_TRUE(manager().queries().getChaserFlag(5));
    // The very same call now stops the run: what a press does depends on whether the button's
    // schedule is running.
    press.cmdSequence_MouseUp(index, 1, 0, 0, 700);
    EXPECT_FALSE(run().scheduleRunning);
}

// The command names "night.asc" while the file was saved as "Night.ASC", so the schedule must be
// found whatever the case of its letters. An empty string returned by the executor is the expected
// result of a command that ran.
TEST_F(ScheduleRunStartupTest, TheStepCommandStartsTheNamedScheduleAndTheDesksOffStopsIt)
{
    // A step's command "5,<file>,," as the playback that reaches the step runs it.
    EXPECT_EQ(console->hooks().get<StepCommandExecutor>().readAndExecuteEventString(
                  QStringLiteral("5,") + pageFolder() + QStringLiteral("night.asc,,"), 1, QString()),
              QString());
    EXPECT_TRUE(run().relativetimego);
    EXPECT_TRUE(main->findChild<Scheduler *>() && main->findChild<Scheduler *>()->isVisible());
    // An empty name asks nothing on the tick: it is told on the status line.
    console->hooks().get<StepSchedulePort>().startSchedule(QString());
    EXPECT_TRUE(prompter.shown.empty());

    MainDeskTransport *desk = console->find<MainDeskTransport>();
    ASSERT_NE(desk, nullptr);
    // The right button comes first, while the run is still going; after the left one had stopped
    // it, an unchanged flag would prove nothing.
    desk->BT_OFf_MouseDown(2, 0, 0, 0);
    EXPECT_TRUE(run().relativetimego) << "the right button never stops a schedule";
    desk->BT_OFf_MouseDown(1, 0, 0, 0);
    EXPECT_FALSE(run().relativetimego);
}

TEST_F(ScheduleRunStartupTest, WhileRecordingThePlaybacksReportIntoTheSchedule)
{
    Scheduler &window = open();
    emit window.cmdRealTimeRecord->Click();
    SchedulerHooks &hooks = console->hooks().get<SchedulerHooks>();
    EXPECT_TRUE(hooks.myRecordMode());
    // No timer tick follows: the recorded start is worked out from the clock at the moment of the
    // event, so 2500 ms become 00:00:02.50.
    console->clock().advance(2500);
    show().currentPlayback = 1;
    hooks.recordEvent(QStringLiteral("Not Apllicable"), QStringLiteral("Stop Playback"));
    // rows() counts from 1 and the table widget from 0, so the same event is row 1 here and row 0
    // in the grid. With one event recorded the grid has two rows.
    EXPECT_EQ(window.rows().cell(1, ScheduleColumn::Start), QStringLiteral("00:00:02.50"));
    EXPECT_EQ(window.ScheduleGrid->rowCount(), 2);
    EXPECT_EQ(window.ScheduleGrid->item(0, 0)->text(), QStringLiteral("Stop Playback"));
}

TEST_F(ScheduleRunStartupTest, TheTimeCodeEntriesOfTheFileMenuFollowTheMidiInput)
{
    Scheduler &window = open();
    ASSERT_EQ(window.midiDeviceList().size(), 1);
    QAction *entry = window.midiDeviceList()[0];
    ASSERT_TRUE(entry->isEnabled());
    // The entry is a switch. While it is on, the grid is locked and the clock label shows the
    // incoming time code; the second trigger has to undo both.
    entry->trigger();
    EXPECT_TRUE(entry->isChecked());
    EXPECT_FALSE(window.ScheduleGrid->isEnabled());
    EXPECT_EQ(window.Label2_1->text(), QStringLiteral("MTC/SMPTE:"));
    ASSERT_NE(midi, nullptr);
    const int pieces[8] = {0x05, 0x10, 0x2A, 0x30, 0x40, 0x50, 0x62, 0x70}; // 02:00:10.05
    // Each message carries one piece of the time: the first hex digit numbers it from 0 to 7, the
    // second is its value. 0x05 gives 5 frames, 0x2A the 10 seconds and 0x62 the 2 hours, so the
    // full time is known only after all eight.
    for (int piece : pieces)
        midi->inject({0xF1, uint8_t(piece)});
    // Lets the event loop deliver what the MIDI input may have posted before the label is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Label1[ScheduleRun::RelativeClock]->text(), QStringLiteral("02:00:10.05"));
    entry->trigger();
    EXPECT_FALSE(entry->isChecked());
    EXPECT_TRUE(window.ScheduleGrid->isEnabled());
    EXPECT_EQ(window.Label2_1->text(), QStringLiteral("Relative Time:"));
}

// A timeline button left running on page 2 is started again by the start-up restore, beside a look
// running on page 1, and its schedule loops on its own: every minute its sequence row plays on its
// playback at 00:20 and its stop row stops it at 00:50, its last row restarting the relative time.
class RestoredTimeline : public StartupRig
{
protected:
    QString pageFolder(const QString &page) const { return root + QStringLiteral("/Sequences/Club/") + page + QLatin1Char('/'); }
    void SetUp() override
    {
        StartupRig::SetUp();
        manualTime = QDateTime(QDate(2026, 3, 7), QTime(20, 0, 0));
        writeEmptyShow(root, QStringLiteral("Club.ACF"));
        writeRuzIni("[StartupConfig]\r\nFile=Club.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n");
        for (const char *page : {"Page 1", "Page 2"})
            ASSERT_TRUE(QDir().mkpath(pageFolder(QLatin1String(page))));
        ASSERT_NO_FATAL_FAILURE(writeBlankLook(pageFolder(QStringLiteral("Page 1")), QStringLiteral("Look A")));
        // Stored in the show's folder itself and not on a page, to match the row's path
        // "Club/Marker.ASQ".
        ASSERT_NO_FATAL_FAILURE(writeBlankLook(root + QStringLiteral("/Sequences/Club/"), QStringLiteral("Marker")));
        const auto row = [](const char *type, const char *file, const char *start, const char *playback) {
            ScheduleRow r;
            r[ScheduleColumn::EventType] = QLatin1String(type);
            r[ScheduleColumn::EventToExecute] = QLatin1String(file);
            r[ScheduleColumn::Trigger] = QStringLiteral("Relative Time");
            r[ScheduleColumn::Start] = QLatin1String(start);
            r[ScheduleColumn::Playback] = QLatin1String(playback);
            return r;
        };
        // The last row needs neither a file nor a playback, so both are left empty.
        ASSERT_TRUE(ScheduleFile::save(pageFolder(QStringLiteral("Page 2")) + QStringLiteral("Clock.ASC"),
                                       {row("Sequence Button", "Club/Marker.ASQ", "00:00:20.00", "90"),
                                        row("Stop Playback", "", "00:00:50.00", "90"),
                                        row("Restart Relative Time", "", "00:01:00.00", "")}));
        // A section is named after a button and its key after the page. A schedule's button is
        // marked "timeline on" where a look has plain "on". The file must be there before the
        // start for the restore to find it.
        writeAll(root + QStringLiteral("/Sequences/Club/shortcutsStatus.ini"),
                 "[Look A]\r\nPage 1=on\r\n[Clock]\r\nPage 2=timeline on\r\n");
        start();
        startup->continueAfterPause();
        ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
        // Called by hand once the start-up is running, so the restore is done before the test body
        // begins and no real timer has to be waited for.
        console->find<SequencePages>()->ports().triggers().buttonTimer_Timer(); // the restore
    }
    ScheduleRun &run() const { return console->find<SchedulerWindows>()->run(); }
    // Ticks the run through `seconds` on the console's clock, as its timer would.
    void runFor(int seconds)
    {
        // Goes in steps of 100 ms, so 19 s are 190 ticks. One jump over a whole minute would make
        // the play, stop and restart rows due together.
        for (int ms = 0; ms < seconds * 1000; ms += 100) {
            console->clock().advance(100);
            run().Scheduletimer_Timer();
        }
    }
    bool markerRuns() const { return manager().queries().getChaserFlag(90); }
};

TEST_F(RestoredTimeline, TheRestoreStartsItsScheduleWhichLoopsEveryMinute)
{
    ASSERT_TRUE(run().scheduleRunning) << "the restore starts the timeline's schedule";
    EXPECT_EQ(run().currentScheduleFile().section(QLatin1Char('/'), -1), QStringLiteral("Clock.ASC"));
    // The view is asked with the look's path without its extension; a number above 0 is the
    // playback it runs on.
    const int look = console->hooks().get<PagePlaybackView>().runningPlayback(pageFolder(QStringLiteral("Page 1")) +
                                                                              QStringLiteral("Look A"));
    EXPECT_GT(look, 0) << "the look of page 1 runs beside it";
    // The four stretches add up to one loop, 19 + 2 + 30 + 9 = 60 s, so each pass begins at
    // relative time 0. The checks fall at 19, 21 and 51 s, one second away from the rows at 20 and
    // 50 s, and the later passes show that the restart row really took the time back.
    for (int minute = 0; minute < 3; ++minute) {
        runFor(19);
        EXPECT_FALSE(markerRuns()) << "minute " << minute;
        runFor(2);
        EXPECT_TRUE(markerRuns()) << "minute " << minute;
        runFor(30);
        EXPECT_FALSE(markerRuns()) << "minute " << minute;
        runFor(9);
    }
    EXPECT_TRUE(run().scheduleRunning);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

// The demo show with two timed rows of one sequence on one playback, Art-Net on the fake socket:
// after the run is stopped (which stops that playback), ">>" onto the next "Relative Time" row
// plays that row at once, and its levels go out.
class ScheduleStepAfterStop : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        manualTime = QDateTime(QDate(2026, 3, 7), QTime(20, 0, 0));
        QString error;
        // The shipped data goes in first; the writes below then set single keys in the ruz.ini of
        // that folder.
        ASSERT_TRUE(DataRoot(root).ensure(TestPaths::sourceData(), &error)) << error.toStdString();
        ASSERT_TRUE(IniFile::write(ruzIni(), QStringLiteral("ArtNet"), QStringLiteral("Enabled"), QStringLiteral("True")));
        ASSERT_TRUE(IniFile::write(ruzIni(), QStringLiteral("ArtNet"), QStringLiteral("Destination"), QStringLiteral("127.0.0.1")));
        const auto row = [](const char *sequence, const char *start, const char *playback) {
            ScheduleRow r;
            r[ScheduleColumn::EventType] = QStringLiteral("Sequence Button");
            r[ScheduleColumn::EventToExecute] = QLatin1String(sequence);
            r[ScheduleColumn::Trigger] = QStringLiteral("Relative Time");
            r[ScheduleColumn::Start] = QLatin1String(start);
            r[ScheduleColumn::Playback] = QLatin1String(playback);
            return r;
        };
        // Both rows name the same sequence and playback, so the second one has to start a playback
        // that the stop has just halted.
        ASSERT_TRUE(ScheduleFile::save(schedule(), {row("Demo\\Rainbow Pars.ASQ", "00:00:01.00", "5"),
                                                    row("Demo\\Rainbow Pars.ASQ", "00:00:10.00", "5")}));
        start();
        // The rows and the schedule's folder belong to the show "Demo", so the test means nothing
        // with another show loaded.
        ASSERT_EQ(show().showName, QStringLiteral("Demo"));
        QCoreApplication::processEvents();
        console->find<SequencePages>()->ports().triggers().buttonTimer_Timer(); // Art-Net starts
    }
    QString schedule() const { return root + QStringLiteral("/Sequences/Demo/Night.ASC"); }
    ScheduleRun &run() const { return console->find<SchedulerWindows>()->run(); }
    FakeDatagramSocket &socket() const
    {
        // The cast is to a reference, so an output holding another kind of socket throws here and
        // is not misread.
        return dynamic_cast<FakeDatagramSocket &>(console->find<DmxOutput>()->artNet().socket());
    }
    // The level of channel ch of the first universe in the newest Art-Net packet.
    int sentLevel(int ch) const
    {
        // At least one packet must have been sent before this is called, as back() on an empty
        // list is undefined.
        const QByteArray &packet = socket().sent.back().datagram;
        constexpr int header = 18;
        // Channels count from 1, so channel 1 is the byte at index 18, right after the header. The
        // cast to uint8_t keeps full level at 255 where a signed char would give -1, the value
        // returned for a packet too short to hold the channel.
        return packet.size() >= header + ch ? uint8_t(packet[header + ch - 1]) : -1;
    }
};

TEST_F(ScheduleStepAfterStop, TheStepButtonPlaysARelativeTimeRowAtOnce)
{
    main->menuCommand(QStringLiteral("schedulerclick"))->trigger();
    Scheduler &window = *main->findChild<Scheduler *>();
    window.loadschedule(schedule());
    emit window.Command2[0]->Click();
    console->clock().advance(1000);
    run().Scheduletimer_Timer();
    ASSERT_TRUE(manager().queries().getChaserFlag(5));
    emit window.Command2[1]->Click();
    ASSERT_FALSE(manager().queries().getChaserFlag(5));
    // Some frames are needed for the stopped playback's level to leave the output. The 0 checked
    // next is the baseline that makes a later rise the work of the step button.
    for (int i = 0; i < 5; ++i)
        manager().HiResTimer1_Timer();
    ASSERT_EQ(sentLevel(1), 0);

    // The run was stopped at relative time 1 s and the clock has not moved since, so the row of
    // 00:00:10.00 is far from due and can only be played by this press.
    emit window.StepFoward->Click();
    EXPECT_EQ(window.Label1[ScheduleRun::Status]->text(), QStringLiteral("Event 2 Active"));
    EXPECT_TRUE(manager().queries().getChaserFlag(5));
    // "Rainbow Pars" opens on Par 1 red at full: it reaches the output within the step's fade.
    int most = 0;
    // Drives 100 frames of 50 ms, 5 s in all, without calling the schedule's timer handler, so the
    // level seen comes from the row already started. The highest level is kept because the
    // sequence may have moved on and dimmed the channel again by the last frame.
    for (int i = 0; i < 100; ++i) {
        console->clock().advance(50);
        manager().frameDriver().frameClockTimeout();
        most = std::max(most, sentLevel(1));
    }
    EXPECT_GT(most, 0);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

} // namespace
