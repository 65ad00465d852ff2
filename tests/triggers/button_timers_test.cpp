#include "triggers/ButtonTimers.h"
#include "triggers/TriggersRig.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {
// Page 1 and page "Bar" with the button "Happy Hour"; one wall clock for the check and the presses.
struct TimersRig : TriggersRig {
    ButtonTimers timers{pages->store(), *presses, clock};
    const QString bar = QStringLiteral("Bar"), happy = QStringLiteral("Happy Hour");

    TimersRig()
    {
        file(QStringLiteral("Page 1"), QStringLiteral("Opener.ASQ"));
        file(bar, QStringLiteral("Happy Hour.ASQ"));
        file(bar, QStringLiteral("Glow.ASQ"));
        open(QStringLiteral("Page 1"));
        timers.reload(); // as the pages' news of the show tells it
    }
    void timer(const QString &section, const QString &button, const QString &status, const QString &page = QStringLiteral("Bar"))
    {
        IniFile::write(timers.file(), section, QStringLiteral("PageName"), page);
        IniFile::write(timers.file(), section, QStringLiteral("Button"), button);
        IniFile::write(timers.file(), section, QStringLiteral("Status"), status);
        timers.fileMayHaveChanged(); // as the watch on the file tells it
    }
    // Checks every 1.3 s through one whole minute, as the frame clock does.
    void checkAt(const QDate &day, const QTime &at)
    {
        for (int ms = 0; ms < 60000; ms += 1300) {
            clock.setNowForTest(QDateTime(day, at.addMSecs(ms)));
            timers.checkTimers();
        }
    }
    int loadsOf(const QString &name) const
    {
        int n = 0;
        for (const auto &load : playbacks.loads)
            n += load.path.endsWith(name + QStringLiteral(".ASQ"));
        return n;
    }
    // The fade-out of a released button has ended and the page shows it off.
    void fadesEnd()
    {
        playbacks.endFades();
        pages->refreshPageOnly();
    }
};

const QDate Friday(2026, 3, 6), Thursday(2026, 3, 5), NextFriday(2026, 3, 13);
} // namespace

TEST(ButtonTimerTexts, TimesAndDayNamesAreEnglishWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::pair<QTime, const char *> times[] = {
        {QTime(0, 0), "12:00 AM"},  {QTime(0, 59), "12:59 AM"}, {QTime(11, 45, 59), "11:45 AM"},
        {QTime(12, 0), "12:00 PM"}, {QTime(20, 5), "08:05 PM"}, {QTime(23, 50), "11:50 PM"}};
    for (const auto &[time, text] : times) {
        EXPECT_EQ(ButtonTimers::timeText(time), QLatin1String(text));
        EXPECT_EQ(ButtonTimers::parseTime(QLatin1String(text)), QTime(time.hour(), time.minute())) << text;
    }
    for (const char *bad : {"13:00 PM", "00:10 AM", "7:61 PM", "07:10", "07:10 XM", "", "abc"})
        EXPECT_FALSE(ButtonTimers::parseTime(QLatin1String(bad))) << bad;
    EXPECT_EQ(ButtonTimers::dayName(Friday), QStringLiteral("Friday"));
    EXPECT_EQ(ButtonTimers::dayName(QDate(2026, 3, 8)), QStringLiteral("Sunday"));
    EXPECT_EQ(ButtonTimers::dayName(QDate(2026, 3, 9)), QStringLiteral("Monday"));
    QLocale::setDefault(before);
}

TEST(ButtonTimerCheck, AWeekdayTimerPressesOnceInItsMinuteOnItsDayOnly)
{
    TimersRig rig;
    rig.timer(QStringLiteral("11:45 AM,Friday"), rig.happy, QStringLiteral("ON"));
    rig.timer(QStringLiteral("11:50 AM,Friday"), rig.happy, QStringLiteral("OFF"));

    rig.checkAt(Thursday, QTime(11, 45));
    rig.clock.setNowForTest(QDateTime(Friday, QTime(11, 44, 59)));
    rig.timers.checkTimers();
    EXPECT_EQ(rig.loadsOf(rig.happy), 0);
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Page 1"));

    rig.checkAt(Friday, QTime(11, 45));
    EXPECT_EQ(rig.pages->currentPage, rig.bar);
    EXPECT_EQ(rig.loadsOf(rig.happy), 1);
    EXPECT_EQ(rig.tag(rig.happy), QStringLiteral("on"));

    rig.checkAt(Friday, QTime(11, 50));
    EXPECT_EQ(rig.playbacks.fadedOut.size(), 1u);
    rig.fadesEnd();
    EXPECT_EQ(rig.tag(rig.happy), QStringLiteral("off"));

    rig.open(QStringLiteral("Page 1"));
    rig.checkAt(NextFriday, QTime(11, 45));
    EXPECT_EQ(rig.loadsOf(rig.happy), 2);
}

TEST(ButtonTimerCheck, TheDailySectionOfAMinuteHidesItsWeekdaySection)
{
    struct Case {
        const char *name;
        QString dailyPage, dailyButton;
        int happyLoads, glowLoads;
    };
    const Case cases[] = {
        {"daily wins", QStringLiteral("Bar"), QStringLiteral("Glow"), 0, 1},
        {"a page alone blocks", QStringLiteral("Bar"), QString(), 0, 0},
        {"no daily", QString(), QString(), 1, 0},
    };
    for (const Case &c : cases) {
        TimersRig rig;
        rig.timer(QStringLiteral("11:45 AM,Friday"), rig.happy, QStringLiteral("ON"));
        if (!c.dailyPage.isEmpty())
            rig.timer(QStringLiteral("11:45 AM,Daily"), c.dailyButton, QStringLiteral("ON"), c.dailyPage);
        rig.checkAt(Friday, QTime(11, 45));
        EXPECT_EQ(rig.loadsOf(rig.happy), c.happyLoads) << c.name;
        EXPECT_EQ(rig.loadsOf(QStringLiteral("Glow")), c.glowLoads) << c.name;
    }
}

// Only "ON" switches on: "On" switches a running button off, and a button already in its timer's
// state is not pressed.
TEST(ButtonTimerCheck, TheStatusIsExactAndAButtonInItsStateIsLeftAlone)
{
    TimersRig rig;
    rig.open(rig.bar);
    rig.click(rig.happy, 0, 0);
    ASSERT_EQ(rig.loadsOf(rig.happy), 1);
    rig.timer(QStringLiteral("08:05 PM,Daily"), rig.happy, QStringLiteral("ON"));
    rig.timer(QStringLiteral("08:06 PM,Daily"), rig.happy, QStringLiteral("On"));
    rig.checkAt(Friday, QTime(20, 5));
    EXPECT_EQ(rig.loadsOf(rig.happy), 1);
    EXPECT_TRUE(rig.playbacks.fadedOut.empty());
    rig.checkAt(Friday, QTime(20, 6));
    EXPECT_EQ(rig.playbacks.fadedOut.size(), 1u);
}

// The check runs on the frame clock: a press that fails is told on the status line, never in a box.
TEST(ButtonTimerCheck, AFailedTimerPressIsToldWithoutABox)
{
    TimersRig rig;
    QStringList told;
    rig.presses->setQuietReporter([&told](const QString &text) { told << text; });
    rig.open(rig.bar);
    ASSERT_TRUE(QFile::remove(rig.pageFolder(rig.bar) + QStringLiteral("/Glow.ASQ")));
    rig.timer(QStringLiteral("08:05 PM,Daily"), QStringLiteral("Glow"), QStringLiteral("ON"));
    rig.checkAt(Friday, QTime(20, 5));
    EXPECT_TRUE(rig.prompter.shown.empty());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("The sequence file of the button Glow cannot be found")));
    rig.click(QStringLiteral("Glow"), 0, 0); // the operator's own press still gets its box
    EXPECT_EQ(rig.prompter.shown.size(), 1u);
}

// The check reads the file once per minute, and again whenever the file changes: a timer set
// for the present minute while that minute runs still acts in it.
TEST(ButtonTimerCheck, ATimerWrittenDuringItsMinuteStillActsInIt)
{
    TimersRig rig;
    rig.timer(QStringLiteral("09:00 AM,Daily"), rig.happy, QStringLiteral("ON"));
    rig.clock.setNowForTest(QDateTime(Friday, QTime(11, 45, 1)));
    rig.timers.checkTimers();
    rig.timer(QStringLiteral("11:45 AM,Friday"), rig.happy, QStringLiteral("ON"));
    rig.clock.setNowForTest(QDateTime(Friday, QTime(11, 45, 30)));
    rig.timers.checkTimers();
    EXPECT_EQ(rig.loadsOf(rig.happy), 1);
}

// The check runs on the frame clock and touches no file: it acts on the copy read when the file
// changed, even when the file went away since (the watch has not told it yet).
TEST(ButtonTimerCheck, TheCheckActsOnTheCopyItReadAndTouchesNoFile)
{
    TimersRig rig;
    rig.timer(QStringLiteral("11:45 AM,Friday"), rig.happy, QStringLiteral("ON"));
    ASSERT_TRUE(QFile::remove(rig.timers.file()));
    rig.checkAt(Friday, QTime(11, 45));
    EXPECT_EQ(rig.loadsOf(rig.happy), 1);
}

// A file written behind the console's back (another program, the timer dialog) is read again by the
// watch, and the present minute is looked at anew.
TEST(ButtonTimerCheck, TheWatchReadsTheFileAgainWhenItChangesOnDisk)
{
    TimersRig rig;
    rig.clock.setNowForTest(QDateTime(Friday, QTime(11, 45, 1)));
    rig.timers.checkTimers();
    const QString section = QStringLiteral("11:45 AM,Friday");
    IniFile ini(rig.timers.file());
    ini.setValue(section, QStringLiteral("PageName"), rig.bar);
    ini.setValue(section, QStringLiteral("Button"), rig.happy);
    ini.setValue(section, QStringLiteral("Status"), QStringLiteral("ON"));
    ASSERT_TRUE(ini.save());
    QDeadlineTimer deadline(5000);
    while (rig.loadsOf(rig.happy) == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        rig.timers.checkTimers();
    }
    EXPECT_EQ(rig.loadsOf(rig.happy), 1);
}
