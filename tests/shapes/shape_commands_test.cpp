// The ready-made shapes and waves: the multipliers, load mode and curve each sets, the public
// methods that build at once and the menu commands that open the dialog, in their load order.
#include "ShapeRig.h"
#include <set>

namespace
{

// A command leaves its result in two objects, the multipliers and load mode in the dialog and the
// curve in the generator, so the tests read both.
class ShapeCommandsTest : public ShapeRig
{
protected:
    int head = 0;
    void SetUp() override
    {
        ShapeRig::SetUp();
        head = addHead(1);
        select({head});
    }
    struct Values {
        int pan, tilt, mode;
        bool sine;
    };
    // The first multiplier belongs to the pan and the second to the tilt.
    Values values() const { return {dialog->multiplyer, dialog->multplyer1, dialog->myLoadMode, generator->panUsesSine}; }
};

TEST_F(ShapeCommandsTest, EachPublicMethodSetsItsValuesAndBuildsTheShapeAtOnce)
{
    struct Case {
        const char *name;
        void (ShapeCommands::*make)();
        int pan, tilt;
        bool sine;
    };
    // Only the ping-pong row depends on the 20 steps set below: 20 / 3 = 6.67, rounded to 7. The
    // diagonal is 4 at any count tested here, as the 12-step menu test shows.
    const Case cases[] = {
        {"makeCircle", &ShapeCommands::makeCircle, 1, 1, false},
        {"makefigureEight", &ShapeCommands::makefigureEight, 2, 1, true},
        {"makeVerticalLine", &ShapeCommands::makeVerticalLine, 0, 1, true},
        {"makeAtomic", &ShapeCommands::makeAtomic, 3, 2, true},
        {"makeSine", &ShapeCommands::makeSine, 1, 2, true},
        {"makePingPong", &ShapeCommands::makePingPong, 7, 7, true}, // 20 steps / 3
        {"makeDiagonal", &ShapeCommands::makeDiagonal, 4, 4, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        withSteps(20);
        // Curve and mode start out opposite to what is expected and the playback is stopped, so a
        // method that forgets to set one of them, or to start the playback, fails.
        generator->panUsesSine = !c.sine;
        dialog->myLoadMode = 1;
        playback().timerStatus = false;
        (commands->*c.make)();
        const Values v = values();
        EXPECT_EQ(v.pan, c.pan);
        EXPECT_EQ(v.tilt, c.tilt);
        EXPECT_EQ(v.mode, 0);
        EXPECT_EQ(v.sine, c.sine);
        EXPECT_FALSE(dialog->visible()); // built without showing the dialog
        EXPECT_EQ(steps(), 20);         // the dialog's step box
        EXPECT_TRUE(manager->queries().getChaserFlag(1));
    }
    // The circle at size 128: amplitude 64 around (127, 127).
    playback().timerStatus = false;
    // The circle moves the pan by cosine, so step 1 has the pan at full swing, 127 - 64 = 63, and
    // the tilt at its centre. at() takes the channel, then the step; pan is channel 2 and tilt
    // channel 3.
    commands->makeCircle();
    EXPECT_EQ(at(2, 1), 63);
    EXPECT_EQ(at(3, 1), 127);
}

TEST_F(ShapeCommandsTest, PingPongTakesAThirdOfTheStepCount)
{
    // The third is rounded, not cut off: 2 / 3 = 0.67 gives 1 and 1 / 3 = 0.33 gives 0. An empty
    // playback gives 0 as well.
    for (const auto &[count, multiplier] : {std::pair{20, 7}, std::pair{2, 1}, std::pair{1, 0}, std::pair{0, 0}}) {
        SCOPED_TRACE(count);
        withSteps(count);
        commands->makePingPong();
        EXPECT_EQ(dialog->multiplyer, multiplier);
        EXPECT_EQ(dialog->multplyer1, multiplier);
    }
}

TEST_F(ShapeCommandsTest, TheHorizontalLineAndTheWiggleKeepThePreviousCurve)
{
    // The circle leaves cosine and the sine shape leaves sine, so both curves are seen to survive.
    for (auto before : {&ShapeCommands::makeCircle, &ShapeCommands::makeSine}) {
        (commands->*before)();
        const bool curve = generator->panUsesSine;
        commands->makeHorizontalLine();
        EXPECT_EQ(values().pan, 1);
        EXPECT_EQ(values().tilt, 0);
        EXPECT_EQ(generator->panUsesSine, curve);
        commands->makeWiggle();
        EXPECT_EQ(values().pan, 3);
        EXPECT_EQ(values().tilt, 1);
        EXPECT_EQ(generator->panUsesSine, curve);
    }
}

TEST_F(ShapeCommandsTest, RandomMultipliersFallInOneToTwentyFour)
{
    std::set<int> seen;
    // 400 rounds give 800 draws for 24 values. With even draws a value is practically never
    // missed, which lets the test demand all 24.
    for (int i = 0; i < 400; ++i) {
        commands->makeRandom();
        for (int m : {int(dialog->multiplyer), int(dialog->multplyer1)}) {
            ASSERT_GE(m, 1);
            ASSERT_LE(m, 24);
            seen.insert(m);
        }
        EXPECT_TRUE(generator->panUsesSine);
    }
    EXPECT_EQ(seen.size(), 24u);
    // The menu command draws from the same range but leaves the cosine curve, where makeRandom
    // leaves sine.
    commands->randomForRealClick_Click();
    EXPECT_GE(dialog->multiplyer, 1);
    EXPECT_LE(dialog->multiplyer, 24);
    EXPECT_FALSE(generator->panUsesSine);
}

TEST_F(ShapeCommandsTest, MakeNoneChangesNothing)
{
    withSteps(5);
    // Puts 99 into channel 2 at step 3 of playback 1, a mark that any rebuilt shape would be
    // likely to overwrite.
    manager->commands().recieveChaserValueData(2, 3, 99, 1);
    dialog->multiplyer = 9;
    dialog->multplyer1 = 8;
    generator->panUsesSine = true;
    commands->makeNone();
    EXPECT_EQ(steps(), 5);
    EXPECT_EQ(at(2, 3), 99);
    EXPECT_EQ(values().pan, 9);
    EXPECT_EQ(values().tilt, 8);
    EXPECT_TRUE(generator->panUsesSine);
    // Setting the multipliers above does not load the dialog, and makeNone must not load it
    // either.
    EXPECT_FALSE(dialog->loaded());
}

// The menu commands open the dialog for the operator. "Circle", "Vertical Line" and the waves set the
// values before the dialog loads, the others after: a dialog those load shows the captions of the
// mode set before.
TEST_F(ShapeCommandsTest, MenuCommandsOpenTheDialogInTheirLoadOrder)
{
    struct Case {
        const char *name;
        void (ShapeCommands::*click)();
        int pan, tilt, mode;
        int sine; // -1: unchanged
        bool setsBeforeLoading;
        bool clearsEditing;
    };
    // The horizontal line and the wiggle set a curve here, sine and cosine, although
    // makeHorizontalLine and makeWiggle keep the previous one. Only the last two waves leave it
    // alone.
    const Case cases[] = {
        {"Circle", &ShapeCommands::circleShapeMake_Click, 1, 1, 0, 0, true, true},
        {"Figure Eight", &ShapeCommands::figureEightClick_Click, 2, 1, 0, 1, false, false},
        {"Vertical Line", &ShapeCommands::clkVerticalLine_Click, 0, 1, 0, 1, true, false},
        {"Horizontal Line", &ShapeCommands::lineClick_Click, 1, 0, 0, 1, false, false},
        {"Atomic", &ShapeCommands::randomClick_Click, 3, 2, 0, 1, false, false},
        {"Wiggle", &ShapeCommands::randomTwoClick_Click, 3, 1, 0, 0, false, false},
        {"Sine", &ShapeCommands::sineClick_Click, 1, 2, 0, 1, false, true},
        {"PingPong", &ShapeCommands::pingPongClick_Click, 4, 4, 0, 1, false, true}, // 12 steps
        {"Diagonal", &ShapeCommands::diagonalClick_Click, 4, 4, 0, 1, false, true},
        {"CoSine Wave", &ShapeCommands::clkCosinewave_Click, 1, 1, 1, 0, true, false},
        {"Sine Wave", &ShapeCommands::clkSineWave_Click, 1, 1, 1, 1, true, false},
        {"Wave 1", &ShapeCommands::clkWaveOne_Click, 2, 1, 1, -1, true, false},
        {"Wave 2", &ShapeCommands::clkWaveTwo_Click, 3, 1, 1, -1, true, false},
    };
    for (const Case &c : cases) {
        for (const int modeBefore : {0, 1}) {
            for (const bool curveBefore : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + " after mode " + std::to_string(modeBefore) +
                             (curveBefore ? ", sine" : ", cosine"));
                withSteps(12);
                // The captions are chosen while the dialog loads, so it has to be unloaded for
                // every combination or the click would find the old ones.
                dialog->unload();
                dialog->myLoadMode = modeBefore;
                generator->editingText = true;
                generator->panUsesSine = curveBefore;
                (commands->*c.click)();
                const Values v = values();
                EXPECT_EQ(v.pan, c.pan);
                EXPECT_EQ(v.tilt, c.tilt);
                EXPECT_EQ(v.mode, c.mode);
                EXPECT_EQ(v.sine, c.sine < 0 ? curveBefore : c.sine == 1);
                EXPECT_TRUE(dialog->visible());
                // Figure Eight after mode 1 loads while the mode is still 1 and shows "Max Value",
                // though the mode ends as 0. Circle sets 0 first and shows "Size For X".
                const int loadedMode = c.setsBeforeLoading ? c.mode : modeBefore;
                EXPECT_EQ(dialog->lblX, loadedMode ? QStringLiteral("Max Value") : QStringLiteral("Size For X"));
                // The step box comes from loading the dialog, not from the 12 steps of the
                // playback.
                EXPECT_EQ(dialog->txtSteps, QStringLiteral("20"));
                EXPECT_EQ(generator->editingText, !c.clearsEditing);
                EXPECT_EQ(steps(), 12); // opening the dialog leaves the playback's steps alone
            }
        }
    }
}

// The dialog builds nothing from boxes that hold no number; a wave (mode 1) runs between the two
// sizes on the generator's FX channel.
TEST_F(ShapeCommandsTest, CreateShapeReadsTheDialogsBoxes)
{
    withSteps(3);
    dialog->load();
    // Text that is no number must leave the 3 steps in place and the playback stopped.
    dialog->txtSteps = QStringLiteral("lots");
    dialog->createShape();
    EXPECT_EQ(steps(), 3);
    EXPECT_FALSE(manager->queries().getChaserFlag(1));

    dialog->txtSteps = QStringLiteral("10");
    dialog->TxtSize = QStringLiteral("255"); // amplitude 128 (127.5 to even)
    dialog->txtSize1 = QStringLiteral("1");  // amplitude 0 (0.5 to even)
    dialog->multiplyer = dialog->multplyer1 = 1;
    dialog->createShape();
    EXPECT_EQ(steps(), 10);
    // The pan swings below zero, 127 - 128 = -1, and is stored without its sign. With amplitude 0
    // the tilt stays at 127.
    EXPECT_EQ(at(2, 1), 1); // |127 - 128|
    EXPECT_EQ(at(3, 3), 127);
    EXPECT_TRUE(manager->queries().getChaserFlag(1));

    dialog->myLoadMode = 1;
    dialog->txtSteps = QStringLiteral("6");
    fx->Combo1 = QStringLiteral("dimmer");
    generator->panUsesSine = false;
    dialog->createShape();
    EXPECT_EQ(steps(), 6);
    // Still the 1 left by the shape built before; a wave written to this channel would have put
    // 255 here.
    EXPECT_EQ(at(2, 1), 1); // the pan is no FX channel
    EXPECT_EQ(at(1, 1), 255);
    // Six steps are 60 degrees apart: step 1 gives 1 + 254 = 255 and step 2 gives 1 + 127 = 128.
    EXPECT_EQ(at(1, 2), 128); // 1 + |cos 60 * 254|
}

} // namespace
