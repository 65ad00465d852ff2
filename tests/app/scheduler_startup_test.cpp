// The Scheduler in the running console: opened from Advanced › Advanced Tools, following the button
// pages, saving a schedule as a timeline button of the page shown, and the real media player's
// lengths.
#include "StartupRig.h"
#include "automation/ScheduleFile.h"
#include "common/ToolRun.h"
#include "automation/ui/Scheduler.h"
#include "engine/SequenceFile.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTableWidget>

namespace
{

class SchedulerStartupTest : public StartupRig
{
protected:
    QString pageFolder(const QString &page) const { return root + QStringLiteral("/Sequences/Club/") + page + QLatin1Char('/'); }

    void SetUp() override
    {
        StartupRig::SetUp();
        writeEmptyShow(root, QStringLiteral("Club.ACF"));
        writeRuzIni("[StartupConfig]\r\nFile=Club.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n");
        for (const auto &[page, name] : {std::pair{"Page 1", "Opening"}, std::pair{"Page 2", "Finale"}}) {
            ASSERT_TRUE(QDir().mkpath(pageFolder(QString::fromLatin1(page))));
            SequenceFile file = SequenceFile::blank(2, 1);
            file.blocks[0].extraValues = {0.75f, 1.5f};
            QString error;
            ASSERT_TRUE(file.write(pageFolder(QString::fromLatin1(page)) + QString::fromLatin1(name) + QStringLiteral(".ASQ"), &error))
                << error.toStdString();
        }
        start();
        startup->continueAfterPause();
        ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
        ASSERT_EQ(pages().currentPage, QStringLiteral("Page 1"));
    }

    SequencePages &pages() const { return *console->find<SequencePages>(); }
    PageSchedulerPort &port() const { return console->hooks().get<PageSchedulerPort>(); }
    Scheduler *scheduler() const { return main->findChild<Scheduler *>(); }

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
        for (int i = 1; i <= pages().pageCount(); ++i)
            if (pages().pageButtons()[size_t(i)].name == page)
                pages().cmdPages_Click(i);
    }
    void pickType(Scheduler &window, int row, const QString &type)
    {
        window.ScheduleGrid_Click(row, ScheduleColumn::EventType);
        window.Combo1_Click(type);
    }
    static bool makeTone(const QString &path, double seconds)
    {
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
    ASSERT_TRUE(ScheduleFile::save(file, {ScheduleRow{}, ScheduleRow{}}));
    window.loadschedule(file);
    EXPECT_EQ(port().currentScheduleFile(), file);
    EXPECT_EQ(window.ScheduleGrid->rowCount(), 2);

    // Closed, it is gone; opened again, it starts afresh.
    EXPECT_TRUE(window.close());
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
    show().sequenceChanged = true;
    prompter.files.push_back(pageFolder(QStringLiteral("Page 1")) + QStringLiteral("Show Night.ASC"));
    ASSERT_TRUE(window.saveSchedule()) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(show().sequenceChanged);
    const int index = pages().returnButtonIndexByName(QStringLiteral("Show Night"));
    ASSERT_GT(index, 0);
    EXPECT_TRUE(pages().button(index).visible);
    EXPECT_TRUE(pages().mouse().flashButton);
}

// This fixture's tests judged on a real clock: they run alone (scripts/check-realclock).
using SchedulerStartupRealClock = SchedulerStartupTest;

TEST_F(SchedulerStartupRealClock, TheRealPlayerFillsTheLengthOfAMediaRowOrLeavesItEmpty)
{
    const QString tone = root + QStringLiteral("/tone.wav");
    ASSERT_TRUE(makeTone(tone, 3)) << "sox is needed: scripts/install-deps installs it";
    const QString junk = root + QStringLiteral("/junk.mp3");
    writeAll(junk, QByteArray(2048, 'j'));

    Scheduler &window = open();
    pickType(window, 1, QStringLiteral("Start Media File"));
    prompter.files.push_back(tone);
    window.ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_EQ(window.rows().cell(1, ScheduleColumn::Length), QStringLiteral("00:03"));
    EXPECT_EQ(window.rows().cell(1, ScheduleColumn::EventToExecute), tone);

    QElapsedTimer clock;
    clock.start();
    prompter.files.push_back(junk);
    window.ScheduleGrid_Click(1, ScheduleColumn::EventToExecute);
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_EQ(window.rows().cell(1, ScheduleColumn::EventToExecute), junk);
    EXPECT_EQ(window.rows().cell(1, ScheduleColumn::Length), QString());
}

} // namespace
