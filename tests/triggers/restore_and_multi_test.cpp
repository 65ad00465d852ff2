/*
 * These tests run saved-state restore and multi buttons on a rig with a fake set of playbacks.
 * Each test writes sequence and multi files, and where needed ini state, groups and button
 * positions, before the first rig.open. It then ticks the timer, clicks a button or calls the
 * button-press object directly. Results are read from the recorded loads, the button tags, the
 * status ini and the page's lists of running multis and shortcuts. A playback number of 0 means
 * that the sequence is not running.
 */
#include "triggers/MultiSequenceFile.h"
#include "triggers/TriggersRig.h"
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// The button name is the section and the page is the key, so buttons of the same name on two pages
// keep separate states. saveState(rig, "Opener", "Page 2", "on") gives section Opener with Page
// 2=on.
void saveState(const TriggersRig &rig, const QString &name, const QString &page, const QString &state)
{
    IniFile::write(rig.statusIni(), name, page, state);
}

} // namespace

// The saved button lies on Page 2 while Page 1 is open, so the restore has to reach a page that is
// not shown and leave the current page alone.
TEST(StartupRestore, RunsWhatWasOnLocksItAndStartsArtNetOnlyWhenEnabled)
{
    // The null string is the case of a missing key: the write below is skipped, and ArtNet must
    // stay off just as for "False". Each pass builds its own rig, so the start counter begins
    // afresh.
    for (const QString &enabled : {QStringLiteral("True"), QStringLiteral("False"), QString()}) {
        TriggersRig rig;
        rig.file(QStringLiteral("Page 1"), QStringLiteral("Other.ASQ"));
        rig.file(QStringLiteral("Page 2"), QStringLiteral("Opener.ASQ"));
        saveState(rig, QStringLiteral("Opener"), QStringLiteral("Page 2"), QStringLiteral("on"));
        // The lock sits in the button's section beside the page keys, so it belongs to the name
        // and not to one page. After the restore it shows as priority 10 on the playback.
        IniFile::write(rig.statusIni(), QStringLiteral("Opener"), QStringLiteral("Locked"), QStringLiteral("True"));
        if (!enabled.isEmpty())
            IniFile::write(rig.ruzIni(), QStringLiteral("ArtNet"), QStringLiteral("Enabled"), enabled);
        rig.open(QStringLiteral("Page 1"));

        rig.presses->buttonTimer_Timer(); // the first tick after the window's load
        EXPECT_TRUE(rig.presses->firstLoad);
        EXPECT_FALSE(rig.actions.holdTimer);
        EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Page 1"));
        EXPECT_TRUE(rig.pages->button(1).visible);
        const int pb = rig.playbackOf(QStringLiteral("Page 2"), QStringLiteral("Opener"));
        // The number is used as an index below, so the test stops here if the sequence was not
        // loaded.
        ASSERT_GT(pb, 0);
        EXPECT_EQ(rig.playbacks.pbs[pb].priority, 10);
        EXPECT_EQ(rig.actions.artNetStarts, enabled == QLatin1String("True") ? 1 : 0) << enabled.toStdString();
        // A further tick must not start ArtNet again; one start is the upper limit in all three
        // passes.
        rig.presses->buttonTimer_Timer();
        EXPECT_LE(rig.actions.artNetStarts, 1);
    }
}

// A is saved as on by itself and Both as a locked multi, so restoring one must not release the
// other.
TEST(StartupRestore, ALockedMultiStaysOnAndARunAgainSwitchesNothingOff)
{
    TriggersRig rig;
    const QString p1 = QStringLiteral("Page 1"), p2 = QStringLiteral("Page 2");
    rig.file(p1, QStringLiteral("A.ASQ"));
    rig.file(p1, QStringLiteral("Member.ASQ"));
    writeMulti(rig.pageFolder(p1) + QStringLiteral("/Both.MUL"), {QStringLiteral("Member")}, p1);
    rig.file(p2, QStringLiteral("C.ASQ"));
    saveState(rig, QStringLiteral("A"), p1, QStringLiteral("on"));
    saveState(rig, QStringLiteral("Both"), p1, QStringLiteral("multi on"));
    IniFile::write(rig.statusIni(), QStringLiteral("Both"), QStringLiteral("Locked"), QStringLiteral("True"));
    rig.open(p1);
    rig.presses->buttonTimer_Timer();
    // The tag is the state of the button on the page and the status is the one in the ini; both
    // have to say the same after the restore.
    EXPECT_EQ(rig.tag(QStringLiteral("Both")), QStringLiteral("multi on"));
    EXPECT_EQ(rig.status(QStringLiteral("Both"), p1), QStringLiteral("multi on"));
    EXPECT_GT(rig.playbackOf(p1, QStringLiteral("Member")), 0);
    EXPECT_GT(rig.playbackOf(p1, QStringLiteral("A")), 0);

    // Run again from the preferences while page 2 is shown.
    rig.open(p2);
    // Counted after the page change, so the comparison below sees only loads made by the second
    // run.
    const size_t loads = rig.playbacks.loads.size();
    rig.presses->startUpSequencesFromIniFile();
    EXPECT_EQ(rig.playbacks.loads.size(), loads);
    EXPECT_TRUE(rig.playbacks.fadedOut.empty());
    EXPECT_EQ(rig.pages->currentPage, p2);
    EXPECT_TRUE(rig.pages->button(1).visible);
    // Going back shows that the second run did not alter the multi's state while its page was
    // hidden.
    rig.open(p1);
    EXPECT_EQ(rig.tag(QStringLiteral("Both")), QStringLiteral("multi on"));
}

// One member is already on a playback and the other on none, which covers both ways of choosing
// where a member loads.
TEST(MultiButtons, MembersLoadWhereTheyAreOrOnAFreePlaybackAtTheGroupLevel)
{
    TriggersRig rig;
    const QString p = QStringLiteral("P");
    rig.file(p, QStringLiteral("First.ASQ"));
    rig.file(p, QStringLiteral("Second.ASQ"));
    writeMulti(rig.pageFolder(p) + QStringLiteral("/Mix.MUL"), {QStringLiteral("First"), QStringLiteral("Second")}, p);
    // The last argument is the group's level, which both loads must carry as their dimmer. Mix is
    // placed at 100, 3100, just inside the group that begins at 0, 3000.
    rig.group(p, 2, 0, 3000, 5000, 2000, 60);
    rig.place(p, QStringLiteral("Mix"), 100, 3100, 2);
    // First is loaded on playback 4 already (stopped).
    rig.playbacks.pbs[4].file = FakeTriggerPlaybacks::withoutExtension(rig.pageFolder(p) + QStringLiteral("/First.ASQ"));
    rig.open(p);
    rig.click(QStringLiteral("Mix"), 0, 700);
    ASSERT_EQ(rig.playbacks.loads.size(), 2u);
    // First is found on playback 4 and loads there again. Second has no playback yet, shown by doc
    // 0, and must get a number other than 4.
    EXPECT_EQ(rig.playbacks.loads[0].doc, 4);
    EXPECT_EQ(rig.playbacks.loads[0].number, 4);
    EXPECT_EQ(rig.playbacks.loads[1].doc, 0);
    EXPECT_NE(rig.playbacks.loads[1].number, 4);
    EXPECT_EQ(rig.playbacks.loads[0].dimmer, 60);
    EXPECT_EQ(rig.playbacks.loads[1].dimmer, 60);
    EXPECT_TRUE(rig.pages->runningMultiNames.contains(QStringLiteral("Mix")));
    EXPECT_TRUE(rig.pages->shortcutCollection.contains(p, QStringLiteral("Second")));

    // A second start raises nothing and registers nothing twice.
    rig.presses->loadMultiButton(rig.index(QStringLiteral("Mix")), QString());
    rig.presses->executeMulti(1, true);
    EXPECT_EQ(rig.pages->runningMultiNames.count(QStringLiteral("Mix")), 1);
    // Two members give two entries; a second registration would raise the count.
    EXPECT_EQ(rig.pages->shortcutCollection.count(), 2);
    EXPECT_TRUE(rig.prompter.shown.empty());
}

// With no group there is no level to take over, so the dimmer is 100 instead of the 60 seen above.
TEST(MultiButtons, AMultiWithoutAGroupPlaysAtFullLevel)
{
    TriggersRig rig;
    rig.file(QStringLiteral("P"), QStringLiteral("First.ASQ"));
    writeMulti(rig.pageFolder(QStringLiteral("P")) + QStringLiteral("/Mix.MUL"), {QStringLiteral("First")}, QStringLiteral("P"));
    rig.open(QStringLiteral("P"));
    rig.click(QStringLiteral("Mix"), 0, 700);
    ASSERT_EQ(rig.playbacks.loads.size(), 1u);
    EXPECT_EQ(rig.playbacks.loads[0].dimmer, 100);
}

TEST(MultiButtons, ReleasingAGroupLeavesOtherGroupsAndLockedMembers)
{
    TriggersRig rig;
    const QString p = QStringLiteral("P");
    for (const char *n : {"A1.ASQ", "A2.ASQ", "B1.ASQ"})
        rig.file(p, QString::fromLatin1(n));
    writeMulti(rig.pageFolder(p) + QStringLiteral("/MA.MUL"), {QStringLiteral("A1"), QStringLiteral("A2")}, p);
    writeMulti(rig.pageFolder(p) + QStringLiteral("/MB.MUL"), {QStringLiteral("B1")}, p);
    rig.group(p, 1, 0, 3000, 5000, 2000);
    rig.group(p, 2, 6000, 3000, 5000, 2000);
    rig.place(p, QStringLiteral("MA"), 100, 3100, 1);
    rig.place(p, QStringLiteral("MB"), 6100, 3100, 2);
    rig.open(p);
    rig.click(QStringLiteral("MA"), 0, 700);
    rig.click(QStringLiteral("MB"), 0, 700);
    const int a1 = rig.playbackOf(p, QStringLiteral("A1"));
    // Priority 10 is how a locked playback looks, the same value the startup restore gives a
    // locked button.
    rig.playbacks.pbs[a1].priority = 10;

    // Only the index of MA is passed, and its group sets the reach of the release: A2 stops, while
    // MB in group 2 plays on.
    rig.presses->releaseAllMultiOnPage(rig.index(QStringLiteral("MA")), false);
    EXPECT_EQ(rig.tag(QStringLiteral("MA")), QStringLiteral("multi off"));
    EXPECT_EQ(rig.status(QStringLiteral("MA"), p), QStringLiteral("multi off"));
    EXPECT_EQ(rig.playbackOf(p, QStringLiteral("A1")), a1) << "locked member keeps running";
    EXPECT_EQ(rig.playbackOf(p, QStringLiteral("A2")), 0);
    EXPECT_EQ(rig.tag(QStringLiteral("MB")), QStringLiteral("multi on"));
    EXPECT_GT(rig.playbackOf(p, QStringLiteral("B1")), 0);
    // The multi counts as off even though its locked member A1 is still running.
    EXPECT_FALSE(rig.pages->runningMultiNames.contains(QStringLiteral("MA")));
}

// The height of the press decides: at 380 the running A is released, at 420 it keeps playing
// beside the multi.
TEST(MultiButtons, AMultiPressInDefaultModeReleasesAbove400AndStacksFromIt)
{
    for (const double y : {380.0, 420.0}) {
        TriggersRig rig;
        const QString p = QStringLiteral("P");
        rig.file(p, QStringLiteral("A.ASQ"));
        rig.file(p, QStringLiteral("M1.ASQ"));
        writeMulti(rig.pageFolder(p) + QStringLiteral("/Mix.MUL"), {QStringLiteral("M1")}, p);
        rig.open(p);
        rig.click(QStringLiteral("A"), 0, 700);
        rig.click(QStringLiteral("Mix"), 0, y);
        // Both sides are booleans: for 380 the right side is false, so A must be on no playback;
        // for 420 it is true.
        EXPECT_EQ(rig.playbackOf(p, QStringLiteral("A")) > 0, y >= 400) << y;
        EXPECT_GT(rig.playbackOf(p, QStringLiteral("M1")), 0);
    }
}

TEST(MultiButtons, AMemberNameLeadingOutOfTheShowFolderIsSkipped)
{
    TriggersRig rig;
    const QString p = QStringLiteral("P");
    // The file really exists where the member name leads, so an empty load list cannot be put down
    // to a missing file.
    writeAll(rig.dir.filePath(QStringLiteral("Sequences/Outside.ASQ")), "x");
    writeMulti(rig.pageFolder(p) + QStringLiteral("/Mix.MUL"), {QStringLiteral("../../Outside")}, p);
    rig.open(p);
    rig.click(QStringLiteral("Mix"), 0, 700);
    EXPECT_TRUE(rig.playbacks.loads.empty());
}

TEST(MultiButtons, MemberListsAndSingleReleasesForOtherWindows)
{
    TriggersRig rig;
    const QString p = QStringLiteral("P");
    rig.file(p, QStringLiteral("A.ASQ"));
    rig.file(p, QStringLiteral("B.ASQ"));
    writeMulti(rig.pageFolder(p) + QStringLiteral("/Mix.MUL"), {QStringLiteral("A"), QStringLiteral("B")}, p);
    rig.open(p);

    // The single null entry makes a change visible: a failed lookup leaves size 1, and a
    // successful one replaces it, giving 2 and not 3.
    ButtonPresses::List list{nullptr};
    EXPECT_FALSE(rig.presses->returnMultiCollection(QStringLiteral("Nobody"), list));
    EXPECT_EQ(list.size(), 1u) << "left as it was";
    EXPECT_TRUE(rig.presses->returnMultiCollection(QStringLiteral("Mix"), list));
    ASSERT_EQ(list.size(), 2u);

    rig.click(QStringLiteral("A"), 0, 700);
    rig.click(QStringLiteral("B"), 0, 700);

    // The path is relative, with backslashes, as show, page and file. The stop also takes the
    // sequence out of the shortcut collection.
    rig.presses->stopButtonSequenceByFile(QStringLiteral("Show\\P\\B.ASQ"));
    EXPECT_EQ(rig.playbackOf(p, QStringLiteral("B")), 0);
    EXPECT_FALSE(rig.pages->shortcutCollection.contains(p, QStringLiteral("B")));
}
