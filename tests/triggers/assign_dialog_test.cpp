/*
 * Checks how keys and MIDI notes are learnt for trigger buttons and pages, and which entries Save
 * and Delete leave behind. Most cases load a ShortcutAssignment through open, feed it key codes or
 * MIDI messages, press Save or Delete and read the entries back through the rig. The assignment
 * works on the rig's own bindings, so a saved key can be pressed on the rig straight away.
 * Questions go to the rig's prompter, whose answers have to be set before the key that raises the
 * question. The last two cases work on the real window, where closing and deletion count too.
 */
#include "triggers/ShortcutAssignment.h"
#include "triggers/ShortcutRig.h"
#include "triggers/ui/frmAssignKeyboardShortcut.h"
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QString Page1 = QStringLiteral("Page 1");
const QString Page2 = QStringLiteral("Page 2");
const QString Strobe = QStringLiteral("Strobe");
const QString Wash = QStringLiteral("Wash");
// A key code is the character code of the upper-case letter, so 83 shows as S; the page test
// passes int('2') in the same way.
constexpr int KeyS = 83, KeyK = 75, KeyT = 84;

struct AssignTest : ::testing::Test {
    // Has to stay above dialog: members are built in order and destroyed in reverse, and dialog is
    // built from the rig's bindings and prompter.
    ShortcutRig rig;
    ShortcutAssignment dialog{rig.shortcuts.bindings(), rig.prompter};
    // Collects the names sent by autoAssignPosition; a wing key that was saved adds its button
    // here.
    QStringList placed;
    AssignTest()
    {
        QObject::connect(&dialog, &ShortcutAssignment::autoAssignPosition, [this](const QString &n) { placed << n; });
    }

    // Loads the dialog for the rig's current page and can be called again on the same dialog. An
    // empty name makes the page itself the target. For latch, "1" ticks latch and "0" ticks bump.
    void open(const QString &name, const QString &current, const QString &mode, const QString &latch = {})
    {
        dialog.setParamaters(name, rig.pages->currentPage, current, mode, latch, {});
        dialog.Form_Load();
    }
};
} // namespace

TEST_F(AssignTest, LearningABumpKeyWritesItsThreeEntries)
{
    open(Strobe, {}, ShortcutAssignment::Keyboard);
    // Index 0 is the latch box and index 1 the bump box; ticking one clears the other.
    dialog.chkBumpLatch_Click(1, true);
    EXPECT_FALSE(dialog.latchChecked);
    EXPECT_TRUE(dialog.keyDown(KeyS));
    EXPECT_EQ(dialog.lblKey, QStringLiteral("S"));
    EXPECT_EQ(dialog.keyFontSize, 22);
    dialog.cmdSaveShortcut_Click();
    // A binding is stored in both directions, key to button and button to key, each under the
    // page. The third entry holds the mode under "Trigger" plus the button's name, where 0 is bump
    // and 1 is latch.
    EXPECT_EQ(rig.keyEntry(QStringLiteral("S"), Page1), Strobe);
    EXPECT_EQ(rig.keyEntry(QStringLiteral("S"), QStringLiteral("TriggerStrobe")), QStringLiteral("0"));
    EXPECT_EQ(rig.keyEntry(Strobe, Page1), QStringLiteral("S"));
    EXPECT_TRUE(rig.prompter.shown.empty());
    // The key works at once.
    EXPECT_TRUE(rig.keyDown(KeyS));
    EXPECT_EQ(rig.tag(Strobe), QStringLiteral("on"));
}

TEST_F(AssignTest, LatchAndBumpBoxes)
{
    open(Strobe, {}, ShortcutAssignment::Keyboard, QStringLiteral("0"));
    EXPECT_FALSE(dialog.latchChecked);
    EXPECT_TRUE(dialog.bumpChecked);
    dialog.chkBumpLatch_Click(0, true);
    EXPECT_TRUE(dialog.latchChecked);
    EXPECT_FALSE(dialog.bumpChecked);
    // Clearing one leaves the other: both clear saves as bump.
    dialog.chkBumpLatch_Click(0, false);
    EXPECT_FALSE(dialog.latchChecked || dialog.bumpChecked);
    dialog.keyDown(KeyT);
    dialog.cmdSaveShortcut_Click();
    EXPECT_EQ(rig.keyEntry(QStringLiteral("T"), QStringLiteral("TriggerStrobe")), QStringLiteral("0"));
}

TEST_F(AssignTest, AKeyHeldByAnotherButtonIsTakenOnlyWhenTheOperatorSaysSo)
{
    rig.bindKey(QStringLiteral("K"), Page1, Wash);
    rig.bindKey(QStringLiteral("S"), Page1, Strobe);
    open(Strobe, QStringLiteral("S"), ShortcutAssignment::Keyboard, QStringLiteral("1"));
    // With No, keyDown returns false and the label keeps S, so a later Save could not take K from
    // Wash.
    rig.prompter.answers = {Prompter::Answer::No};
    EXPECT_FALSE(dialog.keyDown(KeyK));
    EXPECT_EQ(rig.prompter.lastMessage(), QStringLiteral(" Would you like to overwrite, K is assigned to Wash"));
    EXPECT_EQ(dialog.lblKey, QStringLiteral("S"));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("K"), Page1), Wash);

    // Its own key again asks nothing; Save writes the same entries.
    EXPECT_TRUE(dialog.keyDown(KeyS));
    // The count still includes the question about K, so 1 means that S raised none.
    EXPECT_EQ(rig.prompter.shown.size(), 1u);

    rig.prompter.answers = {Prompter::Answer::Yes};
    // Yes only lets the dialog show K; both old bindings stay stored until Save.
    EXPECT_TRUE(dialog.keyDown(KeyK));
    // Nothing changes before Save.
    EXPECT_EQ(rig.keyEntry(QStringLiteral("K"), Page1), Wash);
    EXPECT_EQ(rig.keyEntry(QStringLiteral("S"), Page1), Strobe);
    dialog.cmdSaveShortcut_Click();
    EXPECT_EQ(rig.keyEntry(QStringLiteral("K"), Page1), Strobe);
    EXPECT_EQ(rig.keyEntry(Strobe, Page1), QStringLiteral("K"));
    // Taking K over also clears Wash's entry for it and Strobe's former S. Otherwise two buttons
    // would claim K, or Strobe would answer to two keys on one page.
    EXPECT_FALSE(rig.hasKeyEntry(Wash, Page1));
    EXPECT_FALSE(rig.hasKeyEntry(QStringLiteral("S"), Page1));
}

TEST_F(AssignTest, TheSpaceBarIsNamedInTheQuestionAndUnnamedKeysAreNotLearnt)
{
    rig.bindKey(QStringLiteral("spaceBar"), Page1, Wash);
    open(Strobe, {}, ShortcutAssignment::Keyboard);
    rig.prompter.answers = {Prompter::Answer::No};
    dialog.keyDown(32);
    EXPECT_EQ(rig.prompter.lastMessage(), QStringLiteral(" Would you like to overwrite, spaceBar is assigned to Wash"));
    for (int code : {13, 9, 27, 93})
        EXPECT_FALSE(dialog.keyDown(code)) << code;
    // Covers the declined space bar as well as the four codes: none of them may leave a name that
    // Save would write.
    EXPECT_TRUE(dialog.lblKey.isEmpty());
}

TEST_F(AssignTest, ClosingWithoutSaveKeepsTheOldKey)
{
    rig.bindKey(QStringLiteral("S"), Page1, Strobe);
    open(Strobe, QStringLiteral("S"), ShortcutAssignment::Keyboard, QStringLiteral("1"));
    dialog.keyDown(KeyT);
    // The dialog closes here without Save.
    EXPECT_EQ(rig.keyEntry(QStringLiteral("S"), Page1), Strobe);
    EXPECT_EQ(rig.keyEntry(Strobe, Page1), QStringLiteral("S"));
    EXPECT_FALSE(rig.hasKeyEntry(QStringLiteral("T"), Page1));
}

TEST_F(AssignTest, DeleteRemovesThisPagesKeyOnly)
{
    rig.bindKey(QStringLiteral("S"), Page1, Strobe);
    // Entries are kept per page, so the same key and button can be bound on both pages without a
    // clash.
    rig.bindKey(QStringLiteral("S"), Page2, Strobe);
    rig.bindKey(QStringLiteral("K"), Page1, Wash);
    open(Strobe, QStringLiteral("S"), ShortcutAssignment::Keyboard, QStringLiteral("1"));
    dialog.keyDown(KeyT);
    // T is on show but was never saved; Delete goes by the stored binding and removes S.
    dialog.cmdDeleteShortcut_Click();
    EXPECT_FALSE(rig.hasKeyEntry(QStringLiteral("S"), Page1));
    EXPECT_FALSE(rig.hasKeyEntry(Strobe, Page1));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("S"), Page2), Strobe);
    EXPECT_EQ(rig.keyEntry(Strobe, Page2), QStringLiteral("S"));

    // Delete with a key shown that another button holds leaves that button's key alone.
    rig.prompter.answers = {Prompter::Answer::Yes};
    open(Strobe, {}, ShortcutAssignment::Keyboard);
    dialog.keyDown(KeyK);
    dialog.cmdDeleteShortcut_Click();
    EXPECT_EQ(rig.keyEntry(QStringLiteral("K"), Page1), Wash);
}

TEST_F(AssignTest, PageKeysOpenTheirPage)
{
    // With no button name the dialog assigns a key to the current page and shows the page's name
    // instead.
    open({}, {}, ShortcutAssignment::Keyboard);
    EXPECT_EQ(dialog.lblSequenceName, Page1);
    dialog.keyDown(int('2'));
    dialog.cmdSaveShortcut_Click();
    // A page key is filed under "PageName" rather than under a page, and its reverse entry has the
    // page's name as both name and section.
    EXPECT_EQ(rig.keyEntry(QStringLiteral("2"), QStringLiteral("PageName")), Page1);
    EXPECT_EQ(rig.keyEntry(Page1, Page1), QStringLiteral("2"));
    open({}, QStringLiteral("2"), ShortcutAssignment::Keyboard);
    dialog.cmdDeleteShortcut_Click();
    EXPECT_FALSE(rig.hasKeyEntry(QStringLiteral("2"), QStringLiteral("PageName")));
    EXPECT_FALSE(rig.hasKeyEntry(Page1, Page1));
}

TEST_F(AssignTest, SaveWithNothingLearntWritesNothing)
{
    open(Strobe, {}, ShortcutAssignment::Keyboard);
    dialog.cmdSaveShortcut_Click();
    open(Strobe, {}, ShortcutAssignment::Midi);
    dialog.cmdSaveShortcut_Click();
    // Save must not even create a file when there is nothing to bind, in either mode.
    EXPECT_FALSE(QFile::exists(rig.keys()));
    EXPECT_FALSE(QFile::exists(rig.midi()));
}

TEST_F(AssignTest, MidiLearningWithoutTheWing)
{
    // The current MIDI binding is written as note, then channel, so "60,1" shows note 60 on
    // channel 1.
    open(Strobe, QStringLiteral("60,1"), ShortcutAssignment::Midi, QStringLiteral("1"));
    EXPECT_EQ(dialog.caption, QStringLiteral("Press The MIDI Note"));
    EXPECT_EQ(dialog.saveCaption, QStringLiteral("Save MIDI Shortcut"));
    EXPECT_FALSE(dialog.boxesVisible);
    EXPECT_TRUE(dialog.noteVisible);
    EXPECT_EQ(dialog.lblNote, QStringLiteral("60"));
    EXPECT_FALSE(dialog.keyDown(KeyS)); // keys are not learnt in MIDI mode
    // False does not mean the note was ignored: without the wing it is only shown and waits for
    // Save. The 5 does not reach the binding, as the channel stays 1 and the entry becomes "58,1".
    EXPECT_FALSE(dialog.recieveMidi(58, 5, 100));
    EXPECT_EQ(dialog.lblChannel, QStringLiteral("1"));
    dialog.cmdSaveShortcut_Click();
    EXPECT_EQ(rig.midiEntry(QStringLiteral("58,1"), Page1), Strobe);
    EXPECT_EQ(rig.midiEntry(QStringLiteral("58,1"), QStringLiteral("TriggerStrobe")), QStringLiteral("1"));
    EXPECT_FALSE(rig.hasMidiEntry(QStringLiteral("60,1"), Page1));
    // Delete leaves the note's channel and flags for a later binding.
    open(Strobe, QStringLiteral("58,1"), ShortcutAssignment::Midi);
    dialog.cmdDeleteShortcut_Click();
    EXPECT_FALSE(rig.hasMidiEntry(QStringLiteral("58,1"), Page1));
    EXPECT_FALSE(rig.hasMidiEntry(Strobe, Page1));
    EXPECT_EQ(rig.midiEntry(QStringLiteral("58,1"), QStringLiteral("Channel")), QStringLiteral("1"));
}

TEST_F(AssignTest, TheWingSavesItsKeysAtOnceAndRefusesOtherControls)
{
    // Set before open, because the Save caption checked next differs with the wing on.
    rig.lamps.setBrionneControlWing(true);
    open(Strobe, {}, ShortcutAssignment::Midi);
    EXPECT_EQ(dialog.saveCaption, QStringLiteral("Save Assignment"));
    EXPECT_FALSE(dialog.recieveMidi(47, 1, 127)); // the shift key itself is no assignable key
    EXPECT_EQ(dialog.instructions, ShortcutAssignment::CannotAssign);
    // Relies on the message before it: 47 is refused as a key but still counts as the held shift.
    // Number 2 is button 3 counted from zero; shift adds 16, giving A::19, and the entry is "2,2"
    // instead of "2,1".
    EXPECT_TRUE(dialog.recieveMidi(2, 1, 127)); // assignable button 3 with the shift held
    EXPECT_EQ(dialog.lblKey, QStringLiteral("A::19"));
    EXPECT_EQ(rig.midiEntry(QStringLiteral("2,2"), Page1), Strobe);
    // The signal comes once, with the button's name, after the binding is stored.
    EXPECT_EQ(placed, QStringList{Strobe});

    // A controller between two fader numbers is saved at once as well.
    open(Wash, {}, ShortcutAssignment::Midi);
    // True means saved without a press of Save. This control keeps its own two numbers in the
    // entry and gets no A:: label.
    EXPECT_TRUE(dialog.recieveMidi(50, 33, 64));
    EXPECT_EQ(rig.midiEntry(QStringLiteral("50,33"), Page1), Wash);
    EXPECT_TRUE(dialog.lblKey.isEmpty());
}

TEST(AssignDialogWindow, KeysAreLearntOnTheDialogAndSaveCloses)
{
    ShortcutRig rig;
    // The window deletes itself after Save, so it is made on the heap and watched by a QPointer,
    // which turns null when the object goes.
    QPointer<frmAssignKeyboardShortcut> w = new frmAssignKeyboardShortcut(rig.shortcuts.bindings(), rig.prompter);
    w->setParamaters(Strobe, Page1, {}, ShortcutAssignment::Keyboard, {}, {});
    w->Form_Load();
    // Needed before the isVisible checks: a child of a hidden window reports false whatever its
    // own setting.
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Press The Key"));
    EXPECT_EQ(w->cmdSaveShortcut->text(), QStringLiteral("Save Keyboard Shortcut"));
    EXPECT_TRUE(w->chkBumpLatch[0]->isChecked());
    EXPECT_FALSE(w->chkProportional->isVisible());
    EXPECT_FALSE(w->lblNote->isVisible());
    QTest::keyClick(w.data(), Qt::Key_Space);
    EXPECT_EQ(w->lblKey->text(), QStringLiteral("spaceBar"));
    EXPECT_EQ(w->lblKey->font().pointSize(), 22);
    w->chkBumpLatch[1]->click();
    EXPECT_FALSE(w->chkBumpLatch[0]->isChecked());
    w->cmdSaveShortcut->click();
    // No event loop runs here, so a deferred delete would stay queued and the pointer would not
    // turn null without this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(rig.keyEntry(QStringLiteral("spaceBar"), QStringLiteral("TriggerStrobe")), QStringLiteral("0"));
}

// A binding that cannot be written (here a folder stands where the file goes) is told with the
// save routine's message, and the dialog stays open with what it learnt; a wing key is not placed.
TEST(AssignDialogWindow, ABindingThatCannotBeWrittenIsToldAndTheDialogStays)
{
    ShortcutRig rig;
    // Asserted, not just expected: without the folders in place the writes would succeed and the
    // rest would test nothing.
    ASSERT_TRUE(QDir().mkpath(rig.keys()));
    ASSERT_TRUE(QDir().mkpath(rig.midi()));
    QPointer<frmAssignKeyboardShortcut> w = new frmAssignKeyboardShortcut(rig.shortcuts.bindings(), rig.prompter);
    w->setParamaters(Strobe, Page1, {}, ShortcutAssignment::Keyboard, {}, {});
    w->Form_Load();
    w->show();
    QTest::keyClick(w.data(), Qt::Key_K);
    w->cmdSaveShortcut->click();
    // Carries out a pending delete, if there is one, so a window that is still there proves that
    // the failed Save asked for none.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lblKey->text(), QStringLiteral("K"));
    ASSERT_EQ(rig.prompter.messages().size(), 1);
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(ShortcutAssignment::NotSaved)) << rig.prompter.lastMessage().toStdString();
    // The message must also carry the reason, here that the path is a directory.
    EXPECT_TRUE(rig.prompter.lastMessage().contains(QStringLiteral("directory"))) << rig.prompter.lastMessage().toStdString();
    // A file that cannot even be read cannot have its binding removed either: told the same way.
    w->cmdDeleteShortcut->click();
    // The prompter's messages add up: one for Save, one for Delete, and the wing key below makes
    // three.
    EXPECT_EQ(rig.prompter.messages().size(), 2);
    ASSERT_FALSE(w.isNull());
    w->close();

    rig.lamps.setBrionneControlWing(true);
    ShortcutAssignment wing(rig.shortcuts.bindings(), rig.prompter);
    QStringList placed;
    QObject::connect(&wing, &ShortcutAssignment::autoAssignPosition, [&placed](const QString &n) { placed << n; });
    wing.setParamaters(Wash, Page1, {}, ShortcutAssignment::Midi, {}, {});
    wing.Form_Load();
    // The same message saves at once when the file can be written; here the failure gives false
    // and sends no autoAssignPosition, so no button is placed for a binding that does not exist.
    EXPECT_FALSE(wing.recieveMidi(2, 1, 127));
    EXPECT_TRUE(placed.isEmpty());
    EXPECT_EQ(rig.prompter.messages().size(), 3);
}
