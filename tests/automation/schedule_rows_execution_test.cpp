// What a schedule row does when it runs: the playback it names, each event type, the media players,
// and the rows refused.
#include "ScheduleRunRig.h"
#include "automation/ScheduleFile.h"

namespace {

class ScheduleRowExecutionTest : public ScheduleRunRig
{
protected:
    // Puts a file under the sequences folder and returns its full path, the form in which the play
    // and multi calls report it.
    QString sequence(const QString &name)
    {
        const QString path = targets.folder + QLatin1Char('/') + name;
        writeAll(path, "sequence");
        return path;
    }
};

TEST_F(ScheduleRowExecutionTest, ASequenceRowPlaysOnItsPlaybackOrOnPlaybackOne)
{
    const QString path = sequence(QStringLiteral("Club/Page 1/Intro.ASQ"));
    // Row 1 writes the path with backslashes and in another case than the file on disk, and must
    // still find it. The expected call carries the name as it is on disk.
    setRows({{"Sequence Button", "Club\\Page 1\\intro.asq", "Manual", "", "", "5"},
             {"Sequence Button", "Club\\Page 1\\Intro.ASQ", "Manual", "", "", ""},
             {"Sequence Button", "Club\\Page 1\\Missing.ASQ", "Manual", "", "", "4"}});
    run->executeRow(1);
    EXPECT_EQ(targets.current, 5);
    EXPECT_EQ(targets.calls.filter(QStringLiteral("play")), QStringList{QStringLiteral("play 5 ") + path});
    EXPECT_EQ(run->label(ScheduleRun::Status), QStringLiteral("Event 1 Active"));
    EXPECT_TRUE(run->rowFired(1));
    EXPECT_EQ(run->rowSel(), 1);
    EXPECT_EQ(targets.calls.last(), QStringLiteral("refresh page"));

    targets.calls.clear();
    // With an empty playback cell the sequence goes to playback 1, although row 1 has just made
    // playback 5 current.
    run->executeRow(2);
    EXPECT_EQ(targets.calls.filter(QStringLiteral("play")), QStringList{QStringLiteral("play 1 ") + path});

    // A file that is not there is marked and starts nothing.
    targets.calls.clear();
    run->executeRow(3);
    EXPECT_TRUE(targets.calls.filter(QStringLiteral("play")).isEmpty());
    EXPECT_TRUE(run->rowFired(3));
    // The status still names row 2: a row whose file is missing is marked as done but does not
    // count as the active event.
    EXPECT_EQ(run->label(ScheduleRun::Status), QStringLiteral("Event 2 Active"));
}

TEST_F(ScheduleRowExecutionTest, ARowNamingAFileOutsideTheSequencesFolderIsRefused)
{
    // The file really exists, so a refusal cannot be put down to a missing file.
    writeAll(dir.path() + QStringLiteral("/x.ASQ"), "outside");
    // Four ways out of the folder: a step up, a step up hidden behind a subfolder, an absolute
    // path and a drive letter. Both row types that name a file are tried with each.
    for (const char *name : {"../x.ASQ", "Club/../../x.ASQ", "/etc/passwd", "C:\\x.ASQ"}) {
        SCOPED_TRACE(name);
        targets.calls.clear();
        targets.told.clear();
        setRows({{"Sequence Button", name, "Manual", "", "", "2"}, {"Multi Button", name, "Manual", "", "", "N/A"}});
        run->executeRow(1);
        run->executeRow(2);
        EXPECT_TRUE(targets.calls.filter(QStringLiteral("play")).isEmpty());
        EXPECT_TRUE(targets.calls.filter(QStringLiteral("multi")).isEmpty());
        EXPECT_EQ(targets.told.size(), 2);
        // The mark matters as much as the refusal: an unmarked row stays due and would repeat its
        // message on each tick.
        EXPECT_TRUE(run->rowFired(1) && run->rowFired(2)) << "told once, not on every tick";
    }
}

TEST_F(ScheduleRowExecutionTest, AMultiRowReleasesThePagesMultiButtonsAndStartsItsOwn)
{
    const QString path = sequence(QStringLiteral("Club/Page 1/Party.mul"));
    setRows({{"Multi Button", "Club/Page 1/Party.mul", "Manual", "", "", "N/A"}});
    run->executeRow(1);
    // The order is part of the check: clearing after the start would release the button that the
    // row has just pressed.
    EXPECT_EQ(targets.calls.mid(0, 2), (QStringList{QStringLiteral("clear multi"), QStringLiteral("multi ") + path}));
}

TEST_F(ScheduleRowExecutionTest, EachEventTypeActsOnItsPlaybackOrOnPlaybacksEightDownToOne)
{
    // Rows for all playbacks work from 8 down to 1, and the calls are compared in that order.
    const QStringList eightToOne = [] {
        QStringList l;
        for (int p = 8; p >= 1; --p)
            l << QString::number(p);
        return l;
    }();
    const auto each = [&](const char *verb) {
        QStringList l;
        for (const QString &p : eightToOne)
            l << QString::fromLatin1(verb) + QLatin1Char(' ') + p;
        return l;
    };
    // A row with a single playback makes it current before acting on it. Stop and pause for all
    // playbacks become eight calls without that step, while a blackout of all is one call whose
    // last number is 1. The middle number is 1 for a blackout and 0 for its restoring.
    const struct {
        const char *type, *playback;
        QStringList calls;
        bool marked;
    } cases[] = {
        {"Stop Playback", "3", {QStringLiteral("current 3"), QStringLiteral("stop 3")}, true},
        {"Stop Playback", "All Playbacks", each("stop"), true},
        {"Pause Playback", "6", {QStringLiteral("current 6"), QStringLiteral("timer 6")}, true},
        {"Pause Playback", "All Playbacks", each("timer"), true},
        {"Blackout Playback", "2", {QStringLiteral("current 2"), QStringLiteral("blackout 2 1 0")}, true},
        {"Blackout Playback", "All Playbacks", {QStringLiteral("blackout 1 1 1")}, true},
        {"Restore Blackout", "2", {QStringLiteral("current 2"), QStringLiteral("blackout 2 0 0")}, true},
        {"Pause All Playbacks", "", {QStringLiteral("off right")}, true},
        {"Set Volume Level", "", {}, true},
        {"Loop", "", {}, true},
        {"Strobe All", "", {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + c.playback);
        setRows({{c.type, "", "Manual", "", "", c.playback}});
        // Stopping between the cases puts the run back at rest. The stop makes calls of its own,
        // so the list is cleared after it and before the row runs.
        run->Command2_Click(1);
        targets.calls.clear();
        run->executeRow(1);
        QStringList calls = targets.calls;
        calls.removeAll(QStringLiteral("refresh page"));
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(run->rowFired(1), c.marked);
    }

    targets.calls.clear();
    setRows({{"Stop All Playbacks", "", "Manual", "", "", ""}});
    run->executeRow(1);
    EXPECT_EQ(targets.calls.filter(QStringLiteral("stopchase")).size(), 8);
    // This row leaves playback 8 current, whereas the stop button returns to the playback that was
    // current before.
    EXPECT_EQ(targets.current, 8);
}

TEST_F(ScheduleRowExecutionTest, ABadPlaybackCellStopsTheRunWithTheRowsMessage)
{
    for (const char *cell : {"-3", "70000", "1.5", "two"}) {
        SCOPED_TRACE(cell);
        // Both rows are due at once and the second is valid, so its missing stop shows that the
        // failure in row 1 ends the tick before row 2 is reached.
        setRows({{"Stop Playback", "", "Relative Time", "", "00:00:00.00", cell},
                 {"Stop Playback", "", "Relative Time", "", "00:00:00.00", "2"}});
        run->Command2_Click(1);
        targets.told.clear();
        targets.calls.clear();
        run->Command2_Click(0);
        tick(71);
        EXPECT_FALSE(run->relativetimego);
        EXPECT_FALSE(run->scheduleRunning);
        EXPECT_FALSE(run->timerActive());
        // The failed row stays unmarked, which is what lets it run once its cell has been
        // corrected.
        EXPECT_FALSE(run->rowFired(1));
        ASSERT_EQ(targets.told.size(), 1);
        EXPECT_TRUE(targets.told[0].startsWith(ScheduleRun::ExecuteFailed)) << targets.told[0].toStdString();
        EXPECT_EQ(run->label(ScheduleRun::Status), targets.told[0]);
        // The blank after the word keeps the stopchase calls out of the filter.
        EXPECT_TRUE(targets.calls.filter(QStringLiteral("stop ")).isEmpty());
        // Ticks after the failure do nothing; a new start runs again.
        tick(71);
        EXPECT_EQ(targets.told.size(), 1);
        run->rows().setCell(1, ScheduleColumn::Playback, QStringLiteral("1"));
        run->Command2_Click(0);
        tick(71);
        EXPECT_EQ(targets.calls.filter(QStringLiteral("stop ")), (QStringList{QStringLiteral("stop 1"), QStringLiteral("stop 2")}));
    }
}

TEST_F(ScheduleRowExecutionTest, MediaGoesToTheFreeWindowAndWaitsWhileBothPlay)
{
    // The blanks around the path are removed before it reaches the player.
    setRows({{"Start Media File", " /music/a.mp3 ", "Manual", "", "", ""}});
    run->executeRow(1);
    EXPECT_EQ(players.calls, QStringList{QStringLiteral("play 1 /music/a.mp3")});
    EXPECT_EQ(run->scheduleMediaPlayer, 1);
    EXPECT_TRUE(run->rowFired(1));

    // Window 1 is still playing the first file, so the second goes to window 2.
    setRows({{"Start Media File", "/music/b.mp3", "Manual", "", "", ""}});
    run->executeRow(1);
    EXPECT_EQ(players.calls.last(), QStringLiteral("play 2 /music/b.mp3"));
    EXPECT_EQ(run->scheduleMediaPlayer, 2);

    setRows({{"Start Media File", "/music/c.mp3", "Relative Time", "", "00:00:00.00", ""}});
    run->Command2_Click(1);
    players.calls.clear();
    run->Command2_Click(0);
    // Windows are numbered from 1, so the first entry has no window behind it. With 1 and 2 both
    // playing there is no place for the file.
    players.isPlaying = {false, true, true};
    tick(71);
    tick(71);
    EXPECT_TRUE(players.calls.filter(QStringLiteral("play")).isEmpty());
    // Leaving the row unmarked keeps it due, so the following ticks try again until a window is
    // free.
    EXPECT_FALSE(run->rowFired(1)) << "waits for a window";
    players.isPlaying[1] = false;
    tick(71);
    EXPECT_EQ(players.calls.filter(QStringLiteral("play")), QStringList{QStringLiteral("play 1 /music/c.mp3")});
}

TEST_F(ScheduleRowExecutionTest, MediaWithoutPlayersIsToldOnTheStatusLineOnce)
{
    players.present = false;
    // The row is due at the first tick and would be due at the second too; a single message shows
    // that it was marked in spite of the failure.
    setRows({{"Start Media File", "/music/a.mp3", "Relative Time", "", "00:00:00.00", ""}});
    run->Command2_Click(0);
    tick(71);
    tick(71);
    ASSERT_EQ(targets.told.size(), 1);
    EXPECT_TRUE(targets.told[0].contains(QStringLiteral("/music/a.mp3")));
    // No dialog may open here, since it would hold up a running show. The message goes to the
    // status line and the run carries on.
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(run->scheduleRunning);
}

TEST_F(ScheduleRowExecutionTest, ALoadScheduleRowRunsTheOtherScheduleFromItsStart)
{
    const QString other = dir.path() + QStringLiteral("/Other.ASC");
    ScheduleRow first;
    first[ScheduleColumn::EventType] = QStringLiteral("Stop Playback");
    first[ScheduleColumn::Trigger] = QStringLiteral("Relative Time");
    first[ScheduleColumn::Start] = QStringLiteral("00:00:01.00");
    first[ScheduleColumn::Playback] = QStringLiteral("7");
    ASSERT_TRUE(ScheduleFile::save(other, {first}));
    // The byte array behind constData() is a temporary that lives until the end of this statement,
    // so setRows must be done with the pointer when it returns.
    setRows({{"Load Schedule", other.toUtf8().constData(), "Relative Time", "", "00:00:00.00", ""}});
    run->Command2_Click(0);
    tick(71);
    EXPECT_EQ(run->currentScheduleFile(), other);
    EXPECT_EQ(run->rows().count(), 1);
    EXPECT_TRUE(run->scheduleRunning);
    // The loaded schedule is already running without another press of start, and its row falls due
    // a second into that run.
    tick(1000);
    EXPECT_EQ(targets.count(QStringLiteral("stop 7")), 1);
}

} // namespace
