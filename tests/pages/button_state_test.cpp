/*
 * Checks how the on/off and lock states of page buttons reach the status INI file, and how the
 * records of running sequences drive those states and the page colours. Files are touched and
 * sequences started first, then a page is opened, because the build turns files into buttons and
 * running sequences into records. The tests then save, press or refresh through rig.pages and
 * compare the state in memory with what the file holds.
 */
#include "PagesRig.h"
#include <gtest/gtest.h>

// The section is the file name without its extension, so both pages write into [Intro]. On/off has
// one key per page, while the lock has a single key for the name: page B's unlock therefore
// replaces the True that page A stored.
TEST(ButtonStatus, OneNameOnTwoPagesGivesOneSectionWithTwoPageKeysAndOneLock)
{
    PagesRig rig;
    rig.touch(QStringLiteral("A"), QStringLiteral("Intro.ASQ"));
    rig.touch(QStringLiteral("B"), QStringLiteral("Intro.ASQ"));
    rig.open(QStringLiteral("A"));
    rig.pages->saveButtonStatus(1, QStringLiteral("on"));
    rig.pages->saveLockStatus(true, 1);
    rig.open(QStringLiteral("B"));
    rig.pages->saveButtonStatus(1, QStringLiteral("off"));
    rig.pages->saveLockStatus(false, 1);

    IniFile ini(rig.statusIni());
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("Intro")});
    // Keys stay in the order they were first written: the second lock write changes Locked in
    // place rather than moving it behind B.
    EXPECT_EQ(ini.keys(QStringLiteral("Intro")), (QStringList{"A", "Locked", "B"}));
    EXPECT_EQ(ini.value(QStringLiteral("Intro"), QStringLiteral("A")), QStringLiteral("on"));
    EXPECT_EQ(ini.value(QStringLiteral("Intro"), QStringLiteral("Locked")), QStringLiteral("False"));
}

// Emptying the collection for a rebuild must not be taken for sequences stopping. If it were, both
// entries would fall to off although channels 1 and 2 still run.
TEST(ButtonStatus, RebuildingThePageListWhileSequencesRunKeepsTheirOnEntries)
{
    PagesRig rig;
    rig.touch(QStringLiteral("A"), QStringLiteral("one.ASQ"));
    rig.touch(QStringLiteral("B"), QStringLiteral("two.ASQ"));
    rig.run(QStringLiteral("A"), QStringLiteral("one"), 1);
    rig.run(QStringLiteral("B"), QStringLiteral("two"), 2);
    rig.open(QStringLiteral("B"));
    rig.pages->refreshPageOnly();
    rig.pages->cmdPages_Click(1);
    rig.pages->refreshPageOnly();
    ASSERT_EQ(rig.pages->shortcutCollection.count(), 2);

    rig.pages->loadPageButtons();
    EXPECT_EQ(rig.pages->shortcutCollection.count(), 0);
    EXPECT_EQ(rig.status(QStringLiteral("one"), QStringLiteral("A")), QStringLiteral("on"));
    EXPECT_EQ(rig.status(QStringLiteral("two"), QStringLiteral("B")), QStringLiteral("on"));

    // Leaving the collection on purpose is what records "off".
    rig.pages->cmdPages_Click(1);
    // The rebuild emptied the collection, so page A had to be opened again first to register its
    // running sequence; removal then has a record to take out.
    rig.pages->removeRunningButton(QStringLiteral("A"), QStringLiteral("one"));
    EXPECT_EQ(rig.status(QStringLiteral("one"), QStringLiteral("A")), QStringLiteral("off"));
}

TEST(ButtonStatus, ALockedValueThatIsNoTruthValueReadsAsUnlocked)
{
    PagesRig rig;
    writeAll(rig.statusIni(), "[a]\r\nLocked=maybe\r\n[b]\r\nLocked=True\r\n[c]\r\nP=on\r\n");
    const ButtonStatusFile &file = rig.pages->statusFile();
    EXPECT_FALSE(file.locked(QStringLiteral("a")));
    EXPECT_TRUE(file.locked(QStringLiteral("b")));
    EXPECT_FALSE(file.locked(QStringLiteral("c")));
    EXPECT_EQ(file.state(QStringLiteral("c"), QStringLiteral("P")), QStringLiteral("on"));
}

// The count returned is one more than the number of buttons with that name, so a missing name
// gives 1 and the two Loop files give 3. Case matters here, although file extensions match in any
// case.
TEST(ButtonStatus, NameCountAndIndexByName)
{
    PagesRig rig;
    rig.touch(QStringLiteral("P"), QStringLiteral("Loop.ASQ"));
    rig.touch(QStringLiteral("P"), QStringLiteral("Loop.MUL"));
    rig.touch(QStringLiteral("P"), QStringLiteral("Other.ASQ"));
    rig.open(QStringLiteral("P"));
    EXPECT_EQ(rig.pages->returnNameCount(QStringLiteral("Missing")), 1);
    EXPECT_EQ(rig.pages->returnNameCount(QStringLiteral("Loop")), 3);
    EXPECT_EQ(rig.pages->returnNameCount(QStringLiteral("loop")), 1);
    // The last match wins: ASQ files come before MUL files, so the order is Loop, Other, Loop and
    // the answer is 3, not 1. Zero means not found, since buttons count from 1.
    EXPECT_EQ(rig.pages->returnButtonIndexByName(QStringLiteral("Loop")), 3);
    EXPECT_EQ(rig.pages->returnButtonIndexByName(QStringLiteral("Missing")), 0);
}

TEST(ButtonStatus, FadeOutBarThenThePlainFaceAtOneHundred)
{
    PagesRig rig;
    rig.touch(QStringLiteral("P"), QStringLiteral("Intro.ASQ"));
    rig.open(QStringLiteral("P"));
    const QString file = rig.pageFolder(QStringLiteral("P")) + QStringLiteral("/Intro.ASQ");
    rig.pages->updateFadeOutText(file, 40);
    EXPECT_EQ(rig.pages->button(1).face.fadeBarPercent, 40);
    // Taken before the final step, so the check below proves that dropping the bar also raises the
    // version, not just the stored percent.
    const int version = rig.pages->button(1).faceVersion;
    rig.pages->updateFadeOutText(file, 100);
    EXPECT_EQ(rig.pages->button(1).face.fadeBarPercent, -1);
    EXPECT_FALSE(rig.pages->button(1).face.fading);
    EXPECT_GT(rig.pages->button(1).faceVersion, version);
    rig.pages->updateFadeOutText(QStringLiteral("Nothing.ASQ"), 10);
    EXPECT_EQ(rig.pages->button(1).face.fadeBarPercent, -1);
}

TEST(ButtonStatus, RefreshCurrentlyPlayingTakesChannelsAgainAndColoursPages)
{
    PagesRig rig;
    rig.touch(QStringLiteral("A"), QStringLiteral("one.ASQ"));
    rig.touch(QStringLiteral("B"), QStringLiteral("two.ASQ"));
    rig.run(QStringLiteral("B"), QStringLiteral("two"), 4);
    rig.open(QStringLiteral("B"));
    // Page A is opened so that B's running colour must come from its record, not from being the
    // page on show.
    rig.pages->cmdPages_Click(1);
    rig.pages->refreshCurrentlyPlaying();
    EXPECT_EQ(rig.playbacks.refreshed, std::vector<int>{4});
    EXPECT_EQ(rig.pages->pageButtons()[1].backColour, SequencePages::PageBackColour);
    EXPECT_EQ(rig.pages->pageButtons()[2].backColour, SequencePages::RunningPageBackColour);
}

TEST(ButtonStatus, ButtonsOfOneNameOnTwoPagesAreTrackedApart)
{
    PagesRig rig;
    rig.touch(QStringLiteral("A"), QStringLiteral("Intro.ASQ"));
    rig.touch(QStringLiteral("B"), QStringLiteral("Intro.ASQ"));
    rig.run(QStringLiteral("A"), QStringLiteral("Intro"), 1);
    rig.run(QStringLiteral("B"), QStringLiteral("Intro"), 2);
    rig.open(QStringLiteral("A"));
    rig.pages->cmdPages_Click(2);
    EXPECT_EQ(rig.pages->shortcutCollection.count(), 2);
    EXPECT_EQ(rig.pages->shortcutCollection.find(QStringLiteral("B"), QStringLiteral("Intro"))->myPlayback, 2);
    rig.pages->removeRunningButton(QStringLiteral("A"), QStringLiteral("Intro"));
    EXPECT_EQ(rig.status(QStringLiteral("Intro"), QStringLiteral("A")), QStringLiteral("off"));
    EXPECT_TRUE(rig.pages->shortcutCollection.contains(QStringLiteral("B"), QStringLiteral("Intro")));
    EXPECT_EQ(rig.pages->pageButtons()[1].backColour, SequencePages::PageBackColour);
    EXPECT_EQ(rig.pages->pageButtons()[2].backColour, SequencePages::RunningPageBackColour);
}

// A press that releases many running buttons, or a page build, keeps their states in memory and
// writes the file once when the outermost hold ends; reads in between see the held values.
TEST(ButtonStatus, HeldStatesReachTheFileTogetherWhenTheOutermostHoldEnds)
{
    PagesRig rig;
    rig.touch(QStringLiteral("A"), QStringLiteral("one.ASQ"));
    rig.touch(QStringLiteral("A"), QStringLiteral("two.ASQ"));
    rig.open(QStringLiteral("A"));
    // Puts a known on into the file before any hold, so the later reads can tell an old file value
    // from a held one.
    rig.pages->saveButtonStatus(1, QStringLiteral("on"));
    const ButtonStatusFile &file = rig.pages->statusFile();
    const QString first = rig.pages->button(1).name, second = rig.pages->button(2).name;
    {
        const SequencePages::StatusHold outer(*rig.pages);
        {
            const SequencePages::StatusHold inner(*rig.pages);
            rig.pages->saveButtonStatus(1, QStringLiteral("off"));
            rig.pages->saveButtonStatus(2, QStringLiteral("on"));
            rig.pages->saveLockStatus(true, 2);
        }
        // The inner hold has ended here but the outer one is alive: the file still says on, while
        // file.state answers with the held off.
        EXPECT_EQ(rig.status(first, QStringLiteral("A")), QStringLiteral("on")) << "the file waits for the outer hold";
        EXPECT_EQ(file.state(first, QStringLiteral("A")), QStringLiteral("off")) << "reads see what is held";
        EXPECT_TRUE(file.locked(second));
    }
    EXPECT_EQ(rig.status(first, QStringLiteral("A")), QStringLiteral("off"));
    EXPECT_EQ(rig.status(second, QStringLiteral("A")), QStringLiteral("on"));
    EXPECT_TRUE(file.locked(second));
}
