// The schedule run: rows falling due by each trigger on a clock moved by hand, start, stop, pause and
// the daily restarts.
#include "ScheduleRunRig.h"

namespace {

using ScheduleRunTest = ScheduleRunRig;

TEST_F(ScheduleRunTest, RelativeRowsFireOnceEachAtTheirTimeAndTheClockReadsTheElapsedTime)
{
    // 2 minutes 10.25 seconds are 130,250 ms. The ticks below bring the run to 130,249 ms, where
    // row 2 must wait, and then one millisecond further, where it must fire.
    setRows({{"Stop Playback", "", "Relative Time", "", "00:00:00.00", "2"},
             {"Stop Playback", "", "Relative Time", "", "00:02:10.25", "3"}});
    run->Command2_Click(0);
    tick();
    EXPECT_EQ(targets.count(QStringLiteral("stop 2")), 1);
    EXPECT_EQ(run->label(ScheduleRun::Status), QStringLiteral("Event 1 Active"));
    tick(61'234);
    EXPECT_EQ(run->label(ScheduleRun::RelativeClock), QStringLiteral("00:01:01.23"));
    tick(130'249 - 61'234);
    EXPECT_EQ(targets.count(QStringLiteral("stop 3")), 0);
    tick(1);
    EXPECT_EQ(targets.count(QStringLiteral("stop 3")), 1);
    // Both starts now lie in the past on each tick, so the marks are what keeps the rows from
    // firing again.
    for (int i = 0; i < 5; ++i)
        tick(71);
    EXPECT_EQ(targets.count(QStringLiteral("stop 2")), 1);
    EXPECT_EQ(targets.count(QStringLiteral("stop 3")), 1);
    EXPECT_TRUE(run->rowFired(1) && run->rowFired(2));
}

TEST_F(ScheduleRunTest, AStartThatIsNoTimeKeepsOnlyItsOwnRowBack)
{
    // Two rows have starts that cannot be read. They must neither fire at zero nor end the tick
    // before it reaches the valid third row.
    setRows({{"Stop Playback", "", "System Time", "", "xx:yy", "4"},
             {"Stop Playback", "", "MIDI Time", "", "ab:cd:ef.gh", "5"},
             {"Stop Playback", "", "Relative Time", "", "00:00:01.00", "6"}});
    run->Command2_Click(0);
    tick(1000);
    EXPECT_EQ(targets.calls.filter(QStringLiteral("stop ")), QStringList{QStringLiteral("stop 6")});
    EXPECT_EQ(run->label(ScheduleRun::RelativeClock), QStringLiteral("00:00:01.00"));
}

TEST_F(ScheduleRunTest, AfterADayTheRelativeClockStartsAgainAndEveryRowRunsAgain)
{
    setRows({{"Stop Playback", "", "Relative Time", "", "00:00:00.00", "2"}});
    run->Command2_Click(0);
    tick();
    // After a full day the elapsed time reads zero rather than 24:00:00, and the marks go with it.
    // Without that the row at zero could not fire a second time.
    tick(ScheduleRun::DayMs);
    EXPECT_EQ(run->label(ScheduleRun::RelativeClock), QStringLiteral("00:00:00.00"));
    tick(71);
    EXPECT_EQ(targets.count(QStringLiteral("stop 2")), 2);
}

TEST_F(ScheduleRunTest, TimeCodeWithoutARunFiresNoRelativeRow)
{
    setRows({{"Stop Playback", "", "Relative Time", "", "00:00:00.00", "2"}});
    // Time code keeps the timer going although no run was started. Relative rows need a run to
    // count from, so neither the first tick nor the passing of a day may fire the row at zero.
    run->toggleMidiTimeCode(0);
    ASSERT_TRUE(run->timeCodeOn());
    tick(71);
    tick(ScheduleRun::DayMs);
    EXPECT_EQ(targets.count(QStringLiteral("stop 2")), 0);
}

TEST_F(ScheduleRunTest, TimeOfDayRowsFireOnTheirDayFromTheirTimeOnce)
{
    // Each case sets the clock to its moment, starts the run and counts how often the single row
    // fires. A day-and-time row needs both its day and its start; with either cell empty it does
    // not fire.
    const struct {
        const char *trigger, *day, *start;
        QDateTime at;
        int fires;
    } cases[] = {
        // Saturday 7 March 2026.
        {"System Day/Time", "Saturday", "21:30:00.00", QDateTime(QDate(2026, 3, 7), QTime(21, 30, 0)), 1},
        {"System Day/Time", "Saturday", "21:30:00.00", QDateTime(QDate(2026, 3, 7), QTime(21, 29, 59)), 0},
        {"System Day/Time", "Friday", "21:30:00.00", QDateTime(QDate(2026, 3, 7), QTime(21, 30, 0)), 0},
        {"System Day/Time", "", "21:30:00.00", QDateTime(QDate(2026, 3, 7), QTime(21, 30, 0)), 0},
        {"System Day/Time", "Saturday", "", QDateTime(QDate(2026, 3, 7), QTime(21, 30, 0)), 0},
        // Already past at the start: the first tick.
        {"System Time", "", "18:00:00.00", QDateTime(QDate(2026, 3, 7), QTime(21, 0, 0)), 1},
        {"System Time", "", "22:00:00.00", QDateTime(QDate(2026, 3, 7), QTime(21, 0, 0)), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.trigger) + " " + c.day + " " + c.start);
        targets.calls.clear();
        setRows({{"Stop Playback", "", c.trigger, c.day, c.start, "2"}});
        clock().setNowForTest(c.at);
        run->Command2_Click(1);
        run->Command2_Click(0);
        // Three ticks add 213 ms. That is enough to show a row firing twice, but too little to
        // carry the 21:29:59 case over to 21:30.
        for (int i = 0; i < 3; ++i)
            tick(71);
        EXPECT_EQ(targets.count(QStringLiteral("stop 2")), c.fires);
    }
}

TEST_F(ScheduleRunTest, AMediaTimeRowFiresOnceThePositionPassesItsStartWhole)
{
    // Row 1 starts the file whose position row 2 waits for; the run reads it from the window noted
    // in scheduleMediaPlayer.
    setRows({{"Start Media File", "/music/a.mp3", "Relative Time", "", "00:00:00.00", "1"},
             {"Stop Playback", "", "Media Time", "", "00:00:42.50", "2"}});
    run->Command2_Click(0);
    tick();
    ASSERT_EQ(players.calls, QStringList{QStringLiteral("play 1 /music/a.mp3")});
    EXPECT_EQ(run->scheduleMediaPlayer, 1);
    // 42.43 is still under 42.50. The display splits the position into two labels, whole seconds
    // and hundredths.
    players.at[1] = 42.43;
    tick(71);
    EXPECT_EQ(targets.count(QStringLiteral("stop 2")), 0);
    EXPECT_EQ(run->label(ScheduleRun::MediaTime), QStringLiteral("00:42"));
    EXPECT_EQ(run->label(ScheduleRun::MediaFraction), QStringLiteral(".43"));
    // Past the hundredths of the start in one jump.
    players.at[1] = 42.57;
    // The position goes from .43 to .57 and is never seen at .50, so the row must fire on reaching
    // or passing its start, not on matching it.
    tick(71);
    EXPECT_EQ(targets.count(QStringLiteral("stop 2")), 1);
    // The second has moved on while the hundredths, .05, are below the .50 of the start. The row
    // has had its turn and must stay quiet.
    players.at[1] = 43.05;
    tick(71);
    EXPECT_EQ(targets.count(QStringLiteral("stop 2")), 1);
}

TEST_F(ScheduleRunTest, APlaylistRowStartsTheNextFileWhenTheLastEnds)
{
    setRows({{"Start Media File", "/music/a.mp3", "Relative Time", "", "00:00:00.00", ""},
             {"Start Media File", "/music/b.mp3", "Media Playlist", "", "", ""}});
    run->Command2_Click(0);
    tick();
    // While the first file plays, the playlist row waits, so there is still just the one play
    // call.
    tick(71);
    EXPECT_EQ(players.calls.size(), 1);
    // The fake player is set by hand to what a finished file looks like: no longer playing, and at
    // its end. The next file then goes to the same window.
    players.isPlaying[1] = false;
    players.isEnded[1] = true;
    tick(71);
    EXPECT_EQ(players.calls.last(), QStringLiteral("play 1 /music/b.mp3"));
}

TEST_F(ScheduleRunTest, APauseHoldsTheRowsAndOnlyWhatItPausedRunsOnAfterIt)
{
    setRows({{"Stop Playback", "", "Relative Time", "", "00:00:03.00", "4"},
             {"Stop Playback", "", "Relative Time", "", "00:00:06.00", "5"}});
    // Playbacks 1 and 3 and media window 2 are active, so the pause has some to hold and others
    // that it must leave alone.
    targets.running = {1, 3};
    players.isPlaying[2] = true;
    run->Command2_Click(0);
    tick();
    run->pauseSchedule();
    EXPECT_EQ(targets.calls.filter(QStringLiteral("pause")), (QStringList{QStringLiteral("pause 1"), QStringLiteral("pause 3")}));
    EXPECT_EQ(players.calls, QStringList{QStringLiteral("pause 2")});
    EXPECT_EQ(run->pauseColour(), ScheduleRun::Red);
    EXPECT_EQ(run->command2Colour(0), ScheduleRun::LightGrey);
    EXPECT_FALSE(run->timerActive());
    // Both starts, 3 and 6 seconds, pass during the pause without firing.
    tick(8000);
    EXPECT_EQ(targets.calls.filter(QStringLiteral("stop ")).size(), 0);
    targets.calls.clear();
    run->pauseSchedule();
    // The pause call works as a switch: the same call that held playbacks 1 and 3 lets them go on.
    // Sending it to a playback the pause did not hold would therefore stop that one.
    EXPECT_EQ(targets.calls, (QStringList{QStringLiteral("pause 1"), QStringLiteral("pause 3")}));
    EXPECT_EQ(run->pauseColour(), ScheduleRun::Orange);
    EXPECT_EQ(run->command2Colour(1), ScheduleRun::Red);
    // The pause holds the rows but not the elapsed time. It now stands at 8001 ms, so both rows
    // are overdue and fire on the same tick, in row order.
    tick(1);
    EXPECT_EQ(targets.calls.filter(QStringLiteral("stop ")), (QStringList{QStringLiteral("stop 4"), QStringLiteral("stop 5")}));

    // A second pause and resume leaves a playback that ran only during the first alone.
    targets.running = {};
    targets.calls.clear();
    run->pauseSchedule();
    run->pauseSchedule();
    EXPECT_TRUE(targets.calls.filter(QStringLiteral("pause")).isEmpty());
}

// Pause, stop, start: the stop stopped playbacks 1 to 8 and both players, so the start that ends the
// held pause brings none of them back; a playback above 8 that the pause held runs on.
TEST_F(ScheduleRunTest, AStopDuringAPauseLeavesNothingItStoppedForTheNextStartToResume)
{
    setRows({{"", "", "", "", "", ""}});
    // Playback 2 lies within the eight that a stop reaches and playback 12 beyond them; the pause
    // holds both.
    targets.documents = 12;
    targets.running = {2, 12};
    players.isPlaying[1] = true;
    run->Command2_Click(0);
    run->pauseSchedule();
    // The stop has to take playback 2 and the player off the list of held ones. Otherwise the next
    // start would send them the pause switch and set them going again.
    run->Command2_Click(1);
    targets.calls.clear();
    players.calls.clear();
    run->Command2_Click(0);
    EXPECT_EQ(targets.calls.filter(QStringLiteral("pause")), QStringList{QStringLiteral("pause 12")});
    EXPECT_TRUE(players.calls.isEmpty()) << players.calls.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(run->timerActive());
}

// Rows inserted, removed or dropped while the show runs: a row that ran does not run again, and one
// still to come is not passed over, because rows moved around it.
TEST_F(ScheduleRunTest, RowsEditedDuringARunKeepTheirMarksAndTheirTimes)
{
    setRows({{"Stop Playback", "", "Relative Time", "", "00:00:00.00", "1"},
             {"Stop Playback", "", "Relative Time", "", "00:00:01.00", "2"},
             {"Stop Playback", "", "Relative Time", "", "00:00:05.00", "3"}});
    run->Command2_Click(0);
    tick();
    tick(1000);
    ASSERT_EQ(targets.calls.filter(QStringLiteral("stop ")), (QStringList{QStringLiteral("stop 1"), QStringLiteral("stop 2")}));

    // The new row becomes row 2 and moves the later ones down. The marks must move with them: were
    // they tied to row numbers, the new row would pass for done and the old row 2 would run again.
    run->insertEvent(1);
    ASSERT_EQ(run->rows().count(), 4);
    EXPECT_FALSE(run->rowFired(2)) << "the new row";
    EXPECT_TRUE(run->rowFired(3)) << "the row that ran, moved down";
    // The dropped file takes row 1, so the rows that ran are now 2 and 4, and the one due at 5
    // seconds is row 5.
    run->dropFiles({QStringLiteral("/music/a.mp3")});
    EXPECT_TRUE(run->rowFired(2) && run->rowFired(4));
    EXPECT_EQ(run->rowStartMs(5), 5000);
    targets.calls.clear();
    tick(71);
    EXPECT_TRUE(targets.calls.filter(QStringLiteral("stop ")).isEmpty()) << targets.calls.join(QLatin1Char(',')).toStdString();

    // The empty row and the first row go again: the row at 5 s, now row 3, is still to come.
    ASSERT_TRUE(run->removeEvent(3));
    // The higher number went first, so that row 2 still means the same row here. What remains is
    // the media row, the row that ran at 1 second and the one due at 5.
    ASSERT_TRUE(run->removeEvent(2));
    ASSERT_EQ(run->rows().count(), 3);
    EXPECT_FALSE(run->rowFired(3));
    // 1000 + 71 + 4000 = 5071 ms, just past the start of the remaining row.
    tick(4000);
    EXPECT_EQ(targets.calls.filter(QStringLiteral("stop ")), QStringList{QStringLiteral("stop 3")});
}

// A row no tick can ever find due would wait in silence for the whole show: the start names each
// such row and what it lacks, and leaves out the rows the run or the steps can run.
TEST_F(ScheduleRunTest, TheStartNamesTheRowsThatCanNeverFallDue)
{
    // Rows 2, 6, 7, 8, 10 and 12 must not be named: one is started by hand, one is empty, one
    // follows the media, one is the loop, and two have all that their trigger needs.
    setRows({{"Stop All Playbacks", "", "", "", "", "1"},
             {"Stop Playback", "", "Manual", "", "", "1"},
             {"Stop Playback", "", "Relative Time", "", "", "1"},
             {"Stop Playback", "", "System Day/Time", "", "18:00:00.00", "1"},
             {"Stop Playback", "", "System Time", "", "xx:yy:zz.00", "1"},
             {"", "", "", "", "", ""},
             {"Stop Playback", "", "Media Playlist", "", "", "1"},
             {"Stop Playback", "", "Relative Time", "", "00:00:05.00", "1"},
             {"Stop Playback", "", "Sometimes", "", "00:00:05.00", "1"},
             {"Loop", "", "Loop", "", "", "1"},
             {"Stop Playback", "", "MIDI Time", "", "", "1"},
             {"Stop Playback", "", "System Day/Time", "Monday", "18:00:00.00", "1"}});
    run->Command2_Click(0);
    // The rows come in one message, in row order, each with its own reason; the numbers are those
    // of the grid, counted from 1.
    EXPECT_EQ(targets.told, QStringList{ScheduleRun::IdleRowsTold +
                                        QStringLiteral("1 (no trigger), 3 (no start time), 4 (no day), "
                                                       "5 (a start that is no time of day), "
                                                       "9 (no trigger the run knows), 11 (no start time)")});
    // Every row in order: nothing is told.
    targets.told.clear();
    setRows({{"Stop Playback", "", "Relative Time", "", "00:00:01.00", "1"}});
    run->Command2_Click(0);
    EXPECT_TRUE(targets.told.isEmpty()) << targets.told.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ScheduleRunTest, ALoopRowRestartsTheRunADayAfterItsStart)
{
    setRows({{"Loop", "", "Loop", "", "", ""}, {"Stop Playback", "", "Relative Time", "", "00:00:00.00", "2"}});
    run->Command2_Click(0);
    tick();
    // This tick lands on exactly 86,400,000 ms. The restart is looked for on the next one, so
    // whatever happens here is cleared away first.
    tick(86'400'000);
    targets.calls.clear();
    players.calls.clear();
    tick(1000);
    // The restart goes through a full stop, all eight playbacks and both players, before the run
    // begins anew.
    EXPECT_EQ(targets.count(QStringLiteral("stopchase 1 1 on 1")), 1);
    EXPECT_EQ(targets.calls.filter(QStringLiteral("stopchase")).size(), 8);
    EXPECT_EQ(players.calls, (QStringList{QStringLiteral("stop 1"), QStringLiteral("stop 2")}));
    EXPECT_TRUE(run->scheduleRunning);
    EXPECT_EQ(run->command2Colour(0), ScheduleRun::Green);
    tick(71);
    // After the restart the row at zero is due again and fires once, which shows that the marks
    // were cleared and the elapsed time set back.
    EXPECT_EQ(targets.count(QStringLiteral("stop 2")), 1);
}

TEST_F(ScheduleRunTest, AStopStopsEverythingInItsOrderAndKeepsTheCurrentPlayback)
{
    setRows({{"", "", "", "", "", ""}});
    targets.current = 3;
    run->Command2_Click(0);
    EXPECT_EQ(run->label(ScheduleRun::Status), QStringLiteral("No Events Active"));
    // Recording, a media position and two seconds of elapsed time give the stop something to
    // reset; without them the checks for zeros below would pass on an untouched run.
    run->cmdRealTimeRecord_Click();
    players.at[1] = 12;
    run->scheduleMediaPlayer = 1;
    tick(2000);
    targets.calls.clear();
    run->Command2_Click(1);
    EXPECT_FALSE(run->myRecordMode);
    EXPECT_FALSE(run->scheduleRunning);
    EXPECT_FALSE(run->relativetimego);
    EXPECT_EQ(run->label(ScheduleRun::RelativeClock), QStringLiteral("00:00:00.00"));
    EXPECT_EQ(run->label(ScheduleRun::MediaTime), QStringLiteral("00:00"));
    EXPECT_EQ(run->label(ScheduleRun::MediaFraction), QStringLiteral(".00"));
    EXPECT_EQ(run->label(ScheduleRun::Status), QStringLiteral("All Events Stopped"));
    EXPECT_EQ(players.calls, (QStringList{QStringLiteral("stop 1"), QStringLiteral("stop 2")}));
    // Each playback is made current so that its chase can be stopped, from 8 down to 1. The multi
    // buttons follow, and last of all playback 3 becomes current again, so the operator's choice
    // survives the stop.
    QStringList expected;
    for (int p = 8; p >= 1; --p)
        expected << QStringLiteral("current %1").arg(p) << QStringLiteral("stopchase 1 1 on %1").arg(p);
    expected << QStringLiteral("clear multi") << QStringLiteral("current 3");
    EXPECT_EQ(targets.calls, expected);
    EXPECT_EQ(run->command2Colour(0), ScheduleRun::Red);
}

TEST_F(ScheduleRunTest, TheTimerRunsOnlyWhileSomethingNeedsItAndTheWindowGetsItsClocks)
{
    // The start lies an hour ahead, so no row fires and the timer depends on the run alone.
    setRows({{"Stop Playback", "", "Relative Time", "", "01:00:00.00", "2"}});
    EXPECT_FALSE(run->timerActive()) << "no run, no time code, no window";
    run->Command2_Click(0);
    EXPECT_TRUE(run->timerActive());
    run->Command2_Click(1);
    EXPECT_FALSE(run->timerActive());
    // A visible window is reason enough for the timer, as its day and time labels have to move
    // even when no schedule runs.
    run->setWindowShown(true);
    EXPECT_TRUE(run->timerActive());
    tick(10);
    EXPECT_EQ(run->label(ScheduleRun::SystemDay), QStringLiteral("Saturday"));
    EXPECT_TRUE(run->label(ScheduleRun::SystemTime).startsWith(QStringLiteral(" 21:00:00.")));
}

} // namespace
