// Recording a schedule while the operator works the shipped demo: a page button's load is no
// blackout switch, and the blackout button of a playback window is recorded as what it did, so that
// replaying the recorded rows repeats it.
#include "PageButtonRig.h"
#include "automation/ScheduleRun.h"
#include "automation/ui/Scheduler.h"
#include "automation/ui/SchedulerWindows.h"
#include "core/ui/ButtonPlus.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/ui/frmPlayBackControl.h"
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

    frmPlayBackControl &windowOf(int number) const
    {
        for (frmPlayBackControl *window : main->findChildren<frmPlayBackControl *>())
            if (window->playback().myPlaybackNumber == number)
                return *window;
        throw std::runtime_error("no window for the playback");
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

} // namespace
