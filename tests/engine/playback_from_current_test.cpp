// Starting from what the stage shows and fading out toward what the other playbacks hold.
#include "RunTestSupport.h"
#include "engine/PlaybackFromCurrent.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackDimmer.h"

namespace {

// Starts and ends playbacks from the levels on stage. The engine copies the stage output into a
// borrowed step, fades from there to the target step, and puts the borrowed step's own levels back
// when the fade lands. Most tests call the playback's timer method directly, so one call is one
// tick and 20 ticks make a second. Channel 1 is an intensity and channel 2 a colour, because the
// two are captured and faded out by different rules.
class FromCurrentTest : public RunTest
{
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        channel(1, "dimmer");
        channel(2, "red");
    }
};

TEST_F(FromCurrentTest, CaptureDividesByTheDimmerAndTheBorrowedStepGetsItsLevelsBack)
{
    // The output already contains the dimmer, so an intensity is divided by it on capture: 100 at
    // dimmer 50 is stored as 200. The first of 40 ticks moves 200 toward 50 by 3.75, and 196.25 x
    // 0.5 shows as 98. At dimmer 100 the first tick reaches 98.75, which also shows as 98. Dimmer
    // 0 cannot be divided by and captures 0.
    const struct {
        int dimmer;
        int capturedIntensity; // channel 1 shows 100
        int tick1;             // 200 (or 0) toward 50, written times the factor
        int tick40;
    } cases[] = {{50, 200, 98, 25}, {100, 100, 98, 50}, {0, 0, 0, 0}};
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << "dimmer " << k.dimmer);
        manager->registry().reDimAllPlaybackControls();
        Playback &p = sequence(1, {{50, 60}, {0, 0}});
        // Step 0 is the borrowed step here. The 7 and 8 are marks that must come back after the
        // last tick.
        p.stepLevel(1, 0) = 7;
        p.stepLevel(2, 0) = 8;
        p.dimmer().changeDimmerValue(k.dimmer);
        p.fadeFromCurrentFadeUpTime = 2;
        show.channelValues[1] = 100;
        show.channelValues[2] = 30;
        p.fromCurrent().fadeFromCurrent(1, true, 0);
        EXPECT_EQ(p.stepLevel(1, 0), k.capturedIntensity);
        // The colour is captured as shown, whatever the dimmer.
        EXPECT_EQ(p.stepLevel(2, 0), 30);
        EXPECT_FLOAT_EQ(p.fadeInTicks, 40);
        EXPECT_FLOAT_EQ(p.fadeOutTicks, 40);
        EXPECT_TRUE(p.getTimerStatus());
        EXPECT_TRUE(p.crossfadeFromCurrentShown);
        p.tmrPlayBackEvent_Timer();
        EXPECT_EQ(value(1), k.tick1);
        for (int i = 2; i <= 40; ++i)
            p.tmrPlayBackEvent_Timer();
        EXPECT_EQ(value(1), k.tick40);
        EXPECT_EQ(p.currentStep, 1);
        EXPECT_EQ(p.stepLevel(1, 0), 7);
        EXPECT_EQ(p.stepLevel(2, 0), 8);
        EXPECT_FALSE(p.fadingFromCurrent);
        EXPECT_FALSE(p.crossfadeFromCurrentShown);
    }
}

TEST_F(FromCurrentTest, GoOnTheLastStepCutsToStepOneAndLoops)
{
    Playback &p = sequence(1, {{10, 20}, {30, 40}});
    startAt(p, 2, 1);
    p.stepCommandText[1] = QStringLiteral("first");
    p.timerStatus = false;
    show.channelValues[2] = 99;
    p.cmdGo_Click();
    EXPECT_EQ(executor.commands.size(), 1u); // step 1's command runs with the crossfade
    // The step being left, step 2, is the one borrowed: it holds the stage's 99 until the tick
    // lands, then gets its 40 back.
    EXPECT_EQ(p.stepLevel(2, 2), 99);
    p.tmrPlayBackEvent_Timer();
    EXPECT_EQ(value(2), 20);
    EXPECT_EQ(p.currentStep, 1);
    EXPECT_EQ(p.nextStep, 2);
    EXPECT_EQ(p.stepLevel(2, 2), 40);
}

TEST_F(FromCurrentTest, RestartWhileRunningCompletesTheRunningTransition)
{
    Playback &p = sequence(1, {{10, 20}, {30, 40}, {50, 60}});
    startAt(p, 1, 2);
    p.tmrPlayBackEvent_Timer();
    p.fromCurrent().fadeFromCurrent(3, true, 2); // borrow step 2, land on 3
    // Progress is pushed far past the length of the fade, so the next tick completes the
    // transition instead of beginning a new fade from the stage.
    EXPECT_EQ(p.fadeInProgress, 10000);
    p.tmrPlayBackEvent_Timer();
    EXPECT_EQ(p.currentStep, 3);
    EXPECT_EQ(value(2), 60);
}

TEST_F(FromCurrentTest, FadeOutFadesTowardWhatOthersHoldAndEndsHidden)
{
    channel(3, "red");
    channel(4, "pan");
    // With another playback holding channel 1 at 180, the fade goes from 200 to 180 in 20 ticks,
    // one level a tick, so tick 19 shows 181. With no holder it goes to 0 in steps of 10, and tick
    // 19 shows 10.
    const struct {
        bool otherHolds;
        int intensityTarget;
    } cases[] = {{true, 180}, {false, 0}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.otherHolds);
        manager->registry().reDimAllPlaybackControls();
        show.channelOwner.assign(show.channelOwner.size(), 0);
        Playback &other = open(2);
        other.show();
        other.loader().setMaxSequenceSteps(1);
        other.currentStep = 1;
        other.stepLevel(1, 1) = 180;
        other.myChannels[1] = k.otherHolds;
        Playback &p = sequence(1, {{0, 0, 0, 0}, {0, 0, 0, 0}});
        // Set away from 5 so that the return to 5 at the end of the fade can be seen.
        p.setPriority(7);
        p.dimmer().changeDimmerValue(100);
        p.fadeFromCurrentScene = true;
        p.fadeFromCurrentFadeDownTime = 1;
        show.channelValues[1] = 200;
        show.channelValues[2] = 90;
        show.channelValues[4] = 40;
        show.currentPlayback = 1;
        p.fromCurrent().fadeOutFromCurrent(true, 0);
        const int target = p.nextStep;
        // The target is a step added after the sequence's own two, so their levels are not
        // overwritten.
        EXPECT_EQ(target, 3);
        EXPECT_EQ(p.stepLevel(1, target), k.intensityTarget);
        EXPECT_EQ(p.stepLevel(2, target), 90); // a colour nobody holds keeps its level
        EXPECT_EQ(p.stepLevel(4, target), 40); // the fixture does not move
        for (int i = 1; i <= 19; ++i)
            p.tmrPlayBackEvent_Timer();
        EXPECT_EQ(value(1), k.otherHolds ? 181 : 10);
        EXPECT_EQ(value(2), 90);
        EXPECT_TRUE(p.isVisible());
        // The twentieth tick ends the fade and does the closing work too: it hides and stops the
        // playback, resets its priority and makes playback 2 the current one.
        p.tmrPlayBackEvent_Timer();
        EXPECT_FALSE(p.isVisible());
        EXPECT_FALSE(p.getTimerStatus());
        EXPECT_FALSE(p.stopAndClearAfterFadeOut);
        EXPECT_EQ(p.returnMyPlayBackPriority(), 5);
        EXPECT_EQ(show.currentPlayback, 2);
    }
}

TEST_F(FromCurrentTest, FadeOutOfASequenceWithoutCrossfadeStopsAtTheNextTick)
{
    Playback &p = sequence(1, {{0, 0}});
    p.fadeFromCurrentScene = false;
    // Five seconds would be 100 ticks. Without the crossfade this time is not used, and the first
    // tick hides the playback and empties its sequence.
    p.fadeFromCurrentFadeDownTime = 5;
    p.fromCurrent().fadeOutFromCurrent(true, 0);
    p.tmrPlayBackEvent_Timer();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.giveMeMaxStep(), 0);
}

} // namespace

namespace {

// Step 1's command runs when a playback starts from what the stage shows; when it fails the
// playback is told once and stays stopped, as it would in a running sequence.
TEST_F(FromCurrentTest, AFailingFirstStepCommandLeavesThePlaybackStopped)
{
    Playback &p = sequence(1, {{10, 20}, {30, 40}});
    p.stepCommandText[1] = QStringLiteral("y,Stage,1,");
    executor.failure = QStringLiteral("Type mismatch");
    QStringList told;
    QObject::connect(manager.get(), &PlaybackManager::failureReported, [&](const QString &t) { told << t; });
    p.fromCurrent().fadeFromCurrent(1, true, 0);
    // No tick has run yet: the command is executed inside fadeFromCurrent, so its failure has
    // already stopped the playback when the call returns.
    EXPECT_FALSE(p.getTimerStatus());
    EXPECT_EQ(told, QStringList{QStringLiteral("Error in Sequence Step, Sequence Data has an ErrorType mismatch")});
}

} // namespace
