// The step shifts: a pattern turned round by an offset that grows from group to group, inside the
// generator's step range; the buffer and index rules kept inside the buffer for any shift; boxes
// that hold no number shift nothing.
#include "ShapeRig.h"

namespace
{

class StepShiftTest : public ShapeRig
{
protected:
    std::vector<int> heads;
    void SetUp() override
    {
        ShapeRig::SetUp();
        for (int start : {1, 5, 9, 13})
            heads.push_back(addHead(start));
    }
    // The same pattern on the dimmer of every head.
    void pattern(const std::vector<int> &levels)
    {
        withSteps(int(levels.size()));
        generator->setStepRange(1, int(levels.size()));
        for (int f : heads)
            for (size_t s = 0; s < levels.size(); ++s)
                manager->commands().recieveChaserValueData(dimmer(f), int(s) + 1, levels[s], 1);
    }
    int dimmer(int f) const { return show().fixtureStartChannel[size_t(f)]; }
    // The step of the fixture's dimmer that holds `level` (0: none).
    int stepWith(int f, int level) const
    {
        for (int s = 1; s <= steps(); ++s)
            if (at(dimmer(f), s) == level)
                return s;
        return 0;
    }
    std::vector<int> column(int channel) const
    {
        std::vector<int> levels;
        for (int s = 1; s <= steps(); ++s)
            levels.push_back(at(channel, s));
        return levels;
    }
};

TEST_F(StepShiftTest, ThePatternRunsFromFixtureToFixture)
{
    struct Case {
        const char *shift, *group;
        std::vector<int> stepOfTheHundred; // fixtures 1 .. 3
    };
    const Case cases[] = {
        {"2", "1", {1, 5, 3}},
        {"2", "2", {1, 1, 5}},   // the first two share an offset
        {"-9", "1", {1, 4, 1}},  // far below the range: read round its end, never past the buffer
        {"2.5", "1", {1, 4, 2}}, // offsets 1, 4 (3.5 to even), 6 (6.5 to even)
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "S " << c.shift << " G " << c.group);
        pattern({0, 100, 0, 0, 0, 0});
        selectOnly({1, 2, 3});
        ASSERT_TRUE(shift->newShiftShape(QStringLiteral(" dimmer"), QString::fromLatin1(c.shift),
                                         QString::fromLatin1(c.group)));
        EXPECT_EQ((std::vector<int>{stepWith(1, 100), stepWith(2, 100), stepWith(3, 100)}), c.stepOfTheHundred);
        EXPECT_EQ(column(dimmer(4)), (std::vector<int>{0, 100, 0, 0, 0, 0})); // not selected
    }
}

TEST_F(StepShiftTest, FourFixturesTakeOffsetsOneToFour)
{
    pattern({255, 0, 0, 0});
    selectOnly({1, 2, 3, 4});
    ASSERT_TRUE(shift->newShiftShape(QStringLiteral("dimmer"), QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_EQ(column(dimmer(1)), (std::vector<int>{0, 0, 0, 255}));
    EXPECT_EQ(column(dimmer(2)), (std::vector<int>{0, 0, 255, 0}));
    EXPECT_EQ(column(dimmer(3)), (std::vector<int>{0, 255, 0, 0}));
    EXPECT_EQ(column(dimmer(4)), (std::vector<int>{255, 0, 0, 0}));
}

TEST_F(StepShiftTest, ABoxWithoutANumberShiftsNothingAndSaysWhy)
{
    for (const auto &[s, g] : {std::pair{"", "1"}, std::pair{"1", "two"}}) {
        pattern({0, 100, 0, 0});
        selectOnly({1, 2, 3});
        prompter.shown.clear();
        EXPECT_FALSE(shift->newShiftShape(QStringLiteral("dimmer"), QString::fromLatin1(s), QString::fromLatin1(g)));
        EXPECT_FALSE(shift->shiftPanTiltSteps(true, true, true, QString::fromLatin1(s), QString::fromLatin1(g)));
        for (int f : {1, 2, 3})
            EXPECT_EQ(stepWith(f, 100), 2);
        ASSERT_EQ(prompter.shown.size(), 2u);
        EXPECT_TRUE(prompter.messages()[0].startsWith(QStringLiteral("General error ")));
        EXPECT_TRUE(prompter.messages()[1].startsWith(QStringLiteral("Not all fixtures have pan and tilt channels ")));
    }
}

TEST_F(StepShiftTest, TheRangeHoldsTheShiftAndAStaleEndIsHeldToTheSteps)
{
    pattern({10, 20, 30, 40, 50, 60});
    selectOnly({1});
    generator->setStepRange(1, 50); // longer than the playback
    ASSERT_TRUE(shift->newShiftShape(QStringLiteral("dimmer"), QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_EQ(steps(), 6);
    EXPECT_EQ(column(dimmer(1)), (std::vector<int>{20, 30, 40, 50, 60, 10}));

    pattern({10, 20, 30, 40, 50, 60});
    generator->setStepRange(5, 4); // empty
    ASSERT_TRUE(shift->newShiftShape(QStringLiteral("dimmer"), QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_EQ(column(dimmer(1)), (std::vector<int>{10, 20, 30, 40, 50, 60}));
}

// Every offset the walk can hold, every step of every range: the position lies in the buffer.
TEST_F(StepShiftTest, EveryIndexLiesInTheBuffer)
{
    for (int n = 1; n <= 9; ++n)
        for (int start = 1; start <= n; ++start)
            for (int end = start; end <= n; ++end) {
                const std::vector<int> buffer = StepShift::layBuffer(std::vector<int>(size_t(n), 1), end - start + 1);
                ASSERT_EQ(int(buffer.size()), 2 * n + 1);
                for (int o = -end; o <= end; ++o)
                    for (int j = start; j <= end; ++j) {
                        const int at = StepShift::indexFor(o, j, end);
                        ASSERT_GE(at, 0);
                        ASSERT_LT(at, int(buffer.size())) << n << " " << start << " " << end << " " << o << " " << j;
                    }
            }
    // Walks with any shift stay within -E .. E once checked.
    for (double s : {-1000.0, -9.0, -1.0, 0.0, 0.5, 3.0, 77.0}) {
        StepShift::Walk walk({s, 1}, 6);
        for (int i = 0; i < 50; ++i) {
            walk.check();
            ASSERT_LE(std::abs(walk.offset()), 6) << s;
            walk.counted();
        }
    }
}

TEST_F(StepShiftTest, TheMovementShiftTurnsEachFixturesOwnPath)
{
    withSteps(4);
    generator->setStepRange(1, 4);
    selectOnly({1, 2});
    for (int f : {1, 2})
        for (int s = 1; s <= 4; ++s) {
            manager->commands().recieveChaserValueData(dimmer(f) + 1, s, 10 * s + f, 1); // pan
            manager->commands().recieveChaserValueData(dimmer(f) + 2, s, 100 + 10 * s + f, 1); // tilt
        }
    ASSERT_TRUE(shift->shiftPanTiltSteps(false, true, false, QStringLiteral("1"), QStringLiteral("1")));
    // Pan as it was; tilt turned by 1 for fixture 1 and by 2 for fixture 2, each its own.
    EXPECT_EQ(column(dimmer(1) + 1), (std::vector<int>{11, 21, 31, 41}));
    EXPECT_EQ(column(dimmer(1) + 2), (std::vector<int>{121, 131, 141, 111}));
    EXPECT_EQ(column(dimmer(2) + 1), (std::vector<int>{12, 22, 32, 42}));
    EXPECT_EQ(column(dimmer(2) + 2), (std::vector<int>{132, 142, 112, 122}));

    ASSERT_TRUE(shift->shiftPanTiltSteps(false, false, true, QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_EQ(column(dimmer(1) + 1), (std::vector<int>{21, 31, 41, 11}));
    EXPECT_EQ(column(dimmer(2) + 1), (std::vector<int>{22, 32, 42, 12}));

    withSteps(0);
    EXPECT_TRUE(shift->shiftPanTiltSteps(true, false, false, QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_EQ(steps(), 0);
}

} // namespace
