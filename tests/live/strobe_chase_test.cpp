// The strobe chase, ticked by hand: where the position goes, what it writes and what it holds.
#include "StrobeRig.h"
#include "live/StrobeChannels.h"
#include "core/MiscUiHooks.h"
#include "live/StrobeEngine.h"

namespace {

class StrobeChaseTest : public StrobeRig
{
protected:
    // Members are built in the order they are declared: the chase takes the channels, and the
    // engine takes both.
    StrobeChannels channels{show, selection, console.hooks()};
    StrobeChase chase{channels, timer, console.hooks()};
    StrobeEngine engine{channels, chase, console.hooks()};

    void SetUp() override
    {
        strobeChannel(2, 1, Rate, 20, 220);
        strobeChannel(6, 2, Rate, 20, 220);
        strobeChannel(10, 3, Rate, 20, 220);
        show.channelValues[1] = 33; // not a strobe channel: the first tick writes its saved level back
        chase.chaseIntensity = true;
        chase.chaseRate = false;
        channels.rate = 80;
        engine.strobeFunction(StrobeEngine::ChaseKind, StrobeEngine::On);
        // Changed after the start has saved 33, so a 33 seen after a tick must come from the saved
        // levels.
        show.channelValues[1] = 44;
    }
};

TEST_F(StrobeChaseTest, ThePositionRunsOverTheRateChannelsAndWraps)
{
    chase.tick();
    EXPECT_EQ(chase.strobeChaseChannel, 2);
    EXPECT_EQ(level(2), 204);
    EXPECT_EQ(level(1), 33) << "the channel left gets its saved level back";
    chase.tick();
    EXPECT_EQ(chase.strobeChaseChannel, 6);
    EXPECT_EQ(level(6), 204);
    EXPECT_EQ(level(2), 0);
    chase.tick();
    EXPECT_EQ(chase.strobeChaseChannel, 10);
    EXPECT_EQ(level(6), 0);
    chase.tick();
    EXPECT_EQ(chase.strobeChaseChannel, 2);
    EXPECT_EQ(level(10), 0);
    EXPECT_TRUE(edited(2));
}

TEST_F(StrobeChaseTest, WithOneFixtureSelectedThePositionStaysOnItsChannel)
{
    // Channel 10 is both the channel left and the channel reached, so restoring it must not undo
    // the 204 by the end of the tick.
    select({3});
    for (int i = 0; i < 3; ++i) {
        chase.tick();
        EXPECT_EQ(chase.strobeChaseChannel, 10);
        EXPECT_EQ(level(10), 204);
    }
    EXPECT_EQ(level(2), 0);
}

TEST_F(StrobeChaseTest, TheModesDecideWhatTheOtherChannelsHold)
{
    strobeChannel(4, 4, Intensity);
    channels.intensity = 150;
    chase.tick(); // current 2; intensity 4 held at I under chaseIntensity
    EXPECT_EQ(level(4), 150);
    EXPECT_EQ(level(6), 0);

    chase.chaseIntensity = false;
    chase.chaseRate = true;
    // Cleared so that the 150 expected next is written by the second tick and is not left over
    // from the first.
    show.channelValues[4] = 0;
    chase.tick(); // current 4 (an intensity channel takes its turn); the rate channels hold d
    EXPECT_EQ(chase.strobeChaseChannel, 4);
    EXPECT_EQ(level(4), 150);
    EXPECT_EQ(level(2), 180);
    EXPECT_EQ(level(6), 180);
    EXPECT_EQ(level(10), 180);
}

TEST_F(StrobeChaseTest, AChannelWithBothRolesIsHeldAsIntensityButWrittenAsRate)
{
    // Held as a rate channel it would get 0 + 100 x 0.8 = 80, so the 99 shows that the intensity
    // role decides while it waits.
    strobeChannel(4, 4, Both, 0, 100);
    channels.intensity = 99;
    chase.tick();
    EXPECT_EQ(level(4), 99) << "held at I";
    chase.tick();
    EXPECT_EQ(chase.strobeChaseChannel, 4);
    EXPECT_EQ(level(4), 204) << "current at 2.55 x R";
}

TEST_F(StrobeChaseTest, WithoutChaseChannelsThePositionStays)
{
    for (int32_t ch : {2, 6, 10})
        show.channelStrobeRate[size_t(ch)] = 0;
    chase.strobeChaseChannel = 6;
    // Differs from the saved level, so a restore would show as well as a write.
    show.channelValues[6] = 90;
    chase.tick();
    EXPECT_EQ(chase.strobeChaseChannel, 6);
    EXPECT_EQ(level(6), 90) << "nothing flagged at the position: nothing written";
}

TEST_F(StrobeChaseTest, ASmallerShowSendsThePositionBackToChannelOne)
{
    show.redimForMoreUniverses(1024);
    strobeChannel(700, 4, Rate);
    // Four ticks visit 2, 6, 10 and 700, which puts the position past channel 512 before the show
    // shrinks.
    for (int i = 0; i < 4; ++i)
        chase.tick();
    EXPECT_EQ(chase.strobeChaseChannel, 700);
    show.redimForMoreUniverses(512);
    chase.keepPositionInShow();
    EXPECT_EQ(chase.strobeChaseChannel, 1);
    chase.tick(); // and it goes on over the channels the show has
    EXPECT_EQ(chase.strobeChaseChannel, 2);
}

TEST_F(StrobeChaseTest, ATableShorterThanThePatchIsToldOnceAndTheChaseGoesOn)
{
    struct StatusLine : StatusTextHooks {
        QStringList texts;
        void showStatusText(const QString &text) override { texts << text; }
    } status;
    // Declared after status, so the registration is destroyed before the object it refers to.
    HookRegistration answer = console.hooks().install<StatusTextHooks>(status);
    StrobeChase fresh(channels, timer, console.hooks());
    fresh.chaseIntensity = true;
    show.strobeSavedValues.resize(8); // channels 1 .. 7 only
    // The two ticks reach channels 2 and 6, both inside the short table, while 10 is outside. The
    // table stays short for both ticks, yet one text is expected.
    fresh.tick();
    fresh.tick();
    EXPECT_EQ(status.texts.size(), 1);
    EXPECT_TRUE(status.texts.value(0).startsWith(QStringLiteral(" Error getting strobe: ")));
    EXPECT_TRUE(prompter.shown.empty()) << "never a box on the chase timer";
    EXPECT_EQ(fresh.strobeChaseChannel, 6) << "the chase keeps to the channels the tables hold";
}

} // namespace
