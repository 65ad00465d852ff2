/*
 * These tests check how key and MIDI bindings are kept in two ini files. Each binding is stored in
 * both directions: the section of the key or note maps a page to a button, and the section of the
 * button maps the page back to the key or note. A page's own binding uses PageName in the first
 * section and the page's name as both section and key in the second. Flags carry the button's name
 * and are shared by its pages, so they may go only with the last page using them. The current page
 * decides which page an operation works on.
 */
#include "triggers/ShortcutRig.h"
#include <gtest/gtest.h>

namespace {
const QString Page1 = QStringLiteral("Page 1");
const QString Page2 = QStringLiteral("Page 2");
const QString Strobe = QStringLiteral("Strobe");
const QString Flash = QStringLiteral("Flash");
} // namespace

// The learnt note 58 on channel 33 becomes the section "58,33". The last two arguments end up as
// the Proportional flag 0 and the Trigger flag 1.
TEST(ShortcutBindings, MidiAssignWritesTheBindingAndTakesTheNoteFromItsHolder)
{
    ShortcutRig rig;
    rig.bindMidi(QStringLiteral("58,33"), Page1, QStringLiteral("Wash"));
    // The same holder on a second page shows that taking the note on Page 1 does not reach Page 2.
    rig.bindMidi(QStringLiteral("58,33"), Page2, QStringLiteral("Wash"));
    rig.bindMidi(QStringLiteral("60,1"), Page1, Strobe); // Strobe's old note
    QString current = QStringLiteral("60,1");
    rig.shortcuts.bindings().midiAssign(current, Strobe, QStringLiteral("33"), QStringLiteral("58"), 0, 1);

    IniFile ini(rig.midi());
    // Without a loaded file the checks below would say nothing, so a failure ends the test.
    ASSERT_TRUE(ini.load());
    const QString note = QStringLiteral("58,33");
    // Page 1 still comes first because its value is overwritten in place, while the new flags
    // follow the existing keys.
    EXPECT_EQ(ini.keys(note), (QStringList{Page1, "Channel", Page2, "TriggerStrobe", "ProportionalStrobe"}));
    EXPECT_EQ(ini.value(note, Page1), Strobe);
    EXPECT_EQ(ini.value(note, QStringLiteral("Channel")), QStringLiteral("33"));
    EXPECT_EQ(ini.value(note, QStringLiteral("TriggerStrobe")), QStringLiteral("1"));
    EXPECT_EQ(ini.value(note, QStringLiteral("ProportionalStrobe")), QStringLiteral("0"));
    EXPECT_EQ(ini.value(Strobe, Page1), note);
    // The holder loses this page's binding only; Strobe's old note stops pressing it.
    EXPECT_FALSE(ini.contains(QStringLiteral("Wash"), Page1));
    EXPECT_EQ(ini.value(QStringLiteral("Wash"), Page2), note);
    EXPECT_FALSE(ini.contains(QStringLiteral("60,1"), Page1));
    // The assignment also leaves the button selected, which matters because
    // deleteOldMidiAssignment is not given a button name.
    EXPECT_EQ(rig.pages->selectedButtonName, Strobe);
}

// Channel and note are both empty here. Testing for the file itself would also catch a stray empty
// section or a lone flag.
TEST(ShortcutBindings, MidiAssignWithoutALearntNoteWritesNothing)
{
    ShortcutRig rig;
    QString current;
    rig.shortcuts.bindings().midiAssign(current, Strobe, {}, {}, 0, 1);
    EXPECT_FALSE(QFile::exists(rig.midi()));
}

// An empty button name binds the current page itself, so changing currentPage between the two
// calls makes two pages compete for note 62 on channel 1.
TEST(ShortcutBindings, APageTakesAMidiNoteFromThePageThatHadIt)
{
    ShortcutRig rig;
    QString none;
    rig.pages->currentPage = QStringLiteral("Chase");
    rig.shortcuts.bindings().midiAssign(none, {}, QStringLiteral("1"), QStringLiteral("62"), 0, 1);
    rig.pages->currentPage = Page1;
    rig.shortcuts.bindings().midiAssign(none, {}, QStringLiteral("1"), QStringLiteral("62"), 0, 1);
    EXPECT_EQ(rig.midiEntry(QStringLiteral("62,1"), QStringLiteral("PageName")), Page1);
    EXPECT_EQ(rig.midiEntry(Page1, Page1), QStringLiteral("62,1"));
    // The reverse entry has to go as well, or Chase would still claim a note that now opens Page
    // 1.
    EXPECT_FALSE(rig.hasMidiEntry(QStringLiteral("Chase"), QStringLiteral("Chase")));
}

// The arguments are old name, new name, the key or note, and the page the button came from; an
// empty page means that it stays on the current one.
TEST(ShortcutBindings, ARenamedButtonKeepsItsKeyAndOtherPagesKeepTheirs)
{
    ShortcutRig rig;
    rig.bindKey(QStringLiteral("S"), Page1, Strobe, QStringLiteral("0"));
    // Both pages share section S and its TriggerStrobe flag, so the rename must copy that flag and
    // not move it.
    rig.bindKey(QStringLiteral("S"), Page2, Strobe, QStringLiteral("0"));
    rig.bindKey(QStringLiteral("spaceBar"), Page1, QStringLiteral("Wash"));
    ShortcutBindings &b = rig.shortcuts.bindings();
    b.renameButtonShortcuts(Strobe, Flash, QStringLiteral("S"), {});
    b.renameButtonShortcuts(QStringLiteral("Wash"), QStringLiteral("Wash 2"), QStringLiteral("spaceBar"), {});

    EXPECT_EQ(rig.keyEntry(QStringLiteral("S"), Page1), Flash);
    // The flag's key contains the button name, so its value 0 has to be written again under the
    // new name.
    EXPECT_EQ(rig.keyEntry(QStringLiteral("S"), QStringLiteral("TriggerFlash")), QStringLiteral("0"));
    EXPECT_EQ(rig.keyEntry(Flash, Page1), QStringLiteral("S"));
    EXPECT_FALSE(rig.hasKeyEntry(Strobe, Page1));
    // Page 2's Strobe still uses S, and with it the flag of S for Strobe.
    EXPECT_EQ(rig.keyEntry(QStringLiteral("S"), Page2), Strobe);
    EXPECT_EQ(rig.keyEntry(Strobe, Page2), QStringLiteral("S"));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("S"), QStringLiteral("TriggerStrobe")), QStringLiteral("0"));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("spaceBar"), Page1), QStringLiteral("Wash 2"));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("Wash 2"), Page1), QStringLiteral("spaceBar"));
}

// The same rename call handles notes: "58,33" is looked up in the MIDI file, where "S" above was
// found in the key file.
TEST(ShortcutBindings, ARenamedButtonKeepsItsNoteWithItsFlags)
{
    ShortcutRig rig;
    rig.bindMidi(QStringLiteral("58,33"), Page1, Strobe);
    IniFile::write(rig.midi(), QStringLiteral("58,33"), QStringLiteral("ProportionalStrobe"), QStringLiteral("1"));
    rig.shortcuts.bindings().renameButtonShortcuts(Strobe, Flash, QStringLiteral("58,33"), {});
    EXPECT_EQ(rig.midiEntry(QStringLiteral("58,33"), Page1), Flash);
    EXPECT_EQ(rig.midiEntry(QStringLiteral("58,33"), QStringLiteral("Channel")), QStringLiteral("33"));
    EXPECT_EQ(rig.midiEntry(QStringLiteral("58,33"), QStringLiteral("ProportionalFlash")), QStringLiteral("1"));
    // No other page uses Strobe with this note, so the old flag is removed, unlike in the key test
    // above.
    EXPECT_FALSE(rig.hasMidiEntry(QStringLiteral("58,33"), QStringLiteral("ProportionalStrobe")));
    EXPECT_EQ(rig.midiEntry(Flash, Page1), QStringLiteral("58,33"));
    EXPECT_FALSE(rig.hasMidiEntry(Strobe, Page1));
}

// The page has a key and a note of its own, and one of its buttons has a key. Each of the three is
// carried over by a separate call.
TEST(ShortcutBindings, ARenamedPageCarriesItsOwnAndItsButtonsBindings)
{
    ShortcutRig rig;
    IniFile::write(rig.keys(), QStringLiteral("2"), QStringLiteral("PageName"), QStringLiteral("Chase"));
    IniFile::write(rig.keys(), QStringLiteral("Chase"), QStringLiteral("Chase"), QStringLiteral("2"));
    IniFile::write(rig.midi(), QStringLiteral("62,1"), QStringLiteral("PageName"), QStringLiteral("Chase"));
    IniFile::write(rig.midi(), QStringLiteral("62,1"), QStringLiteral("Channel"), QStringLiteral("1"));
    IniFile::write(rig.midi(), QStringLiteral("Chase"), QStringLiteral("Chase"), QStringLiteral("62,1"));
    rig.bindKey(QStringLiteral("S"), QStringLiteral("Chase"), Strobe);
    ShortcutBindings &b = rig.shortcuts.bindings();
    // One call moves one shortcut, so the page's key and its note need a call each.
    b.renamePageShortcuts(QStringLiteral("Chase"), QStringLiteral("Finale"), QStringLiteral("2"));
    b.renamePageShortcuts(QStringLiteral("Chase"), QStringLiteral("Finale"), QStringLiteral("62,1"));
    // The page-rename path of a bound button: the new page is the current one.
    rig.pages->currentPage = QStringLiteral("Finale");
    // Old and new button names are equal; only the page changes. The entry for Chase in section S
    // becomes one for Finale, and the one in section Strobe follows.
    b.renameButtonShortcuts(Strobe, Strobe, QStringLiteral("S"), QStringLiteral("Chase"));

    EXPECT_EQ(rig.keyEntry(QStringLiteral("2"), QStringLiteral("PageName")), QStringLiteral("Finale"));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("Finale"), QStringLiteral("Finale")), QStringLiteral("2"));
    EXPECT_FALSE(rig.hasKeyEntry(QStringLiteral("Chase"), QStringLiteral("Chase")));
    EXPECT_EQ(rig.midiEntry(QStringLiteral("62,1"), QStringLiteral("PageName")), QStringLiteral("Finale"));
    // The channel belongs to the note and not to the page, so it must survive the rename.
    EXPECT_EQ(rig.midiEntry(QStringLiteral("62,1"), QStringLiteral("Channel")), QStringLiteral("1"));
    EXPECT_EQ(rig.midiEntry(QStringLiteral("Finale"), QStringLiteral("Finale")), QStringLiteral("62,1"));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("S"), QStringLiteral("Finale")), Strobe);
    EXPECT_EQ(rig.keyEntry(Strobe, QStringLiteral("Finale")), QStringLiteral("S"));
    EXPECT_FALSE(rig.hasKeyEntry(QStringLiteral("S"), QStringLiteral("Chase")));
    EXPECT_FALSE(rig.hasKeyEntry(Strobe, QStringLiteral("Chase")));
}

// Only the button name is passed; the page is the current one, which is why Page 2 keeps its
// binding after the first call.
TEST(ShortcutBindings, DeletingAButtonsKeyLeavesItsOtherPagesAndOtherButtons)
{
    ShortcutRig rig;
    rig.bindKey(QStringLiteral("S"), Page1, Strobe, QStringLiteral("0"));
    rig.bindKey(QStringLiteral("S"), Page2, Strobe, QStringLiteral("0"));
    rig.bindKey(QStringLiteral("W"), Page1, QStringLiteral("Wash"));
    rig.shortcuts.bindings().deleteKeyboardShortcut(Strobe);
    EXPECT_FALSE(rig.hasKeyEntry(QStringLiteral("S"), Page1));
    EXPECT_FALSE(rig.hasKeyEntry(Strobe, Page1));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("S"), Page2), Strobe);
    EXPECT_EQ(rig.keyEntry(QStringLiteral("S"), QStringLiteral("TriggerStrobe")), QStringLiteral("0"));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("W"), Page1), QStringLiteral("Wash"));
    // The last page's removal takes the flag and the emptied sections with it.
    rig.pages->currentPage = Page2;
    rig.shortcuts.bindings().deleteKeyboardShortcut(Strobe);
    IniFile ini(rig.keys());
    ASSERT_TRUE(ini.load());
    // Sections S and Strobe are gone altogether, not merely empty; only the pair for Wash remains.
    EXPECT_EQ(ini.sections(), (QStringList{"W", "Wash"}));
}

// The call names a note and a channel but no button, so the button comes from the selection and
// the page from currentPage.
TEST(ShortcutBindings, DeletingAllOfAMidiBindingKeepsWhatOtherPagesUse)
{
    ShortcutRig rig;
    rig.bindMidi(QStringLiteral("58,33"), Page1, Strobe);
    rig.bindMidi(QStringLiteral("58,33"), Page2, Strobe);
    IniFile::write(rig.midi(), QStringLiteral("58,33"), QStringLiteral("TriggerStrobe"), QStringLiteral("1"));
    rig.pages->selectedButtonName = Strobe;
    rig.shortcuts.bindings().deleteOldMidiAssignment(QStringLiteral("58"), QStringLiteral("33"), true);
    EXPECT_FALSE(rig.hasMidiEntry(QStringLiteral("58,33"), Page1));
    // Page 2 still presses Strobe with this note and needs the flag and the channel, even though
    // the whole binding was to be deleted.
    EXPECT_EQ(rig.midiEntry(QStringLiteral("58,33"), QStringLiteral("TriggerStrobe")), QStringLiteral("1"));
    EXPECT_EQ(rig.midiEntry(QStringLiteral("58,33"), QStringLiteral("Channel")), QStringLiteral("33"));
    rig.pages->currentPage = Page2;
    rig.shortcuts.bindings().deleteOldMidiAssignment(QStringLiteral("58"), QStringLiteral("33"), true);
    IniFile ini(rig.midi());
    ASSERT_TRUE(ini.load());
    // With the last page gone, nothing uses the channel either, so no section may remain. The
    // names of leftover sections are printed on failure.
    EXPECT_TRUE(ini.sections().isEmpty()) << ini.sections().join(QLatin1Char('|')).toStdString();
}
