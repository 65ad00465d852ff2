// The Scheduler in the running console: opened from Advanced › Advanced Tools, following the button
// pages, saving a schedule as a timeline button of the page shown, the rows that cannot run on their
// own, its save question at File › Exit, and the real media player's lengths.
#include "StartupRig.h"
#include "automation/ScheduleFile.h"
#include "automation/ScheduleRun.h"
#include "common/ToolRun.h"
#include "automation/ui/Scheduler.h"
#include "automation/ui/ScheduleTimeEdit.h"
#include "core/ui/ButtonPlus.h"
#include "engine/PlaybackHooks.h"
#include "engine/SequenceFile.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QStandardPaths>
#include <QTableWidget>

namespace
{

// Drives the Scheduler window inside a started console, through its menu entry and its own
// handlers, and checks what follows in the grid, the button pages, the prompts and the shutdown.
// SetUp writes a show with one sequence on each of two pages and then starts the console, so a
// test begins in the Running state on Page 1. Prompts are scripted: answers and files are queued
// before the action that asks, and prompter.shown keeps what was asked. Closing the window
// destroys it only once deferred deletes are delivered, so tests that close it send those events
// before they look for it again.
class SchedulerStartupTest : public StartupRig
{
protected:
    // The path ends in a slash, so callers append a file name directly.
    QString pageFolder(const QString &page) const { return root + QStringLiteral("/Sequences/Club/") + page + QLatin1Char('/'); }

    void SetUp() override
    {
        StartupRig::SetUp();
        writeEmptyShow(root, QStringLiteral("Club.ACF"));
        writeRuzIni("[StartupConfig]\r\nFile=Club.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n");
        for (const auto &[page, name] : {std::pair{"Page 1", "Opening"}, std::pair{"Page 2", "Finale"}}) {
            ASSERT_TRUE(QDir().mkpath(pageFolder(QString::fromLatin1(page))));
            SequenceFile file = SequenceFile::blank(2, 1);
            // The two values add up to 2.25, the length the button list test expects for
            // Opening.ASQ. Both are exact in binary, so no rounding shows in the text.
            file.blocks[0].extraValues = {0.75f, 1.5f};
            QString error;
            ASSERT_TRUE(file.write(pageFolder(QString::fromLatin1(page)) + QString::fromLatin1(name) + QStringLiteral(".ASQ"), &error))
                << error.toStdString();
        }
        start();
        startup->continueAfterPause();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can rely
        // on a running console.
        ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
        ASSERT_EQ(pages().currentPage, QStringLiteral("Page 1"));
    }

    SequencePages &pages() const { return *console->find<SequencePages>(); }
    PageSchedulerPort &port() const { return console->hooks().get<PageSchedulerPort>(); }
    // Null until the window is first opened, and again after a close whose deferred delete has
    // been delivered.
    Scheduler *scheduler() const { return main->findChild<Scheduler *>(); }

    // Returns a reference, so the checks here are EXPECT: an ASSERT returns without a value and
    // compiles only in void functions.
    Scheduler &open()
    {
        QAction *entry = main->menuCommand(QStringLiteral("schedulerclick"));
        EXPECT_TRUE(entry && entry->isEnabled());
        if (entry)
            entry->trigger();
        Scheduler *window = scheduler();
        EXPECT_TRUE(window && window->isVisible());
        return *window;
    }
    void switchToPage(const QString &page)
    {
        // Page buttons count from 1. An unknown name clicks nothing, so the caller checks
        // currentPage afterwards.
        for (int i = 1; i <= pages().pageCount(); ++i)
            if (pages().pageButtons()[size_t(i)].name == page)
                pages().cmdPages_Click(i);
    }
    void pickType(Scheduler &window, int row, const QString &type)
    {
        // The cell click comes first: Combo1_Click is given only a text, so the cell it fills is
        // the one chosen before.
        window.ScheduleGrid_Click(row, ScheduleColumn::EventType);
        window.Combo1_Click(type);
    }
    // What the status line shows: the top bar's in one-console mode, else the playback manager's caption.
    QString statusText() const
    {
        auto *manager = main->findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
        return manager && !console->mainState().oneConsole ? manager->windowTitle() : main->statusBar()->currentMessage();
    }
    // The tint (none: invalid) and the tip of a cell of the grid (rows from 1).
    static std::pair<QColor, QString> mark(Scheduler &window, int row, int column)
    {
        // Rows count from 1 here and from 0 in the table widget, so only the row is shifted.
        const QTableWidgetItem *item = window.ScheduleGrid->item(row - 1, column);
        if (!item)
            return {QColor(), QStringLiteral("no cell")};
        // A brush without a style still reports a colour, black by default, so the style decides
        // whether the cell counts as tinted.
        return {item->background().style() == Qt::NoBrush ? QColor() : item->background().color(), item->toolTip()};
    }
    // File › Exit, as the operator chooses it.
    void fileExit()
    {
        QAction *exit = menuEntry(QStringLiteral("File"), QStringLiteral("Exit"));
        ASSERT_NE(exit, nullptr);
        // Earlier prompts are dropped so that prompts() afterwards lists only what the exit asked.
        prompter.shown.clear();
        exit->trigger();
        QCoreApplication::processEvents();
        // processEvents() does not deliver deferred deletes, so they are sent here; a window found
        // after this call is one that really survived the exit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The prompts shown, in order: a box by its text, a file dialog by its title.
    QStringList prompts() const
    {
        QStringList texts;
        for (const auto &s : prompter.shown)
            texts << (s.kind == QLatin1String("message") ? s.text : s.kind + QLatin1Char(' ') + s.title);
        return texts;
    }
    static bool makeTone(const QString &path, double seconds)
    {
        // A missing sox gives false without trying to run it; otherwise only exit code 0 counts as
        // a tone written.
        return !QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty() &&
               runTool(QStringLiteral("sox"), {QStringLiteral("-n"), path, QStringLiteral("synth"),
                                                         QString::number(seconds), QStringLiteral("sine"), QStringLiteral("440")}) == 0;
    }
};

TEST_F(SchedulerStartupTest, TheMenuEntryOpensTheWindowThatAnswersThePages)
{
    EXPECT_TRUE(console->hooks().isInstalled<PageSchedulerPort>());
    EXPECT_EQ(scheduler(), nullptr) << "made when first opened";
    EXPECT_FALSE(port().visible());
    Scheduler &window = open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Scheduler"));
    EXPECT_TRUE(port().visible());
    EXPECT_FALSE(port().scheduleRunning());

    const QString file = root + QStringLiteral("/Evening.ASC");
    // Two rows, because a fresh window has one: the count then tells a loaded schedule from a new
    // one, both here and after the reopening below.
    ASSERT_TRUE(ScheduleFile::save(file, {ScheduleRow{}, ScheduleRow{}}));
    window.loadschedule(file);
    EXPECT_EQ(port().currentScheduleFile(), file);
    EXPECT_EQ(window.ScheduleGrid->rowCount(), 2);

    // Closed, it is gone; opened again, it starts afresh.
    EXPECT_TRUE(window.close());
    // Without this the closed window would still be found as a child of main.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scheduler(), nullptr);
    EXPECT_FALSE(port().visible());
    EXPECT_EQ(open().ScheduleGrid->rowCount(), 1);
}

TEST_F(SchedulerStartupTest, APageSwitchWhileItIsShownRefreshesItsButtonList)
{
    Scheduler &window = open();
    pickType(window, 1, QStringLiteral("Sequence Button"));
    window.ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_EQ(window.Combo1->itemText(1), QStringLiteral("Club\\Page 1\\Opening.ASQ"));
    window.Combo1_Click(QStringLiteral("Club\\Page 1\\Opening.ASQ"));
    EXPECT_EQ(window.rows().cell(1, ScheduleColumn::Length), QStringLiteral(" 2.25  secs"));

    // The list is brought back to this cell before the page changes. No click follows the switch,
    // so the new entries can only come from the switch itself.
    window.ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    switchToPage(QStringLiteral("Page 2"));
    ASSERT_EQ(pages().currentPage, QStringLiteral("Page 2"));
    EXPECT_EQ(window.Combo1->count(), 1);
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("Club\\Page 2\\Finale.ASQ"));
}

TEST_F(SchedulerStartupTest, ASavedScheduleBecomesATimelineButtonOfThePageShown)
{
    Scheduler &window = open();
    pickType(window, 1, QStringLiteral("Sequence Button"));
    // Set beforehand to show that saving a schedule leaves a pending sequence change marked.
    show().sequenceChanged = true;
    prompter.files.push_back(pageFolder(QStringLiteral("Page 1")) + QStringLiteral("Show Night.ASC"));
    ASSERT_TRUE(window.saveSchedule()) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(show().sequenceChanged);
    // The button carries the file name without its extension: Show Night.ASC is found as Show
    // Night.
    const int index = pages().returnButtonIndexByName(QStringLiteral("Show Night"));
    ASSERT_GT(index, 0);
    EXPECT_TRUE(pages().button(index).visible);
    EXPECT_TRUE(pages().mouse().flashButton);
}

// A row that no tick will ever find due shows it in the cell that lacks, with the reason as its
// tip, until the cell is filled; a start names such rows on the status line.
TEST_F(SchedulerStartupTest, ARowThatCannotRunOnItsOwnShowsItAndTheStartTellsIt)
{
    Scheduler &window = open();
    // What mark() gives for an existing cell with neither tint nor tip; a missing cell has the tip
    // "no cell" and cannot pass for it.
    const std::pair<QColor, QString> clear{QColor(), QString()};
    pickType(window, 1, QStringLiteral("Stop All Playbacks"));
    EXPECT_EQ(mark(window, 1, ScheduleColumn::Trigger), (std::pair{Scheduler::IdleCellColour, Scheduler::IdleRowTip + QStringLiteral("no trigger")}));

    window.ScheduleGrid_Click(1, ScheduleColumn::Trigger);
    window.Combo1_Click(QStringLiteral("Relative Time"));
    // With the trigger filled, the mark moves on to the next cell that lacks: a relative row also
    // needs a start time.
    EXPECT_EQ(mark(window, 1, ScheduleColumn::Trigger), clear);
    EXPECT_EQ(mark(window, 1, ScheduleColumn::Start), (std::pair{Scheduler::IdleCellColour, Scheduler::IdleRowTip + QStringLiteral("no start time")}));

    window.ScheduleGrid_Click(1, ScheduleColumn::Start);
    // Delete in the time editor enters 00:00:00.00. Zero is a valid start time, unlike an empty
    // cell, so the mark goes.
    QTest::keyClick(window.DTPicker1, Qt::Key_Delete);
    ASSERT_EQ(window.rows().cell(1, ScheduleColumn::Start), QStringLiteral("00:00:00.00"));
    EXPECT_EQ(mark(window, 1, ScheduleColumn::Start), clear);

    // Row 1 is complete by now, so the status line must name row 2 alone.
    window.addeventclick();
    pickType(window, 2, QStringLiteral("Stop Playback"));
    emit window.Command2[0]->Click();
    EXPECT_EQ(statusText(), ScheduleRun::IdleRowsTold + QStringLiteral("2 (no trigger)"));
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

// File › Exit with schedule edits not saved: the schedule's question comes with the other save
// questions, before the quit is confirmed, and a Cancel there, or a save that does not happen, keeps
// the console and the edits.
struct ExitCase {
    const char *name;
    // Used up in the order the questions come: the schedule's first, then the quit's.
    std::vector<Prompter::Answer> answers;
    std::optional<QString> file; // chosen in the save dialog (relative to the page folder)
    QStringList prompts;
    bool quits;
};

// gtest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const ExitCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture already derives from the gtest base class, so only the parameter interface is added.
class SchedulerExit : public SchedulerStartupTest, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(SchedulerExit, TheScheduleIsAskedForBeforeTheQuitIsConfirmed)
{
    const ExitCase &c = GetParam();
    Scheduler &window = open();
    pickType(window, 1, QStringLiteral("Stop All Playbacks"));
    ASSERT_TRUE(window.scheduleChanged());
    prompter.answers.assign(c.answers.begin(), c.answers.end());
    // An empty entry stands for a cancelled save dialog. The cases that never reach the dialog
    // leave it unused.
    prompter.files.push_back(c.file ? std::optional(pageFolder(QStringLiteral("Page 1")) + *c.file) : std::nullopt);

    ASSERT_NO_FATAL_FAILURE(fileExit());
    EXPECT_EQ(prompts(), c.prompts);
    EXPECT_EQ(prompter.shown.front().buttons, Prompter::Buttons::YesNoCancel);
    // Holds the exit code of each quit: one quit with code 0, or none at all.
    EXPECT_EQ(end.quits, c.quits ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(shutdown->exiting(), c.quits);
    if (c.file) {
        EXPECT_TRUE(QFileInfo::exists(pageFolder(QStringLiteral("Page 1")) + *c.file));
    }
    if (!c.quits) {
        // The console runs on with the window and its edits, as they were.
        ASSERT_NE(scheduler(), nullptr);
        EXPECT_TRUE(scheduler()->isVisible());
        EXPECT_TRUE(scheduler()->scheduleChanged());
        EXPECT_EQ(scheduler()->rows().cell(1, ScheduleColumn::EventType), QStringLiteral("Stop All Playbacks"));
    }
}

// As prompts() writes a file dialog: the kind "save", a space, then the title "Save Schedule
// File".
const QString SaveDialog = QStringLiteral("save Save Schedule File");
// Only the cases that get past the schedule's question carry a second Yes, for the quit. A
// cancelled save dialog ends the exit as Cancel does, so QuitQuestion is not expected there. The
// names become part of the test names, where gtest takes no spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, SchedulerExit,
    ::testing::Values(
        ExitCase{"Cancel", {Prompter::Answer::Cancel}, std::nullopt, {Scheduler::SaveQuestion}, false},
        ExitCase{"YesTheSaveCancelled", {Prompter::Answer::Yes}, std::nullopt, {Scheduler::SaveQuestion, SaveDialog}, false},
        ExitCase{"YesSaved", {Prompter::Answer::Yes, Prompter::Answer::Yes}, QStringLiteral("Late.ASC"),
                 {Scheduler::SaveQuestion, SaveDialog, MainShutdown::QuitQuestion}, true},
        ExitCase{"No", {Prompter::Answer::No, Prompter::Answer::Yes}, std::nullopt,
                 {Scheduler::SaveQuestion, MainShutdown::QuitQuestion}, true}),
    [](const ::testing::TestParamInfo<ExitCase> &info) { return std::string(info.param.name); });

// Recording goes on with the window closed; what it recorded is offered at the exit all the same.
TEST_F(SchedulerStartupTest, ARecordingMadeWithTheWindowClosedIsOfferedAtTheExit)
{
    Scheduler &window = open();
    emit window.cmdRealTimeRecord->Click();
    EXPECT_TRUE(window.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(scheduler(), nullptr);
    // No window exists at this point, so the recorded row has to be kept outside it until the exit
    // opens one to show it.
    console->hooks().get<SchedulerHooks>().recordEvent(QStringLiteral("Not Apllicable"), QStringLiteral("Stop Playback"));

    // Cancel stops the exit at the schedule's question, which leaves the reopened window there to
    // be examined.
    prompter.answers = {Prompter::Answer::Cancel};
    ASSERT_NO_FATAL_FAILURE(fileExit());
    EXPECT_EQ(prompts(), QStringList{Scheduler::SaveQuestion});
    EXPECT_TRUE(end.quits.empty());
    ASSERT_NE(scheduler(), nullptr) << "the window shows what is asked about";
    EXPECT_TRUE(scheduler()->isVisible());
    EXPECT_EQ(scheduler()->rows().cell(1, ScheduleColumn::EventType), QStringLiteral("Stop Playback"));
}

// This fixture's tests judged on a real clock: they run alone (scripts/check-realclock).
using SchedulerStartupRealClock = SchedulerStartupTest;

// The alias gives this test a suite name of its own to filter by, while SetUp and the helpers stay
// the same.
TEST_F(SchedulerStartupRealClock, TheRealPlayerFillsTheLengthOfAMediaRowOrLeavesItEmpty)
{
    const QString tone = root + QStringLiteral("/tone.wav");
    ASSERT_TRUE(makeTone(tone, 3)) << "sox is needed: scripts/install-deps installs it";
    const QString junk = root + QStringLiteral("/junk.mp3");
    // 2048 times the letter j, which holds no media stream despite the .mp3 name.
    writeAll(junk, QByteArray(2048, 'j'));

    Scheduler &window = open();
    pickType(window, 1, QStringLiteral("Start Media File"));
    // Queued before the click, because on a media row the click on this cell asks for the file at
    // once.
    prompter.files.push_back(tone);
    window.ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    // The tone of 3 seconds, shown as minutes and seconds.
    EXPECT_EQ(window.rows().cell(1, ScheduleColumn::Length), QStringLiteral("00:03"));
    EXPECT_EQ(window.rows().cell(1, ScheduleColumn::EventToExecute), tone);

    QElapsedTimer clock;
    clock.start();
    prompter.files.push_back(junk);
    window.ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    // The length is read before the click returns, so a file that never yields one must not hold
    // the window for long.
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_EQ(window.rows().cell(1, ScheduleColumn::EventToExecute), junk);
    // The 00:03 of the tone must be cleared too, or the row would show the length of the file it
    // replaced.
    EXPECT_EQ(window.rows().cell(1, ScheduleColumn::Length), QString());
}

} // namespace
