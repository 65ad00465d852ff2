// The tick of a running playback: crossfades step by step, the fade calculation, the step advance.
#include "RunTestSupport.h"
#include <cstdlib>
#include <limits>
#include "engine/FadeErrorLog.h"
#include "engine/PlaybackFade.h"
#include "engine/PlaybackFromCurrent.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackOwnership.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include "engine/PlaybackDimmer.h"
#include <QFile>

namespace {

// Adds the recording of levels to RunTest, which brings the show, the manager and the sequence
// helpers. Most tests call the tick handler themselves, so a tick is one call and no clock time
// passes.
class TickTest : public RunTest
{
protected:
    // Ticks n times and returns the level of channel c after each tick (index 0 = before).
    std::vector<int> run(Playback &p, int ticks, int c)
    {
        // The level before the first tick goes in first, so seen[n] is the level after n ticks and
        // the list holds ticks + 1 entries.
        std::vector<int> seen{value(c)};
        for (int i = 0; i < ticks; ++i) {
            p.tmrPlayBackEvent_Timer();
            seen.push_back(value(c));
        }
        return seen;
    }
};

// Runs one transition of 20 ticks (1 s at 50 ms) for each row and samples four of them. Channel 1
// climbs 200 / 20 = 10 a tick; channel 2 falls 100 / 20 = 5 a tick, which gives 195, 150 and 105
// at ticks 1, 10 and 19.
TEST_F(TickTest, CrossfadeWritesEveryTickAndTheDimmerScalesOnlyIntensity)
{
    // Channel 1 a colour going 0 -> 200, channel 2 an intensity going 200 -> 100, over 1 s at 50 ms.
    const struct {
        bool motionFade;
        int dimmer;
        int channel;
        // Halves go to the even number, up as well as down: at dimmer 50 the level 195 becomes
        // 97.5 and shows 98, while 105 becomes 52.5 and shows 52. Without motion fade the old
        // level is still dimmed while it waits: 200 x 0.5 = 100 until tick 20, then 100 x 0.5 =
        // 50.
        int tick1, tick10, tick19, tick20;
    } cases[] = {
        {true, 100, 1, 10, 100, 190, 200},
        {true, 50, 1, 10, 100, 190, 200},  // a colour channel is never scaled
        {true, 100, 2, 195, 150, 105, 100},
        {true, 50, 2, 98, 75, 52, 50},     // 195 x 0.5 = 97.5 goes to the even 98
        {false, 100, 1, 0, 0, 0, 200},     // without motion fade the step snaps at the advance
        {false, 50, 2, 100, 100, 100, 50},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << "motion " << k.motionFade << " dimmer " << k.dimmer << " channel " << k.channel);
        // The rows share one show, so the owners left by the row before are cleared first. A
        // channel still marked as belonging to another playback would not be written.
        show.channelOwner.assign(show.channelOwner.size(), 0);
        manager->registry().reDimAllPlaybackControls();
        channel(1, "red");
        channel(2, "dimmer");
        // Each inner list is one step and its entries are the levels of channels 1, 2 and so on.
        // Step 1 is therefore {0, 200} and step 2 is {200, 100}.
        Playback &p = sequence(1, {{0, 200}, {200, 100}});
        p.useMotionfade = k.motionFade;
        p.dimmer().changeDimmerValue(k.dimmer);
        startAt(p, 1, 2);
        const std::vector<int> seen = run(p, 20, k.channel);
        EXPECT_EQ(seen[1], k.tick1);
        EXPECT_EQ(seen[10], k.tick10);
        EXPECT_EQ(seen[19], k.tick19);
        EXPECT_EQ(seen[20], k.tick20);
        EXPECT_EQ(p.currentStep, 2); // the advance followed on tick 20
        // Step 2 is the last of two, so the following transition leads back to step 1.
        EXPECT_EQ(p.nextStep, 1);
    }
}

// Only channel 1 is free. Channel 2 is held, channel 3 is edited by hand and channel 4 belongs to
// another playback; each of these three conditions alone must keep the tick from writing the
// output.
TEST_F(TickTest, HeldHandEditedAndForeignChannelsKeepTheirValue)
{
    for (int c = 1; c <= 4; ++c)
        channel(c, "red");
    Playback &p = sequence(1, {{0, 0, 0, 0}, {200, 200, 200, 200}});
    show.channelSpotlight[2] = 1;
    show.channelEdited[3] = 1;
    // Any owner other than playback 1 makes the channel foreign; 9 is simply a different number.
    show.channelOwner[4] = 9;
    // 77 lies off the path of the fade (10, 20, 30, 40, 50), so a single stray write would show.
    for (int c = 2; c <= 4; ++c)
        show.channelValues[size_t(c)] = 77;
    startAt(p, 1, 2);
    for (int i = 0; i < 5; ++i)
        p.tmrPlayBackEvent_Timer();
    EXPECT_EQ(value(1), 50);
    EXPECT_EQ(value(2), 77);
    EXPECT_EQ(value(3), 77);
    EXPECT_EQ(value(4), 77);
    EXPECT_FLOAT_EQ(p.myChannelLevels[4], 50.0f); // the playback's own level moves on
}

// Follow time and delay run one after the other. The follow holds the whole step first, and only
// then do the delays of the rising and falling channels begin to count.
TEST_F(TickTest, DelayAndFollowHoldTheirChannels)
{
    channel(1, "red");
    channel(2, "red");
    Playback &p = sequence(1, {{0, 200}, {200, 0}, {0, 0}});
    // The two delays are passed with the falling one first: 2 belongs to falling channels and the
    // 0 after it to rising ones. At 20 ticks a second the 2 s become 40 ticks and the 0.5 s follow
    // becomes 10.
    p.stepEdits().setMyFadeTimes(1, 1, 1, 2, 0, 0.5f); // falling channels wait 2 s; the step holds 0.5 s first
    startAt(p, 1, 2);
    EXPECT_FLOAT_EQ(p.followTicks, 10);
    EXPECT_FLOAT_EQ(p.delayOutTicks, 40);
    const std::vector<int> rising = run(p, 11, 1);
    EXPECT_EQ(rising[10], 0);  // follow time: nothing moves
    EXPECT_EQ(rising[11], 10); // first tick after it
    // These 30 ticks bring the total to 41. Had the 40 delay ticks been counted from the start,
    // channel 2 would now have dropped to 190; still at 200, it shows that the delay starts after
    // the 10 follow ticks.
    for (int i = 0; i < 30; ++i)
        p.tmrPlayBackEvent_Timer();
    EXPECT_EQ(value(2), 200); // tick 41: the falling channel still waits for its delay
    // The rising channel moved from tick 11 to tick 30 and then stays at its target while the
    // falling one is still waiting.
    EXPECT_EQ(value(1), 200);
}

// A playback that is not blind also writes its level to the blind store and its load time to
// channelAux. Once it is blind itself it stops feeding the store.
TEST_F(TickTest, BlindStoreGetsTheLevelsOfPlaybacksThatAreNotBlind)
{
    channel(1, "red");
    Playback &p = sequence(1, {{0}, {200}});
    p.loadTime = 500;
    startAt(p, 1, 2);
    p.tmrPlayBackEvent_Timer();
    EXPECT_EQ(show.blindChannelValues[1], 10);
    EXPECT_EQ(show.channelAux[1], 500);
    p.ownership().setBlindMode(1);
    p.tmrPlayBackEvent_Timer();
    // The second tick would have stored 20; the 10 from the first tick is still there.
    EXPECT_EQ(show.blindChannelValues[1], 10);
}

// The fine channels are not played by the sequence. Their level is worked out from the coarse
// channel of the same fixture, and fixture 2 has one fine channel edited and the other held.
TEST_F(TickTest, FineChannelsFollowTheCoarseLevelUnlessHeldOrEdited)
{
    show.fixtureCount = 2;
    const int coarse[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}}; // pan, pan fine, tilt, tilt fine
    for (int f = 0; f < 2; ++f) {
        // Fixture numbers start at 1, so table row f fills entry f + 1.
        show.fixturePanChannel[size_t(f + 1)] = int16_t(coarse[f][0]);
        show.fixturePanFineChannel[size_t(f + 1)] = int16_t(coarse[f][1]);
        show.fixtureTiltChannel[size_t(f + 1)] = int16_t(coarse[f][2]);
        show.fixtureTiltFineChannel[size_t(f + 1)] = int16_t(coarse[f][3]);
    }
    for (int c = 1; c <= 8; ++c)
        channel(c, (c % 2) ? "pan" : "panfine");
    Playback &p = sequence(1, {{0, 0, 0, 0, 0, 0, 0, 0}, {255, 0, 255, 0, 255, 0, 255, 0}});
    // Takes the fine channels out of the playback and leaves them without an owner, so a level
    // that appears on them can only come from the coarse channel.
    for (int c : {2, 4, 6, 8})
        show.channelOwner[size_t(c)] = 0, p.myChannels[size_t(c)] = 0;
    show.channelSpotlight[8] = 1; // a held tilt-fine channel is left alone even though pan fine is free
    show.channelEdited[6] = 1;
    show.channelValues[8] = show.channelValues[6] = 33;
    startAt(p, 1, 2);
    for (int i = 0; i < 10; ++i)
        p.tmrPlayBackEvent_Timer(); // coarse 127.5: fine 32512 mod 255 = 127
    EXPECT_EQ(value(2), 127);
    // Writing a fine channel also claims it for playback 1. The held channel 8 is neither written
    // nor claimed, so its owner stays 0.
    EXPECT_EQ(show.channelOwner[2], 1);
    EXPECT_EQ(value(4), 127);
    EXPECT_EQ(value(6), 33);
    EXPECT_EQ(value(8), 33);
    EXPECT_EQ(show.channelOwner[8], 0);
}

// Checks the conversion from seconds to ticks and the change per tick, without running a single
// tick. The rate is 1000 / interval rounded to a whole number: 33 ms gives 30.3, so 30 ticks a
// second, and 7 ms gives 142.9, so 143.
TEST_F(TickTest, StepFadeCalculation)
{
    const struct {
        int interval;
        float fadeUp, fadeDown, delayUp, delayDown, follow;
        bool useSequenceTimes;
        int from, to;
        // The steps are the current level minus the target, divided by the fade ticks. A rising
        // channel therefore has a negative up step, (0 - 255) / 20 = -12.75, and a falling one a
        // positive down step, 12.75; the step of the other direction is 0. Delays keep their
        // fraction: 0.33 s x 20 = 6.6 ticks.
        float fadeIn, fadeOut, delayIn, delayOut, followTicks, upStep, downStep;
    } cases[] = {
        {50, 2.5f, 0, 0, 0, 0, true, 0, 0, 50, 20, 0, 0, 0, 0, 0},          // no fade lasts a second
        {33, 1, 1, 0, 0, 0, true, 0, 0, 30, 30, 0, 0, 0, 0, 0},             // 30 ticks per second
        {7, 1, 1, 0, 0, 0, true, 0, 0, 143, 143, 0, 0, 0, 0, 0},
        {50, 1, 1, 0.33f, 2, 4, true, 0, 0, 20, 20, 6.6f, 40, 80, 0, 0},
        {50, 1, 1, 0.33f, 2, 4, false, 0, 0, 20, 20, 0, 0, 0, 0, 0},        // slider times: no delays
        {50, 1, 1, 0, 0, 0, true, 255, 0, 20, 20, 0, 0, 0, 0, 12.75f},
        {50, 1, 1, 0, 0, 0, true, 0, 255, 20, 20, 0, 0, 0, -12.75f, 0},
    };
    channel(1, "red");
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << k.interval << " from " << k.from << " to " << k.to);
        // The rate is read from the manager's timer during the calculation, so the interval has to
        // be set before it.
        manager->HiResTimer1().setInterval(k.interval);
        Playback &p = sequence(1, {{k.from}, {k.to}});
        // The falling delay comes before the rising one here, although the table lists them the
        // other way round.
        p.stepEdits().setMyFadeTimes(1, k.fadeUp, k.fadeDown, k.delayDown, k.delayUp, k.follow);
        p.useSequenceFadeTime = k.useSequenceTimes;
        p.currentStep = 1;
        p.nextStep = 2;
        p.fade().calculateStepFadeValues();
        EXPECT_FLOAT_EQ(p.fadeInTicks, k.fadeIn);
        EXPECT_FLOAT_EQ(p.fadeOutTicks, k.fadeOut);
        EXPECT_NEAR(p.delayInTicks, k.delayIn, 1e-4);
        EXPECT_FLOAT_EQ(p.delayOutTicks, k.delayOut);
        EXPECT_FLOAT_EQ(p.followTicks, k.followTicks);
        EXPECT_FLOAT_EQ(p.channelFadeUpStep[1], k.upStep);
        EXPECT_FLOAT_EQ(p.channelFadeDownStep[1], k.downStep);
    }
}

// Two cases in which the calculation must leave old values in place: a channel whose fade flag is
// 0, and a playback whose current step is -1.
TEST_F(TickTest, FadeCalculationLeavesSnappingChannelsAndStepMinusOneAlone)
{
    const QString log = path(QStringLiteral("fadeErrorLog.txt"));
    manager->fadeErrorLog().setPath(log);
    channel(1, "red");
    Playback &p = sequence(1, {{0}, {200}});
    show.channelFades[1] = 0;
    // -3 is a marker. A real calculation for 0 to 200 would give a different negative number, so
    // the marker surviving means that the channel was skipped.
    p.channelFadeUpStep[1] = -3;
    p.currentStep = 1;
    p.nextStep = 2;
    p.fade().calculateStepFadeValues();
    EXPECT_FLOAT_EQ(p.channelFadeUpStep[1], -3); // a snapping channel keeps its old change

    // The channel may fade again, so from here on only the current step of -1 can explain why
    // nothing is recalculated.
    show.channelFades[1] = 1;
    p.currentStep = -1;
    p.fadeInTicks = 7;
    p.fade().calculateStepFadeValues();
    EXPECT_FLOAT_EQ(p.fadeInTicks, 7);
    EXPECT_FLOAT_EQ(p.channelFadeUpStep[1], -3);
    // A current step of -1 is an ordinary state and not a failure, so it must not create a log.
    EXPECT_FALSE(QFile::exists(log));
}

// The same error comes up again on every tick of a broken transition, but it may be written only
// once. Comparing the whole file catches a second entry as well as a wrong one.
TEST_F(TickTest, ABrokenTransitionIsLoggedOncePerTransition)
{
    const QString log = path(QStringLiteral("fadeErrorLog.txt"));
    manager->fadeErrorLog().setPath(log);
    channel(1, "red");
    Playback &p = sequence(1, {{0}, {200}});
    p.theSequenceFilename = QStringLiteral("C:\\Show\\Sequences\\Chase.ASQ");
    startAt(p, 1, 2);
    // Changed after startAt, so the run begins on valid steps and meets the bad index only while
    // ticking.
    p.nextStep = p.stepCapacity + 3; // beyond the step memory
    for (int i = 0; i < 5; ++i)
        p.tmrPlayBackEvent_Timer();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("1 ,C:\\Show\\Sequences\\Chase.ASQ,Subscript out of range,100,Calvero\r\n"));
}

// Cuts towards zero and neither rounds nor floors: 127.9 gives 127, not 128, and -0.5 gives 0, not
// -1.
TEST_F(TickTest, RoundDownTakesTheIntegerPart)
{
    Playback &p = open(1);
    const std::pair<float, float> cases[] = {{127.9f, 127}, {0.4f, 0}, {-0.5f, 0}, {200, 200}, {255.99f, 255}, {0.00001f, 0}};
    for (const auto &[in, out] : cases)
        EXPECT_FLOAT_EQ(p.fade().roundDown(in), out) << in;
}

// Calls the advance on its own, with no fade around it. The new current step is the link of the
// old one or else the step after it, and the new next step is found the same way from the new
// current step. With links 1 to 2 and 2 to 4, step 1 leads to current 2 and next 4.
TEST_F(TickTest, StepAdvanceChoosesTheNextSteps)
{
    const struct {
        const char *name;
        int steps, current;
        // A link of 0 means none, and a link past the last step counts as none. Past the end
        // without a usable link the sequence goes on at step 1.
        std::vector<std::pair<int, int>> links; // step, next step
        bool gridClicked;
        int expectCurrent, expectNext;
    } cases[] = {
        {"normal move", 4, 1, {}, false, 2, 3},
        {"onto the last step loops to 1", 3, 2, {}, false, 3, 1},
        {"last step loops", 3, 3, {}, false, 1, 2},
        {"one-step sequence", 1, 1, {}, false, 1, 1},
        {"link beyond the end ignored", 3, 1, {{1, 9}}, false, 2, 3},
        {"jump", 4, 1, {{1, 3}}, false, 3, 4},
        {"jump with its own link", 4, 1, {{1, 2}, {2, 4}}, false, 2, 4},
        {"jump onto the last step fades to 1", 3, 1, {{1, 3}}, false, 3, 1},
        {"jump onto a last step that links", 3, 1, {{1, 3}, {3, 2}}, false, 3, 2},
        {"last step with a link", 3, 3, {{3, 2}}, false, 2, 3},
        {"last step linking beyond the end loops", 3, 3, {{3, 8}}, false, 1, 2},
        {"grid click keeps the step", 4, 2, {}, true, 2, 1},
        {"empty playback", 0, 0, {}, false, 1, 2},
        {"past the end of a shrunk sequence loops", 3, 6, {}, false, 1, 2},
        {"past the end follows the last step's link", 3, 6, {{3, 2}}, false, 2, 3},
        {"past the end of a one-step sequence", 1, 4, {}, false, 1, 1},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        Playback &p = open(1);
        p.loader().setMaxSequenceSteps(k.steps);
        // The rows reuse playback 1, so links from the row before have to go or they would steer
        // this one.
        std::fill(p.stepNextStep.begin(), p.stepNextStep.end(), 0);
        for (const auto &[step, next] : k.links)
            p.stepNextStep[size_t(step)] = next;
        // May lie past the last step, as it does when a sequence is shortened while it runs.
        p.currentStep = k.current;
        p.nextStep = 0;
        p.stepGridClicked = k.gridClicked;
        p.stepAdvance();
        EXPECT_EQ(p.currentStep, k.expectCurrent);
        EXPECT_EQ(p.nextStep, k.expectNext);
        // The click counts for one advance only; left set, it would hold the step again the next
        // time.
        EXPECT_FALSE(p.stepGridClicked);
    }
}

// Arriving on the last step through a link must wrap the next step to 1, just as arriving there in
// order does.
TEST_F(TickTest, JumpOntoTheLastStepFadesTowardStepOneNotTheSpareStep)
{
    channel(1, "red");
    Playback &p = sequence(1, {{0}, {100}, {200}});
    p.stepNextStep[1] = 3;
    // Makes the wrong target visible. Fading from 200 towards 77 would give about 194 after one
    // tick, while fading towards step 1 at level 0 gives 190.
    p.stepLevel(1, 4) = 77; // left over from a longer sequence
    startAt(p, 1, 3);
    for (int i = 0; i < 20; ++i)
        p.tmrPlayBackEvent_Timer();
    ASSERT_EQ(p.currentStep, 3);
    p.tmrPlayBackEvent_Timer();
    EXPECT_EQ(value(1), 190);
}

// Steps taken away under a running chase (a step command, the shapes, a deleted step): the chase goes
// on from where the end of the sequence leads instead of freezing on a step that is gone.
TEST_F(TickTest, ARunningChaseWhoseStepsShrinkUnderItGoesOn)
{
    channel(1, "red");
    const struct {
        const char *name;
        // lastStepLink is written to the step that becomes the last one after shrinking, with 0
        // for no link.
        int steps, runningAt, shrinkTo, lastStepLink;
        int expectStep;
    } cases[] = {
        {"loops to step 1", 5, 4, 3, 0, 1},
        {"follows the last step's link", 5, 4, 3, 2, 2},
        {"far past the end of the memory", 12, 10, 3, 0, 1},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::vector<int>> steps;
        // Step j holds level j x 10, so the output alone tells which step the chase has reached.
        for (int j = 1; j <= k.steps; ++j)
            steps.push_back({j * 10});
        Playback &p = sequence(1, steps);
        QStringList told;
        const auto connection =
            QObject::connect(manager.get(), &PlaybackManager::failureReported, [&](const QString &t) { told << t; });
        startAt(p, k.runningAt, k.runningAt + 1);
        // Shrinks the sequence after the start, so both the current and the next step of the
        // running transition are already gone when the first tick comes.
        manager->commands().setMaxStepsValue(1, k.shrinkTo);
        p.stepNextStep[size_t(k.shrinkTo)] = k.lastStepLink;
        for (int i = 0; i < 20; ++i)
            manager->HiResTimer1_Timer();
        EXPECT_EQ(p.currentStep, k.expectStep);
        EXPECT_EQ(value(1), k.expectStep * 10);
        EXPECT_TRUE(p.getTimerStatus());
        EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
        for (int i = 0; i < 20; ++i) // and the next transition runs as usual
            manager->HiResTimer1_Timer();
        EXPECT_EQ(p.currentStep, k.expectStep + 1);
        // The connected lambda refers to told, which ends with this pass of the loop, so the
        // connection has to be cut before that.
        QObject::disconnect(connection);
    }
}

// With trigger 1 the chase runs on after a step unless that step waits for GO; with trigger 0 it
// stops after the one transition. The step's command is run on arrival with trigger 1, even on a
// waiting step, and not with trigger 0.
TEST_F(TickTest, WaitForGoAndPlayTriggerStopTheRun)
{
    channel(1, "red");
    const struct {
        int trigger;
        bool waitOnStep2;
        bool commandRuns;
    } cases[] = {{1, true, true}, {0, false, false}, {1, false, true}};
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << "trigger " << k.trigger << " wait " << k.waitOnStep2);
        // The executor is shared by the rows, so commands from the row before would be counted
        // again.
        executor.commands.clear();
        Playback &p = sequence(1, {{0}, {200}, {50}});
        p.tempo().setTriggerType(k.trigger);
        p.stepWaitForGo[2] = k.waitOnStep2;
        p.stepCommandText[2] = QStringLiteral(" cmd ");
        startAt(p, 1, 2);
        for (int i = 0; i < 20; ++i)
            p.tmrPlayBackEvent_Timer();
        EXPECT_EQ(p.currentStep, 2);
        EXPECT_EQ(value(1), 200);
        EXPECT_EQ(p.getTimerStatus(), !k.waitOnStep2 && k.trigger == 1);
        EXPECT_EQ(executor.commands.size(), k.commandRuns ? 1u : 0u);
        if (k.commandRuns) {
            EXPECT_EQ(executor.commands[0], QStringLiteral(" cmd ")); // as stored, not trimmed
        }
        // The row that is still running needs no GO and ends here.
        if (p.getTimerStatus())
            continue;
        p.cmdGo_Click(); // GO starts the transition out of the waiting step
        p.tmrPlayBackEvent_Timer();
        // Step 2 to step 3 is 200 to 50, or 7.5 a tick; 192.5 goes to the even 192.
        EXPECT_EQ(value(1), 192);
    }
}

// The first 20 ticks reach step 2, whose command fails. The other 20 would report it again or move
// on if the playback had not been stopped.
TEST_F(TickTest, AFailingStepCommandIsToldOnceAndStopsItsPlayback)
{
    channel(1, "red");
    Playback &p = sequence(1, {{0}, {200}, {50}});
    p.tempo().setTriggerType(1);
    p.stepCommandText[2] = QStringLiteral("x,Wall,1,");
    executor.failure = QStringLiteral("Type mismatch");
    QStringList told;
    QObject::connect(manager.get(), &PlaybackManager::failureReported, [&](const QString &t) { told << t; });
    startAt(p, 1, 2);
    for (int i = 0; i < 40; ++i)
        manager->HiResTimer1_Timer();
    EXPECT_EQ(p.currentStep, 2);
    EXPECT_FALSE(p.getTimerStatus());
    // The executor's own text is appended directly to the fixed message, with no separator.
    EXPECT_EQ(told, QStringList{QStringLiteral("Error in Sequence Step, Sequence Data has an ErrorType mismatch")});
    EXPECT_TRUE(prompter.shown.empty()); // inside a tick: logged, never a box
}

// The buttons set the new step's levels at once, without a fade, leave the playback stopped and do
// not run the command stored on step 2.
TEST_F(TickTest, StepButtonsMoveOneStepAndStop)
{
    channel(1, "red");
    Playback &p = sequence(1, {{10}, {20}, {30}});
    p.stepCommandText[2] = QStringLiteral("cmd");
    startAt(p, 1, 2);
    p.cmdFoward_Click();
    EXPECT_EQ(p.currentStep, 2);
    EXPECT_EQ(value(1), 20);
    EXPECT_FALSE(p.getTimerStatus());
    EXPECT_TRUE(executor.commands.empty());
    p.cmdBack_Click();
    EXPECT_EQ(p.currentStep, 1);
    EXPECT_EQ(value(1), 10);
    // Already on step 1, so a further step back stays there and does not wrap to step 3.
    p.cmdBack_Click();
    EXPECT_EQ(p.currentStep, 1);
    // The label shows the current step and the number of steps.
    EXPECT_EQ(p.stepLabelText, QStringLiteral("1:3"));
}

// Goes through the manager's tick, which runs the playbacks and also stores the mixed colour of
// the fixtures. Red is the low part of the number and green counts 256 times, so red 200 with
// green 100 gives 25800.
TEST_F(TickTest, ManagerTickRunsPlaybacksAndPublishesTheirColour)
{
    fixtureType(1, {"red", "green", "blue"});
    fixture(1, 1, 1);
    fixture(2, 1, 5); // nobody owns its red: every running playback stores its colour
    for (int c = 1; c <= 3; ++c)
        channel(c, "red");
    Playback &p = sequence(1, {{0, 0, 0}, {200, 100, 0}});
    startAt(p, 1, 2);
    // Set directly in the show, as no playback drives this channel. Fixture 2 has red 100 and
    // nothing else, so its colour is plain 100.
    show.channelValues[5] = 100;
    for (int i = 0; i < 20; ++i)
        manager->HiResTimer1_Timer();
    EXPECT_EQ(value(1), 200);
    EXPECT_EQ(show.channelMixedColour[2], 200 + 256 * 100);
    EXPECT_EQ(show.channelMixedColour[4], 200 + 256 * 100);
    EXPECT_EQ(show.channelMixedColour[6], 100);
}

// Times typed into the main desk reach the steps unchecked: any float must run without an
// undefined conversion (UBSan) and the main desk's bars get whole numbers in range.
TEST_F(TickTest, ExtremeStepTimesRunWithoutOverflow)
{
    channel(1, "dimmer");
    // Huge, negative, tiny, infinite, not a number and zero: each would end outside the range of
    // int, or divide by something near zero, if it were converted unchecked.
    const float times[] = {1e30f, -1e30f, 1e-35f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(), 0.0f};
    for (const float t : times) {
        SCOPED_TRACE(t);
        Playback &p = sequence(1, {{255}, {0}, {128}});
        show.currentPlayback = 1;
        std::vector<int> maxima, percents;
        // Both hook classes only collect the numbers they are given; the checks follow after all
        // ticks have run.
        struct Desk : MainDeskHooks {
            std::vector<int> &maxima, &percents;
            Desk(std::vector<int> &m, std::vector<int> &p) : maxima(m), percents(p) {}
            void setMainProgressMaximum(int, int m) override { maxima.push_back(m); }
            void setMainProgressValue(int, int v) override { percents.push_back(v); }
        } desk{maxima, percents};
        struct Buttons : ButtonPageHooks {
            std::vector<int> &percents;
            explicit Buttons(std::vector<int> &p) : percents(p) {}
            void updateFadeOutText(const QString &, int percent) override { percents.push_back(percent); }
        } buttons{percents};
        // Declared after the hook objects, so the registrations are destroyed before the objects
        // they refer to.
        const HookRegistration deskRegistration = hooks.install<MainDeskHooks>(desk);
        const HookRegistration buttonsRegistration = hooks.install<ButtonPageHooks>(buttons);
        for (int j = 1; j <= 3; ++j)
            p.stepEdits().setMyFadeTimes(j, t, t, t, t, t);
        // The fade from the current levels has times of its own, which the step times do not
        // cover.
        p.fadeFromCurrentFadeDownTime = p.fadeFromCurrentFadeUpTime = t;
        // The same times go through three paths: a normal GO, a single step forward and a fade out
        // from the current levels.
        p.cmdGo_Click();
        for (int tick = 0; tick < 5; ++tick)
            manager->HiResTimer1_Timer();
        p.cmdFoward_Click();
        p.fromCurrent().fadeOutFromCurrent(true, 0);
        for (int tick = 0; tick < 5; ++tick)
            manager->HiResTimer1_Timer();
        // 10^6 s at 20 ticks a second is 20,000,000 ticks, with one more allowed. Widening to
        // qint64 first keeps the absolute value defined even for the smallest int.
        for (const int m : maxima) // at most the longest time the run counts, 10^6 s
            EXPECT_LE(std::abs(qint64(m)), 1000 * 1000 * 20 + 1);
        for (const int percent : percents)
            EXPECT_TRUE(percent >= 0 && percent <= 100) << percent;
        EXPECT_TRUE(value(1) >= 0 && value(1) <= 255) << value(1);
    }
}

} // namespace

namespace {

// A follow time far shorter than one tick (1e-19 s from a file) holds the step for the tick it is
// found on and the transition runs on the next; the bar shows it full, never a number past 100.
TEST_F(TickTest, AFollowShorterThanOneTickIsOverOnTheNextTick)
{
    channel(1, "dimmer");
    Playback &p = sequence(1, {{255}, {0}});
    show.currentPlayback = 1;
    // 0.05 s at 20 ticks a second is a fade of exactly one tick, while the follow comes to about
    // 2e-18 ticks. Dividing by so small a number is what could push the bar past 100.
    p.stepEdits().setMyFadeTimes(1, 0.05f, 0.05f, 0, 0, 1e-19f);
    p.stepEdits().setMyFadeTimes(2, 0.05f, 0.05f, 0, 0, 1e-19f);
    std::vector<int> follow;
    struct Desk : MainDeskHooks {
        std::vector<int> &follow;
        explicit Desk(std::vector<int> &f) : follow(f) {}
        void setMainProgressValue(int bar, int v) override
        {
            // Only bar 4 is of interest here, and zeros are left out so that a cleared bar does
            // not count as progress.
            if (bar == 4 && v != 0)
                follow.push_back(v);
        }
    } desk{follow};
    const HookRegistration deskRegistration = hooks.install<MainDeskHooks>(desk);
    p.cmdGo_Click();
    // The limit of 100 ticks ends the wait if the chase never gets to step 1, and the assertion
    // below then reports it.
    for (int tick = 0; tick < 100 && p.currentStep != 1; ++tick)
        manager->HiResTimer1_Timer();
    ASSERT_EQ(p.currentStep, 1);
    // Drops what earlier steps wrote, so the list holds the output of the next tick alone.
    follow.clear();
    manager->HiResTimer1_Timer();
    EXPECT_EQ(follow, std::vector<int>{100});
    EXPECT_FALSE(p.followDone);
    manager->HiResTimer1_Timer();
    EXPECT_TRUE(p.followDone);
}

} // namespace
