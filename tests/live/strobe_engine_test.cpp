// Strobe All and the chase switch: which channels the strobe drives, what it puts back, and the
// holds it leaves to the playbacks.
#include "StrobeRig.h"
#include "live/StrobeChannels.h"
#include "live/StrobeEngine.h"

namespace {

// Runs the strobe engine against a small show and checks the levels, edit marks and holds it
// leaves behind. The tests write channel data straight into show, switch Strobe All or the chase
// through strobeFunction, and read the outcome with level, edited and held. The members chase and
// engine are built from the ones declared before them, so their order matters. An on saves levels
// and a later off writes them back, so several tests change a level in between to see whether that
// channel was saved. The derived fixture adds the blackout variant, which also darkens channels
// that carry no strobe.
class StrobeEngineTest : public StrobeRig
{
protected:
    StrobeChannels channels{show, selection, console.hooks()};
    StrobeChase chase{channels, timer, console.hooks()};
    StrobeEngine engine{channels, chase, console.hooks()};

    void strobeAll(int16_t state) { engine.strobeFunction(StrobeEngine::StrobeAllKind, state); }
    void chaseSwitch(int16_t state) { engine.strobeFunction(StrobeEngine::ChaseKind, state); }
};

// Each pass strobes all six channels but checks just the one of its own case, because rate and
// intensity are shared by the whole rig. A rate channel gets low + (high - low) * rate / 100, so
// 20 to 220 at 50 gives 20 + 200 * 50 / 100 = 120. An intensity channel takes the value as it is:
// 200, although its range is 30 to 40.
TEST_F(StrobeEngineTest, StrobeAllDrivesEachKindOfStrobeChannelAndPutsItBack)
{
    struct Case {
        const char *what;
        int role, low, high, rate, intensity;
        int32_t expected;
    };
    const Case cases[] = {
        {"rate 20-220 at R 50", Rate, 20, 220, 50, 0, 120},
        {"rate 0-255 at R 20", Rate, 0, 255, 20, 0, 51},
        {"rate 0-200 at R 100", Rate, 0, 200, 100, 0, 200},
        {"rate 10-110 at R 25", Rate, 10, 110, 25, 0, 35},
        {"intensity at I 200, any range", Intensity, 30, 40, 50, 200, 200},
        {"both roles: driven as rate", Both, 0, 100, 40, 250, 40},
    };
    int32_t ch = 1;
    for (const Case &c : cases) {
        strobeChannel(ch, int(ch), c.role, c.low, c.high);
        ++ch;
    }
    // No case expects 7, so a channel that is not driven, or not put back, fails its check.
    for (int32_t i = 1; i < ch; ++i)
        show.channelValues[size_t(i)] = 7;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        const int32_t channel = int32_t(i) + 1;
        channels.rate = c.rate;
        channels.intensity = c.intensity;
        strobeAll(StrobeEngine::On);
        EXPECT_EQ(level(channel), c.expected) << c.what;
        EXPECT_TRUE(edited(channel) && held(channel)) << c.what;
        strobeAll(StrobeEngine::Off);
        EXPECT_EQ(level(channel), 7) << c.what;
        EXPECT_FALSE(edited(channel) || held(channel)) << c.what;
    }
}

TEST_F(StrobeEngineTest, UnpatchedAndLockedChannelsAreNeverTouched)
{
    strobeChannel(1, 1, Rate);
    // The strobe role set above stays on the channel, so the function "none" alone has to keep the
    // engine off it.
    show.channelFunction[1] = QStringLiteral("none"); // flags left over from a removed fixture
    strobeChannel(2, 2, Rate);
    show.channelOwner[2] = 3;
    strobeChannel(3, 3, Rate);
    show.channelOwner[3] = 4;
    // The two priorities sit on either side of the limit: playback 3 owns channel 2 with 10 and
    // shuts the strobe out, playback 4 owns channel 3 with 9 and does not.
    priorities.byPlayback = {{3, 10}, {4, 9}};
    channels.rate = 100;
    for (int ch = 1; ch <= 3; ++ch)
        show.channelValues[size_t(ch)] = 5;

    strobeAll(StrobeEngine::On);
    EXPECT_EQ(level(1), 5);
    EXPECT_EQ(level(2), 5) << "priority 10 locks the channel";
    EXPECT_EQ(level(3), 255) << "priority 9 does not";
    EXPECT_FALSE(edited(1) || edited(2));

    show.channelValues[2] = 77; // the locking playback moves on
    // Had the on saved the 5 of channel 2, this off would write it over the 77.
    strobeAll(StrobeEngine::Off);
    EXPECT_EQ(level(2), 77) << "nor is it restored";
    EXPECT_EQ(level(3), 5);
}

// Writing is limited to the selection, but saving is not. Channel 2 stays at 9 through the on,
// that 9 is saved all the same, and the off puts it in place of the later 99.
TEST_F(StrobeEngineTest, TheSelectionLimitsStrobeAllOnButEveryStrobeChannelComesBack)
{
    strobeChannel(1, 1, Rate);
    strobeChannel(2, 2, Rate);
    strobeChannel(3, 3, Intensity);
    // Fixture 3's channel is held in SOLO: spotlight without an edit.
    show.channelSpotlight[3] = 1;
    channels.rate = 100;
    channels.intensity = 200;
    show.channelValues[2] = 9;
    select({1});

    strobeAll(StrobeEngine::On);
    EXPECT_EQ(level(1), 255);
    EXPECT_EQ(level(2), 9);
    EXPECT_EQ(level(3), 0);
    show.channelValues[2] = 99; // a playback moved the unselected fixture meanwhile
    strobeAll(StrobeEngine::Off);
    EXPECT_EQ(level(1), 0);
    EXPECT_EQ(level(2), 9) << "Strobe All off restores every strobe channel of the patch";
    EXPECT_FALSE(edited(1) || held(1)) << "the selected channel Strobe All wrote is let go";
    EXPECT_TRUE(held(3)) << "the SOLO hold of the unselected fixture stays";
}

TEST_F(StrobeEngineTest, OffAfterAChaseRestoresTheLevelsOfTheChaseStart)
{
    strobeChannel(2, 1, Rate);
    strobeChannel(6, 2, Rate);
    show.channelValues[2] = 11;
    show.channelValues[6] = 22;
    channels.rate = 80;
    chaseSwitch(StrobeEngine::On);
    EXPECT_TRUE(timer.enabled);
    // The chase starts at position 1, which is no strobe channel here. The first tick moves on to
    // 2 and the second to 6, where rate 80 over 0 to 255 gives 204.
    EXPECT_EQ(chase.strobeChaseChannel, 1);
    chase.tick();
    chase.tick();
    EXPECT_EQ(level(6), 204);
    chaseSwitch(StrobeEngine::Off);
    EXPECT_FALSE(timer.enabled);
    // No Strobe All on came before this off, so the 11 and 22 it must leave can only have been
    // saved when the chase started.
    strobeAll(StrobeEngine::Off);
    EXPECT_EQ(level(2), 11);
    EXPECT_EQ(level(6), 22);
    EXPECT_FALSE(edited(2) || edited(6));
}

TEST_F(StrobeEngineTest, TheSchedulerRecordsStrobeAllWhileItRecords)
{
    strobeChannel(1, 1, Rate);
    strobeAll(StrobeEngine::On);
    strobeAll(StrobeEngine::Off);
    EXPECT_TRUE(scheduler.events.isEmpty());
    scheduler.recording = true;
    strobeAll(StrobeEngine::On);
    strobeAll(StrobeEngine::Off);
    // Still recording, yet the chase adds no event: the list compared below holds just the two of
    // Strobe All.
    chaseSwitch(StrobeEngine::On);
    chaseSwitch(StrobeEngine::Off);
    EXPECT_EQ(scheduler.events, (QStringList{QStringLiteral("|Strobe All"), QStringLiteral("|Strobe All Off")}));
}

TEST_F(StrobeEngineTest, ALatchedFaderMoveFollowsTheFilterOfStrobeAllOn)
{
    strobeChannel(1, 1, Rate, 0, 200);
    strobeChannel(2, 2, Rate, 0, 200);
    strobeChannel(3, 1, Rate, 0, 200);
    // Channels 3 and 4 belong to the selected fixture 1, so the lock and the function "none" must
    // exclude them; the selection would let them through.
    show.channelOwner[3] = 5;
    priorities.byPlayback = {{5, 10}};
    strobeChannel(4, 1, Rate, 0, 200);
    show.channelFunction[4] = QStringLiteral("none");
    strobeChannel(5, 1, Intensity);
    select({1});
    channels.rate = 50;
    channels.intensity = 100;
    engine.strobeFunction(StrobeEngine::StrobeAllKind, StrobeEngine::On);
    channels.rate = 10;
    channels.intensity = 30;
    // Works from the new values: channel 1 goes from 200 * 50 / 100 = 100 to 200 * 10 / 100 = 20,
    // and channel 5 from 100 to 30.
    engine.updateLatchedChannels();
    EXPECT_EQ(level(1), 20);
    EXPECT_EQ(level(2), 0) << "unselected";
    EXPECT_EQ(level(3), 0) << "locked";
    EXPECT_EQ(level(4), 0) << "unpatched";
    EXPECT_EQ(level(5), 30);
}

// The blackout variant: a rig of one strobe channel, a dimmer, a head's pan and pan fine, a dimmer
// locked at priority 10, an unpatched channel and a dimmer held in SOLO.
class StrobeBlackOutTest : public StrobeEngineTest
{
protected:
    // These are channel numbers and also indexes into Start, so a new channel needs its level at
    // the same place there. The loops run from StrobeRate to SoloDimmer and never read Start[0].
    enum Channel : int32_t { StrobeRate = 1, Dimmer, Pan, PanFine, LockedDimmer, Unpatched, SoloDimmer };
    static constexpr int32_t Start[] = {0, 10, 180, 100, 30, 50, 9, 40};

    void SetUp() override
    {
        strobeChannel(StrobeRate, 1, Rate, 0, 200);
        // The spaces in " pan " are deliberate input: the channel must still count as pan and keep
        // its position in the blackout.
        const std::pair<Channel, const char *> functions[] = {{Dimmer, "dimmer"},      {Pan, " pan "},
                                                              {PanFine, "panfine"},    {LockedDimmer, "dimmer"},
                                                              {Unpatched, "none"},     {SoloDimmer, "dimmer"}};
        for (const auto &[ch, function] : functions) {
            show.channelFunction[size_t(ch)] = QString::fromLatin1(function);
            show.channelFixture[size_t(ch)] = 1;
        }
        show.channelOwner[LockedDimmer] = 4;
        priorities.byPlayback = {{4, 10}};
        show.channelSpotlight[SoloDimmer] = 1;
        for (int32_t ch = StrobeRate; ch <= SoloDimmer; ++ch)
            show.channelValues[size_t(ch)] = Start[ch];
        channels.rate = 100;
        engine.setBlackOutVariant(true);
    }
    // Compares all seven channels with Start, including those the engine must not write, so a
    // caller that moved Pan or LockedDimmer has to set them back first.
    void expectRigAsItWas(const char *what)
    {
        for (int32_t ch = StrobeRate; ch <= SoloDimmer; ++ch)
            EXPECT_EQ(level(ch), Start[ch]) << what << ", channel " << ch;
        EXPECT_FALSE(edited(Dimmer) || held(Dimmer)) << what << ": the playbacks have the dimmer again";
        EXPECT_TRUE(held(SoloDimmer) && !edited(SoloDimmer)) << what << ": the SOLO hold stays";
        EXPECT_FALSE(engine.rigBlackedOut()) << what;
    }
};

TEST_F(StrobeBlackOutTest, StrobeAllAndTheChaseTakeTheRestOfTheRigDarkAndGiveItBack)
{
    struct Case {
        const char *what;
        int16_t kind;
        int32_t strobeLevel; // the strobe channel while on
    };
    const Case cases[] = {
        {"Strobe All", StrobeEngine::StrobeAllKind, 200},
        {"the chase, before its first step", StrobeEngine::ChaseKind, 0},
    };
    // Both cases use the same rig, so the second relies on the first having given everything back.
    for (const Case &c : cases) {
        engine.strobeFunction(c.kind, StrobeEngine::On);
        EXPECT_EQ(level(StrobeRate), c.strobeLevel) << c.what;
        EXPECT_EQ(level(Dimmer), 0) << c.what;
        EXPECT_TRUE(edited(Dimmer) && held(Dimmer)) << c.what << ": the playbacks leave it dark";
        EXPECT_EQ(level(Pan), 100) << c.what << ": the heads keep their position";
        EXPECT_EQ(level(PanFine), 30) << c.what;
        EXPECT_EQ(level(LockedDimmer), 50) << c.what << ": priority 10 locks the channel";
        EXPECT_EQ(level(Unpatched), 9) << c.what;
        EXPECT_EQ(level(SoloDimmer), 0) << c.what;
        EXPECT_FALSE(edited(SoloDimmer)) << c.what;
        show.channelValues[LockedDimmer] = 77; // the locking playback moves on
        show.channelValues[Pan] = 120;         // and another moves the heads
        engine.strobeFunction(c.kind, StrobeEngine::Off);
        EXPECT_EQ(level(LockedDimmer), 77) << c.what << ": nor is it restored";
        EXPECT_EQ(level(Pan), 120) << c.what;
        // Both moves came from the test and not from the engine, so the test undoes them before
        // the whole rig is compared.
        show.channelValues[LockedDimmer] = Start[LockedDimmer];
        show.channelValues[Pan] = Start[Pan];
        expectRigAsItWas(c.what);
    }
}

TEST_F(StrobeBlackOutTest, AChannelTheChaseLeavesGoesBackToDark)
{
    constexpr int32_t SecondStrobe = 9;
    strobeChannel(SecondStrobe, 2, Rate);
    show.channelValues[SecondStrobe] = 66;
    // With this off a step writes 255 whatever the range: channel 1 reaches 255 below, though its
    // range ends at 200 and rate 100 would give only that.
    chase.chaseIntensity = false;
    chaseSwitch(StrobeEngine::On);
    chase.tick();
    ASSERT_EQ(chase.strobeChaseChannel, SecondStrobe);
    EXPECT_EQ(level(SecondStrobe), 255);
    chase.tick(); // round to the first
    ASSERT_EQ(chase.strobeChaseChannel, StrobeRate);
    EXPECT_EQ(level(StrobeRate), 255);
    // While the rig is dark, the level to return to is 0. The saved 66 has to wait for the off, or
    // the channel would light up between its steps.
    EXPECT_EQ(level(SecondStrobe), 0) << "not its level from before the blackout";
    chaseSwitch(StrobeEngine::Off);
    strobeAll(StrobeEngine::Off);
    EXPECT_EQ(level(SecondStrobe), 66);
    expectRigAsItWas("after the chase");
}

TEST_F(StrobeBlackOutTest, AnOffEndsTheStartItFollows)
{
    // The label is switched off while the rig is dark: the off still gives the rig back.
    strobeAll(StrobeEngine::On);
    engine.setBlackOutVariant(false);
    // The off goes by what its start did and not by the present setting; otherwise the dimmer
    // would stay at 0.
    strobeAll(StrobeEngine::Off);
    expectRigAsItWas("label switched off while dark");

    // Switched on while an ordinary Strobe All runs: its off restores only the strobe channels.
    engine.setBlackOutVariant(false);
    strobeAll(StrobeEngine::On);
    engine.setBlackOutVariant(true);
    EXPECT_EQ(level(Dimmer), Start[Dimmer]);
    strobeAll(StrobeEngine::Off);
    expectRigAsItWas("label switched on while strobing");

    // A second start while dark keeps the levels saved before the blackout.
    chaseSwitch(StrobeEngine::On);
    // The dimmer is already at 0 here. Saving again would replace its 180 with that 0, and the
    // offs would leave it dark.
    strobeAll(StrobeEngine::On);
    chaseSwitch(StrobeEngine::Off);
    strobeAll(StrobeEngine::Off);
    expectRigAsItWas("second start while dark");
}

} // namespace
