// The sequence properties dialog: the name becomes a file in the page folder with its events
// beside it, the name hint counts on from the page's buttons, and no name leaves the page folder.
#include "ProgrammingTestSupport.h"
#include "programming/ui/sequenceProperties.h"
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

// Works the dialog through its own widgets on a playback with one recorded step, then checks the
// file on disk, the playback's file name and the button placed on the page. saveNamed() covers the
// plain case of typing a name and saving; it returns the name the playback carries afterwards, so
// an unchanged result means the save was refused. Tests that need other controls build the dialog
// themselves. Each dialog is built for playback 1, which SetUp() opens and records after the base
// fixture has made the manager and page.
class SequencePropertiesTest : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        ProgrammingTest::SetUp();
        pages.page = QStringLiteral("Page 1");
        // Six buttons make the name hint "Sequence  7", with two spaces, which the first case of
        // the name table relies on.
        pages.buttons = 6;
        Playback &p = open(1);
        own(1, {{1, 200}});
        programming->recordScene(p, true);
    }

    QString saveNamed(const QString &typed)
    {
        sequenceProperties dialog(manager->commands(), manager->queries(), show, *programming, nullptr, hooks,
                                  1);
        // Tests for null, not empty: a null string leaves the dialog's own hint in the box, while
        // an empty one would be typed over it.
        if (!typed.isNull())
            dialog.txtButtonName->setText(typed);
        dialog.saveButton_Click();
        return manager->registry().findPlayback(1)->theSequenceFilename;
    }
};

TEST_F(SequencePropertiesTest, SavesIntoThePageFolderWithItsEvents)
{
    const QString file = saveNamed(QStringLiteral("Intro"));
    EXPECT_EQ(file, QDir(dir.path()).filePath(QStringLiteral("Sequences/Club/Page 1/Intro.ASQ")));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("Sequences/Club/Page 1/Intro.UQF"))));
    // The page button gets the bare name, without folder or extension.
    EXPECT_EQ(pages.placed, QStringList{QStringLiteral("Intro")});
}

TEST_F(SequencePropertiesTest, NamesBecomeSafeFilesInsideThePage)
{
    // Separators and wildcards each turn into "&", so "a:b*c?" gives "a&b&c&", and "..\x" becomes
    // the single file name "..&x" instead of a way to the parent folder. Outer blanks are dropped.
    const struct {
        const char *typed, *file;
    } cases[] = {
        {nullptr, "Sequence  7"}, {"A/B", "A&B"},   {"..\\x", "..&x"},
        {"a:b*c?", "a&b&c&"},     {"  Pad  ", "Pad"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = saveNamed(c.typed ? QString::fromLatin1(c.typed) : QString());
        EXPECT_EQ(file, QDir(pageFolder()).filePath(QString::fromLatin1(c.file) + QStringLiteral(".ASQ")));
        EXPECT_TRUE(QFile::exists(file));
    }
    // These consist of allowed characters but name folders, the second one after trimming. They
    // are refused with a message, and the playback keeps the file name from the last good save.
    for (const char *refused : {"..", " . "}) {
        const QString before = manager->registry().findPlayback(1)->theSequenceFilename;
        EXPECT_EQ(saveNamed(QString::fromLatin1(refused)), before);
        EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Saving Sequence: ")));
    }
    // Lists files only, so the page folder itself does not count; a name that had climbed out of
    // the page would show up here.
    EXPECT_EQ(QDir(programming->folders().showFolder()).entryList(QDir::Files), QStringList());
}

TEST_F(SequencePropertiesTest, StartCodeAndSaveModeReachTheFile)
{
    sequenceProperties dialog(manager->commands(), manager->queries(), show, *programming, nullptr, hooks, 1);
    EXPECT_EQ(dialog.txtDefaultChaser->text(), QStringLiteral("1"));
    EXPECT_FALSE(dialog.optPlayStart[0]->isChecked()); // a fresh playback is no Play Trigger one
    dialog.txtButtonName->setText(QStringLiteral("Audio"));
    dialog.optPlayStart[1]->setChecked(true);
    dialog.saveButton_Click();
    SequenceFile file;
    ASSERT_TRUE(SequenceFile::read(sequence(QStringLiteral("Audio")), file, nullptr));
    // The start button at index 1 is written as "2". The text is trimmed so that padding in the
    // file does not matter.
    EXPECT_EQ(file.blocks.back().flag.triggerText.trimmed(), QStringLiteral("2"));
    EXPECT_EQ(file.targetPlayback.trimmed(), QStringLiteral("1"));

    // Opened again for a saved playback, it shows the file's name.
    sequenceProperties again(manager->commands(), manager->queries(), show, *programming, nullptr, hooks, 1);
    EXPECT_EQ(again.txtButtonName->text(), QStringLiteral("Audio"));
}

TEST_F(SequencePropertiesTest, UpDownButtonsStepTheTimesWithinTheirLimits)
{
    sequenceProperties dialog(manager->commands(), manager->queries(), show, *programming, nullptr, hooks, 1);
    // A step that would leave the range changes nothing, not even the format: "0.5" less a second
    // would be negative and stays "0.5", and "75", already above 60, is not pulled down. Within
    // the range the result has two digits on both sides, as in "06.00", and 60.00 itself can be
    // reached.
    const struct {
        const char *start;
        void (sequenceProperties::*click)(bool);
        bool up;
        const char *result;
    } cases[] = {
        {"01.00", &sequenceProperties::upDnSec_Click, false, "00.00"},
        {"0.5", &sequenceProperties::upDnSec_Click, false, "0.5"},
        {"75", &sequenceProperties::upDnMilSec_Click, true, "75"},
        {"59.95", &sequenceProperties::upDnMilSec_Click, true, "60.00"},
        {"05.00", &sequenceProperties::upDnSec_Click, true, "06.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        // Each click ticks this box, so it is cleared again before the next start text is set.
        dialog.fadeInCheck->setChecked(false);
        dialog.txtFadeInTimeValue->setText(QString::fromLatin1(c.start));
        (dialog.*c.click)(c.up);
        EXPECT_EQ(dialog.txtFadeInTimeValue->text(), QString::fromLatin1(c.result));
    }
    // A click ticks the crossfade box; the next change applies both times.
    dialog.txtFadeOutTime->setText(QStringLiteral("2"));
    dialog.txtFadeInTimeValue->setText(QStringLiteral("0.5"));
    // Both start at 0, which matches neither expected time, so a query that fills in nothing fails
    // the checks.
    float up = 0, down = 0;
    manager->queries().getfadeInStatusfadeTimes(up, down, 1);
    EXPECT_FLOAT_EQ(up, 0.5f);
    EXPECT_FLOAT_EQ(down, 2.0f);
}

TEST_F(SequencePropertiesTest, ClosingTheCompactFormStoresTheCrossfadeTimes)
{
    Playback &p = *manager->registry().findPlayback(1);
    // Gives the playback a file first, because the test reads the new times back from it.
    programming->saveSequence(p, true, 1, QStringLiteral("1"), 0, QStringLiteral("Fade"), false);
    show.currentPlayback = 1;
    {
        // The inner block ends the dialog's life before the file is read. Save is never clicked,
        // so the times can only get there through the closing of the form.
        sequenceProperties dialog(manager->commands(), manager->queries(), show, *programming, nullptr, hooks,
                                  1);
        dialog.showCompactForm();
        EXPECT_TRUE(dialog.FadeChangeMode);
        EXPECT_EQ(dialog.lblTitle->text(), QStringLiteral("Adjust Fade In/Fade Out times"));
        dialog.fadeInCheck->setChecked(true);
        dialog.txtFadeOutTime->setText(QStringLiteral("3"));
        dialog.txtFadeInTimeValue->setText(QStringLiteral("2.5"));
    }
    SequenceFile file;
    ASSERT_TRUE(SequenceFile::read(p.theSequenceFilename, file, nullptr));
    // The fade up is checked as a number and the fade down as text, where the typed "3" must come
    // back without added decimals.
    EXPECT_FLOAT_EQ(file.blocks.back().flag.fadeUpTime, 2.5f);
    EXPECT_EQ(file.blocks.back().flag.fadeDownText.trimmed(), QStringLiteral("3"));
}

// Enter saves once, whichever control holds the focus: a radio button just touched, or the name box.
TEST_F(SequencePropertiesTest, EnterSavesOnceFromAnyControl)
{
    for (const bool fromName : {false, true}) {
        SCOPED_TRACE(fromName);
        const QString name = fromName ? QStringLiteral("Typed") : QStringLiteral("Touched");
        auto *dialog = new sequenceProperties(manager->commands(), manager->queries(), show, *programming,
                                              nullptr, hooks, 1);
        dialog->txtButtonName->setText(name);
        // Shown before setFocus(), since Qt gives the keyboard focus only to a visible widget.
        dialog->show();
        QWidget *focus = fromName ? static_cast<QWidget *>(dialog->txtButtonName) : dialog->optPlayStart[2];
        focus->setFocus();
        // Emptied before the key press so that the list counts this round's saves: a second save
        // on the same Enter would add a second entry.
        pages.placed.clear();
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_TRUE(QFile::exists(sequence(name)));
        EXPECT_EQ(pages.placed, QStringList{name});
        dialog->close();
    }
}
