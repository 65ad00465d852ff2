// Rotating and resizing the movements in the steps: about (128, 128) by angles that grow with the
// fixture's number, and about 127 by a percentage, levels held to 0 .. 255.
#include "ShapeRig.h"

namespace
{

class MovementTransformsTest : public ShapeRig
{
protected:
    int a = 0, b = 0;
    void SetUp() override
    {
        ShapeRig::SetUp();
        a = addHead(1);
        b = addHead(5);
        selectOnly({a, b});
        withSteps(2);
    }
    void put(int f, int step, int pan, int tilt)
    {
        manager->commands().recieveChaserValueData(show().fixturePanChannel[size_t(f)], step, pan, 1);
        manager->commands().recieveChaserValueData(show().fixtureTiltChannel[size_t(f)], step, tilt, 1);
    }
    std::pair<int, int> point(int f, int step) const
    {
        return {at(show().fixturePanChannel[size_t(f)], step), at(show().fixtureTiltChannel[size_t(f)], step)};
    }
};

TEST_F(MovementTransformsTest, TheResizedLevel)
{
    struct Case {
        int level, percent, expected;
    };
    for (const Case &c : {Case{207, 50, 167}, Case{47, 50, 87}, Case{227, 50, 177}, Case{27, 50, 77},
                          Case{190, 200, 253}, Case{200, 200, 255}, Case{0, 300, 0}, Case{99, 100, 99}})
        EXPECT_EQ(MovementTransforms::resized(c.level, c.percent), c.expected) << c.level << " at " << c.percent;
}

TEST_F(MovementTransformsTest, ResizingTouchesOnlyTheChosenPanAndTilt)
{
    const int fine = addType({"pan", "panfine", "tilt", "dimmer"});
    const int c = addFixture(fine, 20);
    selectOnly({a, c});
    put(a, 1, 207, 47);
    for (int ch = 20; ch <= 23; ++ch)
        manager->commands().recieveChaserValueData(ch, 1, 207, 1);
    transforms->resizeShape(false, true, 50);
    EXPECT_EQ(point(a, 1), std::pair(207, 87));
    EXPECT_EQ(at(22, 1), 167); // tilt
    transforms->resizeShape(true, true, 50);
    EXPECT_EQ(point(a, 1), std::pair(167, 107));
    EXPECT_EQ(at(20, 1), 167);
    EXPECT_EQ(at(21, 1), 207); // panfine
    EXPECT_EQ(at(23, 1), 207); // dimmer
}

TEST_F(MovementTransformsTest, RotationTurnsLaterFixturesByTheirNumber)
{
    put(a, 1, 28, 128);
    put(b, 1, 28, 128);
    put(a, 2, 128, 128);
    put(b, 2, 128, 128);
    ASSERT_TRUE(transforms->rotateShape(QStringLiteral("90"), QStringLiteral("90"), QStringLiteral("1")));
    EXPECT_EQ(point(a, 1), std::pair(28, 128)); // the first keeps its path
    EXPECT_EQ(point(b, 1), std::pair(228, 128)); // 2 x 90 degrees
    EXPECT_EQ(point(b, 2), std::pair(128, 128)); // the centre stays
    // A corner turned by 90 degrees lands at pan 256: held to 255.
    put(b, 1, 0, 0);
    ASSERT_TRUE(transforms->rotateShape(QStringLiteral("45"), QStringLiteral("45 degrees"), QStringLiteral("1")));
    EXPECT_EQ(point(b, 1), std::pair(255, 0));
}

TEST_F(MovementTransformsTest, AnOffsetThatIsNoNumberRotatesNothing)
{
    put(b, 1, 28, 128);
    EXPECT_FALSE(transforms->rotateShape(QStringLiteral("90"), QStringLiteral("90"), QStringLiteral("")));
    EXPECT_EQ(point(b, 1), std::pair(28, 128));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.lastMessage().contains(QStringLiteral("nothing was rotated")));
}

TEST_F(MovementTransformsTest, AnAngleStepTooLargeToTurnByRotatesNothing)
{
    // A run of digits typed into the box (the box takes digits only) or a number in exponent form
    // from the palette's rotation box: beyond single precision, the turn would be no number.
    put(a, 1, 28, 128);
    put(b, 1, 28, 128);
    const QString huge = QString(40, QLatin1Char('9'));
    const std::pair<QString, QString> angles[] = {{huge, QStringLiteral("90")},
                                                  {QStringLiteral("90"), QStringLiteral("1e39")},
                                                  {QStringLiteral("-1e39"), QStringLiteral("90")}};
    for (const auto &[pan, tilt] : angles) {
        prompter.shown.clear();
        EXPECT_FALSE(transforms->rotateShape(pan, tilt, QStringLiteral("0"))) << pan.toStdString();
        EXPECT_EQ(point(a, 1), std::pair(28, 128)) << pan.toStdString();
        EXPECT_EQ(point(b, 1), std::pair(28, 128)) << pan.toStdString();
        ASSERT_EQ(prompter.shown.size(), 1u) << pan.toStdString();
        EXPECT_TRUE(prompter.lastMessage().contains(QStringLiteral("nothing was rotated")));
    }
    // A large angle that still fits turns as any other: fixture 2 by twice 3690 degrees, half a turn.
    EXPECT_TRUE(transforms->rotateShape(QStringLiteral("3690"), QStringLiteral("3690"), QStringLiteral("1")));
    EXPECT_EQ(point(a, 1), std::pair(28, 128));
    EXPECT_EQ(point(b, 1), std::pair(228, 128));
}

} // namespace
