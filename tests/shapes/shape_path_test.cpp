// The path generator drawCircle and the generator's shared services: the centres, sine and cosine
// in degrees, the angle step and the step count it leaves, the fill of the other channels.
#include "ShapeRig.h"
#include <cmath>

namespace
{

class ShapePath : public ShapeRig
{
protected:
    int head = 0; // dimmer 1, pan 2, tilt 3, gobo 4
    void SetUp() override
    {
        ShapeRig::SetUp();
        head = addHead(1);
        select({head});
    }
    int pan(int step) const { return at(2, step); }
    int tilt(int step) const { return at(3, step); }
};

TEST_F(ShapePath, ACircleStartsLeftOfItsCentreAndReachesTheTopAtNinetyDegrees)
{
    withSteps(20); // 18 degrees a step: t = 90 is step 6
    generator->drawCircle(60, 60, 1, 1, false);
    EXPECT_EQ(steps(), 20);
    EXPECT_EQ(pan(1), 67);
    EXPECT_EQ(tilt(1), 127);
    EXPECT_EQ(pan(6), 127);
    EXPECT_EQ(tilt(6), 67);
    EXPECT_EQ(pan(11), 187); // t = 180
    EXPECT_EQ(tilt(16), 187); // t = 270
}

TEST_F(ShapePath, TheTiltPathAlwaysUsesTheSine)
{
    withSteps(20);
    generator->panUsesSine = true;
    generator->drawCircle(60, 60, 1, 1, false);
    EXPECT_EQ(pan(1), 127);
    EXPECT_EQ(pan(6), 67);
    std::vector<int> sineTilts;
    for (int s = 1; s <= 20; ++s)
        sineTilts.push_back(tilt(s));
    generator->panUsesSine = false;
    generator->drawCircle(60, 60, 1, 1, false);
    for (int s = 1; s <= 20; ++s)
        EXPECT_EQ(tilt(s), sineTilts[size_t(s - 1)]) << s;
}

TEST_F(ShapePath, SizesBeyondTheCentreFoldBackAndLevelsAbove255AreHeld)
{
    withSteps(20);
    generator->drawCircle(180, 0, 1, 1, false);
    EXPECT_EQ(pan(1), 53); // |127 - 180|
    setLive(2, 200);
    setLive(3, 127);
    generator->drawCircle(100, 0, 1, 1, false); // around the live position: 200
    EXPECT_EQ(pan(1), 100);
    EXPECT_EQ(pan(11), 255); // |200 + 100|
}

TEST_F(ShapePath, TheAngleStepAndTheStepCountItLeaves)
{
    struct Case {
        int steps, delta, left;
    };
    const Case cases[] = {
        {20, 18, 20},  {40, 9, 40},   {7, 51, 7},     {16, 22, 16},
        {48, 8, 45},   // 7.5 to even: 46 points, the one at 360 dropped
        {100, 4, 90},  {200, 2, 180}, {800, 1, 360}, // rounds to 0: one degree instead, a whole turn
        {713, 1, 360},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(ShapeGeneratorModel::angleStep(c.steps), c.delta);
        withSteps(c.steps);
        generator->drawCircle(60, 60, 1, 1, false);
        ASSERT_EQ(steps(), c.left);
        // The last step kept holds the last angle below 360, none lies beyond it.
        const double t = double((c.left - 1) * c.delta);
        EXPECT_EQ(pan(c.left), int(std::nearbyint(std::fabs(127 - std::cos(t * M_PI / 180) * 60))));
        EXPECT_EQ(tilt(c.left), int(std::nearbyint(std::fabs(127 - std::sin(t * M_PI / 180) * 60))));
    }
}

TEST_F(ShapePath, ARunningPlaybackCentresEachFixtureOnItsMovementUnlessTheCentreIsDragged)
{
    withSteps(4); // 90 degrees a step
    const int pans[] = {100, 200, 150, 150}, tilts[] = {50, 150, 100, 100};
    for (int s = 1; s <= 4; ++s) {
        manager->commands().recieveChaserValueData(2, s, pans[s - 1], 1);
        manager->commands().recieveChaserValueData(3, s, tilts[s - 1], 1);
    }
    playback().timerStatus = true;
    generator->drawCircle(10, 10, 1, 1, false);
    EXPECT_EQ(pan(1), 140); // around (150, 100)
    EXPECT_EQ(tilt(2), 90);

    generator->movingCenter = true;
    generator->setCenter(60, 200);
    generator->drawCircle(10, 10, 1, 1, true);
    EXPECT_EQ(pan(1), 50);
    EXPECT_EQ(tilt(2), 190);
}

// A fixture without pan or tilt gets no path; its other channels that the playback holds without a
// level get their live levels, and a channel another playback owns is left alone.
TEST_F(ShapePath, AFixtureWithoutPanOrTiltKeepsItsLiveLook)
{
    const int par = addFixture(colourType, 11); // dimmer 11, red 12, green 13, blue 14
    select({par});
    withSteps(20);
    setLive(12, 90);
    show().channelOwner[12] = 1;
    setLive(13, 40);
    show().channelOwner[13] = 2;
    generator->drawCircle(60, 60, 1, 1, false);
    EXPECT_EQ(pan(1), 67); // the head still gets its circle
    for (int s : {1, 7, 20}) {
        EXPECT_EQ(at(12, s), 90) << s;
        EXPECT_EQ(at(13, s), 0) << s;
        EXPECT_EQ(at(11, s), 0) << s;
    }
}

TEST_F(ShapePath, TheFillGivesTheLiveLevelToTheStepsAfterTheLastLitOne)
{
    const int par = addFixture(colourType, 11);
    withSteps(5);
    manager->commands().recieveChaserValueData(11, 3, 80, 1);
    setLive(11, 200);
    setLive(12, 0);
    show().channelOwner[12] = 1;
    setLive(13, 70);
    show().channelOwner[13] = 2;
    generator->fillInOtherActiveFixturesOnCurrentPlayback(par);
    const int dimmer[] = {0, 0, 80, 200, 200};
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(at(11, s), dimmer[s - 1]) << s;
        EXPECT_EQ(at(12, s), 0) << s;
        EXPECT_EQ(at(13, s), 0) << s;
    }
    // A selected fixture is the generator's own: the fill leaves it.
    select({par});
    manager->commands().recieveChaserValueData(11, 5, 0, 1);
    generator->fillInOtherActiveFixturesOnCurrentPlayback(par);
    EXPECT_EQ(at(11, 5), 0);
}

TEST_F(ShapePath, SineAndCosineInDegrees)
{
    EXPECT_DOUBLE_EQ(ShapeGeneratorModel::Sine(90), 1.0);
    EXPECT_DOUBLE_EQ(ShapeGeneratorModel::Cosine(180), -1.0);
    EXPECT_NE(ShapeGeneratorModel::Sine(360), 0.0);
    EXPECT_LT(std::fabs(ShapeGeneratorModel::Sine(360)), 1e-15);
}

TEST_F(ShapePath, CapturedCentresAreTheMovementMidpointsAndAreCheckedByFixture)
{
    const int other = addHead(5);
    EXPECT_FALSE(generator->getLocalX(head)); // nothing captured yet
    withSteps(2);
    manager->commands().recieveChaserValueData(2, 1, 100, 1);
    manager->commands().recieveChaserValueData(2, 2, 201, 1);
    manager->commands().recieveChaserValueData(3, 1, 20, 1);
    manager->commands().recieveChaserValueData(3, 2, 40, 1);
    generator->setCenterForAllSelected();
    EXPECT_EQ(generator->getLocalX(head), 150); // 50.5 to even
    EXPECT_EQ(generator->getLocalY(head), 30);
    EXPECT_EQ(generator->getLocalX(other), 0); // not selected
    EXPECT_FALSE(generator->getLocalX(other + 1));
    EXPECT_FALSE(generator->getLocalY(0));

    selectOnly({});
    generator->setCenterForAllSelected();
    EXPECT_EQ(generator->getLocalX(head), 0);
}

} // namespace
