// The page and button commands of the page and button menus on the key and MIDI triggers' rig:
// renames carry the bindings, deletions drop them (and go through the trash), bad names are
// refused before they become paths, and the page's release mode and cleaning.
#include "ShortcutRig.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "pages/PageCommands.h"
#include "triggers/ButtonCommands.h"
#include "triggers/MultiSequenceFile.h"
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// One object takes both top bar roles, so the captions set by the page commands and the
// programming clicks made by the edit command end up in one place. Captions are kept in order; the
// tests look at the last one.
struct RecordingTopBar : PageTopBarPort, ShowTopBarHooks {
    QStringList captions;
    int programming = 0;
    void setButtonModeCaption(const QString &caption) override { captions << caption; }
    void cmdProgramingMode_Click() override { ++programming; }
};

// Adds the page and button commands to the shortcut rig, so a test can run a menu command and then
// press the key or play the note to see what became of the binding. Both command objects work on
// the same pages object, which holds the current page and the selected button. Member order
// matters: the top bar is built before the registrations that refer to it, the registrations
// before the commands, and members are destroyed in the reverse order.
struct PageCommandsRig : ShortcutRig {
    ShowModel show;
    RecordingTopBar topBar;
    HookRegistration topBarRegistration = hooks.install<PageTopBarPort>(topBar);
    HookRegistration modeRegistration = hooks.install<ShowTopBarHooks>(topBar);
    PageCommands pageCommands{*pages};
    ButtonCommands buttonCommands{*pages, *presses, show, hooks};
    QStringList trashed;
    bool trashRefuses = false;
    // What lay beside a file when it went: the preset events must still be there.
    struct Bin : RecycleBin {
        PageCommandsRig &rig;
        explicit Bin(PageCommandsRig &r) : rig(r) {}
        // Acts like a trash can that may refuse. On refusal it fills in the reason and leaves the
        // file, which lets a test check that the reason reaches the operator and that nothing else
        // was deleted.
        bool sendToRecycleBin(const QString &path, QString *error) override
        {
            if (rig.trashRefuses) {
                *error = QStringLiteral("no trash on this file system");
                return false;
            }
            // Dropping the last four characters turns Strobe.ASQ into Strobe, whose .UQF is then
            // looked up. The entry becomes "Strobe.ASQ+UQF" if the events still exist at this
            // moment, so the order of the two deletions can be read from it afterwards.
            rig.trashed << QFileInfo(path).fileName() + (QFileInfo::exists(path.left(path.size() - 4) + ".UQF") ? "+UQF" : "");
            // The file really goes, because the tests look at the folder and reopened pages no
            // longer find a button for it.
            return QFile::remove(path);
        }
    } bin{*this};

    PageCommandsRig()
    {
        pages->windowVisible = true;
        // Deletions from here on end in Bin and not in the desktop's trash.
        pages->setRecycleBin(&bin);
        // Key A and note 10 on channel 1 both press Strobe on Page 1. The tests follow these two
        // bindings through renames and deletions, so changing them here changes what those tests
        // expect.
        bindKey(QStringLiteral("A"), QStringLiteral("Page 1"), QStringLiteral("Strobe"));
        bindMidi(QStringLiteral("10,1"), QStringLiteral("Page 1"), QStringLiteral("Strobe"));
    }
    // The button commands take their target from the pages object, not from an argument. The index
    // is looked up on the page now open, so call this again after the page or its buttons change.
    void select(const QString &name)
    {
        pages->selectedButtonName = name;
        pages->selectedButtonIndex = index(name);
    }
    bool exists(const QString &page, const QString &file) const
    {
        return QFileInfo::exists(pageFolder(page) + QLatin1Char('/') + file);
    }
    // Walks back from the newest prompt and skips questions and input boxes, so a message is found
    // even if another prompt followed it. Empty means that no message was shown at all, which the
    // cancel test relies on.
    QString lastMessage() const
    {
        for (auto it = prompter.shown.rbegin(); it != prompter.shown.rend(); ++it)
            if (it->kind == QLatin1String("message"))
                return it->text;
        return {};
    }
};
} // namespace

TEST(PageCommands, RenamingAPageMovesTheFolderItsOwnBindingAndItsButtonsBindings)
{
    PageCommandsRig rig;
    // A page's binding is stored both ways: the section of the key or note names the page, and a
    // section called after the page names the key or note. Strobe's own bindings from the
    // constructor use the page name as the entry's key, so the rename has to change names in
    // several positions.
    IniFile::write(rig.keys(), QStringLiteral("P"), QStringLiteral("PageName"), QStringLiteral("Page 1"));
    IniFile::write(rig.keys(), QStringLiteral("Page 1"), QStringLiteral("Page 1"), QStringLiteral("P"));
    IniFile::write(rig.midi(), QStringLiteral("20,1"), QStringLiteral("PageName"), QStringLiteral("Page 1"));
    IniFile::write(rig.midi(), QStringLiteral("Page 1"), QStringLiteral("Page 1"), QStringLiteral("20,1"));
    // A dot becomes a comma and a slash an ampersand, so "Gig.A/B" ends as "Gig,A&B". Folder,
    // current page and bindings must all use the converted name, or they would no longer match.
    rig.prompter.inputs = {QStringLiteral("Gig.A/B")};
    rig.pageCommands.clkRenamePage_Click();

    EXPECT_TRUE(QFileInfo(rig.pageFolder(QStringLiteral("Gig,A&B"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(rig.pageFolder(QStringLiteral("Page 1"))));
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Gig,A&B"));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("P"), QStringLiteral("PageName")), QStringLiteral("Gig,A&B"));
    EXPECT_EQ(rig.midiEntry(QStringLiteral("20,1"), QStringLiteral("PageName")), QStringLiteral("Gig,A&B"));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("A"), QStringLiteral("Gig,A&B")), QStringLiteral("Strobe"));
    EXPECT_EQ(rig.midiEntry(QStringLiteral("10,1"), QStringLiteral("Gig,A&B")), QStringLiteral("Strobe"));
    // The old entry must be gone, not just copied; otherwise a later page called Page 1 would
    // inherit the key.
    EXPECT_FALSE(rig.hasKeyEntry(QStringLiteral("A"), QStringLiteral("Page 1")));
    EXPECT_FALSE(rig.hasMidiEntry(QStringLiteral("10,1"), QStringLiteral("Page 1")));
    // The key still presses the button on the renamed page.
    EXPECT_TRUE(rig.keyDown('A'));
}

TEST(PageCommands, ARefusedPageNameRenamesNothingAndSaysSo)
{
    // Refused are a page that exists, the same page in other letter case, a backslash and a name
    // of blanks. Each name gets a new rig, so the message that is checked belongs to that name.
    for (const char *typed : {"Page 2", "page 2", "a\\b", "  "}) {
        PageCommandsRig rig;
        rig.prompter.inputs = {QString::fromLatin1(typed)};
        rig.pageCommands.clkRenamePage_Click();
        EXPECT_TRUE(rig.lastMessage().startsWith(QStringLiteral("Error Renameing Page: "))) << typed;
        EXPECT_TRUE(QFileInfo(rig.pageFolder(QStringLiteral("Page 1"))).isDir()) << typed;
        EXPECT_EQ(rig.keyEntry(QStringLiteral("A"), QStringLiteral("Page 1")), QStringLiteral("Strobe")) << typed;
    }
    PageCommandsRig cancelled;
    // No value means the dialog was cancelled. Unlike a refused name, this ends without a message.
    cancelled.prompter.inputs = {std::nullopt};
    cancelled.pageCommands.clkRenamePage_Click();
    EXPECT_TRUE(QFileInfo(cancelled.pageFolder(QStringLiteral("Page 1"))).isDir());
    EXPECT_TRUE(cancelled.lastMessage().isEmpty());
}

TEST(PageCommands, DuplicatingCopiesFilesAndPlacesButNoBindingsAndNeverOverwrites)
{
    PageCommandsRig rig;
    rig.pageCommands.clkDuplicatePage_Click();
    const QString copy = QStringLiteral("Page 1 Copy");
    EXPECT_TRUE(rig.exists(copy, QStringLiteral("Strobe.ASQ")));
    EXPECT_TRUE(rig.exists(copy, QStringLiteral("Wash.ASQ")));
    EXPECT_EQ(readAll(rig.settings(copy)), readAll(rig.settings(QStringLiteral("Page 1"))));
    // The bindings stay with the original, so one key does not come to press buttons on both
    // pages, and the original stays the page shown.
    EXPECT_FALSE(rig.hasKeyEntry(QStringLiteral("A"), copy));
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Page 1"));

    // The changed content is the marker: a second duplicate aims at the same "Page 1 Copy", and
    // copying over it would bring back the original bytes.
    writeAll(rig.pageFolder(copy) + QStringLiteral("/Strobe.ASQ"), "edited");
    rig.pageCommands.clkDuplicatePage_Click();
    EXPECT_TRUE(rig.lastMessage().startsWith(QStringLiteral("Error Duplicating Page:"))) << rig.lastMessage().toStdString();
    EXPECT_EQ(readAll(rig.pageFolder(copy) + QStringLiteral("/Strobe.ASQ")), QByteArray("edited"));
}

TEST(PageCommands, DeletingAPageDropsItsButtonsBindingsAndShowsTheFirstPage)
{
    PageCommandsRig rig;
    // The same command is run with No and then with Yes, so the first half proves that the
    // deletion waits for the answer.
    rig.prompter.answers = {Prompter::Answer::No};
    rig.pageCommands.clkDeletePage_Click();
    EXPECT_TRUE(QFileInfo(rig.pageFolder(QStringLiteral("Page 1"))).isDir());

    rig.prompter.answers = {Prompter::Answer::Yes};
    rig.pageCommands.clkDeletePage_Click();
    // The question is the last prompt shown, so a successful deletion adds no message after it.
    EXPECT_EQ(rig.prompter.shown.back().text, PageCommands::DeleteQuestion);
    EXPECT_FALSE(QFileInfo::exists(rig.pageFolder(QStringLiteral("Page 1"))));
    EXPECT_FALSE(rig.hasKeyEntry(QStringLiteral("A"), QStringLiteral("Page 1")));
    EXPECT_FALSE(rig.hasMidiEntry(QStringLiteral("10,1"), QStringLiteral("Page 1")));
    // The page that was shown no longer exists, so another must open; Chase comes before Page 2 by
    // name.
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Chase"));
}

TEST(PageCommands, ReleaseModeCyclesIsStoredAndAPageWithoutOneKeepsTheModeInForce)
{
    PageCommandsRig rig;
    QStringList stored;
    // Four clicks go once round the three modes and back to the start. The page has no stored mode
    // at first, and its first click stores Default. The value is read from the settings file after
    // each click, so a mode held only in memory would fail.
    for (int i = 0; i < 4; ++i) {
        rig.pageCommands.cmdLockorStack_Click();
        stored << IniFile::read(rig.settings(QStringLiteral("Page 1")), QStringLiteral("ReleaseorStack"),
                                QStringLiteral("value"));
    }
    EXPECT_EQ(stored, (QStringList{"Default", "Release", "Stack", "Default"}));
    EXPECT_EQ(rig.topBar.captions.back(), QStringLiteral("Default Mode"));

    // Page 1 is opened first so that Stack is in force. Page 2 has no mode of its own, so opening
    // it must change neither the mode nor the caption.
    rig.mode(QStringLiteral("Page 1"), QStringLiteral("Stack"));
    rig.open(QStringLiteral("Page 1"));
    rig.open(QStringLiteral("Page 2"));
    EXPECT_EQ(rig.pages->pageReleaseMode, QStringLiteral("Stack"));
    EXPECT_EQ(rig.topBar.captions.back(), QStringLiteral("Stack Mode"));
}

TEST(PageCommands, CleaningAPageForgetsPlacesAndGroupsButKeepsBindings)
{
    PageCommandsRig rig;
    rig.group(QStringLiteral("Page 1"), 1, 0, 0, 5000, 5000);
    // The group was written to the settings file; opening the page again loads it, so that there
    // is a group to forget.
    rig.open(QStringLiteral("Page 1"));
    rig.prompter.answers = {Prompter::Answer::Cancel};
    rig.pageCommands.cmdReset_Click();
    EXPECT_TRUE(QFileInfo::exists(rig.settings(QStringLiteral("Page 1"))));

    rig.prompter.answers = {Prompter::Answer::Ok};
    rig.pageCommands.cmdReset_Click();
    EXPECT_EQ(rig.prompter.shown.back().text, PageCommands::ResetQuestion);
    IniFile settings(rig.settings(QStringLiteral("Page 1")));
    settings.load();
    EXPECT_FALSE(settings.containsSection(QStringLiteral("1")));
    // The group must leave the loaded page as well as the file, or it would stay on screen until
    // the page is opened again.
    EXPECT_EQ(rig.pages->groups().groupCount, 0);
    // Key bindings are kept in a file of their own, so cleaning the page settings must not touch
    // them.
    EXPECT_EQ(rig.keyEntry(QStringLiteral("A"), QStringLiteral("Page 1")), QStringLiteral("Strobe"));
}

// --- buttons ------------------------------------------------------------------------------------------------

TEST(ButtonCommands, DeletingTrashesTheSequenceBeforeItsEventsAndDropsPlaceKeyAndNote)
{
    PageCommandsRig rig;
    rig.file(QStringLiteral("Page 1"), QStringLiteral("Strobe.UQF"));
    rig.select(QStringLiteral("Strobe"));
    rig.prompter.answers = {Prompter::Answer::Yes};
    rig.buttonCommands.clkDeleteShortcut_Click();

    // One entry with "+UQF" proves two things: the events were still there when the sequence went
    // to the trash, and they were not sent there themselves. The next line shows that they are
    // gone all the same.
    EXPECT_EQ(rig.trashed, QStringList{QStringLiteral("Strobe.ASQ+UQF")});
    EXPECT_FALSE(rig.exists(QStringLiteral("Page 1"), QStringLiteral("Strobe.UQF")));
    IniFile settings(rig.settings(QStringLiteral("Page 1")));
    settings.load();
    EXPECT_FALSE(settings.containsSection(QStringLiteral("Strobe")));
    // False means that the key and the note are bound to nothing on this page any more.
    EXPECT_FALSE(rig.keyDown('A'));
    EXPECT_FALSE(rig.note(10, 1, 127));
    // Strobe and Wash were the page's two buttons, so one is left. An index of 0 stands for a name
    // without a button.
    EXPECT_EQ(rig.pages->currentPageButtonCount, 1);
    EXPECT_EQ(rig.index(QStringLiteral("Strobe")), 0);
}

TEST(ButtonCommands, WhenTheTrashRefusesBothFilesAndTheBindingsStayAndTheOperatorIsTold)
{
    PageCommandsRig rig;
    rig.file(QStringLiteral("Page 1"), QStringLiteral("Strobe.UQF"));
    // The sequence goes to the trash first, and a refusal there must stop the rest. Deleting the
    // events or bindings before that point would leave a button that still exists but has lost
    // them.
    rig.trashRefuses = true;
    rig.select(QStringLiteral("Strobe"));
    rig.prompter.answers = {Prompter::Answer::Yes};
    rig.buttonCommands.clkDeleteShortcut_Click();

    EXPECT_TRUE(rig.exists(QStringLiteral("Page 1"), QStringLiteral("Strobe.ASQ")));
    EXPECT_TRUE(rig.exists(QStringLiteral("Page 1"), QStringLiteral("Strobe.UQF")));
    EXPECT_TRUE(rig.lastMessage().contains(QStringLiteral("no trash on this file system")));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("A"), QStringLiteral("Page 1")), QStringLiteral("Strobe"));
}

TEST(ButtonCommands, AMultiButtonsHiddenMembersGoButNeverOneOutsideTheShowFolder)
{
    PageCommandsRig rig;
    // Members of type 99 have their files in the show folder itself, not in a page, so they have
    // no button of their own and go together with the multi button.
    writeAll(rig.showFolder() + QStringLiteral("/Member.ASQ"), "m");
    writeAll(rig.showFolder() + QStringLiteral("/Member.UQF"), "m");
    writeAll(rig.dir.filePath(QStringLiteral("Outside.ASQ")), "keep");
    MultiSequenceFile::List members;
    // The second name climbs two levels from the show folder, which leads exactly to Outside.ASQ
    // in the rig's folder. Deleting by name without checking where the path ends would remove it.
    for (const char *name : {"Member", "../../Outside"}) {
        auto m = std::make_shared<clsSequence>();
        m->theName = QString::fromLatin1(name);
        m->mySequenceType = 99;
        members.push_back(m);
    }
    const QString multi = rig.pageFolder(QStringLiteral("Page 1")) + QStringLiteral("/Both.mul");
    ASSERT_TRUE(MultiSequenceFile::write(multi, members, true));
    rig.buttonCommands.deleteHiddenMultiMembers(multi);
    EXPECT_FALSE(QFileInfo::exists(rig.showFolder() + QStringLiteral("/Member.ASQ")));
    EXPECT_FALSE(QFileInfo::exists(rig.showFolder() + QStringLiteral("/Member.UQF")));
    EXPECT_TRUE(QFileInfo::exists(rig.dir.filePath(QStringLiteral("Outside.ASQ"))));
}

TEST(ButtonCommands, ABadNewButtonNameIsRefusedAndNothingIsRenamed)
{
    // Here a slash is refused, while a page rename turns it into an ampersand. The names cover
    // both kinds of separator and the bare parent folder.
    for (const char *typed : {"../x", "a/b", "..", "a\\b"}) {
        PageCommandsRig rig;
        rig.select(QStringLiteral("Strobe"));
        rig.prompter.inputs = {QString::fromLatin1(typed)};
        rig.buttonCommands.clkRenameShortcut_Click();
        EXPECT_TRUE(rig.lastMessage().startsWith(QStringLiteral("Error Renaming Button:"))) << typed;
        EXPECT_TRUE(rig.exists(QStringLiteral("Page 1"), QStringLiteral("Strobe.ASQ"))) << typed;
        // Three is the number of files the page has before the attempt, so a copy or a leftover
        // under a new name would show.
        EXPECT_EQ(QDir(rig.pageFolder(QStringLiteral("Page 1"))).entryList(QDir::Files).size(), 3) << typed;
    }
    // The first holds an empty text, as if OK was pressed on an empty box; the second holds no
    // value, as after a cancel. Both must leave the file and the binding as they were.
    for (std::optional<QString> typed : {std::optional<QString>(QString()), std::optional<QString>()}) {
        PageCommandsRig rig;
        rig.select(QStringLiteral("Strobe"));
        rig.prompter.inputs = {typed};
        rig.buttonCommands.clkRenameShortcut_Click();
        EXPECT_TRUE(rig.exists(QStringLiteral("Page 1"), QStringLiteral("Strobe.ASQ")));
        EXPECT_EQ(rig.keyEntry(QStringLiteral("A"), QStringLiteral("Page 1")), QStringLiteral("Strobe"));
    }
}

TEST(ButtonCommands, RenamingCarriesFilesPlaceAndBindingsAndEmptiesTheButtonsPlayback)
{
    PageCommandsRig rig;
    rig.file(QStringLiteral("Page 1"), QStringLiteral("Strobe.UQF"));
    // The current playback is set to 2 while Strobe is loaded in 5, so a move to 5 can only come
    // from the rename. The path is normalised because the loaded file is recognised by comparing
    // paths.
    rig.show.currentPlayback = 2;
    rig.playbacks.pbs[5].file = Paths::normalise(rig.pages->buttonFile(QStringLiteral("Strobe")));
    rig.select(QStringLiteral("Strobe"));
    rig.prompter.inputs = {QStringLiteral("Flash")};
    rig.buttonCommands.clkRenameShortcut_Click();

    EXPECT_EQ(rig.prompter.shown.front().text, ButtonCommands::renamePrompt(0));
    EXPECT_TRUE(rig.exists(QStringLiteral("Page 1"), QStringLiteral("Flash.ASQ")));
    EXPECT_TRUE(rig.exists(QStringLiteral("Page 1"), QStringLiteral("Flash.UQF")));
    EXPECT_FALSE(rig.exists(QStringLiteral("Page 1"), QStringLiteral("Strobe.ASQ")));
    // Playback 5 refers to a file name that no longer exists, so it is emptied, and it is the only
    // one.
    EXPECT_EQ(rig.playbacks.cleared, std::vector<int>{5});
    EXPECT_EQ(rig.show.currentPlayback, 5);
    // The button's place moves with it: the x stored for Strobe, 600, is now found under Flash.
    EXPECT_EQ(IniFile::read(rig.settings(QStringLiteral("Page 1")), QStringLiteral("Flash"), QStringLiteral("x")),
              QStringLiteral("600"));
    EXPECT_EQ(rig.keyEntry(QStringLiteral("A"), QStringLiteral("Page 1")), QStringLiteral("Flash"));
    EXPECT_EQ(rig.midiEntry(QStringLiteral("10,1"), QStringLiteral("Page 1")), QStringLiteral("Flash"));

    // A button that is not loaded leaves the current playback alone.
    rig.select(QStringLiteral("Wash"));
    // Wash is in no playback, so current stays at the 5 left by the first rename; a fallback to
    // some other number would show here.
    rig.prompter.inputs = {QStringLiteral("Wash 2")};
    rig.buttonCommands.clkRenameShortcut_Click();
    EXPECT_EQ(rig.show.currentPlayback, 5);
    EXPECT_TRUE(rig.exists(QStringLiteral("Page 1"), QStringLiteral("Wash 2.ASQ")));
}

TEST(ButtonCommands, EditingARunningButtonMakesItsPlaybackCurrentWithoutAPress)
{
    PageCommandsRig rig;
    rig.click(QStringLiteral("Strobe"), 100, 100);
    ASSERT_EQ(rig.tag(QStringLiteral("Strobe")), QStringLiteral("on"));
    // Counted after the click that starts the button, so only a load caused by the edit command
    // could raise it. A press would also have switched the running button off.
    const size_t loads = rig.playbacks.loads.size();
    rig.select(QStringLiteral("Strobe"));
    rig.buttonCommands.cmdEditButton_Click();
    EXPECT_EQ(rig.show.currentPlayback, rig.playbackOf(QStringLiteral("Page 1"), QStringLiteral("Strobe")));
    EXPECT_EQ(rig.playbacks.loads.size(), loads);
    // The edit command enters programming through the top bar hook, exactly once.
    EXPECT_EQ(rig.topBar.programming, 1);
}
