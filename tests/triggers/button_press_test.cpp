/*
 * Presses page buttons through a TriggersRig and checks what follows in the playbacks, the button
 * tags, the stored status and the operator's messages. The PressTest cases start from one open
 * page with A and B stopped; the plain TEST cases build their own rig. Clicks carry a position
 * within the button, and that position decides between toggling, switching the trigger, locking
 * and releasing other buttons. Fades and time move only when a test says so: endFades() finishes
 * the fades, doneWithFade() then tells the presses, and rig.clock is advanced by hand.
 */
#include "triggers/TriggersRig.h"
#include <gtest/gtest.h>

namespace {
// One page "P" with plain buttons A (and B) side by side.
struct PressTest : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so no playback, lock or message carries over
    // from one test to the next.
    TriggersRig rig;
    void SetUp() override
    {
        rig.file(QStringLiteral("P"), QStringLiteral("A.ASQ"));
        rig.file(QStringLiteral("P"), QStringLiteral("B.ASQ"));
        rig.place(QStringLiteral("P"), QStringLiteral("A"), 100, 600);
        rig.place(QStringLiteral("P"), QStringLiteral("B"), 1300, 600);
        // Opened last, so that the page comes up with both files and both positions already
        // stored.
        rig.open(QStringLiteral("P"));
    }
    // Above 0 while A holds a playback, 0 once it was released.
    int pbA() const { return rig.playbackOf(QStringLiteral("P"), QStringLiteral("A")); }
};
} // namespace

TEST_F(PressTest, ZonesOfARunningButton)
{
    // The point 0,0 lies outside the trigger and lock zones, so a click there is a plain toggle.
    rig.click(QStringLiteral("A"), 0, 0);
    ASSERT_EQ(rig.tag(QStringLiteral("A")), QStringLiteral("on"));
    // An ASSERT, because the number is used below as an index into pbs.
    ASSERT_GT(pbA(), 0);
    // Kept for the whole test: the zone clicks must change this same playback, not load another
    // one.
    const int pb = pbA();
    EXPECT_TRUE(rig.playbacks.pbs[pb].hidden);
    EXPECT_EQ(rig.status(QStringLiteral("A"), QStringLiteral("P")), QStringLiteral("on"));

    // The trigger zone switches to the audio trigger and back.
    rig.click(QStringLiteral("A"), 30, 900);
    EXPECT_EQ(rig.playbacks.pbs[pb].chaseType, 2);
    // The picture's second number follows the chase type, so the page shows the switch as well as
    // the playback.
    EXPECT_EQ(rig.pages->button(rig.index(QStringLiteral("A"))).picture, (ButtonPicture{ButtonPicture::On, 2}));
    rig.click(QStringLiteral("A"), 30, 900);
    EXPECT_EQ(rig.playbacks.pbs[pb].chaseType, 1);

    // The lock zone locks; a later toggle is refused with the message and the button keeps running.
    rig.click(QStringLiteral("A"), 900, 1000);
    EXPECT_EQ(rig.playbacks.pbs[pb].priority, 10);
    // The lock must reach the status file too, not just the playback's priority.
    EXPECT_EQ(IniFile::read(rig.statusIni(), QStringLiteral("A"), QStringLiteral("Locked")), QStringLiteral("True"));
    rig.click(QStringLiteral("A"), 0, 0);
    EXPECT_EQ(rig.prompter.lastMessage(), ButtonPresses::LockedMessage);
    // The same number as before the refused click shows that A was neither stopped nor loaded
    // anew.
    EXPECT_EQ(pbA(), pb);
    EXPECT_TRUE(rig.playbacks.fadedOut.empty());
    // Unlocking sets the default priority again.
    rig.click(QStringLiteral("A"), 900, 1000);
    EXPECT_EQ(rig.playbacks.pbs[pb].priority, 5);
    EXPECT_EQ(IniFile::read(rig.statusIni(), QStringLiteral("A"), QStringLiteral("Locked")), QStringLiteral("False"));
}

TEST_F(PressTest, ZoneBoundsAndCornersOfAStoppedButtonToggle)
{
    struct Case {
        double x, y;
    };
    // X 400 and Y 1095 lie outside the trigger zone; the corners of a stopped button start it.
    for (const Case c : {Case{400, 900}, Case{30, 1095}, Case{30, 900}, Case{900, 1000}}) {
        // Each round begins with A off, since the previous one ended its fade, so this first click
        // is a start wherever it lands.
        rig.click(QStringLiteral("A"), c.x, c.y);
        EXPECT_EQ(rig.tag(QStringLiteral("A")), QStringLiteral("on")) << c.x << "," << c.y;
        const int pb = pbA();
        // The points 400,900 and 30,1095 toggle a running button too, so the same point can switch
        // it off. At 30,900 a second click would switch the trigger and at 900,1000 it would lock,
        // so those rounds stop A at 0,0 instead.
        if (c.x == 400 || c.y == 1095) {
            rig.click(QStringLiteral("A"), c.x, c.y); // toggles off (fading)
            // Only the newest entry counts, as the list can still hold the fades of earlier
            // rounds.
            EXPECT_EQ(rig.playbacks.fadedOut.back(), pb);
        } else {
            rig.click(QStringLiteral("A"), 0, 0);
        }
        // The fade has to be over before the presses are told of it; only then can the tag turn to
        // off.
        rig.playbacks.endFades();
        rig.presses->doneWithFade(true);
        EXPECT_EQ(rig.tag(QStringLiteral("A")), QStringLiteral("off"));
    }
}

TEST_F(PressTest, AStoppedButtonFadesAndGoesOffWhenTheFadeEnds)
{
    rig.click(QStringLiteral("A"), 0, 0);
    const int pb = pbA();
    rig.click(QStringLiteral("A"), 0, 0);
    EXPECT_EQ(rig.playbacks.fadedOut, std::vector<int>{pb});
    EXPECT_TRUE(rig.pages->button(rig.index(QStringLiteral("A"))).face.fading);
    // While the fade runs the two records differ on purpose: the tag still says on, but the stored
    // status is already off and the shortcut entry is gone.
    EXPECT_EQ(rig.tag(QStringLiteral("A")), QStringLiteral("on"));
    EXPECT_EQ(rig.status(QStringLiteral("A"), QStringLiteral("P")), QStringLiteral("off"));
    EXPECT_FALSE(rig.pages->shortcutCollection.contains(QStringLiteral("P"), QStringLiteral("A")));
    rig.playbacks.endFades();
    rig.presses->doneWithFade(false);
    EXPECT_EQ(rig.tag(QStringLiteral("A")), QStringLiteral("off"));
}

TEST(ButtonPresses, ReleaseModesDecideWhoStaysOn)
{
    struct Case {
        QString mode;
        double y;
        bool releases;
    };
    // The click height on B decides in Default mode: 480 and 500 release A, 520 lets it run, so
    // 500 itself still releases. Release mode does so even at 900 and Stack not even at 0. The
    // empty mode is never written and must act like Default.
    const Case cases[] = {{QStringLiteral("Default"), 480, true},  {QStringLiteral("Default"), 500, true},
                          {QStringLiteral("Default"), 520, false}, {QStringLiteral("Release"), 900, true},
                          {QStringLiteral("Stack"), 0, false},     {QString(), 480, true}};
    for (const Case &c : cases) {
        // A new rig for each case, so that neither a stored mode nor a running button leaks into
        // the next one.
        TriggersRig rig;
        const QString p = QStringLiteral("P");
        for (const char *n : {"A", "B", "C", "L", "G"})
            rig.file(p, QString::fromLatin1(n) + QStringLiteral(".ASQ"));
        // Only G is placed in group 1, so it must outlive a press of B, which lies outside that
        // group.
        rig.group(p, 1, 0, 3000, 5000, 2000);
        rig.place(p, QStringLiteral("A"), 100, 600);
        rig.place(p, QStringLiteral("B"), 1300, 600);
        rig.place(p, QStringLiteral("L"), 2500, 600);
        rig.place(p, QStringLiteral("C"), 3700, 600);
        rig.place(p, QStringLiteral("G"), 100, 3100, 1);
        rig.open(p);
        for (const char *n : {"A", "L", "G"})
            rig.click(QString::fromLatin1(n), 0, 700);
        // L already runs here; on a stopped button this corner would start it instead of locking
        // it.
        rig.click(QStringLiteral("L"), 900, 1000); // locked
        // The starts at height 700 must have left one another alone, or the check of A below would
        // prove nothing.
        ASSERT_EQ(rig.playbacks.fadedOut.size(), 0u) << c.mode.toStdString();
        // The stored mode takes effect as the page's next build reads it.
        if (!c.mode.isEmpty())
            rig.mode(p, c.mode);
        rig.pages->showPageReleaseMode();

        rig.click(QStringLiteral("B"), 0, c.y);
        const bool aRuns = rig.playbackOf(p, QStringLiteral("A")) > 0;
        // For Default at 520, releases is false, so A must still have its playback; at 500 it must
        // have lost it.
        EXPECT_EQ(aRuns, !c.releases) << c.mode.toStdString() << " " << c.y;
        EXPECT_GT(rig.playbackOf(p, QStringLiteral("L")), 0) << "locked";
        EXPECT_GT(rig.playbackOf(p, QStringLiteral("G")), 0) << "other group";
        EXPECT_GT(rig.playbackOf(p, QStringLiteral("B")), 0);
    }
}

TEST(ButtonPresses, ReleaseAllStopsEverythingButLockedPlainButtons)
{
    TriggersRig rig;
    const QString p = QStringLiteral("P");
    // The extension sets the kind of button, which shows in its tag: .MUL gives "multi on", .ASC
    // "timeline on" and .ATO "auto on".
    for (const char *n : {"A.ASQ", "L.ASQ", "M.MUL", "T.ASC", "Auto.ATO"})
        rig.file(p, QString::fromLatin1(n));
    rig.open(p);
    rig.click(QStringLiteral("A"), 0, 700);
    rig.click(QStringLiteral("L"), 0, 700);
    rig.click(QStringLiteral("L"), 900, 1000);
    rig.click(QStringLiteral("M"), 0, 700);
    rig.click(QStringLiteral("T"), 0, 700); // a timeline start stops the AutoPilot: it comes first
    rig.click(QStringLiteral("Auto"), 0, 700);
    ASSERT_EQ(rig.tag(QStringLiteral("M")), QStringLiteral("multi on"));
    ASSERT_EQ(rig.tag(QStringLiteral("Auto")), QStringLiteral("auto on"));
    ASSERT_EQ(rig.tag(QStringLiteral("T")), QStringLiteral("timeline on"));

    // A left mouse-up on index 0 is all it takes; no button is named and no mouse-down comes
    // first.
    rig.presses->cmdSequence_MouseUp(0, 1, 0, 0, 100);
    // Checked without ending any fade: the button gives up its playback at the release itself.
    EXPECT_EQ(rig.playbackOf(p, QStringLiteral("A")), 0);
    EXPECT_GT(rig.playbackOf(p, QStringLiteral("L")), 0);
    EXPECT_EQ(rig.tag(QStringLiteral("M")), QStringLiteral("multi off"));
    EXPECT_EQ(rig.tag(QStringLiteral("Auto")), QStringLiteral("auto off"));
    EXPECT_EQ(rig.tag(QStringLiteral("T")), QStringLiteral("timeline off"));
    EXPECT_EQ(rig.status(QStringLiteral("M"), p), QStringLiteral("multi off"));
}

TEST_F(PressTest, AButtonWhoseFileWasDeletedStaysOffAndReleasesNothing)
{
    rig.click(QStringLiteral("B"), 0, 700);
    const int pbB = rig.playbackOf(QStringLiteral("P"), QStringLiteral("B"));
    // Removed after the page was opened, so the button is still there to be pressed.
    QFile::remove(rig.pageFolder(QStringLiteral("P")) + QStringLiteral("/A.ASQ"));
    // A start at height 0 would release B in Default mode. B keeping its playback shows that a
    // press without a file fails before anything is released.
    rig.click(QStringLiteral("A"), 0, 0);
    EXPECT_EQ(rig.tag(QStringLiteral("A")), QStringLiteral("off"));
    EXPECT_FALSE(rig.pages->shortcutCollection.contains(QStringLiteral("P"), QStringLiteral("A")));
    EXPECT_TRUE(rig.playbacks.fadedOut.empty());
    EXPECT_EQ(rig.playbackOf(QStringLiteral("P"), QStringLiteral("B")), pbB);
    EXPECT_TRUE(rig.prompter.lastMessage().contains(QStringLiteral("A.ASQ"))) << rig.prompter.lastMessage().toStdString();
    EXPECT_NE(rig.status(QStringLiteral("A"), QStringLiteral("P")), QStringLiteral("on"));
}

TEST_F(PressTest, APlaybackThatCannotBeAddedIsToldAfterOneRetry)
{
    // The number of loads that will fail. With 1 the retry succeeds; with 2 both tries fail and
    // the operator is told.
    rig.playbacks.failLoads = 1;
    rig.click(QStringLiteral("A"), 0, 0);
    EXPECT_EQ(rig.tag(QStringLiteral("A")), QStringLiteral("on")) << "the retry found a playback";

    rig.playbacks.failLoads = 2;
    rig.click(QStringLiteral("B"), 0, 700);
    EXPECT_EQ(rig.tag(QStringLiteral("B")), QStringLiteral("off"));
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("No playback could be added")));
    // Both failures were used up, so two loads were tried; a third would have succeeded and left B
    // on.
    EXPECT_EQ(rig.playbacks.failLoads, 0);
    EXPECT_FALSE(rig.pages->shortcutCollection.contains(QStringLiteral("P"), QStringLiteral("B")));
}

TEST(ButtonPresses, SameNamedButtonsOnTwoPagesAreTrackedApart)
{
    TriggersRig rig;
    rig.file(QStringLiteral("One"), QStringLiteral("Opener.ASQ"));
    rig.file(QStringLiteral("Two"), QStringLiteral("Opener.ASQ"));
    rig.open(QStringLiteral("One"));
    rig.click(QStringLiteral("Opener"), 0, 700);
    rig.open(QStringLiteral("Two"));
    rig.click(QStringLiteral("Opener"), 0, 700);
    const int one = rig.playbackOf(QStringLiteral("One"), QStringLiteral("Opener"));
    const int two = rig.playbackOf(QStringLiteral("Two"), QStringLiteral("Opener"));
    ASSERT_GT(one, 0);
    ASSERT_GT(two, 0);
    EXPECT_NE(one, two);
    // Two entries although the names are equal: the page is part of what identifies a button.
    EXPECT_EQ(rig.pages->shortcutCollection.count(), 2);

    // Acts on the open page, Two; the button started on One must keep its playback, shortcut entry
    // and status.
    rig.presses->releaseAllOnPage(-1);
    EXPECT_EQ(rig.playbackOf(QStringLiteral("Two"), QStringLiteral("Opener")), 0);
    EXPECT_EQ(rig.playbackOf(QStringLiteral("One"), QStringLiteral("Opener")), one);
    EXPECT_TRUE(rig.pages->shortcutCollection.contains(QStringLiteral("One"), QStringLiteral("Opener")));
    EXPECT_EQ(rig.status(QStringLiteral("Opener"), QStringLiteral("One")), QStringLiteral("on"));
    EXPECT_EQ(rig.status(QStringLiteral("Opener"), QStringLiteral("Two")), QStringLiteral("off"));
}

TEST_F(PressTest, TheHoldTimerEntersMoveModeOnTheFourthTickOfALeftPress)
{
    rig.presses->firstLoad = true;
    rig.presses->cmdSequence_MouseDown(rig.index(QStringLiteral("A")), 1, 0, 0, 0);
    EXPECT_TRUE(rig.actions.holdTimer);
    // Three ticks change nothing; the fourth enters move mode and stops the timer.
    for (int tick = 1; tick <= 3; ++tick)
        rig.presses->buttonTimer_Timer();
    EXPECT_EQ(rig.actions.moves, 0);
    rig.presses->buttonTimer_Timer();
    EXPECT_EQ(rig.actions.moves, 1);
    EXPECT_FALSE(rig.actions.holdTimer);

    rig.presses->cmdSequence_MouseDown(rig.index(QStringLiteral("A")), 2, 0, 0, 0);
    EXPECT_FALSE(rig.actions.holdTimer);
    // Six ticks are more than the four a left press needs, so the unchanged count shows that mouse
    // button 2 never starts the hold.
    for (int tick = 1; tick <= 6; ++tick)
        rig.presses->buttonTimer_Timer();
    EXPECT_EQ(rig.actions.moves, 1);
}

TEST_F(PressTest, FadeNotificationsCloseTogetherGiveOneMoreRefresh)
{
    rig.click(QStringLiteral("A"), 0, 700); // a running button: each refresh re-takes its channels
    rig.playbacks.refreshed.clear();
    // Sets the first notification well apart from whatever the click caused.
    rig.clock.advance(5000);
    // Notifications at 0, 10, 20, 30, 40 and 50 ms: the first refreshes at once, the other five
    // are merged into one refresh that waits for the delay check.
    for (int i = 0; i < 6; ++i) {
        rig.presses->doneWithFade(false);
        rig.clock.advance(10);
    }
    EXPECT_EQ(rig.playbacks.refreshed.size(), 1u);
    rig.presses->checkDoneWithFadeDelay(); // the end of the tick
    EXPECT_EQ(rig.playbacks.refreshed.size(), 2u);
    // Nothing is waiting any more, so a further check must not refresh again.
    rig.presses->checkDoneWithFadeDelay();
    EXPECT_EQ(rig.playbacks.refreshed.size(), 2u);
}

TEST_F(PressTest, PressByNameActsOnceAMinuteEachDay)
{
    rig.presses->pressButtonByName(QStringLiteral("P"), QStringLiteral("A"), true);
    ASSERT_EQ(rig.tag(QStringLiteral("A")), QStringLiteral("on"));
    rig.click(QStringLiteral("A"), 0, 700); // switched off by hand
    rig.playbacks.endFades();
    rig.presses->doneWithFade(true);
    ASSERT_EQ(rig.tag(QStringLiteral("A")), QStringLiteral("off"));

    // The press remembered for this minute must block a second one, even though the operator has
    // switched the button off since.
    rig.clock.advance(20000); // the same minute
    rig.presses->pressButtonByName(QStringLiteral("P"), QStringLiteral("A"), true);
    EXPECT_EQ(rig.tag(QStringLiteral("A")), QStringLiteral("off"));

    // The same time of day again, one day later: the memory must tell days apart, not just hours
    // and minutes.
    rig.clock.advance(24 * 3600 * 1000);
    rig.presses->pressButtonByName(QStringLiteral("P"), QStringLiteral("A"), true);
    EXPECT_EQ(rig.tag(QStringLiteral("A")), QStringLiteral("on"));

    // An unknown name must not load anything, so the number of loads is compared before and after.
    const size_t loads = rig.playbacks.loads.size();
    rig.presses->pressButtonByName(QStringLiteral("P"), QStringLiteral("Nobody"), true);
    EXPECT_EQ(rig.playbacks.loads.size(), loads);
}

TEST_F(PressTest, GroupButtonLookUpOutsideTheGroupsIsZero)
{
    // Group 1 finds index 2. Group 2 is one past the end of this list of two and must give 0
    // rather than read beyond it.
    rig.pages->groupButton = {0, 2};
    EXPECT_EQ(rig.presses->returnButtonIndexForGroup(1), 2);
    EXPECT_EQ(rig.presses->returnButtonIndexForGroup(0), 0);
    EXPECT_EQ(rig.presses->returnButtonIndexForGroup(2), 0);
}

TEST_F(PressTest, ABumpButtonIsOnWhileTheMouseIsDown)
{
    // Written while the page is already open: the press must heed the setting without a new build
    // of the page.
    IniFile::write(rig.settings(QStringLiteral("P")), QStringLiteral("A"), QStringLiteral("bump"), QStringLiteral("True"));
    const int a = rig.index(QStringLiteral("A"));
    rig.presses->cmdSequence_MouseDown(a, 1, 0, 0, 700);
    EXPECT_GT(pbA(), 0);
    rig.presses->cmdSequence_MouseUp(a, 1, 0, 0, 700);
    EXPECT_EQ(pbA(), 0);
    // The second press of a double click comes as a double click: on again while held.
    rig.playbacks.endFades();
    rig.presses->doneWithFade(true);
    rig.presses->cmdSequence_DblClick(a);
    EXPECT_GT(pbA(), 0);
}

TEST_F(PressTest, ArrowKeysOnAButtonStepItsPlayback)
{
    rig.click(QStringLiteral("A"), 0, 700);
    const int pb = pbA();
    // Left, up and right arrow give back, go and forward; 65 is a letter key and must add no step,
    // so four keys leave three entries.
    for (const int key : {37, 38, 39, 65})
        rig.presses->cmdSequence_KeyDown(rig.index(QStringLiteral("A")), key, 0);
    EXPECT_EQ(rig.playbacks.steps, (std::vector<QString>{QStringLiteral("back %1").arg(pb), QStringLiteral("go %1").arg(pb),
                                                         QStringLiteral("forward %1").arg(pb)}));
}
