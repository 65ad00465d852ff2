// Recording a schedule while the operator works the shipped demo: a page button's load is no
// blackout switch, and the blackout button of a playback window is recorded as what it did, so that
// replaying the recorded rows repeats it. A row recorded from a playback names that playback.
#include "PageButtonRig.h"
#include "automation/ScheduleRun.h"
#include "automation/ui/Scheduler.h"
#include "automation/ui/SchedulerWindows.h"
#include "core/ui/ButtonPlus.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/ui/frmPlayBackControl.h"
#include "programming/ui/MainDeskPanel.h"
#include <QAction>
#include <QPushButton>
#include <stdexcept>

namespace
{

class BlackoutRecordingTest : public PageButtonRig
{
protected:
    ScheduleRun &run() const { return console->find<SchedulerWindows>()->run(); }

    void toggleRecording()
    {
        main->menuCommand(QStringLiteral("schedulerclick"))->trigger();
        emit main->findChild<Scheduler *>()->cmdRealTimeRecord->Click();
    }

    // Rows recorded since the count given: event type and playback of each.
    QStringList rowsFrom(int first) const
    {
        QStringList rows;
        for (int r = first; r <= run().rows().count(); ++r)
            if (!run().rows().cell(r, ScheduleColumn::EventType).isEmpty())
                rows << run().rows().cell(r, ScheduleColumn::EventType) + QLatin1Char(' ') +
                            run().rows().cell(r, ScheduleColumn::Playback);
        return rows;
    }

    bool lit(Playback &p) const { return manager().editing().returnMyBlackOutStatus(p); }
};

TEST_F(BlackoutRecordingTest, ALoadRecordsNoBlackoutAndARecordedBlackoutReplaysAsOne)
{
    toggleRecording();
    ASSERT_TRUE(run().myRecordMode);
    press(QStringLiteral("Full Stage"));
    frames(2);
    const int playback = pages().getButtonPlayback(QStringLiteral("Full Stage"));
    ASSERT_GT(playback, 0);
    for (const QString &row : rowsFrom(1))
        EXPECT_FALSE(row.contains(QLatin1String("Blackout"))) << row.toStdString();

    Playback &p = windowOf(playback).playback();
    ASSERT_TRUE(lit(p));
    const int afterLoad = run().rows().count();
    const QString number = QString::number(playback);
    windowOf(playback).cmdBlackOut()->click();
    ASSERT_FALSE(lit(p));
    windowOf(playback).cmdBlackOut()->click();
    ASSERT_TRUE(lit(p));
    const QStringList recorded = rowsFrom(afterLoad);
    EXPECT_EQ(recorded.join(u',').toStdString(),
              QStringLiteral("Blackout Playback %1,Restore Blackout %1").arg(number).toStdString());
    toggleRecording();
    ASSERT_FALSE(run().myRecordMode);

    // Played back, each row does what the operator did.
    int blackoutRow = run().rows().count();
    while (blackoutRow > 0 && run().rows().cell(blackoutRow, ScheduleColumn::EventType) != QLatin1String("Blackout Playback"))
        --blackoutRow;
    ASSERT_GT(blackoutRow, 0);
    run().executeRow(blackoutRow);
    EXPECT_FALSE(lit(p));
    run().executeRow(blackoutRow + 1);
    EXPECT_TRUE(lit(p));
}

// The desk's OFF (the control wing's key) with the current playback locked stops every other running
// playback: each stop is recorded against the playback it stopped, not the current one, so that the
// replayed row stops it.
TEST_F(BlackoutRecordingTest, AStopOfAPlaybackThatIsNotCurrentIsRecordedAgainstIt)
{
    press(QStringLiteral("Spot Sweep")); // two chases
    const int index = pages().returnButtonIndexByName(QStringLiteral("Rainbow Pars"));
    ASSERT_GE(index, 1);
    pages().ports().triggers().cmdSequence_MouseUp(index, 1, 0, 500, 600); // stacked: both run
    frames(2);
    const int first = pages().getButtonPlayback(QStringLiteral("Spot Sweep"));
    const int current = pages().getButtonPlayback(QStringLiteral("Rainbow Pars"));
    ASSERT_GT(first, 0);
    ASSERT_GT(current, 0);
    ASSERT_NE(first, current);
    ASSERT_EQ(show().currentPlayback, current);
    ASSERT_TRUE(windowOf(first).playback().getTimerStatus());

    toggleRecording();
    ASSERT_TRUE(run().myRecordMode);
    const int before = run().rows().count();
    MainDeskPanel *desk = main->findChild<MainDeskPanel *>();
    emit desk->cmdAllPlaybacks()->Click(); // the current playback locked
    ASSERT_TRUE(desk->cmdAllPlaybacks()->latched());
    // The locked desk's buttons are off to the mouse: the control wing's OFF key presses it.
    emit desk->BT_OFf()->MouseDown(1, 0, 0, 0);
    emit desk->BT_OFf()->MouseUp(1, 0, 0, 0);
    ASSERT_FALSE(windowOf(first).playback().getTimerStatus());
    ASSERT_TRUE(windowOf(current).playback().getTimerStatus());
    EXPECT_EQ(rowsFrom(before).join(u',').toStdString(), QStringLiteral("Stop Playback %1").arg(first).toStdString());
    toggleRecording();

    windowOf(first).findChild<QPushButton *>(QStringLiteral("cmdGo"))->click();
    ASSERT_TRUE(windowOf(first).playback().getTimerStatus());
    int stopRow = run().rows().count();
    while (stopRow > 0 && run().rows().cell(stopRow, ScheduleColumn::EventType) != QLatin1String("Stop Playback"))
        --stopRow;
    ASSERT_GT(stopRow, 0);
    run().executeRow(stopRow);
    EXPECT_FALSE(windowOf(first).playback().getTimerStatus());
    EXPECT_TRUE(windowOf(current).playback().getTimerStatus());
}

} // namespace
