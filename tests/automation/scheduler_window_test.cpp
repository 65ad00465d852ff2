// The Scheduler window: loading and saving schedules with their flags, the row commands, dropped
// files, the unload prompt, and what each cell's click offers and writes.
#include "SchedulerRig.h"
#include "automation/ui/ScheduleTimeEdit.h"
#include "platform/IniFile.h"
#include <QAction>
#include <QMenu>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace
{

using Answer = Prompter::Answer;

// Adds nothing to the rig and gives these tests their own suite name. GoogleTest builds a new
// fixture for each test, so rows, queued answers and files chosen in one test do not reach the
// next.
class SchedulerWindow : public SchedulerRig
{
};

// Checks the state that the other tests start from: seven columns, one empty row and no unsaved
// edit.
TEST_F(SchedulerWindow, AFreshWindowShowsTheHeaderAndOneEmptyRow)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Scheduler"));
    ASSERT_EQ(window->ScheduleGrid->columnCount(), 7);
    QStringList headers;
    for (int c = 0; c < 7; ++c)
        headers << window->ScheduleGrid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, ScheduleColumn::headers());
    // The trailing space belongs to the header text, so a trimmed header would fail here.
    EXPECT_EQ(headers[1], QStringLiteral("Event To Execute "));
    EXPECT_EQ(window->ScheduleGrid->rowCount(), 1);
    EXPECT_FALSE(window->scheduleChanged());
    // The columns share the grid's width by the fractions.
    const int width = window->ScheduleGrid->viewport()->width();
    // Guards the fractions below, which are compared within two pixels. At a width of 1000, column
    // 1 would take about 350 pixels and column 5 about 95.
    ASSERT_GT(width, 600);
    EXPECT_NEAR(window->ScheduleGrid->columnWidth(1), 0.35 * width, 2);
    EXPECT_NEAR(window->ScheduleGrid->columnWidth(5), 0.095 * width, 2);
    // No MIDI engine here: the device list says there is none.
    QStringList devices;
    // The menu holds other actions too, so the device entries are picked out by their object name.
    for (QAction *a : window->FileClick->actions())
        if (a->objectName() == QLatin1String("midiDeviceList"))
            devices << a->text();
    EXPECT_EQ(devices, QStringList{Scheduler::NoMidiDevices});
}

// On a 1366 x 768 screen the window is given room for its run controls (the clocks and the status
// of a running show among them) and for whole start times; it cannot be made lower than its run
// controls. A large screen keeps two thirds of its free area.
TEST_F(SchedulerWindow, OnASmallScreenTheClocksAndTheStartTimesShowWhole)
{
    // The free area is the screen without 40 pixels of its height, 768 - 40 = 728, as a task bar
    // would leave it.
    const QSize freeArea(1366, 728);
    window->resize(window->sizeFor(freeArea));
    window->show();
    window->rows().setCell(1, ScheduleColumn::Start, QStringLiteral("00:00:00.00"));
    // Layout and resize events must be handled before anything is measured, otherwise the sizes
    // below would be those from before the window was shown.
    QCoreApplication::processEvents();
    EXPECT_LE(window->width(), freeArea.width());
    EXPECT_LE(window->height(), freeArea.height());
    // A scroll bar whose maximum is 0 has nowhere to go, which means the whole content fits into
    // the visible area.
    const QScrollBar *controls = window->frmButtons->findChild<QScrollArea *>()->verticalScrollBar();
    EXPECT_EQ(controls->maximum(), 0) << "the run controls scroll";
    const QString time = QStringLiteral("00:00:00.00");
    // Qt's item views keep this margin on both sides of a cell's text, so it is taken off the
    // column width twice. Measuring against the full width would accept a time that is drawn cut
    // off.
    const int margin = window->ScheduleGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    const int room = window->ScheduleGrid->columnWidth(ScheduleColumn::Start) - 2 * margin;
    // elidedText gives the text back unchanged when it fits and puts an ellipsis in it when it
    // does not, so equality means the time shows whole.
    EXPECT_EQ(QFontMetrics(window->ScheduleGrid->font()).elidedText(time, Qt::ElideRight, room), time);

    // A height of 100 is asked for on purpose although it is too low: the window's minimum height
    // has to hold it up so that the controls still need no scrolling.
    window->resize(window->width(), 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(controls->maximum(), 0) << "a lower window hides the clocks";
    // Two thirds of each side: 1920 gives 1280, and 1040 gives 693.3, cut to 693.
    EXPECT_EQ(window->sizeFor(QSize(1920, 1040)), QSize(1280, 693));
}

TEST_F(SchedulerWindow, LoadingReplacesTheRowsByTheFileAndARefusedFileChangesNothing)
{
    const QString file = root + QStringLiteral("/Three.ASC");
    writeSchedule(file, 3);
    // Eight rows stand in the grid and both flags are set before the load, so the test can tell
    // replaced rows from appended ones and a kept flag from one that was never set.
    rows().rows.assign(8, ScheduleRow{});
    rows().scheduleChanged = true;
    console->showModel().sequenceChanged = true;
    window->loadschedule(file);
    EXPECT_EQ(window->ScheduleGrid->rowCount(), 3);
    EXPECT_EQ(shown(3, ScheduleColumn::EventType), QStringLiteral("Row 3"));
    EXPECT_EQ(window->currentScheduleFile(), file);
    EXPECT_TRUE(window->scheduleChanged()) << "a load keeps the flag as it was";
    EXPECT_TRUE(console->showModel().sequenceChanged) << "an unsaved sequence is still offered at shut-down";
    EXPECT_EQ(console->showModel().currentFilePath, file);

    // record 1 says -1 rows: told, and the grid stays.
    QByteArray bytes = readAll(file);
    // The two bytes are the last of the first 358-byte record and hold the row count. FF FF read
    // as a signed 16-bit number is -1.
    bytes[356] = '\xFF';
    bytes[357] = '\xFF';
    const QString broken = root + QStringLiteral("/Broken.ASC");
    writeAll(broken, bytes);
    window->loadschedule(broken);
    EXPECT_EQ(prompter.lastMessage(), Scheduler::LoadFailed + QStringLiteral("the file says it holds -1 rows"));
    EXPECT_EQ(window->ScheduleGrid->rowCount(), 3);
    // The refused file must not become the current one either; the name still belongs to the rows
    // that are shown.
    EXPECT_EQ(window->currentScheduleFile(), file);

    // A missing file and a cancelled dialog: silently nothing.
    const size_t told = prompter.shown.size();
    window->loadschedule(root + QStringLiteral("/Missing.ASC"));
    // An empty optional is the queued reply for a cancelled file dialog. The dialog itself is
    // recorded among the prompts, which is why the count grows by one.
    prompter.files.push_back(std::nullopt);
    window->openscheduleclick();
    EXPECT_EQ(prompter.shown.size(), told + 1); // the dialog, no message
    EXPECT_EQ(prompter.shown.back().title, QStringLiteral("Open Schedule File"));
    EXPECT_EQ(window->ScheduleGrid->rowCount(), 3);
}

TEST_F(SchedulerWindow, ASaveGoesToThePageFolderClearsTheFlagAndMakesAPageButton)
{
    // The choice gives the row something to save and marks the schedule as changed, so the cleared
    // flag below means something.
    pick(1, ScheduleColumn::EventType, QStringLiteral("Sequence Button"));
    console->showModel().sequenceChanged = true;
    // The name is chosen without an extension, and the file checked below is Evening.ASC, so the
    // save has to add it.
    prompter.files.push_back(pageFolder(QStringLiteral("Page 1")) + QStringLiteral("Evening"));
    ASSERT_TRUE(window->saveSchedule());
    EXPECT_EQ(prompter.shown.back().title, QStringLiteral("Save Schedule File"));
    EXPECT_EQ(prompter.shown.back().detail, pages->store().pageFolder(QStringLiteral("Page 1")) + QStringLiteral("/*.ASC"));
    const QString saved = pageFolder(QStringLiteral("Page 1")) + QStringLiteral("Evening.ASC");
    // One row takes one record of 358 bytes, and the file holds nothing else.
    EXPECT_EQ(readAll(saved).size(), 358);
    EXPECT_FALSE(window->scheduleChanged());
    // The save clears the schedule's flag alone. An unsaved sequence in the same show model must
    // stay marked, or its edits could be lost without a question.
    EXPECT_TRUE(console->showModel().sequenceChanged);
    EXPECT_TRUE(window->currentScheduleFile().isEmpty()) << "only a load names the current schedule";
    // The page shows the schedule as a timeline button, placed in the new-button area.
    EXPECT_TRUE(pages->mouse().flashButton);
    EXPECT_GT(pages->returnButtonIndexByName(QStringLiteral("Evening")), 0);
    double x = 0, y = 0;
    EXPECT_TRUE(pages->store().getButtonPosition(QStringLiteral("Page 1"), QStringLiteral("Evening"), x, y));

    // Saved elsewhere: a file, no button.
    prompter.files.push_back(root + QStringLiteral("/Elsewhere.ASC"));
    ASSERT_TRUE(window->saveSchedule());
    EXPECT_FALSE(pages->store().getButtonPosition(QStringLiteral("Page 1"), QStringLiteral("Elsewhere"), x, y));
}

TEST_F(SchedulerWindow, ACancelledOrFailedSaveKeepsTheFlagAndOnlyAFailureIsTold)
{
    // Adding a row marks the schedule as changed, which gives both saves below a flag to keep.
    window->addeventclick();
    prompter.files.push_back(std::nullopt);
    const size_t before = prompter.shown.size();
    EXPECT_FALSE(window->saveSchedule());
    EXPECT_EQ(prompter.shown.size(), before + 1) << "the dialog and nothing else";
    EXPECT_TRUE(window->scheduleChanged());

    // The target is a folder: the save fails, says so, and the flag stays.
    QDir().mkpath(root + QStringLiteral("/Taken.ASC"));
    prompter.files.push_back(root + QStringLiteral("/Taken.ASC"));
    EXPECT_FALSE(window->saveSchedule());
    EXPECT_TRUE(prompter.lastMessage().startsWith(Scheduler::SaveFailed)) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(window->scheduleChanged());
}

// The grid's current cell counts rows from 0, while the cells, marks and the rig's readers count
// from 1. Inserting, removing and clearing all have to keep the fired marks beside the rows they
// belong to.
TEST_F(SchedulerWindow, RowCommandsInsertAfterTheCurrentRowAndSpareRowOne)
{
    for (int i = 0; i < 3; ++i)
        window->addeventclick();
    for (int r = 1; r <= 4; ++r)
        rows().setCell(r, ScheduleColumn::Day, QStringLiteral("Row %1").arg(r));
    // Row 3 has run: its mark moves with it.
    rows().setCell(3, ScheduleColumn::EventType, QStringLiteral("Set Volume Level"));
    run->executeRow(3);
    // Grid row 1 is schedule row 2, so the new row becomes row 3 and the old rows 3 and 4 move
    // down to 4 and 5.
    window->ScheduleGrid->setCurrentCell(1, 3);
    window->insertevent();
    ASSERT_EQ(window->ScheduleGrid->rowCount(), 5);
    EXPECT_EQ(shown(2, ScheduleColumn::Day), QStringLiteral("Row 2"));
    EXPECT_EQ(shown(3, ScheduleColumn::Day), QString());
    EXPECT_EQ(shown(4, ScheduleColumn::Day), QStringLiteral("Row 3"));
    EXPECT_EQ(shown(5, ScheduleColumn::Day), QStringLiteral("Row 4"));
    // The inserted row takes the number of the one that ran but must start unfired. A mark left at
    // its old number would keep the new row from running and let the old one run twice.
    EXPECT_FALSE(run->rowFired(3));
    EXPECT_TRUE(run->rowFired(4));

    // Grid row 0 is schedule row 1, which the command refuses with a message and without touching
    // the rows.
    window->ScheduleGrid->setCurrentCell(0, 0);
    window->removeeventclick();
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral(" First Row cannot be removed"));
    EXPECT_EQ(window->ScheduleGrid->rowCount(), 5);
    // Grid row 3 is schedule row 4, where the row that has run now stands. Once it is gone, the
    // text Row 4 moves up from 5 to 4.
    window->ScheduleGrid->setCurrentCell(3, 0);
    window->removeeventclick();
    EXPECT_EQ(window->ScheduleGrid->rowCount(), 4);
    EXPECT_EQ(shown(4, ScheduleColumn::Day), QStringLiteral("Row 4"));
    EXPECT_FALSE(run->rowFired(4)) << "the row that ran is gone, its mark with it";

    // Clearing goes back to one empty row rather than to none, and the header must survive it.
    window->clearSchedulerClick();
    EXPECT_EQ(window->ScheduleGrid->rowCount(), 1);
    EXPECT_EQ(shown(1, ScheduleColumn::Day), QString());
    EXPECT_EQ(window->ScheduleGrid->horizontalHeaderItem(0)->text(), QStringLiteral("Event Type"));
}

TEST_F(SchedulerWindow, DroppedFilesBecomePlaylistRowsThroughTheWindowsOwnDrop)
{
    QMimeData data;
    // A text file lies between two media files, and one of those has its extension in capitals, so
    // both the filter and its case handling are exercised.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/music/x.mp3")), QUrl::fromLocalFile(QStringLiteral("/notes.txt")),
                  QUrl::fromLocalFile(QStringLiteral("/music/Y.MP3"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The events are sent to the window through Qt, so its real handlers run. The enter event must
    // be accepted, since Qt delivers no drop to a widget that refused the drag.
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    ASSERT_EQ(window->ScheduleGrid->rowCount(), 3);
    EXPECT_EQ(shown(1, ScheduleColumn::EventToExecute), QStringLiteral("/music/x.mp3"));
    EXPECT_EQ(shown(1, ScheduleColumn::Trigger), QStringLiteral("Relative Time"));
    EXPECT_EQ(shown(1, ScheduleColumn::Start), QStringLiteral("00:00:00.00"));
    // The text file still takes up a row but leaves it empty, so the second song lands in row 3
    // and not in row 2.
    EXPECT_EQ(shown(2, ScheduleColumn::EventType), QString());
    EXPECT_EQ(shown(3, ScheduleColumn::EventType), QStringLiteral("Start Media File"));
    // The first song starts at relative time zero, while the later one is triggered as part of the
    // playlist and gets no playback of its own.
    EXPECT_EQ(shown(3, ScheduleColumn::Trigger), QStringLiteral("Media Playlist"));
    EXPECT_EQ(shown(3, ScheduleColumn::Playback), QString());
}

// The answer to the question and the file for the dialog are queued before each close, because the
// close runs through both before it returns. A close that returns false must leave the window open
// with its edits.
TEST_F(SchedulerWindow, ClosingWithEditsAsksAndASaveThatDoesNotHappenKeepsTheWindow)
{
    window->addeventclick();
    // Yes, then the dialog is cancelled: the window stays with its rows.
    prompter.answers.push_back(Answer::Yes);
    prompter.files.push_back(std::nullopt);
    EXPECT_FALSE(window->close());
    // The first recorded prompt is the question, so it comes before the file dialog.
    EXPECT_EQ(prompter.shown.front().text, Scheduler::SaveQuestion);
    EXPECT_EQ(prompter.shown.front().buttons, Prompter::Buttons::YesNo);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ScheduleGrid->rowCount(), 2);
    EXPECT_TRUE(window->scheduleChanged());

    // Yes, then the save fails: still open.
    QDir().mkpath(root + QStringLiteral("/Taken.ASC"));
    prompter.answers.push_back(Answer::Yes);
    prompter.files.push_back(root + QStringLiteral("/Taken.ASC"));
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    // Yes and a save: closed.
    prompter.answers.push_back(Answer::Yes);
    prompter.files.push_back(root + QStringLiteral("/Kept.ASC"));
    EXPECT_TRUE(window->close());
    // Two rows make two records, 716 bytes, which shows that the added empty row is saved as well.
    EXPECT_EQ(readAll(root + QStringLiteral("/Kept.ASC")).size(), 2 * 358);
}

TEST_F(SchedulerWindow, NoClosesWithoutSavingAndALoadedScheduleClosesWithoutAsking)
{
    window->addeventclick();
    prompter.answers.push_back(Answer::No);
    EXPECT_TRUE(window->close());
    // Answering No drops the flag too, so the same edits are not asked about again at the next
    // close.
    EXPECT_FALSE(window->scheduleChanged());

    // The closed window is still the same object and can be shown again. This time the rows come
    // from a file and the flag is clear, so the close must add no prompt.
    window->show();
    const QString file = root + QStringLiteral("/Three.ASC");
    writeSchedule(file, 3);
    window->loadschedule(file);
    const size_t before = prompter.shown.size();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(prompter.shown.size(), before);
}

TEST_F(SchedulerWindow, ASequenceRowGetsItsTriggerPlaybackAndTheSequencesLength)
{
    pick(1, ScheduleColumn::EventType, QStringLiteral("Sequence Button"));
    EXPECT_TRUE(window->scheduleChanged());
    window->ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    // The list begins with an empty entry, which is the selected one, so opening it does not put a
    // sequence into the row by itself.
    EXPECT_EQ(listed(), (QStringList{QString(), QStringLiteral("Show\\Page 1\\Intro.ASQ"),
                                     QStringLiteral("Show\\Page 1\\Outro.ASQ")}));
    EXPECT_EQ(window->Combo1->currentIndex(), 0);
    // Opening the list already fills in the trigger; no sequence has been chosen at this point.
    EXPECT_EQ(cell(1, ScheduleColumn::Trigger), QStringLiteral("Relative Time"));
    EXPECT_EQ(cell(1, ScheduleColumn::Playback), QStringLiteral("1"));
    pick(1, ScheduleColumn::EventToExecute, QStringLiteral("Show\\Page 1\\Intro.ASQ"));
    EXPECT_EQ(shown(1, ScheduleColumn::EventToExecute), QStringLiteral("Show\\Page 1\\Intro.ASQ"));
    // The length is read from the chosen sequence, and the spaces around the number are part of
    // the text.
    EXPECT_EQ(shown(1, ScheduleColumn::Length), QStringLiteral(" 2.25  secs"));
    EXPECT_FALSE(window->Combo1->isVisible());

    // A row below one triggered by the time of day takes that trigger.
    window->addeventclick();
    // The trigger is written straight into the rows, so no click on row 1 can influence what row 2
    // takes over from it.
    rows().setCell(1, ScheduleColumn::Trigger, QStringLiteral("System Time"));
    pick(2, ScheduleColumn::EventType, QStringLiteral("Sequence Button"));
    window->ScheduleGrid_Click(2, ScheduleColumn::EventToExecute);
    EXPECT_EQ(cell(2, ScheduleColumn::Trigger), QStringLiteral("System Time"));
}

TEST_F(SchedulerWindow, AMultiRowPlaysOnNoPlaybackUnlessTheTypeClickGaveItOne)
{
    // Made in the usual order: the type's click wrote "1", which the multi keeps.
    pick(1, ScheduleColumn::EventType, QStringLiteral("Multi Button"));
    window->ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_EQ(listed(), (QStringList{QString(), QStringLiteral("Show\\Page 1\\Party.mul")}));
    EXPECT_EQ(cell(1, ScheduleColumn::Playback), QStringLiteral("1"));

    // Its playback emptied before the click on the file: "N/A".
    pick(1, ScheduleColumn::Playback, QString());
    EXPECT_EQ(cell(1, ScheduleColumn::Playback), QString());
    window->ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_EQ(cell(1, ScheduleColumn::Playback), QStringLiteral("N/A"));

    // The next sequence list lists sequences again.
    window->addeventclick();
    pick(2, ScheduleColumn::EventType, QStringLiteral("Sequence Button"));
    window->ScheduleGrid_Click(2, ScheduleColumn::EventToExecute);
    // The leading empty entry is skipped. What matters is that no .mul file is left over from the
    // list shown before.
    EXPECT_EQ(listed().mid(1), (QStringList{QStringLiteral("Show\\Page 1\\Intro.ASQ"),
                                            QStringLiteral("Show\\Page 1\\Outro.ASQ")}));
}

TEST_F(SchedulerWindow, EachColumnOffersItsListAndAClickOnTheOpenListClosesIt)
{
    struct Case {
        int column;
        int count;
        QString first, last;
    };
    // The counts include the leading empty entry: the days are 1 + 7 = 8, and the playbacks are
    // the empty entry, All Playbacks and the numbers 1 to 100, together 102.
    const Case cases[] = {
        {ScheduleColumn::EventType, 14, QString(), QStringLiteral("Set Volume Level")},
        {ScheduleColumn::Trigger, 9, QString(), QStringLiteral("Loop")},
        {ScheduleColumn::Day, 8, QString(), QStringLiteral("Saturday")},
        {ScheduleColumn::Playback, 102, QString(), QStringLiteral("100")},
    };
    for (const Case &c : cases) {
        // Each pass clicks a different column, so the list is refilled and stays open. A second
        // click on the same column would close it, as is tried after the loop.
        window->ScheduleGrid_Click(1, c.column);
        EXPECT_TRUE(window->Combo1->isVisible()) << c.column;
        ASSERT_EQ(window->Combo1->count(), c.count) << c.column;
        EXPECT_EQ(window->Combo1->itemText(0), c.first);
        EXPECT_EQ(window->Combo1->itemText(c.count - 1), c.last);
        // It lies over its cell.
        const QRect cellRect = window->ScheduleGrid->visualRect(window->ScheduleGrid->model()->index(0, c.column));
        EXPECT_EQ(window->Combo1->geometry().topLeft(), cellRect.topLeft()) << c.column;
    }
    // The playback list is the last case of the loop and is still open here.
    EXPECT_EQ(window->Combo1->itemText(1), QStringLiteral("All Playbacks"));
    EXPECT_EQ(window->Combo1->currentIndex(), -1) << "the playback list opens with nothing chosen";

    // The playback list was open, so this click changes to the trigger list; the second click, on
    // the same cell, is the one that closes it.
    window->ScheduleGrid_Click(1, ScheduleColumn::Trigger);
    ASSERT_TRUE(window->Combo1->isVisible());
    window->ScheduleGrid_Click(1, ScheduleColumn::Trigger);
    EXPECT_FALSE(window->Combo1->isVisible());
    // Closing hides the list without emptying it.
    EXPECT_EQ(window->Combo1->count(), 9);

    // Volume levels; "Not Applicable" for the types that act on nothing; the Length has no editor.
    pick(1, ScheduleColumn::EventType, QStringLiteral("Set Volume Level"));
    window->ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_EQ(window->Combo1->count(), 100);
    EXPECT_EQ(window->Combo1->currentText(), QStringLiteral("1"));
    // Changing the type changes what the same column offers: the volume levels give way to a
    // single entry.
    pick(1, ScheduleColumn::EventType, QStringLiteral("Stop Playback"));
    window->ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Not Applicable")});
    // A click on a column without an editor must also put away the list left open by the click
    // before.
    window->ScheduleGrid_Click(1, ScheduleColumn::Length);
    EXPECT_FALSE(window->Combo1->isVisible());
    EXPECT_FALSE(window->DTPicker1->isVisible());
}

TEST_F(SchedulerWindow, ATypeClickGivesAnEmptyPlaybackOneAndLeavesAChosenOne)
{
    window->ScheduleGrid_Click(1, ScheduleColumn::EventType);
    EXPECT_EQ(cell(1, ScheduleColumn::Playback), QStringLiteral("1"));
    EXPECT_FALSE(window->scheduleChanged()) << "a default is no edit";
    // A value other than the default is needed here, since a playback of 1 could not show whether
    // the click had overwritten it.
    rows().setCell(1, ScheduleColumn::Playback, QStringLiteral("7"));
    window->ScheduleGrid_Click(1, ScheduleColumn::EventType);
    EXPECT_EQ(cell(1, ScheduleColumn::Playback), QStringLiteral("7"));
}

TEST_F(SchedulerWindow, ALoopRowsTriggerFollowsWhenItsListIsLeft)
{
    pick(1, ScheduleColumn::EventType, QStringLiteral("Loop"));
    window->ScheduleGrid_Click(1, ScheduleColumn::Day);
    // The event is sent straight to the list, so the test does not depend on which window really
    // has the focus. Leaving the list is what makes sure the trigger matches the Loop type.
    QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(window->Combo1, &leave);
    EXPECT_EQ(cell(1, ScheduleColumn::Trigger), QStringLiteral("Loop"));
}

TEST_F(SchedulerWindow, AMediaFileGivesItsLengthAndACancelledDialogChangesNothing)
{
    pick(1, ScheduleColumn::EventType, QStringLiteral("Start Media File"));
    // The type's click has put a 1 there; it is emptied so that the 1 expected below must come
    // from choosing the file.
    rows().setCell(1, ScheduleColumn::Playback, QString());
    const QString song = root + QStringLiteral("/song.mp3");
    // 89.7 seconds round to 90, shown as 01:30. Cutting off the fraction would give 01:29.
    media.lengths[song] = 89.7;
    prompter.files.push_back(song);
    window->ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_EQ(prompter.shown.back().title, QStringLiteral("Select Media File"));
    EXPECT_EQ(prompter.shown.back().detail, root);
    EXPECT_EQ(shown(1, ScheduleColumn::EventToExecute), song);
    EXPECT_EQ(shown(1, ScheduleColumn::Length), QStringLiteral("01:30"));
    EXPECT_EQ(shown(1, ScheduleColumn::Playback), QStringLiteral("1"));
    EXPECT_EQ(console->showModel().currentFilePath, song);

    // Cancelled: the row stays as it was.
    prompter.files.push_back(std::nullopt);
    window->ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_EQ(shown(1, ScheduleColumn::EventToExecute), song);
    EXPECT_EQ(shown(1, ScheduleColumn::Length), QStringLiteral("01:30"));

    // A file whose length cannot be told: the path, an empty length.
    const QString unknown = root + QStringLiteral("/unknown.mp3");
    prompter.files.push_back(unknown);
    window->ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_EQ(shown(1, ScheduleColumn::EventToExecute), unknown);
    EXPECT_EQ(shown(1, ScheduleColumn::Length), QString());
    // Shows that the length was really asked for, so the empty cell is the result of that query
    // and not of a skipped one.
    EXPECT_EQ(media.asked.last(), unknown);

    // The same path gets a new length, so the row has to ask again. 185.2 rounds down to 185,
    // which is 3 minutes and 5 seconds; together with 89.7 this pins rounding to the nearest
    // second.
    media.lengths[song] = 185.2;
    prompter.files.push_back(song);
    window->ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_EQ(shown(1, ScheduleColumn::Length), QStringLiteral("03:05"));
}

TEST_F(SchedulerWindow, AScheduleFileCellTakesTheChosenFileAndACancelLeavesIt)
{
    pick(1, ScheduleColumn::EventType, QStringLiteral("Load Schedule"));
    prompter.files.push_back(root + QStringLiteral("/Next.ASC"));
    window->ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_EQ(prompter.shown.back().title, QStringLiteral("Select Schedule File"));
    EXPECT_EQ(shown(1, ScheduleColumn::EventToExecute), root + QStringLiteral("/Next.ASC"));
    // The grid's tooltip carries the full path, which may be longer than the column can show.
    EXPECT_EQ(window->ScheduleGrid->toolTip(), root + QStringLiteral("/Next.ASC"));
    prompter.files.push_back(std::nullopt);
    window->ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_EQ(shown(1, ScheduleColumn::EventToExecute), root + QStringLiteral("/Next.ASC"));
}

TEST_F(SchedulerWindow, TheTimeEditorOpensOnTheCellsTimeAndWritesWhatIsTyped)
{
    rows().setCell(1, ScheduleColumn::Start, QStringLiteral("02:15:40.20"));
    window->ScheduleGrid_Click(1, ScheduleColumn::Start);
    ScheduleTimeEdit *picker = window->DTPicker1;
    ASSERT_TRUE(picker->isVisible());
    EXPECT_FALSE(window->Combo1->isVisible());
    EXPECT_EQ(picker->text(), QStringLiteral("02:15:40.20"));
    const QRect cellRect = window->ScheduleGrid->visualRect(window->ScheduleGrid->model()->index(0, ScheduleColumn::Start));
    EXPECT_EQ(picker->geometry().topLeft(), cellRect.topLeft());

    // Position 1 lies behind the first digit, so typing 3 overwrites the second one and 02 hours
    // become 03. The text keeps its length, and the cell follows with each key.
    picker->setCursorPosition(1);
    QTest::keyClick(picker, Qt::Key_3);

    EXPECT_EQ(shown(1, ScheduleColumn::Start), QStringLiteral("03:15:40.20"));
    EXPECT_TRUE(window->scheduleChanged());

    // Up and Down step the part under the cursor.
    picker->setCursorPosition(4);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(shown(1, ScheduleColumn::Start), QStringLiteral("03:16:40.20"));

    // Delete sets the whole time to zero, whatever part the cursor is in. The key must end in the
    // editor, since the window could otherwise take it as a command on the row.
    QTest::keyClick(picker, Qt::Key_Delete);
    EXPECT_EQ(shown(1, ScheduleColumn::Start), QStringLiteral("00:00:00.00"));
    EXPECT_EQ(window->ScheduleGrid->rowCount(), 1) << "Delete on the editor removes no row";

    // The answer is queued before the key, because the question is asked and answered while the
    // key is being handled.
    prompter.answers.push_back(Answer::Yes);
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Would you like to add a new Row"));
    EXPECT_EQ(window->ScheduleGrid->rowCount(), 2);
    EXPECT_FALSE(picker->isVisible());

    // An empty cell opens the editor as it was, and a key takes its time into the cell.
    window->ScheduleGrid_Click(2, ScheduleColumn::Start);
    // The zero time is left over from the Delete above; the empty cell of row 2 does not set the
    // editor.
    EXPECT_EQ(picker->text(), QStringLiteral("00:00:00.00"));
    prompter.answers.push_back(Answer::No);
    // Enter writes the time although nothing was typed. Answering No adds no row but still closes
    // the editor.
    QTest::keyClick(picker, Qt::Key_Enter);
    EXPECT_EQ(shown(2, ScheduleColumn::Start), QStringLiteral("00:00:00.00"));
    EXPECT_EQ(window->ScheduleGrid->rowCount(), 2);
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(SchedulerWindow, APageSwitchRefillsTheListOfASequenceCellOnly)
{
    pick(1, ScheduleColumn::EventType, QStringLiteral("Sequence Button"));
    window->ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    // The playback is emptied so that the refill has to supply the 1 checked below.
    rows().setCell(1, ScheduleColumn::Playback, QString());
    openPage(QStringLiteral("Page 2"));
    window->listButtonsForCurrentPage();
    // Unlike the list opened by a click, the refilled one has no empty entry in front, and its
    // first sequence is shown as the current text.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Show\\Page 2\\Ballad.ASQ")});
    EXPECT_EQ(window->Combo1->currentText(), QStringLiteral("Show\\Page 2\\Ballad.ASQ"));
    EXPECT_EQ(cell(1, ScheduleColumn::Playback), QStringLiteral("1"));

    // The shared list now holds triggers. A refill that ignored the open column would replace them
    // with sequences, and a choice would write a file name into the trigger cell.
    window->ScheduleGrid_Click(1, ScheduleColumn::Trigger);
    openPage(QStringLiteral("Page 1"));
    window->listButtonsForCurrentPage();
    EXPECT_EQ(window->Combo1->count(), 9) << "the trigger list stays a trigger list";
}

} // namespace
