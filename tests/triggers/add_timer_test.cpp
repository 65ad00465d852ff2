/*
 * Drives the real add-timer dialog on a temporary show and checks what it leaves in
 * buttonTimers.ini. Each timer is stored twice: a section named by time and day, such as "07:10
 * PM,Tuesday", holds the page, button and status, and a section named by page and button, such as
 * "Bar,Glow", points back to it. A test opens the dialog for a button, ticks days, sets the
 * pickers and then saves with the button or by closing the window. It reads the file afresh
 * afterwards, and often opens the dialog again to see that the entries come back. Several tests
 * place a second button's timer beside the first to show that it is left alone.
 */
#include "common/TestFiles.h"
#include "pages/PageStore.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "triggers/ui/frmAddTimer.h"
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include "triggers/ui/TimeOfDayBox.h"
#include <gtest/gtest.h>

namespace {
// The dialog on a scratch show's buttonTimers.ini; the page is "Bar".
struct DialogRig {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    PageStore store{dir.path()};
    // The path is passed as a function because the show name that decides it is set only later, in
    // the constructor body.
    frmAddTimer dialog{[this] { return file(); }, prompter};
    int saves = 0;

    DialogRig()
    {
        store.setShowName(QStringLiteral("Show"));
        // Only the folder is made. The ini file does not exist until something writes to it, which
        // lets a test check that nothing was saved.
        QDir().mkpath(store.showFolder());
        QObject::connect(&dialog, &frmAddTimer::saved, [this] { ++saves; });
    }
    QString file() const { return store.showFolder() + QStringLiteral("/buttonTimers.ini"); }
    void open(const QString &button)
    {
        // update gives the dialog its page and button before it is shown; a test that calls show
        // alone leaves it without a button.
        dialog.update(QStringLiteral("Bar"), button);
        dialog.show();
    }
    static void tick(std::array<QCheckBox *, 8> &boxes, std::initializer_list<int> days)
    {
        // The boxes are cleared first, so the list given is the whole selection and an empty list
        // unticks everything. Index 0 is Daily and 1 to 7 are Sunday to Saturday.
        for (QCheckBox *box : boxes)
            box->setChecked(false);
        for (int day : days)
            boxes[size_t(day)]->setChecked(true);
    }
    QString value(const QString &section, const QString &key) const { return IniFile::read(file(), section, key); }
    QStringList sections() const
    {
        // Sections are read from disk at each call and come in file order, so comparing the list
        // also checks where entries were written.
        IniFile ini(file());
        ini.load();
        return ini.sections();
    }
    QStringList keys(const QString &section) const
    {
        IniFile ini(file());
        ini.load();
        return ini.keys(section);
    }
    void schedule(const QString &section, const QString &button, const QString &status)
    {
        // Writes only the section named by time and day. A test that needs the button's own
        // section, with its times and Active mark, writes that itself.
        IniFile::write(file(), section, QStringLiteral("PageName"), QStringLiteral("Bar"));
        IniFile::write(file(), section, QStringLiteral("Button"), button);
        IniFile::write(file(), section, QStringLiteral("Status"), status);
    }
};
constexpr int Daily = 0, Tuesday = 3;
} // namespace

// Times typed as the operator says them keep their afternoon; what is no time is refused by name,
// never saved as the time the box showed before.
TEST(AddTimerDialog, TypedTimesKeepTheirHalfOfTheDay)
{
    const struct {
        const char *typed;
        // QTime() is invalid and marks text that must be refused. "13:00 PM" is among these: an
        // hour past 12 does not go with a half of the day.
        QTime expected; // invalid: no time
    } cases[] = {{"2:37 PM", QTime(14, 37)}, {"02:37 pm", QTime(14, 37)}, {"2:37 P", QTime(14, 37)},
                 {"12:05 AM", QTime(0, 5)},  {"12:05 PM", QTime(12, 5)}, {"14:37", QTime(14, 37)},
                 {"9:5", QTime(9, 5)},       {"13:00 PM", QTime()},      {"25:00", QTime()},
                 {"noon", QTime()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        DialogRig rig;
        rig.open(QStringLiteral("Glow"));
        DialogRig::tick(rig.dialog.chkDailyOn, {Daily});
        TimeOfDayBox *box = rig.dialog.DTPickerON;
        // A valid time that no case expects: if the dialog fell back to the box's earlier value,
        // 08:00 AM would be stored and the check would fail.
        box->setTime(QTime(8, 0));
        box->setFocus();
        // Selecting the text makes the typed keys replace it instead of being added to it.
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(c.typed));
        // Saved straight from the box, as typed, before it is left.
        rig.dialog.cmdAddTimer_Click();
        // Read now, because the refused cases save a corrected time into this same key further
        // down.
        const QString stored = rig.value(QStringLiteral("Bar,Glow"), QStringLiteral("DailyTimeOn"));
        // Enter shows the time read, in the box's own form; text that is no time stays as typed.
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        // A refused time stores nothing, sends no saved signal and leaves the dialog open, and the
        // message names the field and quotes the text.
        if (!c.expected.isValid()) {
            EXPECT_EQ(stored, QString());
            EXPECT_EQ(rig.saves, 0);
            EXPECT_TRUE(rig.dialog.isVisible());
            EXPECT_EQ(rig.prompter.lastMessage(), frmAddTimer::NotATime + QStringLiteral("Turn On At: \"") +
                                                      QLatin1String(c.typed) +
                                                      QStringLiteral("\"\nType it as 08:30 PM or 20:30."));
            EXPECT_EQ(box->text(), QLatin1String(c.typed));
            // Mended, it saves.
            box->setTime(QTime(9, 15));
            rig.dialog.cmdAddTimer_Click();
            // The button's entry holds the full name of the section for that time, day included.
            EXPECT_EQ(rig.value(QStringLiteral("Bar,Glow"), QStringLiteral("DailyTimeOn")),
                      QStringLiteral("09:15 AM,Daily"));
            continue;
        }
        // The stored form has two digits and a half of the day whatever was typed: "14:37" becomes
        // "02:37 PM,Daily" and "12:05 AM" stays in the first hour of the day.
        EXPECT_EQ(stored, c.expected.toString(QStringLiteral("hh:mm AP")) + QStringLiteral(",Daily"));
        EXPECT_EQ(box->time(), c.expected);
        EXPECT_EQ(box->text(), c.expected.toString(QStringLiteral("hh:mm AP")));
        EXPECT_TRUE(rig.prompter.shown.empty());
    }
}

TEST(AddTimerDialog, WritesTheScheduleAndButtonEntriesAndReopensThemUnchanged)
{
    DialogRig rig;
    rig.open(QStringLiteral("Glow"));
    EXPECT_EQ(rig.dialog.windowTitle(), QStringLiteral(" Add timer to: Glow"));
    EXPECT_EQ(rig.dialog.DTPickerON->displayFormat(), QStringLiteral("hh:mm AP"));
    DialogRig::tick(rig.dialog.chkDailyOn, {Tuesday});
    rig.dialog.DTPickerON->setTime(QTime(19, 10));
    DialogRig::tick(rig.dialog.chkDailyOff, {Tuesday});
    rig.dialog.DTPickeroff->setTime(QTime(23, 50));
    rig.dialog.cmdAddTimer_Click();
    EXPECT_FALSE(rig.dialog.isVisible());
    EXPECT_GE(rig.saves, 1);

    // 19:10 and 23:50 become 07:10 PM and 11:50 PM. The order shows the sequence of writing: the
    // ON section, the button's section, then the OFF section.
    EXPECT_EQ(rig.sections(), (QStringList{QStringLiteral("07:10 PM,Tuesday"), QStringLiteral("Bar,Glow"),
                                           QStringLiteral("11:50 PM,Tuesday")}));
    for (const auto &[section, status] : {std::pair{QStringLiteral("07:10 PM,Tuesday"), QStringLiteral("ON")},
                                          std::pair{QStringLiteral("11:50 PM,Tuesday"), QStringLiteral("OFF")}}) {
        EXPECT_EQ(rig.keys(section), (QStringList{QStringLiteral("PageName"), QStringLiteral("Button"), QStringLiteral("Status")}));
        EXPECT_EQ(rig.value(section, QStringLiteral("PageName")), QStringLiteral("Bar"));
        EXPECT_EQ(rig.value(section, QStringLiteral("Button")), QStringLiteral("Glow"));
        EXPECT_EQ(rig.value(section, QStringLiteral("Status")), status);
    }
    // Active stands between the two times because it is written with the ON entry, before the OFF
    // entry is added.
    EXPECT_EQ(rig.keys(QStringLiteral("Bar,Glow")), (QStringList{QStringLiteral("TuesdayTimeOn"), QStringLiteral("Active"),
                                                                  QStringLiteral("TuesdayTimeOff")}));
    EXPECT_EQ(rig.value(QStringLiteral("Bar,Glow"), QStringLiteral("TuesdayTimeOn")), QStringLiteral("07:10 PM,Tuesday"));
    EXPECT_EQ(rig.value(QStringLiteral("Bar,Glow"), QStringLiteral("TuesdayTimeOff")), QStringLiteral("11:50 PM,Tuesday"));
    EXPECT_EQ(rig.value(QStringLiteral("Bar,Glow"), QStringLiteral("Active")), QStringLiteral("True"));
    // The page store reads the same file, so this checks that the mark the dialog wrote is the one
    // the pages look for.
    EXPECT_TRUE(rig.store.isButtonTimerActive(QStringLiteral("Bar"), QStringLiteral("Glow")));

    // Another button's timer after it, then an opening of Glow closed without a change.
    rig.schedule(QStringLiteral("09:00 PM,Daily"), QStringLiteral("Spot"), QStringLiteral("ON"));
    // Spot's section now follows Glow's. If closing removed Glow's entries and appended them
    // again, they would move behind Spot's and the bytes would differ.
    const QByteArray before = readAll(rig.file());
    rig.open(QStringLiteral("Glow"));
    EXPECT_TRUE(rig.dialog.chkDailyOn[Tuesday]->isChecked());
    EXPECT_EQ(rig.dialog.DTPickeroff->time(), QTime(23, 50));
    rig.dialog.close();
    EXPECT_EQ(readAll(rig.file()), before);
}

TEST(AddTimerDialog, DailyTickedWithAWeekdayWritesOnlyTheDailyEntry)
{
    DialogRig rig;
    rig.open(QStringLiteral("Glow"));
    DialogRig::tick(rig.dialog.chkDailyOn, {Daily, Tuesday});
    rig.dialog.DTPickerON->setTime(QTime(12, 0));
    // Closing the window saves as well, without a click on the add button. Noon is stored as 12:00
    // PM.
    rig.dialog.close();
    EXPECT_EQ(rig.value(QStringLiteral("12:00 PM,Daily"), QStringLiteral("Status")), QStringLiteral("ON"));
    EXPECT_FALSE(rig.sections().contains(QStringLiteral("12:00 PM,Tuesday")));
    rig.open(QStringLiteral("Glow"));
    EXPECT_TRUE(rig.dialog.chkDailyOn[Daily]->isChecked());
    // Tuesday was dropped when saving, so it does not come back ticked.
    EXPECT_FALSE(rig.dialog.chkDailyOn[Tuesday]->isChecked());
    rig.dialog.close();
}

// Glow switches on on Tuesdays with no OFF entry; the OFF picker then reads 12:00 AM, which is when
// Spot switches off on Tuesdays. Clearing Glow takes Glow's entries and its mark, and Spot's stays.
TEST(AddTimerDialog, ClearingEveryBoxRemovesOnlyThisButtonsEntries)
{
    DialogRig rig;
    rig.schedule(QStringLiteral("07:10 PM,Tuesday"), QStringLiteral("Glow"), QStringLiteral("ON"));
    IniFile::write(rig.file(), QStringLiteral("Bar,Glow"), QStringLiteral("TuesdayTimeOn"), QStringLiteral("07:10 PM,Tuesday"));
    IniFile::write(rig.file(), QStringLiteral("Bar,Glow"), QStringLiteral("Active"), QStringLiteral("True"));
    // Same time and day as Glow's unused OFF picker, so removing entries by time and day without
    // looking at the button would delete this one.
    rig.schedule(QStringLiteral("12:00 AM,Tuesday"), QStringLiteral("Spot"), QStringLiteral("OFF"));
    IniFile::write(rig.file(), QStringLiteral("Bar,Spot"), QStringLiteral("TuesdayTimeOff"), QStringLiteral("12:00 AM,Tuesday"));

    rig.open(QStringLiteral("Glow"));
    // Confirms the overlap that the test depends on: with no OFF entry the picker stands at
    // midnight.
    EXPECT_EQ(rig.dialog.DTPickeroff->time(), QTime(0, 0));
    DialogRig::tick(rig.dialog.chkDailyOn, {});
    rig.dialog.close();
    EXPECT_FALSE(rig.sections().contains(QStringLiteral("07:10 PM,Tuesday")));
    // The check asks for no keys rather than no section, so an empty section header may remain.
    EXPECT_TRUE(rig.keys(QStringLiteral("Bar,Glow")).isEmpty());
    EXPECT_FALSE(rig.store.isButtonTimerActive(QStringLiteral("Bar"), QStringLiteral("Glow")));
    EXPECT_EQ(rig.value(QStringLiteral("12:00 AM,Tuesday"), QStringLiteral("Button")), QStringLiteral("Spot"));
    EXPECT_EQ(rig.value(QStringLiteral("Bar,Spot"), QStringLiteral("TuesdayTimeOff")), QStringLiteral("12:00 AM,Tuesday"));
}

TEST(AddTimerDialog, AStoredTimeThatCannotBeReadIsReportedAndSkipped)
{
    DialogRig rig;
    // The unreadable entry is written before the good one, so loading has to carry on past it to
    // reach Monday.
    IniFile::write(rig.file(), QStringLiteral("Bar,Glow"), QStringLiteral("TuesdayTimeOn"), QStringLiteral("25:99 PM,Tuesday"));
    rig.schedule(QStringLiteral("08:30 PM,Monday"), QStringLiteral("Glow"), QStringLiteral("ON"));
    IniFile::write(rig.file(), QStringLiteral("Bar,Glow"), QStringLiteral("MondayTimeOn"), QStringLiteral("08:30 PM,Monday"));
    IniFile::write(rig.file(), QStringLiteral("Bar,Glow"), QStringLiteral("Active"), QStringLiteral("True"));
    rig.schedule(QStringLiteral("10:00 PM,Friday"), QStringLiteral("Spot"), QStringLiteral("ON"));

    rig.open(QStringLiteral("Glow"));
    // ASSERT stops the test here if no message was shown, before the text of the last one is
    // examined.
    ASSERT_EQ(rig.prompter.messages().size(), 1);
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(frmAddTimer::LoadError));
    EXPECT_TRUE(rig.prompter.lastMessage().contains(QStringLiteral("25:99 PM,Tuesday")));
    EXPECT_TRUE(rig.dialog.chkDailyOn[2]->isChecked()); // Monday
    EXPECT_FALSE(rig.dialog.chkDailyOn[Tuesday]->isChecked());
    // 08:30 PM from the Monday entry: the unreadable time did not disturb the picker.
    EXPECT_EQ(rig.dialog.DTPickerON->time(), QTime(20, 30));
    rig.dialog.close();
    EXPECT_TRUE(QFile::exists(rig.file()));
    // Closing saves what was loaded, so the unreadable key disappears while Monday's entry and
    // Spot's timer remain.
    EXPECT_TRUE(rig.value(QStringLiteral("Bar,Glow"), QStringLiteral("TuesdayTimeOn")).isEmpty());
    EXPECT_EQ(rig.value(QStringLiteral("Bar,Glow"), QStringLiteral("MondayTimeOn")), QStringLiteral("08:30 PM,Monday"));
    EXPECT_EQ(rig.value(QStringLiteral("08:30 PM,Monday"), QStringLiteral("Status")), QStringLiteral("ON"));
    EXPECT_EQ(rig.value(QStringLiteral("10:00 PM,Friday"), QStringLiteral("Button")), QStringLiteral("Spot"));
}

TEST(AddTimerDialog, AnEmptyButtonNameSavesNothing)
{
    DialogRig rig;
    // open is not called, so the dialog has no button name. Daily is ticked so that closing would
    // have something to write.
    rig.dialog.show();
    DialogRig::tick(rig.dialog.chkDailyOn, {Daily});
    rig.dialog.close();
    EXPECT_FALSE(QFile::exists(rig.file()));
}

// On Fridays at 08:00 PM, off on Saturdays at 02:00 AM: the OFF day has no ON entry of its own.
// Moving the OFF time, or the OFF day, leaves no entry behind at the old time: one would still
// switch the button off there, and no opening of the dialog would show it.
TEST(AddTimerDialog, AnOffEntryOnADayWithoutAnOnEntryIsTakenOutAndWrittenAgain)
{
    constexpr int Friday = 6, Saturday = 7, Sunday = 1;
    // The first pass moves only the OFF time, the second moves both the time and the day.
    for (const bool moveDay : {false, true}) {
        SCOPED_TRACE(moveDay);
        DialogRig rig;
        rig.open(QStringLiteral("Glow"));
        DialogRig::tick(rig.dialog.chkDailyOn, {Friday});
        rig.dialog.DTPickerON->setTime(QTime(20, 0));
        DialogRig::tick(rig.dialog.chkDailyOff, {Saturday});
        rig.dialog.DTPickeroff->setTime(QTime(2, 0));
        rig.dialog.close();
        // Without this entry the later checks for a leftover would prove nothing, so the test
        // stops if it is absent.
        ASSERT_EQ(rig.value(QStringLiteral("02:00 AM,Saturday"), QStringLiteral("Status")), QStringLiteral("OFF"));

        rig.open(QStringLiteral("Glow"));
        EXPECT_TRUE(rig.dialog.chkDailyOff[Saturday]->isChecked());
        // Closed without a change, the file stays as it was.
        const QByteArray before = readAll(rig.file());
        rig.dialog.close();
        EXPECT_EQ(readAll(rig.file()), before);

        rig.open(QStringLiteral("Glow"));
        if (moveDay)
            DialogRig::tick(rig.dialog.chkDailyOff, {Sunday});
        // Both passes go from 02:00 to 03:00, so the expected section is "03:00 AM,Saturday" or,
        // with the day moved, "03:00 AM,Sunday".
        rig.dialog.DTPickeroff->setTime(QTime(3, 0));
        rig.dialog.close();
        const QString moved = moveDay ? QStringLiteral("03:00 AM,Sunday") : QStringLiteral("03:00 AM,Saturday");
        // The whole list is compared, so an entry left at "02:00 AM,Saturday" would show up as a
        // fourth section.
        EXPECT_EQ(rig.sections(), (QStringList{QStringLiteral("08:00 PM,Friday"), QStringLiteral("Bar,Glow"), moved}));
        EXPECT_EQ(rig.value(moved, QStringLiteral("Status")), QStringLiteral("OFF"));
        // The button's own section must follow the move too: after moving to Sunday no
        // SaturdayTimeOff may remain.
        EXPECT_EQ(rig.keys(QStringLiteral("Bar,Glow")),
                  (QStringList{QStringLiteral("FridayTimeOn"), QStringLiteral("Active"),
                               (moveDay ? QStringLiteral("Sunday") : QStringLiteral("Saturday")) + QStringLiteral("TimeOff")}));
    }
}
