// The movement frame beside the pad: the fan's offsets, one nudge step of coarse and fine levels,
// the held nudge on its 50 ms timer moving the owning playbacks, the wing's single step, the value
// and fan buttons, and the flip of heads that turn more than 360 degrees.
#include "PaletteRig.h"
#include "attributes/PanTiltMoves.h"
#include "attributes/ui/PanTiltNudges.h"
#include "attributes/ui/PanTiltPad.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/HiTime.h"
#include "palette/PaletteHooks.h"
#include "palette/PaletteState.h"

namespace
{

using PanTiltMoves::FanMode;
using PanTiltMoves::Levels;

// The middle that fanMiddle returns is half the count plus 1.3, so 6 gives 4.3 and 4 gives 3.3. It
// lies off the true centre, and the offsets are therefore lopsided.
TEST(PanTiltMoves, TheFanSpreadsTheSelectionAroundItsMiddleStartOrEnd)
{
    const float six = PanTiltMoves::fanMiddle(6);
    EXPECT_FLOAT_EQ(six, 4.3f);
    // Each centre offset is the position k less the middle: 1 - 4.3 = -3.3 for the first head and
    // 6 - 4.3 = 1.7 for the last.
    const float centre[] = {-3.3f, -2.3f, -1.3f, -0.3f, 0.7f, 1.7f};
    for (int k = 1; k <= 6; ++k)
        EXPECT_NEAR(PanTiltMoves::fanOffset(FanMode::Center, k, six, 1, 6), centre[k - 1], 1e-5) << k;
    EXPECT_FLOAT_EQ(PanTiltMoves::fanMiddle(4), 3.3f);
    EXPECT_NEAR(PanTiltMoves::fanOffset(FanMode::Center, 4, 3.3f, 1, 4), 0.7, 1e-5);
    EXPECT_EQ(PanTiltMoves::fanOffset(FanMode::Start, 3, six, 2, 9), 3);
    EXPECT_EQ(PanTiltMoves::fanOffset(FanMode::End, 3, six, 2, 9), 4);
    EXPECT_EQ(PanTiltMoves::fanOffset(FanMode::Off, 3, six, 2, 9), 0);

    FanMode mode = FanMode::Off;
    QStringList captions;
    // Five steps through a cycle of four modes, so that the last one proves the wrap from Off back
    // to Center.
    for (int i = 0; i < 5; ++i) {
        mode = PanTiltMoves::nextFanMode(mode);
        captions << PanTiltMoves::fanCaption(mode);
    }
    EXPECT_EQ(captions, QStringList({"Fan Center", "Fan Start", "Fan End", "Fan Off", "Fan Center"}));
    // The mode is read back from the whole caption. A caption without its second word gives no
    // value rather than a default mode.
    EXPECT_EQ(PanTiltMoves::fanModeOf(QStringLiteral("Fan End")), FanMode::End);
    EXPECT_EQ(PanTiltMoves::fanModeOf(QStringLiteral("Fan")), std::nullopt);
}

TEST(PanTiltMoves, OneStepMovesTheFineChannelFirstAndTheCoarseOneWhenItRunsOut)
{
    // Without a fine channel a step is one level plus the offset, and the numeric step is not
    // used: 100 - 1 - 2 = 97, and 253 + 1 + 1 = 255. With a fine channel the step goes to fine.
    // Going up past the top, 240 + 32 does not carry its remainder: coarse gains one and fine
    // restarts at 0, unless coarse is already 255, where both stop at 255.
    const struct {
        bool up, hasFine;
        Levels now;
        int step;
        float offset;
        Levels expected;
    } cases[] = {
        {false, false, {0, 0}, 0, 0, {0, 0}},        // coarse only at 0 stays
        {false, false, {1, 0}, 0, 0, {0, 0}},        // at 1 goes to 0
        {false, false, {100, 0}, 0, 2, {97, 0}},     // spread by its offset
        {false, false, {100, 0}, 0, 1.5f, {98, 0}},  // 97.5 to the even 98
        {true, false, {255, 0}, 0, 0, {255, 0}},     // never beyond 255
        {true, false, {253, 0}, 0, 1, {255, 0}},
        {false, true, {10, 0}, 0, 0, {9, 255}},      // step 0: down only from fine 0
        {false, true, {10, 7}, 0, 0, {10, 7}},
        {true, true, {10, 7}, 0, 0, {10, 7}},        // step 0 never moves up
        {false, true, {10, 200}, 32, 0, {10, 168}},
        {false, true, {0, 20}, 32, 0, {0, 0}},       // coarse 0, fine at or below the step
        {true, true, {10, 200}, 32, 0, {10, 232}},
        {true, true, {10, 240}, 32, 0, {11, 0}},
        {true, true, {255, 240}, 32, 0, {255, 255}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.up ? "up " : "down ") << c.now.coarse << "/" << c.now.fine << " step "
                                        << c.step << " offset " << c.offset);
        const Levels l = c.up ? PanTiltMoves::increase(c.now, c.hasFine, c.step, c.offset)
                              : PanTiltMoves::decrease(c.now, c.hasFine, c.step, c.offset);
        EXPECT_EQ(l.coarse, c.expected.coarse);
        EXPECT_EQ(l.fine, c.expected.fine);
    }
}

// The pan level is turned into degrees of the head's range, moved by 360 and turned back. At range
// 720 level 200 is 200 x 720 / 255 = 564.7 degrees; less 360 that is 204.7, which is level 72.
// Where neither a turn back nor a turn forward stays inside the range, no value comes back, and
// the caller must leave the head alone.
TEST(PanTiltMoves, TheFlipTurnsHeadsOfMoreThan360DegreesByAFullTurn)
{
    const struct {
        int range;
        Levels now;
        bool hasFine;
        std::optional<int> coarse;
    } cases[] = {
        {720, {200, 0}, false, 72},  // 564.7 degrees back to 204.7
        {360, {200, 0}, false, {}},  // a full turn is all it has
        {540, {255, 0}, false, 85},  // 540 back to 180
        {540, {0, 0}, false, 170},   // 0 forward to 360
        {540, {128, 0}, false, {}},  // 270: neither
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.range << " at " << c.now.coarse);
        const std::optional<Levels> l = PanTiltMoves::flip(c.range, c.now, c.hasFine);
        // This has to be an ASSERT: it ends the test on a mismatch, so the expected coarse level
        // is not read below when there is none.
        ASSERT_EQ(l.has_value(), c.coarse.has_value());
        if (l) {
            EXPECT_EQ(l->coarse, *c.coarse);
        }
    }
    // With a fine channel the position is coarse x 255 + fine, here 51100 of 65025 units or 565.8
    // degrees. The turn leaves 205.8, which is rounded to whole degrees before it is split again.
    // One unit is about 0.011 degrees, so the tolerance of 0.01 accepts only the nearest units. As
    // coarse counts 255 units, fine has to stay below 255.
    const std::optional<Levels> fine = PanTiltMoves::flip(720, {200, 100}, true);
    ASSERT_TRUE(fine);
    // 565.8 degrees back to the whole 206, in units of 720 / 65025 degrees.
    EXPECT_NEAR((fine->coarse * 255 + fine->fine) * 720.0 / 65025, 206, 0.01);
    EXPECT_LT(fine->fine, 255);
}

// The nudges belong to the pad, which is looked up in the window on each call, so the helpers hold
// no pointer of their own.
class NudgesTest : public PaletteRig
{
protected:
    PanTiltNudges &nudges() const { return window->findChild<PanTiltPad *>()->nudges(); }
    ButtonPlus &nudge(PanTiltControl::Direction d) const { return *nudges().nudgeButton(d); }
    // Coarse-only heads (pan, tilt, dimmer) from 1, 11, 21.
    int heads(int count)
    {
        // Fixtures are selected by number in the order they were added, while levels are read by
        // channel: fixture 2 is the head whose pan is channel 11 and whose tilt is channel 12. The
        // type number is returned for tests that go on to change the type, such as its pan range.
        const int head = addType(QStringLiteral("Head"), {"pan", "tilt", "dimmer"});
        for (int i = 0; i < count; ++i)
            addFixture(head, 1 + 10 * i);
        analyse();
        return head;
    }
};

// The scanner is fixture 3 and has pan on channel 31 but no tilt. It is selected and owned like
// the heads, so only the absent tilt can explain why its stored pan stays at 40.
TEST_F(NudgesTest, HoldingANudgeTicksEvery50MsAndMovesEverySelectedHeadInItsOwningPlayback)
{
    heads(2);
    addFixture(addType(QStringLiteral("Scanner"), {"pan", "dimmer"}), 31);
    analyse();
    select({1, 2, 3});
    Playback &three = stepsIn(3, 2, true);
    // Each channel's owner decides which playback a held nudge writes to, so the tilt channels are
    // given to playback 3 as well.
    for (int c : {1, 2, 11, 12, 31})
        show().channelOwner[size_t(c)] = 3;
    // The stored steps and the live output start at the same 40, so after the ticks both can be
    // checked against the same 42.
    for (int s = 1; s <= 2; ++s)
        three.stepLevel(1, s) = three.stepLevel(11, s) = three.stepLevel(31, s) = 40;
    show().channelValues[1] = show().channelValues[11] = show().channelValues[31] = 40;
    window->cmdMisc1_Click();

    HiTime &timer = nudges().moveTimer();
    EXPECT_EQ(timer.interval(), 50);
    EXPECT_FALSE(timer.enabled());
    emit nudge(PanTiltControl::Left).MouseDown(1, 0, 5, 5);
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(nudge(PanTiltControl::Left).faceColor(), 255);
    EXPECT_TRUE(window->state().movingLeft);
    // The timer is fired by hand, so the test does not wait for real time. Each tick moves a
    // coarse-only head by one level, and two ticks give 40 + 2 = 42. Left raises pan because
    // levels grow towards the left edge of the pad.
    timer.fire();
    timer.fire();
    for (int s = 1; s <= 2; ++s) {
        EXPECT_EQ(three.stepLevel(1, s), 42) << s;
        EXPECT_EQ(three.stepLevel(11, s), 42) << s;
        EXPECT_EQ(three.stepLevel(31, s), 40) << "a head without tilt is not moved in the playback";
        EXPECT_EQ(three.stepLevel(2, s), 0) << "tilt stays";
    }
    EXPECT_EQ(level(1), 42) << "the live pan follows";
    EXPECT_EQ(level(11), 42);
    // The test never sets the current playback itself; the change comes from the nudge.
    EXPECT_EQ(show().currentPlayback, 3) << "the pan channel's owner became current";

    emit nudge(PanTiltControl::Left).MouseUp(1, 0, 5, 5);
    EXPECT_FALSE(timer.enabled());
    EXPECT_FALSE(window->state().movingLeft);
    EXPECT_EQ(nudge(PanTiltControl::Left).faceColor(), PanTiltNudges::IdleNudgeColour);

    // Leaving the tab stops a nudge still held.
    emit nudge(PanTiltControl::Up).MouseDown(1, 0, 5, 5);
    window->openTab(frmPalettes::cmdColor);
    EXPECT_FALSE(timer.enabled());
    EXPECT_FALSE(window->state().movingUp);
}

// Unlike the held nudge, this single step gets its playback from currentPlayback; no channel owner
// is set here. The live output moves for both heads, but the stored steps change for fixture 1
// alone, in both steps of the playback.
TEST_F(NudgesTest, TheWingsStepWritesOnlyTheFirstSelectedHeadIntoTheRunningPlayback)
{
    heads(2);
    select({1, 2});
    Playback &one = stepsIn(1, 2, true);
    show().currentPlayback = 1;
    show().channelValues[1] = show().channelValues[11] = 50;
    // The first argument is the vertical direction and the second the horizontal one: (0, -1) is
    // left, (1, 0) is down and (0, 1) is right.
    nudges().nudgePanTilt(0, -1); // left
    EXPECT_EQ(level(1), 51);
    EXPECT_EQ(level(11), 51) << "the fan step moves every selected head live";
    EXPECT_EQ(one.stepLevel(1, 1), 51);
    EXPECT_EQ(one.stepLevel(1, 2), 51);
    EXPECT_EQ(one.stepLevel(11, 1), 0) << "only the first goes into the playback";
    EXPECT_EQ(show().channelEdited[1], 1);
    EXPECT_FALSE(window->state().movingLeft);

    // Down: coarse-only heads at 0 stay, at 1 go to 0.
    show().channelValues[2] = 0;
    show().channelValues[12] = 1;
    nudges().nudgePanTilt(1, 0);
    EXPECT_EQ(level(2), 0);
    EXPECT_EQ(level(12), 0);

    // The wing's other way: a lit button and its flag, one tick, then everything reset.
    show().channelValues[2] = show().channelValues[12] = 20;
    // The colour and the flag are set by hand to stand for a nudge under way. stopPanTiltMove
    // still makes one move, 20 to 21, before it clears them, so a short press is not lost.
    nudge(PanTiltControl::Up).setFaceColor(255);
    window->state().movingUp = true;
    nudges().stopPanTiltMove();
    EXPECT_EQ(level(2), 21);
    EXPECT_FALSE(window->state().movingUp);
    EXPECT_EQ(nudge(PanTiltControl::Up).faceColor(), PanTiltNudges::IdleNudgeColour);
}

TEST_F(NudgesTest, TheWingsNudgeKeysStepTheLiveLevelsOnceAndLeaveNothingHeld)
{
    heads(2);
    select({1, 2});
    show().channelValues[1] = show().channelValues[11] = 50; // pan
    show().channelValues[2] = show().channelValues[12] = 30; // tilt
    PaletteWingControls &wing = console->hooks().get<PaletteWingControls>();
    // The rows run in order and build on each other: Right takes back what Left added, 50 to 51 to
    // 50, and Down does the same for Up, 30 to 31 to 30. Moving a row changes the levels expected
    // after it.
    const struct {
        PaletteWingControls::Nudge key;
        int channel, level;
    } steps[] = {
        {PaletteWingControls::Nudge::Left, 1, 51},
        {PaletteWingControls::Nudge::Right, 1, 50},
        {PaletteWingControls::Nudge::Up, 2, 31},
        {PaletteWingControls::Nudge::Down, 2, 30},
    };
    for (const auto &s : steps) {
        wing.singlePanTiltMove(s.key);
        EXPECT_EQ(level(s.channel), s.level) << int(s.key);
        EXPECT_EQ(level(s.channel + 10), s.level) << int(s.key) << ": every selected head steps live";
        const PaletteState &state = window->state();
        EXPECT_FALSE(state.movingLeft || state.movingRight || state.movingUp || state.movingDown) << int(s.key);
        // The four directions are numbered 0 to 3, and the cast relies on that.
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(nudge(PanTiltControl::Direction(d)).faceColor(), PanTiltNudges::IdleNudgeColour) << int(s.key);
    }
}

TEST_F(NudgesTest, TheFanAndValueButtonsStepThroughTheirStates)
{
    ButtonPlus &fan = *nudges().FanButton();
    EXPECT_EQ(fan.text(), QStringLiteral("Fan Off"));
    EXPECT_EQ(fan.faceColor(), 0);
    // From Off two clicks pass Center and reach Start; two more pass End and return to Off. Off is
    // also the one state checked here with face colour 0.
    nudges().FanButton_Click();
    nudges().FanButton_Click();
    EXPECT_EQ(fan.text(), QStringLiteral("Fan Start"));
    EXPECT_EQ(fan.faceColor(), PanTiltNudges::IdleNudgeColour);
    nudges().FanButton_Click();
    nudges().FanButton_Click();
    EXPECT_EQ(fan.text(), QStringLiteral("Fan Off"));
    EXPECT_EQ(fan.faceColor(), 0);

    EXPECT_EQ(nudges().getValueButtonStep(), 255) << "c255 is chosen at load";
    EXPECT_EQ(nudges().c1()->text(), QStringLiteral("32"));
    // c255 is the last button of the cycle, so the next one is c1. The step is not the number in a
    // button's name: c1 gives 32, as its caption says, and c128 gives 127.
    emit nudges().c255()->Click();
    nudges().cycleValueButtons();
    EXPECT_EQ(nudges().c1()->faceColor(), PanTiltNudges::ChosenValueColour);
    EXPECT_EQ(nudges().c255()->faceColor(), PanTiltNudges::ValueColour);
    EXPECT_EQ(nudges().getValueButtonStep(), 32);
    emit nudges().c128()->Click();
    EXPECT_EQ(nudges().getValueButtonStep(), 127);
    nudges().resetValueButtons();
    EXPECT_EQ(nudges().getValueButtonStep(), 0);
    nudges().cycleValueButtons();
    EXPECT_EQ(nudges().getValueButtonStep(), 0) << "with none chosen the cycle does nothing";

    // Fan Start: three coarse-only heads at 100 stepped right spread to 98, 97, 96.
    heads(3);
    select({1, 2, 3});
    show().channelValues[1] = show().channelValues[11] = show().channelValues[21] = 100;
    nudges().FanButton_Click();
    nudges().FanButton_Click();
    nudges().nudgePanTilt(0, 1);
    EXPECT_EQ(level(1), 98);
    EXPECT_EQ(level(11), 97);
    EXPECT_EQ(level(21), 96);
}

TEST_F(NudgesTest, TheFlipTurnsOnlyHeadsOfMoreThan360Degrees)
{
    // Both heads stand at level 200 and differ in their range: 720 lets the first turn back by 360
    // degrees to level 72, while 360 leaves the second no room for a full turn.
    const int wide = heads(1);
    type(wide).panRange = 720;
    const int plain = addType(QStringLiteral("Plain"), {"pan", "tilt"});
    type(plain).panRange = 360;
    addFixture(plain, 40);
    analyse();
    select({1, 2});
    show().channelValues[1] = 200;
    show().channelValues[40] = 200;
    // Cleared first, so that the flag checked below can only come from the flip.
    show().sequenceChanged = false;
    emit nudges().command360Flip()->Click();
    EXPECT_EQ(level(1), 72);
    EXPECT_EQ(level(40), 200);
    EXPECT_TRUE(show().sequenceChanged);
    EXPECT_EQ(nudges().command360Flip()->text(), QStringLiteral("360 Flip"));
}

} // namespace
