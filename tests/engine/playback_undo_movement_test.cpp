// Undo snapshots, the list of live playbacks, and the movement centre and scaling of a fixture.
#include "RunTestSupport.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackMovement.h"
#include "engine/PlaybackStepEdits.h"

namespace {

// Adds nothing to RunTest and only gives the undo and live playback tests their own group.
class UndoTest : public RunTest
{
};

// addUndo returns how many snapshots there are after the push, undo how many are left after the
// pop. The first undo brings back the second snapshot, with 99 on channel 1 and 40 on channel 2;
// the second brings back the first one, with 10 and the command 4,2.
TEST_F(UndoTest, UndoRestoresLevelsAndCommandsInReverseOrder)
{
    Playback &p = sequence(1, {{10, 20}, {30, 40}});
    p.stepCommandText[1] = QStringLiteral("4,2");
    EXPECT_EQ(p.stepEdits().addUndo(), 1);
    // The channel comes first and the step second.
    p.stepLevel(1, 1) = 99;
    p.stepCommandText[1] = QStringLiteral("0");
    EXPECT_EQ(p.stepEdits().addUndo(), 2);
    p.stepLevel(2, 2) = 77;
    p.stepSceneName[2] = QStringLiteral("kept"); // names are not part of a snapshot

    EXPECT_EQ(p.stepEdits().undo(), 1);
    EXPECT_EQ(p.stepLevel(1, 1), 99);
    EXPECT_EQ(p.stepLevel(2, 2), 40);
    EXPECT_EQ(p.stepEdits().undo(), 0);
    EXPECT_EQ(p.stepLevel(1, 1), 10);
    EXPECT_EQ(p.stepCommandText[1], QStringLiteral("4,2"));
    EXPECT_EQ(p.stepSceneName[2], QStringLiteral("kept"));
    EXPECT_EQ(p.stepEdits().undo(), 0); // nothing left: nothing changes
    EXPECT_EQ(p.stepLevel(1, 1), 10);
}

// A snapshot holds levels and a step count but no times. Going back from 30 steps to 10 clears the
// level of step 25, while its fade time of 4 s stays.
TEST_F(UndoTest, SnapshotBringsBackItsStepCountAndKeepsTheTimes)
{
    std::vector<std::vector<int>> ten(10, std::vector<int>{50});
    Playback &p = sequence(1, ten);
    ASSERT_EQ(p.stepEdits().addUndo(), 1);
    p.loader().setMaxSequenceSteps(30);
    p.stepEdits().setMyFadeTimes(25, 4.0f, 4.0f, 0, 0, 0);
    p.stepLevel(1, 25) = 200;
    EXPECT_EQ(p.stepEdits().undo(), 0);
    EXPECT_EQ(p.stepCount, 10);
    EXPECT_EQ(p.stepLevel(1, 10), 50);
    EXPECT_EQ(p.stepLevel(1, 25), 0); // beyond what the snapshot held
    EXPECT_FLOAT_EQ(p.stepFadeUp[25], 4.0f);

    // Restored after the memory shrank below the snapshot: the memory grows to hold it.
    ASSERT_EQ(p.stepEdits().addUndo(), 1);
    // The count is set to 0 first so that the memory may shrink. The assertion after it makes sure
    // that it really fell below 10, since otherwise the undo would have nothing to grow.
    p.stepCount = 0;
    p.loader().reDimForStepCount(0, 0);
    ASSERT_LT(p.stepCapacity, 10);
    p.stepEdits().undo();
    EXPECT_EQ(p.stepCount, 10);
    EXPECT_GE(p.stepCapacity, 10);
    EXPECT_EQ(p.stepLevel(1, 10), 50);
}

// A playback without steps gives no snapshot and the count stays 0. The manager's commands and the
// playback's own step edits work on the same stack, so clearing it through one leaves nothing for
// the other.
TEST_F(UndoTest, EmptyPlaybackPushesNothingAndClearEmptiesTheStack)
{
    Playback &p = open(2);
    EXPECT_EQ(p.stepEdits().addUndo(), 0);
    EXPECT_TRUE(p.undoList.empty());
    Playback &q = sequence(3, {{1}});
    EXPECT_EQ(manager->commands().addUndo(3), 1);
    EXPECT_EQ(manager->commands().addUndo(3), 2);
    q.stepEdits().clearUndo();
    EXPECT_EQ(manager->commands().undo(3), 0);
    // There is no playback 99; the answer is 0, the same as for an empty stack.
    EXPECT_EQ(manager->commands().undo(99), 0);
}

TEST_F(UndoTest, LivePlaybackIsListedWithItsNumberAndAlias)
{
    struct LivePalette : PaletteWindowHooks {
        bool paletteLiveMode() override { return true; }
    } palette;
    const HookRegistration paletteRegistration = hooks.install<PaletteWindowHooks>(palette);
    sequence(1, {{100}});
    manager->commands().clkAddPlaybackControl(2, false, true, false); // a visible plain playback is not listed
    // Passed by reference: it goes in as 0 and comes back with the number of the playback that
    // took the alias.
    int live = 0;
    manager->commands().setPlaybackAlias(QStringLiteral("Red"), live, QStringLiteral("shape"));
    ASSERT_GT(live, 0);
    const std::vector<clsLivePlayback> list = manager->queries().returnLivePlaybacks();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].myPlaybackNumber(), live);
    EXPECT_EQ(list[0].myPlaybackName(), QStringLiteral("Red"));
    EXPECT_EQ(manager->registry().findPlayback(live)->caption(), QStringLiteral("Live:Red"));
    // A hidden playback drops out of the list, so being live is not enough to be listed.
    manager->registry().findPlayback(live)->hide();
    EXPECT_TRUE(manager->queries().returnLivePlaybacks().empty());
}

// Sets up two fixtures: fixture 1 has pan on channel 1 and tilt on channel 2, fixture 2 has only a
// pan on channel 3. Both start with the default area, so a test changes only the limit it needs.
class MovementTest : public RunTest
{
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        show.fixtureCount = 2;
        show.fixturePanChannel[1] = 1;
        show.fixtureTiltChannel[1] = 2;
        show.fixturePanChannel[2] = 3; // no tilt
        for (int f = 1; f <= 2; ++f)
            show.resetAreaLimitsForFixture(f);
    }
    // Collects the level of one channel over the steps, which count from 1; without a channel it
    // reads the pan of fixture 1.
    std::vector<int> pans(const Playback &p, int channel = 1) const
    {
        std::vector<int> out;
        for (int i = 1; i <= p.stepCount; ++i)
            out.push_back(p.stepLevel(channel, i));
        return out;
    }
};

// The centre is halfway between the lowest and the highest level over the steps: pan 40 to 200
// gives 120. Halves go to the even number, so 127.5 becomes 128 and 2.5 becomes 2.
TEST_F(MovementTest, CentreOfThePanAndTiltOverTheSteps)
{
    struct Case {
        std::vector<std::vector<int>> steps; // pan, tilt
        int x, y;
    };
    const Case cases[] = {
        {{{40, 90}, {200, 90}, {120, 90}}, 120, 90},
        {{{255, 255}, {255, 255}}, 128, 128}, // never below 255: lowest counts as 0, 127.5 -> 128
        {{{0, 10}, {5, 20}}, 2, 15},          // 2.5 -> 2
    };
    int number = 0;
    for (const Case &c : cases) {
        sequence(++number, c.steps);
        // No centre can be -1, so a result that was never written stands out.
        int x = -1, y = -1;
        manager->commands().returnXYCenter(number, 1, x, y);
        EXPECT_EQ(x, c.x) << number;
        EXPECT_EQ(y, c.y) << number;
    }
    Playback &empty = open(9);
    int x = -1, y = -1;
    empty.movement().returnCenter(1, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    manager->commands().returnXYCenter(42, 1, x, y); // no such playback: untouched
    EXPECT_EQ(x, 0);
}

// Levels are scaled around 128 and then shifted to the centre of the area.
TEST_F(MovementTest, ScalingFitsTheMovementIntoTheArea)
{
    Playback &p = sequence(1, {{0, 128, 7}, {255, 128, 7}, {128, 0, 7}});
    manager->commands().scaleSequenceForPlayback(1); // the default area changes nothing
    EXPECT_EQ(pans(p), (std::vector<int>{0, 255, 128}));
    EXPECT_EQ(pans(p, 2), (std::vector<int>{128, 128, 0}));

    // Traced for 255: 0.498 x 127 + 128 = 191.25, and less 64 that is 127.25, stored as 127. The
    // tilt limits are untouched, so tilt keeps its levels.
    show.fixtureAreaPanMax[1] = 127; // pan 0 .. 127: centre 64, width 127
    manager->commands().scaleSequenceForPlayback(1);
    // Pan scale 0.498, shift -64: 255 -> 127, 128 -> 64; 0 -> |0.498 * -128 + 128| - 64 = 0.25 -> 0.
    EXPECT_EQ(pans(p), (std::vector<int>{0, 127, 64}));
    EXPECT_EQ(pans(p, 2), (std::vector<int>{128, 128, 0}));
    // Channel 3 is the pan of fixture 2 and must not move when fixture 1 has a new area.
    EXPECT_EQ(pans(p, 3), (std::vector<int>{7, 7, 7}));
}

TEST_F(MovementTest, StepsThatWouldLeaveTheRangeAndFixturesWithoutTiltStayAsTheyAre)
{
    Playback &p = sequence(1, {{0, 0, 100}, {255, 255, 200}});
    show.fixtureAreaPanMax[1] = 253; // nearly full width: scale 1, centre 126 (126.5 -> 126), shift -2
    p.movement().scaleSequence(1);
    // Pan 0 would go to -2: that step keeps both its pan and its tilt.
    EXPECT_EQ(pans(p), (std::vector<int>{0, 253}));
    EXPECT_EQ(pans(p, 2), (std::vector<int>{0, 255}));

    // An area up to 10 would squeeze 100 and 200 a long way down; they stay because fixture 2 has
    // no tilt channel and is skipped as a whole.
    show.fixtureAreaPanMax[2] = 10;
    p.movement().scaleSequence(2);
    EXPECT_EQ(pans(p, 3), (std::vector<int>{100, 200}));
    // Neither 0 nor 5000 is one of the two fixtures, and both calls simply have to return.
    p.movement().scaleSequence(0);
    p.movement().scaleSequence(5000);
}

} // namespace
