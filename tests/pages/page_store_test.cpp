#include "PagesRig.h"
#include "common/SaveTrouble.h"
#include "pages/PageCommands.h"
#include "platform/DataRoot.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {
// The shipped demo's sequences, lying flat in the show folder as they ship.
void copyDemo(PagesRig &rig)
{
    const QDir demo(DataRoot::shippedDataDir() + QStringLiteral("/Sequences/Demo"));
    QDir().mkpath(rig.showFolder());
    for (const QString &f : demo.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(demo.filePath(f), rig.showFolder() + QLatin1Char('/') + f));
}

// What the page commands ask of the key and MIDI bindings, one line each, with the page then current.
struct RecordingBindings : ShortcutBindingPort {
    SequencePages *pages = nullptr;
    QStringList calls;
    void deleteKeyboardShortcut(const QString &name) override
    {
        calls << QStringLiteral("deleteKey %1 @%2").arg(name, pages->currentPage);
    }
    void deleteOldMidiAssignment(const QString &note, const QString &channel, bool all) override
    {
        calls << QStringLiteral("deleteMidi %1,%2 %3 %4 @%5").arg(note, channel).arg(all).arg(pages->selectedButtonName, pages->currentPage);
    }
    void renameButtonShortcuts(const QString &from, const QString &to, const QString &shortcut, const QString &oldPage) override
    {
        calls << QStringLiteral("rename %1>%2 %3 from %4 @%5").arg(from, to, shortcut, oldPage, pages->currentPage);
    }
};
} // namespace

TEST(PageStore, TheShippedDemoOpensAsPage1WithItsThreeSequences)
{
    PagesRig rig(QStringLiteral("Demo"));
    copyDemo(rig);
    rig.pages->loadPageButtons();
    ASSERT_EQ(rig.pages->pageCount(), 1);
    EXPECT_EQ(rig.pages->pageButtons()[1].caption, QStringLiteral("Page 1()"));
    EXPECT_EQ(rig.pages->pageButtons()[0].caption, QStringLiteral("Add New Page"));
    rig.pages->cmdPages_Click(1);
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Page 1"));
    EXPECT_EQ(rig.names(), (QStringList{"Full Stage", "Rainbow Pars", "Spot Sweep"}));
    EXPECT_EQ(rig.pages->pageButtons()[1].themeColour, SequencePages::CurrentPageColour);
}

TEST(PageStore, PageCaptionsCarryTheKeyOrElseTheMidiNote)
{
    PagesRig rig;
    rig.touch(QStringLiteral("Page 1"), QStringLiteral("a.ASQ"));
    rig.touch(QStringLiteral("Page 2"), QStringLiteral("b.ASQ"));
    IniFile::write(rig.showFolder() + QStringLiteral("/keyboardShortcuts.ini"), QStringLiteral("Page 1"),
                   QStringLiteral("Page 1"), QStringLiteral("K"));
    IniFile::write(rig.showFolder() + QStringLiteral("/MIDIShortcuts.ini"), QStringLiteral("Page 1"),
                   QStringLiteral("Page 1"), QStringLiteral("12,1"));
    IniFile::write(rig.showFolder() + QStringLiteral("/MIDIShortcuts.ini"), QStringLiteral("Page 2"),
                   QStringLiteral("Page 2"), QStringLiteral("10,1"));
    rig.pages->loadPageButtons();
    EXPECT_EQ(rig.pages->pageButtons()[1].caption, QStringLiteral("Page 1(K)"));
    EXPECT_EQ(rig.pages->pageButtons()[2].caption, QStringLiteral("Page 2(10,1)"));
}

TEST(PageStore, ATypedPageNameTurnsDotsAndSlashesAndTheShownPageStays)
{
    PagesRig rig;
    rig.touch(QStringLiteral("A"), QStringLiteral("a.ASQ"));
    rig.open(QStringLiteral("A"));
    rig.prompter.inputs.push_back(QStringLiteral("Late.Set/B"));
    rig.pages->cmdPages_Click(0);
    EXPECT_TRUE(QDir(rig.pageFolder(QStringLiteral("Late,Set&B"))).exists());
    EXPECT_EQ(rig.prompter.shown.back().text, QStringLiteral("Please Enter Name for New Page"));
    EXPECT_EQ(rig.prompter.shown.back().title, QStringLiteral("New Page"));
    ASSERT_EQ(rig.pages->pageCount(), 2);
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("A"));
    for (const PageTabState &tab : rig.pages->pageButtons())
        EXPECT_NE(tab.themeColour, SequencePages::CurrentPageColour);
}

TEST(PageStore, AFolderWithADotMadeOutsideIsListedAndBuiltUnderItsFullName)
{
    PagesRig rig;
    rig.touch(QStringLiteral("Set.2"), QStringLiteral("x.ASQ"));
    rig.open(QStringLiteral("Set.2"));
    EXPECT_EQ(rig.pages->pageButtons()[1].caption, QStringLiteral("Set.2()"));
    EXPECT_EQ(rig.names(), QStringList{QStringLiteral("x")});
    EXPECT_TRUE(rig.prompter.shown.empty());
}

TEST(PageStore, CreatingAPageThatExistsSaysSoAndChangesNoButton)
{
    PagesRig rig;
    rig.touch(QStringLiteral("A"), QStringLiteral("a.ASQ"));
    rig.open(QStringLiteral("A"));
    rig.prompter.inputs.push_back(QStringLiteral("A"));
    rig.pages->cmdPages_Click(0);
    ASSERT_EQ(rig.prompter.messages().size(), 1);
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("CmdPAges:")));
    EXPECT_GT(rig.prompter.lastMessage().size(), 9);
    EXPECT_EQ(rig.pages->pageCount(), 1);
    EXPECT_EQ(rig.names(), QStringList{QStringLiteral("a")});
    EXPECT_EQ(rig.pages->pageButtons()[1].themeColour, SequencePages::CurrentPageColour);
}

TEST(PageStore, CancellingTheNewPageMakesNothingAndAnEmptyShowGetsAnEmptyPage1)
{
    PagesRig rig;
    rig.pages->loadPageButtons();
    ASSERT_EQ(rig.pages->pageCount(), 1);
    EXPECT_EQ(rig.pages->pageButtons()[1].name, QStringLiteral("Page 1"));
    rig.prompter.inputs.push_back(std::nullopt);
    rig.pages->cmdPages_Click(0);
    EXPECT_EQ(rig.pages->pageCount(), 1);
    EXPECT_TRUE(rig.prompter.messages().isEmpty());
}

TEST(PageStore, DeleteAllPagesLeavesAnEmptyPage1)
{
    PagesRig rig;
    rig.touch(QStringLiteral("A"), QStringLiteral("a.ASQ"));
    rig.touch(QStringLiteral("B"), QStringLiteral("b.ASQ"));
    writeAll(rig.statusIni(), "[a]\r\nA=on\r\n");
    rig.open(QStringLiteral("A"));
    rig.pages->deleteAllPages();
    EXPECT_EQ(QDir(rig.showFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Page 1")});
    EXPECT_FALSE(QFile::exists(rig.statusIni()));
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Page 1"));
    EXPECT_EQ(rig.pages->currentPageButtonCount, 0);
}

TEST(PageStore, AShowNameOutsideSequencesTouchesNothingElse)
{
    PagesRig rig(QStringLiteral(".."));
    writeAll(rig.dir.filePath(QStringLiteral("ruz.ini")), "[Main]\r\n");
    QDir().mkpath(rig.dir.filePath(QStringLiteral("Configurations")));
    rig.pages->deleteAllPages();
    EXPECT_TRUE(QFile::exists(rig.dir.filePath(QStringLiteral("ruz.ini"))));
    EXPECT_TRUE(QDir(rig.dir.filePath(QStringLiteral("Configurations"))).exists());
    EXPECT_FALSE(QDir(rig.dir.filePath(QStringLiteral("Page 1"))).exists());
    EXPECT_EQ(rig.pages->pageCount(), 0);
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("Error deleting pages: ")));
}

// An old show keeps its sequences in its own folder: they become "Page 1", whole or not at all. On a
// disk without room for them the failure is told with the system's reason and no half page is left;
// the next try, with room again, gives a page with every button.
TEST(PageStore, TheFirstPageOfAnOldShowIsFilledWholeOrNotAtAll)
{
    saveTrouble::SmallDisk disk("size=2m");
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root): the full-disk first page is not tried";
    PageStore store(disk.path());
    store.setShowName(QStringLiteral("Old"));
    for (const char *name : {"Intro.ASQ", "Rainbow Pars.ASQ", "Strobe.ASQ"})
        writeAll(store.showFolder() + QLatin1Char('/') + QLatin1String(name), QByteArray(200 * 1024, name[0]));
    disk.fill(250 * 1024); // room for one of the three

    QString error;
    EXPECT_FALSE(store.ensureFirstPage(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("No space left on device"))) << error.toStdString();
    EXPECT_TRUE(store.listPages().isEmpty());

    ASSERT_TRUE(QFile::remove(disk.path() + QStringLiteral("/filler")));
    ASSERT_TRUE(store.ensureFirstPage(&error)) << error.toStdString();
    EXPECT_EQ(store.listPages(), QStringList{QStringLiteral("Page 1")});
    EXPECT_EQ(store.listButtons(QStringLiteral("Page 1"), PageStore::Kind::Sequence),
              (QStringList{QStringLiteral("Intro"), QStringLiteral("Rainbow Pars"), QStringLiteral("Strobe")}));
    EXPECT_EQ(readAll(store.pageFolder(QStringLiteral("Page 1")) + QStringLiteral("/Strobe.ASQ")), QByteArray(200 * 1024, 'S'));
    EXPECT_EQ(saveTrouble::temporaries(store.pageFolder(QStringLiteral("Page 1"))), QStringList());
}

// The page menu acts on the page right-clicked, which becomes the current page while another page's
// buttons stay on show. Its buttons' bindings are those of its own button files, not of the buttons
// shown: a rename carries every one of them, a deletion drops every one of them.
TEST(PageStore, ThePageMenuCarriesAndDropsTheBindingsOfThePageRightClickedNotOfThePageShown)
{
    PagesRig rig;
    RecordingBindings bindings;
    bindings.pages = rig.pages.get();
    const HookRegistration registered = rig.hooks.install<ShortcutBindingPort>(bindings);
    rig.touch(QStringLiteral("A"), QStringLiteral("Wash.asq"));
    rig.touch(QStringLiteral("B"), QStringLiteral("Go.asq"));
    rig.touch(QStringLiteral("B"), QStringLiteral("Loop.mul"));
    IniFile::write(rig.showFolder() + QStringLiteral("/keyboardShortcuts.ini"), QStringLiteral("Go"), QStringLiteral("B"),
                   QStringLiteral("G"));
    IniFile::write(rig.showFolder() + QStringLiteral("/MIDIShortcuts.ini"), QStringLiteral("Loop"), QStringLiteral("B"),
                   QStringLiteral("10,1"));
    IniFile::write(rig.showFolder() + QStringLiteral("/MIDIShortcuts.ini"), QStringLiteral("Go"), QStringLiteral("C"),
                   QStringLiteral("11,1"));
    PageCommands commands(*rig.pages);

    rig.open(QStringLiteral("A"));
    rig.pages->currentPage = QStringLiteral("B"); // the right click on page B
    rig.prompter.inputs = {QStringLiteral("C")};
    commands.clkRenamePage_Click();
    EXPECT_EQ(bindings.calls, (QStringList{QStringLiteral("rename Go>Go G from B @C"),
                                           QStringLiteral("rename Loop>Loop 10,1 from B @C")}));

    bindings.calls.clear();
    rig.open(QStringLiteral("A"));
    rig.pages->currentPage = QStringLiteral("C");
    rig.prompter.answers = {Prompter::Answer::Yes};
    commands.clkDeletePage_Click();
    EXPECT_FALSE(QFileInfo::exists(rig.pageFolder(QStringLiteral("C"))));
    EXPECT_EQ(bindings.calls, (QStringList{QStringLiteral("deleteKey Go @C"), QStringLiteral("deleteMidi 11,1 1 Go @C"),
                                           QStringLiteral("deleteKey Loop @C")}));
}

// A page's name is a key of shortcutsStatus.ini and of the key and MIDI files ("[button]" then
// "page=state"): a name holding "=" would be read back cut at it, and one beginning with "[" as a
// new section, taking the following states of the button away from it. Such a name is refused,
// when a page is made and when one is renamed, and nothing is made or renamed.
TEST(PageStore, APageNameTheSettingsFilesCannotHoldAsAKeyIsRefused)
{
    for (const char *typed : {"Act=1", "[Encore]", " [Encore]", ";Late"}) {
        PagesRig rig;
        rig.touch(QStringLiteral("A"), QStringLiteral("a.ASQ"));
        rig.open(QStringLiteral("A"));
        rig.prompter.inputs = {QString::fromLatin1(typed)};
        rig.pages->cmdPages_Click(0);
        EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("CmdPAges:Bad file name: "))) << typed;
        EXPECT_EQ(rig.pages->store().listPages(), QStringList{QStringLiteral("A")}) << typed;

        rig.prompter.inputs = {QString::fromLatin1(typed)};
        PageCommands(*rig.pages).clkRenamePage_Click();
        EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("Error Renameing Page: Bad file name: "))) << typed;
        EXPECT_EQ(rig.pages->store().listPages(), QStringList{QStringLiteral("A")}) << typed;
        EXPECT_EQ(rig.pages->currentPage, QStringLiteral("A")) << typed;
    }
    // Brackets and semicolons further in are plain characters of a key.
    PagesRig rig;
    rig.touch(QStringLiteral("A"), QStringLiteral("a.ASQ"));
    rig.open(QStringLiteral("A"));
    rig.prompter.inputs = {QStringLiteral("Encore [2]; late")};
    rig.pages->cmdPages_Click(0);
    EXPECT_TRUE(rig.prompter.messages().isEmpty());
    EXPECT_EQ(rig.pages->store().listPages(), (QStringList{QStringLiteral("A"), QStringLiteral("Encore [2]; late")}));
}
