/*
 * Starts a console and main window over a temporary show folder, lets installPages attach the page
 * window, and checks the connections from outside. The tests go in through the View menu, the
 * playback manager's hooks, the show page hooks and the user mode lock, then read the result from
 * the window or from SequencePages. The opening at start is pending until events are processed, so
 * each test runs processEvents once before it relies on the window.
 */
#include "common/TestFiles.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/ui/Main.h"
#include "core/UserModeLock.h"
#include "engine/PlaybackManager.h"
#include "pages/SequencePages.h"
#include "pages/ui/PagesInstall.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "platform/Prompter.h"
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QSlider>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Members are built in the order written and destroyed in reverse: the folder and prompter must
// come before the console that takes them, and main goes away before the console it refers to.
struct InstallRig {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    ShowFileFlows *flows = new ShowFileFlows(console);
    PlaybackManager *manager = new PlaybackManager(console.showModel(), console.prompter(), console.hooks(), &console);
    Main main{console};

    InstallRig()
    {
        // The show name and its sequence are set before installPages, so the first opening finds
        // them. Intro.ASQ lies directly in the show folder, which is why the tests expect it on
        // "Page 1".
        console.showModel().showName = QStringLiteral("Demo");
        writeAll(dir.filePath(QStringLiteral("Sequences/Demo/Intro.ASQ")), "x");
        installPages(console, main);
        main.show(); // start-up shows the main window before the loop runs
    }
    // Both accessors dereference without a check, so they can be used once installPages has run.
    SequencePages &pages() { return *console.find<SequencePages>(); }
    frmSequenceShortcuts &window() { return *main.findChild<frmSequenceShortcuts *>(); }
};
} // namespace

TEST(PagesInstall, TheWindowOpensAtStartAndFromTheViewMenu)
{
    InstallRig rig;
    ASSERT_NE(rig.console.find<SequencePages>(), nullptr);
    QApplication::processEvents(); // the start-up opening
    EXPECT_TRUE(rig.window().isVisible());
    EXPECT_EQ(rig.pages().pageButtons()[1].caption, QStringLiteral("Page 1()"));
    EXPECT_EQ(rig.pages().currentPage, QStringLiteral("Page 1"));

    // Hidden first, so that being visible afterwards can come from the menu action alone.
    rig.window().hide();
    QAction *open = nullptr;
    for (QAction *a : rig.main.menuNamed(QStringLiteral("View"))->actions())
        if (a->text() == QStringLiteral("Sequence Shortcuts"))
            open = a;
    ASSERT_NE(open, nullptr);
    open->trigger();
    EXPECT_TRUE(rig.window().isVisible());
}

TEST(PagesInstall, ThePlaybacksAndTheShowFlowsReachThePages)
{
    InstallRig rig;
    QApplication::processEvents();
    // Read through the manager's hooks and not from the pages, so a missing connection would show
    // here.
    EXPECT_EQ(rig.manager->hooks().buttonPages->tempoScope(), QStringLiteral("Audio Only"));
    rig.window().optAll[0]->click();
    EXPECT_EQ(rig.manager->hooks().buttonPages->tempoScope(), QStringLiteral("Global"));

    // Emptied first, so the count of one below comes from this single add.
    rig.manager->hooks().buttonPages->setMultiCollectionToNothing();
    rig.manager->hooks().buttonPages->addToMultiCollection(QStringLiteral("Intro"));
    ASSERT_EQ(rig.pages().multiCollection.size(), 1u);
    EXPECT_EQ(rig.pages().multiCollection[0]->theName, QStringLiteral("Intro"));

    // The button is addressed as show, page and file name; the percentage must arrive at the face
    // of button 1, Intro.
    rig.manager->hooks().buttonPages->updateFadeOutText(QStringLiteral("Demo/Page 1/Intro.ASQ"), 30);
    EXPECT_EQ(rig.pages().button(1).face.fadeBarPercent, 30);

    // A clear hides the window; the load that follows brings it back with the new show's pages.
    rig.console.hooks().get<ShowPageHooks>().unloadPageWindows();
    EXPECT_FALSE(rig.window().isVisible());
    rig.console.showModel().showName = QStringLiteral("Other");
    // This show has a page folder of its own, so the current page becomes "Set" and not "Page 1".
    writeAll(rig.dir.filePath(QStringLiteral("Sequences/Other/Set/Outro.ASQ")), "x");
    rig.console.hooks().get<ShowPageHooks>().loadPageButtons();
    EXPECT_TRUE(rig.window().isVisible());
    EXPECT_EQ(rig.pages().currentPage, QStringLiteral("Set"));
    EXPECT_EQ(rig.pages().button(1).name, QStringLiteral("Outro"));
}

TEST(PagesInstall, GroupCommandsFollowTheUserModeLock)
{
    InstallRig rig;
    QApplication::processEvents();
    UserModeLock &lock = UserModeLock::of(rig.console);
    // Both directions are set, so neither check can pass on the starting value.
    lock.disableSaveMenu(false);
    EXPECT_FALSE(rig.window().deleteGroupAllowed);
    lock.disableSaveMenu(true);
    EXPECT_TRUE(rig.window().deleteGroupAllowed);

    // A new group (the top bar's "Group Buttons") is lined up with its column; colour cancelled, name
    // accepted.
    rig.prompter.colours.push_back(std::nullopt);
    rig.window().addButtonGroup();
    EXPECT_EQ(rig.pages().groups().groupCount, 1);
    EXPECT_TRUE(rig.window().shpGroup[1]->isVisible());
    EXPECT_TRUE(rig.window().sldrDimmer[1]->isVisible());
}
