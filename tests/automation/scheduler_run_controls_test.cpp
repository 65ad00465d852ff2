// The Scheduler's run controls on the window: the buttons' colours, a row clicked while a schedule
// runs, an edited start, the labels of a hidden window, and closing while a schedule runs.
#include "SchedulerRig.h"
#include "automation/ui/ScheduleTimeEdit.h"
#include "core/ui/ButtonPlus.h"
#include <QImage>
#include <QLabel>

namespace {

using SchedulerRunControls = SchedulerRig;

// The signals of the buttons are emitted by hand, so each step goes through the window's own
// connections to the run. The colours are a sequence: every expectation depends on the presses
// before it.
TEST_F(SchedulerRunControls, TheButtonsShowTheRunInTheirColours)
{
    emit window->Command2[0]->Click();
    EXPECT_EQ(window->Command2[0]->backColor(), ScheduleRun::Green);
    EXPECT_EQ(window->Command2[1]->backColor(), ScheduleRun::Black);
    emit window->Pause_button->Click();
    EXPECT_EQ(window->Pause_button->backColor(), ScheduleRun::Red);
    EXPECT_EQ(window->Command2[0]->backColor(), ScheduleRun::LightGrey);
    // The second press of the same button does not restore its first look: it goes from red to
    // orange.
    emit window->Pause_button->Click();
    EXPECT_EQ(window->Pause_button->backColor(), ScheduleRun::Orange);
    emit window->Command2[1]->Click();
    EXPECT_EQ(window->Command2[0]->backColor(), ScheduleRun::Red);
    EXPECT_EQ(window->Label1[ScheduleRun::Status]->text(), QStringLiteral("All Events Stopped"));
    EXPECT_EQ(window->cmdRealTimeRecord->toolTip(), Scheduler::RecordTip);
    emit window->cmdRealTimeRecord->Click();
    EXPECT_TRUE(run->myRecordMode);
}

TEST_F(SchedulerRunControls, ARowClickedWhileASchedulesRunsHappensAtOnceAndAnEditedStartRunsAgain)
{
    rows().rows.assign(2, ScheduleRow{});
    rows().setCell(2, ScheduleColumn::EventType, QStringLiteral("Stop Playback"));
    rows().setCell(2, ScheduleColumn::Playback, QStringLiteral("3"));
    emit run->rowsChanged();
    // The same click is made before and after Play, which shows that the click alone fires nothing
    // without a running schedule.
    window->ScheduleGrid_Click(2, ScheduleColumn::Day);
    EXPECT_FALSE(run->rowFired(2)) << "no schedule runs";
    emit window->Command2[0]->Click();
    window->ScheduleGrid_Click(2, ScheduleColumn::Day);
    EXPECT_TRUE(run->rowFired(2));
    EXPECT_EQ(window->Label1[ScheduleRun::Status]->text(), QStringLiteral("Event 2 Active"));
    EXPECT_EQ(run->rowSel(), 2);

    window->ScheduleGrid_Click(2, ScheduleColumn::Start);
    window->DTPicker1->setTime(ScheduleTime{0, 0, 5, 0});
    // Setting the editor's time is followed by its edit signal, which carries the new time to the
    // cell. The edit also clears the fired mark, so the row can run again at five seconds.
    emit window->DTPicker1->timeEdited(ScheduleTime{0, 0, 5, 0});
    EXPECT_EQ(rows().cell(2, ScheduleColumn::Start), QStringLiteral("00:00:05.00"));
    EXPECT_FALSE(run->rowFired(2));
}

TEST_F(SchedulerRunControls, ASchedulesThatRunsGoesOnWithoutItsWindow)
{
    rows().setCell(1, ScheduleColumn::EventType, QStringLiteral("Stop Playback"));
    // Writing the cell must not count as an unsaved edit here, or closing could ask a question for
    // which no answer is queued.
    rows().scheduleChanged = false;
    emit window->Command2[0]->Click();
    window->hide();
    EXPECT_TRUE(run->timerActive());
    EXPECT_TRUE(window->close());
    // The window is destroyed, not just hidden, so the checks below go through the run, which
    // outlives it.
    window.reset();
    EXPECT_TRUE(run->scheduleRunning);
    EXPECT_EQ(run->rows().cell(1, ScheduleColumn::EventType), QStringLiteral("Stop Playback"));
    run->Command2_Click(1);
    EXPECT_FALSE(run->timerActive());
}

// A row that fails quotes its cell in the status label: as text, not as markup that draws a picture
// named in the file.
TEST_F(SchedulerRunControls, AFailedRowsCellIsQuotedAsText)
{
    const QString picture = root + QStringLiteral("/big.png");
    // The picture is a real file 400 pixels high. A label that rendered the markup would ask for
    // far more than the 100 pixels allowed below.
    QImage big(400, 400, QImage::Format_RGB32);
    big.fill(Qt::red);
    ASSERT_TRUE(big.save(picture));
    const QString cellText = QStringLiteral("<img src=\"%1\">").arg(picture);
    rows().setCell(1, ScheduleColumn::EventType, QStringLiteral("Stop Playback"));
    rows().setCell(1, ScheduleColumn::Playback, cellText);
    emit run->rowsChanged();
    emit window->Command2[0]->Click();
    window->ScheduleGrid_Click(1, ScheduleColumn::Day);
    const QLabel *status = window->Label1[ScheduleRun::Status];
    // Without this check the height test would also pass on a label that never quoted the cell.
    ASSERT_TRUE(status->text().contains(cellText));
    EXPECT_LT(status->sizeHint().height(), 100);
}

} // namespace
