/*
 * Checks how a page's folder becomes a grid of buttons and how those buttons follow the running
 * sequences afterwards. Opening a page orders the files by kind and name, takes places from
 * pageSetting.ini or else from the grid, and sets tags, pictures and records from what is running.
 * The refresh tests then compare what refreshPageOnly and updateCurrentPage make of the playback
 * state. Window width and saved places have to be set before the open, since the build reads them.
 */
#include "PagesRig.h"
#include "pages/PageGrid.h"
#include <QDir>
#include <gtest/gtest.h>

// Cells lie 1155 twips apart from 30,585, so b6 stands at 30 + 5 * 1155 = 5805. The row then
// wraps: six buttons share the first row although columns() returns 7, and b7 starts the next at
// 585 + 1155 = 1740.
TEST(PageBuild, SevenColumnsInA9000TwipWindowAndGridCellsAreStoredTopAsX)
{
    PagesRig rig;
    for (int i = 1; i <= 8; ++i)
        rig.touch(QStringLiteral("P"), QStringLiteral("b%1.ASQ").arg(i));
    rig.pages->windowWidth = 9000;
    EXPECT_EQ(PageGrid::columns(9000, 1125), 7);
    rig.open(QStringLiteral("P"));

    const SequencePages &p = *rig.pages;
    EXPECT_EQ(p.button(1).left, 30);
    EXPECT_EQ(p.button(1).top, 585);
    EXPECT_EQ(p.button(6).left, 5805);
    EXPECT_EQ(p.button(6).top, 585);
    EXPECT_EQ(p.button(7).left, 30);
    EXPECT_EQ(p.button(7).top, 1740);
    EXPECT_EQ(p.button(8).left, 1185);
    const QString ini = rig.pageFolder(QStringLiteral("P")) + QStringLiteral("/pageSetting.ini");
    // The stored keys are crossed: x holds the distance from the top and y the distance from the
    // left. Code that writes or reads a place must keep to this, or saved buttons land mirrored.
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("b7"), QStringLiteral("x")), QStringLiteral("1740"));
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("b7"), QStringLiteral("y")), QStringLiteral("30"));
    EXPECT_TRUE(rig.prompter.shown.empty());
}

// With no room for a column the wrap comes before the first button too, so the tops run 1740, 2895
// and the first row at 585 stays empty.
TEST(PageBuild, AWindowTooNarrowForAColumnStillPlacesEveryButton)
{
    PagesRig rig;
    for (int i = 1; i <= 3; ++i)
        rig.touch(QStringLiteral("P"), QStringLiteral("b%1.ASQ").arg(i));
    rig.pages->windowWidth = 900;
    rig.open(QStringLiteral("P"));
    EXPECT_EQ(rig.pages->currentPageButtonCount, 3);
    EXPECT_TRUE(rig.prompter.shown.empty()) << rig.prompter.lastMessage().toStdString();
    EXPECT_EQ(rig.pages->button(1).top, 1740); // one button a row
    EXPECT_EQ(rig.pages->button(2).top, 2895);
    EXPECT_TRUE(rig.pages->button(3).visible);
}

TEST(PageBuild, KindsInOrderAndOtherFilesMakeNoButton)
{
    PagesRig rig;
    for (const char *f : {"c.ASQ", "a.ASQ", "q.ATO", "k.MUL", "w.ASC", "a.UQF", "notes.txt"})
        rig.touch(QStringLiteral("P"), QLatin1String(f));
    // Gives q a saved place that no grid cell has. The 0 counts as a real top edge, not as a
    // missing value, so the build must use top 0 and left 900 instead of the next cell.
    IniFile::write(rig.pageFolder(QStringLiteral("P")) + QStringLiteral("/pageSetting.ini"), QStringLiteral("q"),
                   QStringLiteral("x"), QStringLiteral("0"));
    IniFile::write(rig.pageFolder(QStringLiteral("P")) + QStringLiteral("/pageSetting.ini"), QStringLiteral("q"),
                   QStringLiteral("y"), QStringLiteral("900"));
    rig.open(QStringLiteral("P"));
    // Kinds come in the order ASQ, ATO, MUL, ASC, with names sorted inside a kind; the UQF and txt
    // files are passed over.
    EXPECT_EQ(rig.names(), (QStringList{"a", "c", "q", "k", "w"}));
    EXPECT_EQ(rig.tags(), (QStringList{"off", "off", "auto off", "multi off", "timeline off"}));
    EXPECT_EQ(rig.pages->button(3).top, 0);
    EXPECT_EQ(rig.pages->button(3).left, 900);
    EXPECT_EQ(rig.pages->button(4).picture, (ButtonPicture{ButtonPicture::Multi, 0}));
}

TEST(PageBuild, ExtensionsMatchInAnyCase)
{
    PagesRig rig;
    rig.touch(QStringLiteral("P"), QStringLiteral("Intro.Asq"));
    rig.touch(QStringLiteral("P"), QStringLiteral("Loop.mul"));
    rig.open(QStringLiteral("P"));
    EXPECT_EQ(rig.names(), (QStringList{"Intro", "Loop"}));
}

TEST(PageBuild, ThreeHundredAndOneFilesShowTheFirstThreeHundredAndWarnOnce)
{
    PagesRig rig;
    // The zero padding makes name order equal number order, so button 300 is s300 and the one file
    // left out is s301.
    for (int i = 1; i <= 301; ++i)
        rig.touch(QStringLiteral("P"), QStringLiteral("s%1.ASQ").arg(i, 3, 10, QLatin1Char('0')));
    rig.open(QStringLiteral("P"));
    EXPECT_EQ(rig.pages->currentPageButtonCount, 300);
    EXPECT_TRUE(rig.pages->button(300).visible);
    EXPECT_EQ(rig.pages->button(300).name, QStringLiteral("s300"));
    ASSERT_EQ(rig.prompter.messages().size(), 1);
    EXPECT_TRUE(rig.prompter.lastMessage().contains(QStringLiteral("1 button files"))) << rig.prompter.lastMessage().toStdString();
}

TEST(PageBuild, APageNamedNewPageListsItsOwnFiles)
{
    PagesRig rig;
    rig.touch(QStringLiteral("A"), QStringLiteral("one.ASQ"));
    rig.touch(QStringLiteral("New Page"), QStringLiteral("two.ASQ"));
    rig.open(QStringLiteral("A"));
    rig.open(QStringLiteral("New Page"));
    EXPECT_EQ(rig.names(), QStringList{QStringLiteral("two")});
}

TEST(PageBuild, RunningSequencesAreOnAndRegisteredOnce)
{
    PagesRig rig;
    rig.touch(QStringLiteral("P"), QStringLiteral("a.ASQ"));
    rig.touch(QStringLiteral("P"), QStringLiteral("b.ASQ"));
    rig.run(QStringLiteral("P"), QStringLiteral("b"), 3);
    rig.open(QStringLiteral("P"));
    EXPECT_EQ(rig.tags(), (QStringList{"off", "on"}));
    EXPECT_EQ(rig.pages->shortcutCollection.count(), 1);
    EXPECT_EQ(rig.pages->pageButtons()[1].backColour, SequencePages::RunningPageBackColour);
    rig.pages->cmdPages_Click(1);
    EXPECT_EQ(rig.pages->shortcutCollection.count(), 1);
}

// A fading sequence is still among the playbacks, and the two refreshes treat that differently:
// refreshPageOnly counts it as running, while updateCurrentPage turns the button and its file
// entry off and draws the fading face.
TEST(PageRefresh, RefreshPageOnlyKeepsAFadingButtonOnWhileUpdateCurrentPageShowsItFading)
{
    PagesRig rig;
    rig.touch(QStringLiteral("P"), QStringLiteral("a.ASQ"));
    rig.run(QStringLiteral("P"), QStringLiteral("a"), 2).fading = true;
    rig.open(QStringLiteral("P"));
    rig.pages->refreshPageOnly();
    EXPECT_EQ(rig.pages->button(1).tag, QStringLiteral("on"));
    EXPECT_EQ(rig.status(QStringLiteral("a"), QStringLiteral("P")), QStringLiteral("on"));

    rig.pages->updateCurrentPage();
    EXPECT_EQ(rig.pages->button(1).tag, QStringLiteral("off"));
    EXPECT_EQ(rig.pages->button(1).picture.kind, ButtonPicture::Off);
    EXPECT_TRUE(rig.pages->button(1).face.fading);
    EXPECT_EQ(rig.pages->button(1).face.fadingText.text, QStringLiteral("FADING OUT"));
    EXPECT_EQ(rig.status(QStringLiteral("a"), QStringLiteral("P")), QStringLiteral("off"));
}

TEST(PageRefresh, TwoRunningMultisStayOnWhateverTheirOrder)
{
    PagesRig rig;
    rig.touch(QStringLiteral("P"), QStringLiteral("m1.MUL"));
    rig.touch(QStringLiteral("P"), QStringLiteral("m2.MUL"));
    // The names are given in the opposite order to the buttons and m2 carries a trailing space, so
    // matching has to ignore both.
    rig.pages->runningMultiNames = {QStringLiteral("m2 "), QStringLiteral("m1")};
    rig.open(QStringLiteral("P"));
    EXPECT_EQ(rig.tags(), (QStringList{"multi on", "multi on"}));
    rig.pages->updateCurrentPage();
    EXPECT_EQ(rig.tags(), (QStringList{"multi on", "multi on"}));
    EXPECT_EQ(rig.pages->button(2).picture, (ButtonPicture{ButtonPicture::Multi, 1}));
}

TEST(PageRefresh, AStoppedSequenceTurnsOffAndLeavesTheCollection)
{
    PagesRig rig;
    rig.touch(QStringLiteral("P"), QStringLiteral("a.ASQ"));
    rig.run(QStringLiteral("P"), QStringLiteral("a"), 2);
    rig.open(QStringLiteral("P"));
    // Stopped after the build, so the refresh itself has to notice the change, drop the record,
    // write off and take the running colour from the page.
    rig.stop(QStringLiteral("P"), QStringLiteral("a"));
    rig.pages->refreshPageOnly();
    EXPECT_EQ(rig.pages->button(1).tag, QStringLiteral("off"));
    EXPECT_EQ(rig.pages->shortcutCollection.count(), 0);
    EXPECT_EQ(rig.status(QStringLiteral("a"), QStringLiteral("P")), QStringLiteral("off"));
    EXPECT_EQ(rig.pages->pageButtons()[1].backColour, SequencePages::PageBackColour);
}

// Both captions begin with Show, so that name gets page 1 because it comes first; Show 2 fits the
// second caption alone.
TEST(PageRefresh, PressPageButtonTakesTheFirstCaptionThatBeginsWithTheName)
{
    PagesRig rig;
    rig.touch(QStringLiteral("Show"), QStringLiteral("a.ASQ"));
    rig.touch(QStringLiteral("Show 2"), QStringLiteral("b.ASQ"));
    rig.pages->loadPageButtons();
    rig.pages->pressPageButton(QStringLiteral("Show 2"));
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Show 2"));
    rig.pages->pressPageButton(QStringLiteral("Show"));
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Show"));
    EXPECT_EQ(rig.pages->currentPageIndex, 1);
}

TEST(PageBuild, PlacesThatCannotBeKeptAreToldOnceAndTheButtonsStillShow)
{
    PagesRig rig;
    rig.touch(QStringLiteral("P"), QStringLiteral("a.ASQ"));
    rig.touch(QStringLiteral("P"), QStringLiteral("b.ASQ"));
    QDir().mkpath(rig.pageFolder(QStringLiteral("P")) + QStringLiteral("/pageSetting.ini")); // not writable as a file
    rig.open(QStringLiteral("P"));
    // Both buttons fail to store their places, yet one message is expected; b still gets its grid
    // cell in memory, 30 + 1155 = 1185.
    ASSERT_EQ(rig.prompter.messages().size(), 1);
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("Error in savePosition:")));
    EXPECT_TRUE(rig.pages->button(2).visible);
    EXPECT_EQ(rig.pages->button(2).left, 1185);
}
