// The AutoPilot in the running console: a list in time mode steps on the console's own clock, and its
// presses leave a button menu the operator opened on its button.
#include "StartupRig.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "triggers/AutoPilot.h"
#include "triggers/MultiSequenceFile.h"
#include "triggers/ui/ShortcutCommands.h"
#include <QAction>
#include <QMenu>

namespace
{

class AutoPilotStartupTest : public StartupRig
{
protected:
    static constexpr int Entries = 10;
    QString pageFolder() const { return clubPageFolder(); }

    void SetUp() override
    {
        StartupRig::SetUp();
        ASSERT_NO_FATAL_FAILURE(prepareClubShow());
        MultiSequenceFile::List list;
        for (int i = 1; i <= Entries; ++i) {
            const QString name = QStringLiteral("Look %1").arg(i, 2, 10, QLatin1Char('0'));
            ASSERT_NO_FATAL_FAILURE(writeBlankLook(pageFolder(), name));
            auto entry = std::make_shared<clsSequence>();
            entry->theName = name;
            entry->myPage = QStringLiteral("Page 1");
            entry->releaseActive = true;
            entry->timeBool = true;
            entry->theTime = 1; // minutes
            list.push_back(entry);
        }
        ASSERT_TRUE(MultiSequenceFile::write(pageFolder() + QStringLiteral("Pilot.ATO"), list, false));
        manualTime = fixedTime();
        start();
        startup->continueAfterPause();
        ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
    }

    SequencePages &pages() const { return *console->find<SequencePages>(); }
    int buttonNamed(const QString &name) const
    {
        for (int i = 1; i <= pages().currentPageButtonCount; ++i)
            if (pages().button(i).name == name)
                return i;
        return 0;
    }
    QStringList running() const
    {
        QStringList names;
        for (int i = 1; i <= pages().currentPageButtonCount; ++i)
            if (pages().button(i).tag == QLatin1String("on"))
                names << pages().button(i).name;
        return names;
    }
};

TEST_F(AutoPilotStartupTest, ATimeModeListGoesToItsNextEntryEveryMinuteOfTheConsoleClock)
{
    AutoPilot *autoPilot = console->find<AutoPilot>();
    ASSERT_NE(autoPilot, nullptr);
    const int pilot = buttonNamed(QStringLiteral("Pilot"));
    ASSERT_GT(pilot, 0);
    ButtonTriggerPort &press = console->hooks().get<ButtonTriggerPort>();
    press.cmdSequence_MouseDown(pilot, 1, 0, 0, 0);
    press.cmdSequence_MouseUp(pilot, 1, 0, 0, 0);
    ASSERT_TRUE(autoPilot->tmrLapse.isActive());
    EXPECT_EQ(running().join(QLatin1Char('|')), QStringLiteral("Look 01"));

    // Twice round the list: each minute the next look, a second short of it nothing moves.
    for (int step = 1; step < 2 * Entries + 1; ++step) {
        console->clock().advance(59'000);
        autoPilot->tmrLapse_Timer();
        const int shown = (step - 1) % Entries + 1;
        ASSERT_EQ(autoPilot->autoPilotPosition, shown) << "minute " << step;
        console->clock().advance(1'000);
        autoPilot->tmrLapse_Timer();
        const int next = step % Entries + 1;
        ASSERT_EQ(autoPilot->autoPilotPosition, next) << "minute " << step;
        // The look's own button went on (the others fade out on the frame clock).
        const QString look = QStringLiteral("Look %1").arg(next, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(running().contains(look)) << step << " " << running().join(QLatin1Char('|')).toStdString();
    }
}

// A bar left to its AutoPilot: the operator right-clicks a button and, before the choice, the AutoPilot
// presses its next look (selecting it, as every press does). The choice acts on the button clicked:
// it renamed, deleted or timed the look the AutoPilot had just pressed.
TEST_F(AutoPilotStartupTest, TheButtonMenuActsOnTheButtonRightClickedThoughTheAutoPilotPressesAnother)
{
    AutoPilot *autoPilot = console->find<AutoPilot>();
    ASSERT_NE(autoPilot, nullptr);
    ButtonTriggerPort &press = console->hooks().get<ButtonTriggerPort>();
    const int pilot = buttonNamed(QStringLiteral("Pilot"));
    press.cmdSequence_MouseDown(pilot, 1, 0, 0, 0);
    press.cmdSequence_MouseUp(pilot, 1, 0, 0, 0);
    const int clicked = buttonNamed(QStringLiteral("Look 05"));
    ASSERT_GT(clicked, 0);
    press.cmdSequence_MouseDown(clicked, 2, 0, 0, 0);
    press.cmdSequence_MouseUp(clicked, 2, 0, 0, 0);
    QMenu *menu = console->find<ShortcutCommands>()->clkMenu();
    ASSERT_TRUE(menu->isVisible());

    console->clock().advance(60'000);
    autoPilot->tmrLapse_Timer();
    ASSERT_TRUE(running().contains(QStringLiteral("Look 02"))) << running().join(QLatin1Char('|')).toStdString();

    // A menu hides before it tells its choice.
    menu->hide();
    menu->findChild<QAction *>(QStringLiteral("clkRenameShortcut"))->trigger();
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().kind, QStringLiteral("input"));
    EXPECT_EQ(prompter.shown.back().detail, QStringLiteral("Look 05")) << "the rename offered another button";
}

} // namespace

namespace
{

// The start-up restore of a running AutoPilot: it plays its first entry at once, beside the buttons
// the restore switches on again.
class AutoPilotRestoreTest : public StartupRig
{
protected:
    QString pageFolder(const QString &page) const { return root + QStringLiteral("/Sequences/Club/") + page + QLatin1Char('/'); }
    static std::shared_ptr<clsSequence> entry(const QString &name, const QString &page)
    {
        auto e = std::make_shared<clsSequence>();
        e->theName = name;
        e->myPage = page;
        e->releaseActive = true;
        e->beatBool = true;
        e->theBeat = 32;
        return e;
    }
    // Page 1 holds "Look A", the AutoPilot "Pilot" (its one entry given here) and the multi "Mix"
    // (of "Look A"); page 2 holds "Look B". status: shortcutsStatus.ini as the last run left it.
    void startWith(const QString &pilotLook, const QString &pilotPage, const QByteArray &status)
    {
        writeEmptyShow(root, QStringLiteral("Club.ACF"));
        writeRuzIni("[StartupConfig]\r\nFile=Club.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n");
        for (const auto &[page, look] : {std::pair{"Page 1", "Look A"}, std::pair{"Page 2", "Look B"}}) {
            ASSERT_TRUE(QDir().mkpath(pageFolder(QLatin1String(page))));
            ASSERT_NO_FATAL_FAILURE(writeBlankLook(pageFolder(QLatin1String(page)), QLatin1String(look)));
        }
        ASSERT_TRUE(MultiSequenceFile::write(pageFolder(QStringLiteral("Page 1")) + QStringLiteral("Pilot.ATO"),
                                             {entry(pilotLook, pilotPage)}, false));
        ASSERT_TRUE(MultiSequenceFile::write(pageFolder(QStringLiteral("Page 1")) + QStringLiteral("Mix.MUL"),
                                             {entry(QStringLiteral("Look A"), QStringLiteral("Page 1"))}, false));
        writeAll(root + QStringLiteral("/Sequences/Club/shortcutsStatus.ini"), status);
        manualTime = fixedTime();
        start();
        startup->continueAfterPause();
        ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
        pages().ports().triggers().buttonTimer_Timer(); // the first tick restores what ran
    }
    SequencePages &pages() const { return *console->find<SequencePages>(); }
    int playbackOf(const QString &page, const QString &look) const
    {
        return console->hooks().get<PagePlaybackView>().runningPlayback(pageFolder(page) + look);
    }
};

// Its first entry on another page switches the page shown while the restore goes through the
// AutoPilot's own page: the buttons after it on that page are restored too.
TEST_F(AutoPilotRestoreTest, TheButtonsAfterARunningAutoPilotOnItsPageAreRestoredToo)
{
    startWith(QStringLiteral("Look B"), QStringLiteral("Page 2"), "[Pilot]\r\nPage 1=auto on\r\n[Mix]\r\nPage 1=multi on\r\n");
    EXPECT_EQ(pages().runningAutoPilot, QStringLiteral("Pilot"));
    EXPECT_GT(playbackOf(QStringLiteral("Page 2"), QStringLiteral("Look B")), 0);
    EXPECT_TRUE(pages().multiRuns(QStringLiteral("Mix")));
    EXPECT_GT(playbackOf(QStringLiteral("Page 1"), QStringLiteral("Look A")), 0);
}

// Its first entry was on when the console stopped and is restored before it: the AutoPilot's first
// press must not switch that look off again.
TEST_F(AutoPilotRestoreTest, AnEntryThatTheRestoreSwitchedOnStaysOnWhenTheAutoPilotPlaysIt)
{
    startWith(QStringLiteral("Look A"), QStringLiteral("Page 1"), "[Look A]\r\nPage 1=on\r\n[Pilot]\r\nPage 1=auto on\r\n");
    EXPECT_EQ(pages().runningAutoPilot, QStringLiteral("Pilot"));
    EXPECT_GT(playbackOf(QStringLiteral("Page 1"), QStringLiteral("Look A")), 0);
}

} // namespace
