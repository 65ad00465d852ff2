// The visualiser's levels tick against the recording view: what a changed frame sends, what an
// unchanged one does not, and the fixtures and channels it passes over.
#include "VisualRig.h"
#include "common/CountingAllocator.h"
#include <gtest/gtest.h>

namespace {

// A moving head at channel 1: pan 1, tilt 2, dimmer 3, shutter 4, colour wheel 5, gobo 6, gobo turn 7.
struct HeadRig : VisualRig {
    // Refers to the fixture type that addFixture() returned and does not own it. Tests use it to
    // add ranges before load().
    ClsFixture *type = nullptr;
    // Fills in the type and the show's channel tables for fixture 1 but does not load. A test can
    // thus change the set-up first and must then call load() itself.
    HeadRig()
    {
        type = &addFixture(1, 1);
        type->fixtureType = QStringLiteral("Moving Yoke");
        type->ChannelsUsed = 7;
        type->setChannel_prop(5, QStringLiteral("color"));
        type->setChannel_prop(6, QStringLiteral("gobo"));
        type->colorChannel = 5;
        type->goboChannel = 6;
        show.fixturePanChannel[1] = 1;
        show.fixtureTiltChannel[1] = 2;
        show.fixtureDimmerChannel[1] = 3;
        show.fixtureShutterChannel[1] = 4;
        show.fixtureGoboRotationChannel[1] = 7;
    }
    // Adds one range of levels to the colour wheel. The second index is the channel plus one, so
    // channel 5 is written at 6, just as the gobo test writes channel 6 at 7. `name` holds the
    // colour as a decimal number.
    void colourRange(int range, const QString &name, int from, int too)
    {
        type->setProperties(range, 6, name);
        type->setFrom(range, 6, int16_t(from));
        type->setToo(range, 6, int16_t(too));
    }
};

TEST(VisualiserLevels, EachLevelIsSentAsTheViewTakesIt)
{
    struct Case {
        const char *what;
        int channel, level;
        bool inverted;
        float fog;
        const char *sent;
    };
    // Pan and tilt are the level times 255: 100 gives 25500. Inverted, the level is first taken
    // from 255, so 0 gives 65025. The dimmer is the level times the fog density, rounded: 255 *
    // 0.45 = 114.75 gives 115, and 10 * 0.45 = 4.5 gives 4.
    const Case cases[] = {
        {"pan", 1, 100, false, 0.45f, "setPan 1 25500"},
        {"full pan", 1, 255, false, 0.45f, "setPan 1 65025"},
        {"inverted pan at full", 1, 255, true, 0.45f, "setPan 1 0"},
        {"inverted pan at zero", 1, 0, true, 0.45f, "setPan 1 65025"},
        {"tilt", 2, 10, false, 0.45f, "setTilt 1 2550"},
        {"dimmer in medium fog", 3, 200, false, 0.65f, "setIntensity 1 130"},
        {"dimmer in low fog", 3, 100, false, 0.45f, "setIntensity 1 45"},
        {"dimmer at full in low fog", 3, 255, false, 0.45f, "setIntensity 1 115"},
        {"low dimmer in low fog", 3, 10, false, 0.45f, "setIntensity 1 4"},
        {"dimmer in dense fog", 3, 77, false, 1.0f, "setIntensity 1 77"},
        {"shutter", 4, 33, false, 0.45f, "setShutter 1 33"},
    };
    for (const Case &c : cases) {
        HeadRig rig;
        rig.show.channelInvert[size_t(c.channel)] = c.inverted;
        rig.load();
        rig.scene.applyFogDensity(c.fog);
        // Sends some other level first, so that the next tick sees a change. A level of 0 could
        // otherwise equal the starting frame and never be sent.
        rig.level(c.channel, c.level == 0 ? 1 : 0);
        rig.tick();
        rig.level(c.channel, c.level);
        // contains() compares whole entries, so "setPan 1 0" cannot be satisfied by a longer
        // number.
        EXPECT_TRUE(rig.tick().contains(QString::fromLatin1(c.sent))) << c.what;
    }
}

TEST(VisualiserLevels, AnUnchangedFrameSendsNothing)
{
    HeadRig rig;
    rig.addFixture(2, 20); // no dimmer: lit once
    rig.load();
    for (int c = 1; c <= 7; ++c)
        rig.level(c, 50);
    EXPECT_FALSE(rig.tick().isEmpty());
    const QStringList second = rig.tick();
    // The levels are the same, yet the gobo turn goes on by itself as long as channel 7 is up. It
    // is the one thing a still frame may send.
    EXPECT_EQ(second, QStringList{QStringLiteral("setGoboRotation 1 5")}) << second.join(", ").toStdString();
    rig.level(7, 0);
    // This tick takes in the change to 0. The one after it has nothing left to send.
    rig.tick();
    EXPECT_TRUE(rig.tick().isEmpty());
}

TEST(VisualiserLevels, APanWithoutATiltChannelIsNotSent)
{
    HeadRig rig;
    // Channel 0 means that the fixture has no tilt. The pan channel is still set and its level
    // changes, so only the missing tilt can keep the pan back.
    rig.show.fixtureTiltChannel[1] = 0;
    rig.load();
    rig.level(1, 99);
    EXPECT_TRUE(rig.tick().filter(QStringLiteral("setPan")).isEmpty());
}

TEST(VisualiserLevels, TheColourWheelSendsItsRangeOrGreyBetweenRanges)
{
    // With ranges 0 to 15 and 40 to 60, level 50 gives the second colour and 5 the first. Level 25
    // lies between them and gives 8421504, which is 128 for red, green and blue. Level 200 is
    // above the last range and sends nothing.
    const std::pair<int, QStringList> cases[] = {
        {50, {"setColor 1 65535"}}, {25, {"setColor 1 8421504"}}, {5, {"setColor 1 16711680"}}, {200, {}}};
    for (const auto &[level, sent] : cases) {
        HeadRig rig;
        rig.colourRange(1, QStringLiteral("16711680"), 0, 15);
        rig.colourRange(2, QStringLiteral("65535"), 40, 60);
        rig.load();
        rig.level(5, level);
        EXPECT_EQ(rig.tick().filter(QStringLiteral("setColor")), sent) << level;
        EXPECT_TRUE(rig.tick().filter(QStringLiteral("setColor")).isEmpty()) << level << ": sent once";
    }
}

TEST(VisualiserLevels, AGoboRangeShowsItsPictureByTextureNumber)
{
    HeadRig rig;
    rig.type->setProperties(1, 7, QStringLiteral("open"));
    rig.type->setFrom(1, 7, 0);
    rig.type->setToo(1, 7, 9);
    rig.type->setProperties(2, 7, QStringLiteral("star.bmp"));
    rig.type->setFrom(2, 7, 10);
    rig.type->setToo(2, 7, 19);
    rig.load();
    rig.level(6, 15);
    // Level 15 lies in the range from 10 to 19. The filter would also let setGoboRotation through,
    // but the turn channel is never raised here.
    EXPECT_EQ(rig.tick().filter(QStringLiteral("setGobo")), QStringList{QStringLiteral("setGobo 1 2")});
    rig.level(6, 5); // "open" has no picture: nothing
    EXPECT_TRUE(rig.tick().filter(QStringLiteral("setGobo")).isEmpty());
    // The level then goes from 5 back to 15, a change that sent the picture before, so the silence
    // is due to this switch.
    rig.state.gobosShown = false;
    rig.level(6, 15);
    EXPECT_TRUE(rig.tick().filter(QStringLiteral("setGobo")).isEmpty());
}

TEST(VisualiserLevels, TheMixerColourIsSentOnceWhenItChanges)
{
    VisualRig rig;
    ClsFixture &led = rig.addFixture(1, 1);
    led.ChannelsUsed = 2;
    led.setChannel_prop(1, QStringLiteral("red"));
    led.setChannel_prop(2, QStringLiteral("Intensity"));
    rig.show.fixtureColourFromMixer[1] = 1;
    rig.load();
    // Set after load(), as a running show would do it. 65280 is 255 * 256.
    rig.show.channelMixedColour[1] = 65280;
    EXPECT_EQ(rig.tick().filter(QStringLiteral("setColor")), QStringList{QStringLiteral("setColor 1 65280")});
    EXPECT_TRUE(rig.tick().filter(QStringLiteral("setColor")).isEmpty());
}

TEST(VisualiserLevels, TheGoboTurnsWhileItsLevelIsUp)
{
    HeadRig rig;
    rig.load();
    // Level 40 turns the gobo by 2 a tick. From 359 it goes to 361, which is still sent as it is,
    // then starts over at 0 and goes on to 2.
    rig.state.fixtureGoboAngle[1] = 359;
    rig.level(7, 40);
    EXPECT_TRUE(rig.tick().contains(QStringLiteral("setGoboRotation 1 361")));
    EXPECT_TRUE(rig.tick().contains(QStringLiteral("setGoboRotation 1 0")));
    EXPECT_TRUE(rig.tick().contains(QStringLiteral("setGoboRotation 1 2")));
}

TEST(VisualiserLevels, TheAutomaticTurnRunsFromOneTo361)
{
    VisualRig rig;
    rig.load();
    rig.state.autoRotateOn = true;
    // One step takes 360 to 361, the last angle sent, and the next starts over at 1. Neither 0 nor
    // 362 appears.
    rig.state.autoRotateAngle = 360;
    EXPECT_EQ(rig.tick().filter(QStringLiteral("setViewAngleY")), QStringList{QStringLiteral("setViewAngleY 361")});
    EXPECT_EQ(rig.tick().filter(QStringLiteral("setViewAngleY")), QStringList{QStringLiteral("setViewAngleY 1")});
}

TEST(VisualiserLevels, ChannelsBeyondTheFrameArePassedOver)
{
    HeadRig rig;
    // One past the last channel, while the pan gets a negative number: both ends of the range must
    // be checked before a level is read.
    rig.show.fixtureDimmerChannel[1] = int16_t(rig.show.channelCount + 1);
    rig.show.fixturePanChannel[1] = -3;
    rig.load();
    rig.level(2, 80);
    const QStringList sent = rig.tick();
    EXPECT_TRUE(sent.filter(QStringLiteral("setIntensity")).isEmpty());
    // A pan that is out of range does not hold back the tilt: 80 * 255 = 20400.
    EXPECT_TRUE(sent.filter(QStringLiteral("setTilt")).contains(QStringLiteral("setTilt 1 20400")));
}

TEST(VisualiserLevels, ReopeningLightsFixturesWithoutADimmerAgain)
{
    VisualRig rig;
    rig.addFixture(1, 1);
    rig.addFixture(1, 10);
    rig.show.fixtureDimmerChannel[1] = 5; // the last fixture has no dimmer
    rig.load();
    // Fixture 2 has no dimmer channel and is lit once at 115, the value a full dimmer gives at a
    // density of 0.45. Fixture 1 has a dimmer that is at rest and sends nothing.
    EXPECT_EQ(rig.tick().filter(QStringLiteral("setIntensity")), QStringList{QStringLiteral("setIntensity 2 115")});
    EXPECT_TRUE(rig.tick().filter(QStringLiteral("setIntensity")).isEmpty());
    rig.load(); // closed and opened again
    // load() must forget that the fixture was already lit, or it would stay dark in the reopened
    // view.
    EXPECT_EQ(rig.tick().filter(QStringLiteral("setIntensity")), QStringList{QStringLiteral("setIntensity 2 115")});
}

TEST(VisualiserLevels, ATickAllocatesNothing)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();
    HeadRig rig;
    rig.colourRange(1, QStringLiteral("255"), 0, 100);
    rig.load();
    // The recording scene builds a text for each call and would itself allocate, so the tick is
    // measured against a plain model.
    VisualiserSceneModel plain; // no recording
    rig.scene.load(plain, VisualRig::ScreenWidth);
    // Done before counting starts: preparing may allocate, the tick may not.
    rig.levels.prepare(rig.root);
    // The levels differ in each round, so the paths for changed values are measured too. Channel 5
    // gets 55, 92 and 129: twice inside the colour range up to 100, then beyond it.
    for (int round = 0; round < 3; ++round) {
        for (int c = 1; c <= 7; ++c)
            rig.level(c, (round * 37 + c * 11) % 256);
        const long long before = countedAllocationsOnThisThread();
        // Called directly, since rig.tick() returns a list of texts and would spoil the count.
        rig.levels.HiResTimer1_Timer(plain);
        EXPECT_EQ(countedAllocationsOnThisThread() - before, 0) << round;
    }
}

} // namespace
