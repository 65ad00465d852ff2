// The grand master: scaling the dimmer channels by their playbacks' dimmers, the timed fade with the
// grand blackout, the fade time in ruz.ini and the closing.
#include "core/Console.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "live/GrandMaster.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "engine/PlaybackDimmer.h"
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

struct Host : GrandMasterHost {
    bool blackout = false, timer = false;
    int switches = 0;
    bool grandBlackoutOn() const override { return blackout; }
    void switchGrandBlackout() override
    {
        blackout = !blackout;
        ++switches;
    }
    void setFadeTimerEnabled(bool enabled) override { timer = enabled; }
    bool fadeTimerEnabled() const override { return timer; }
};

class GrandMasterTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    ShowModel &show = console.showModel();
    PlaybackManager manager{show, prompter, console.hooks()};
    Host host;
    GrandMaster master{show, manager.queries(), console.dataRoot().ruzIni(), host};

    // Fixture f with its dimmer at channel ch, owned by playback `owner` (0: none).
    void dimmer(int f, int16_t ch, int owner, int32_t remembered)
    {
        show.fixtureCount = int16_t(std::max<int>(show.fixtureCount, f));
        show.fixtureDimmerChannel[size_t(f)] = ch;
        show.channelOwner[size_t(ch)] = int16_t(owner);
        master.setMyValuemem(remembered, ch);
    }
    Playback &playback(int n, int dimmerPercent)
    {
        if (!manager.registry().findPlayback(n))
            manager.commands().clkAddPlaybackControl(n, false, false, false);
        Playback &p = *manager.registry().findPlayback(n);
        p.dimmer().changeDimmerValue(dimmerPercent);
        return p;
    }
    int fadeTicks()
    {
        int ticks = 0;
        while (host.timer && ticks < 10000) {
            master.FadeOutTimer_Timer();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(GrandMasterTest, TheFaderScalesEachDimmerByItsPlaybacksDimmer)
{
    playback(1, 100);
    playback(2, 50);
    dimmer(1, 10, 1, 180);
    dimmer(2, 20, 2, 180);
    dimmer(3, 30, 0, 120);
    master.sldrDimmer_Change(25);
    EXPECT_EQ(show.channelValues[10], 45);
    EXPECT_EQ(show.channelValues[20], 22) << "180 x 0.5 x 0.25 = 22.5, half to even";
    master.sldrDimmer_Change(50);
    EXPECT_EQ(show.channelValues[30], 60) << "an unowned dimmer counts as at full";

    master.function = QStringLiteral("shutter");
    show.channelValues[30] = 7;
    master.sldrDimmer_Change(80);
    EXPECT_EQ(show.channelValues[30], 7) << "only the dimmer function acts";
}

TEST_F(GrandMasterTest, AFadeOutReachesZeroAndTheBlackout)
{
    master.setFadeTime(10, 0);
    master.cmdFadeOut_Click();
    EXPECT_EQ(master.buttonCaption(), GrandMaster::CancelCaption);
    EXPECT_TRUE(host.timer);
    EXPECT_EQ(fadeTicks(), 198);
    EXPECT_FLOAT_EQ(master.step(), 0.5f);
    EXPECT_EQ(master.faderValue(), 0);
    EXPECT_TRUE(host.blackout);
    EXPECT_EQ(master.buttonCaption(), GrandMaster::FadeUpCaption);

    // Fade Up switches the blackout off first and rises to 100.
    master.cmdFadeOut_Click();
    EXPECT_FALSE(host.blackout);
    EXPECT_GT(fadeTicks(), 190);
    EXPECT_EQ(master.faderValue(), 100);
    EXPECT_EQ(master.buttonCaption(), GrandMaster::FadeOutCaption);
}

TEST_F(GrandMasterTest, AZeroFadeTimeEndsInOneTickAndCancelGoesBackToFull)
{
    master.setFadeTime(0, 0);
    master.cmdFadeOut_Click();
    EXPECT_EQ(fadeTicks(), 1);
    EXPECT_EQ(master.faderValue(), 0);

    master.sldrDimmer_MouseDown(); // the operator pushes the fader back up
    master.sldrDimmer_Change(100);
    master.sldrDimmer_MouseUp();
    master.setFadeTime(20, 0);
    master.cmdFadeOut_Click();
    for (int i = 0; i < 40; ++i)
        master.FadeOutTimer_Timer();
    EXPECT_EQ(master.faderValue(), 90);
    master.cmdFadeOut_Click(); // Cancel
    EXPECT_EQ(master.faderValue(), 100);
    EXPECT_FALSE(host.timer);
    EXPECT_EQ(master.buttonCaption(), GrandMaster::FadeOutCaption);
}

TEST_F(GrandMasterTest, HoldingTheFaderFreezesTheFade)
{
    master.setFadeTime(1, 0);
    master.cmdFadeOut_Click();
    master.FadeOutTimer_Timer();
    master.sldrDimmer_MouseDown();
    const int held = master.faderValue();
    master.FadeOutTimer_Timer();
    EXPECT_EQ(master.faderValue(), held);
    master.sldrDimmer_Change(70);
    master.sldrDimmer_MouseUp();
    master.FadeOutTimer_Timer();
    EXPECT_EQ(master.faderValue(), 65);
}

TEST_F(GrandMasterTest, TheFadeTimeIsKeptInRuzIni)
{
    master.setFadeTime(7, 9);
    const QString ini = console.dataRoot().ruzIni();
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("MasterTime"), QStringLiteral("Second")), QStringLiteral("7"));
    EXPECT_EQ(IniFile::read(ini, QStringLiteral("MasterTime"), QStringLiteral("MiliSecond")), QStringLiteral("09"));
    GrandMaster again(show, manager.queries(), ini, host);
    EXPECT_EQ(again.fadeSeconds(), 7);
    EXPECT_EQ(again.fadeHundredths(), 9);
}

TEST_F(GrandMasterTest, StepLevelsAndTheSnapshotFillTheRememberedLevels)
{
    std::vector<int32_t> levels(size_t(show.channelCount) + 1, 0);
    levels[5] = 77;
    master.setMyValuemem(levels.data(), show.channelCount);
    EXPECT_EQ(master.rememberedLevel(5), 77);
    master.setMyValuemem(9, 513); // outside the channels: ignored
    EXPECT_EQ(master.rememberedLevel(513), 0);

    show.channelValues[5] = 50;
    master.Form_Activate();
    EXPECT_EQ(master.rememberedLevel(5), 50);
    master.sldrDimmer_Change(0);
    show.channelValues[5] = 0;
    master.Form_Activate();
    EXPECT_EQ(master.rememberedLevel(5), 50) << "at the bottom the remembered levels stay";

    show.redimForMoreUniverses(1024);
    EXPECT_EQ(master.rememberedLevel(5), 50);
    master.setMyValuemem(9, 1000);
    EXPECT_EQ(master.rememberedLevel(1000), 9);
}

// A step hands over its levels with the blocks of 64 channels it holds them in; the remembered
// levels must come out as a copy of the whole step would leave them, whatever was remembered before
// (another step's blocks, a single level, the output taken on activation) and whatever the closing
// then gives back to the dimmers.
TEST_F(GrandMasterTest, AStepHandedOverInBlocksLeavesWhatAWholeCopyWould)
{
    show.redimForMoreUniverses(1024);
    std::vector<int32_t> expected(size_t(show.channelCount) + 1, 0);
    std::vector<int32_t> levels;
    std::vector<uint64_t> mask;
    // The step's levels (channel, level); its blocks (nullptr: none named); count: the channels
    // handed over.
    const auto handOver = [&](std::initializer_list<std::pair<int, int>> held, std::initializer_list<int> blocks,
                              bool named = true, int count = 0) {
        count = count ? count : show.channelCount;
        levels.assign(size_t(count) + 1, 0);
        mask.assign(size_t(count >> 12) + 1, 0);
        for (const auto &[c, level] : held)
            levels[size_t(c)] = level;
        for (const int b : blocks)
            mask[size_t(b) >> 6] |= uint64_t(1) << (b & 63);
        master.setMyValuemem(levels.data(), count, named ? mask.data() : nullptr);
        std::copy(levels.begin() + 1, levels.end(), expected.begin() + 1);
    };
    const struct {
        const char *what;
        std::function<void()> apply;
    } steps[] = {
        {"a step in three blocks", [&] { handOver({{5, 200}, {300, 90}, {1000, 17}}, {0, 4, 15}); }},
        {"the next step in another block only", [&] { handOver({{70, 120}}, {1}); }},
        {"a single level", [&] {
             master.setMyValuemem(9, 700);
             expected[700] = 9;
         }},
        {"a step of the first block only", [&] { handOver({{5, 33}}, {0}); }},
        {"the output taken on activation", [&] {
             show.channelValues[64] = 8;
             show.channelValues[900] = 250;
             master.Form_Activate();
             std::copy(show.channelValues.begin() + 1, show.channelValues.end(), expected.begin() + 1);
             show.channelValues[64] = show.channelValues[900] = 0;
         }},
        {"a step naming more blocks than it holds levels in", [&] { handOver({{1, 1}}, {0, 1, 2, 3, 14}); }},
        {"a step whose blocks are not known", [&] { handOver({{128, 4}, {1024, 6}}, {}, false); }},
        {"a step of nothing", [&] { handOver({}, {}); }},
        {"a step in the last two blocks", [&] { handOver({{1024, 255}, {1023, 3}}, {15, 16}); }},
        {"a step of the first universe of the show only", [&] { handOver({{2, 2}}, {0}, true, 512); }},
        {"the show grown, then a step in the new universe", [&] {
             show.redimForMoreUniverses(1536);
             expected.resize(1537, 0);
             handOver({{1500, 77}}, {23});
         }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        for (int c = 1; c <= show.channelCount; ++c)
            if (master.rememberedLevel(c) != expected[size_t(c)]) {
                ADD_FAILURE() << "channel " << c << " remembered " << master.rememberedLevel(c) << ", not "
                              << expected[size_t(c)];
                break;
            }
    }

    // Closing gives each dimmer the level of the step handed over last, not of the one before.
    dimmer(1, 5, 0, 0);
    dimmer(2, 300, 0, 0);
    handOver({{5, 200}, {300, 90}}, {0, 4});
    handOver({{70, 120}, {300, 40}}, {1, 4});
    show.channelValues[5] = show.channelValues[300] = 1;
    master.closeConfirmed();
    EXPECT_EQ(show.channelValues[5], 0);
    EXPECT_EQ(show.channelValues[300], 40);
}

TEST_F(GrandMasterTest, ClosingWritesEveryDimmerAtFullAndEndsTheBlackout)
{
    dimmer(1, 10, 0, 180);
    master.sldrDimmer_Change(10);
    ASSERT_EQ(show.channelValues[10], 18);
    host.blackout = true;
    master.closeConfirmed();
    EXPECT_EQ(show.channelValues[10], 180);
    EXPECT_FALSE(host.blackout);
}

// Closing during a fade: the fade ends with the window, so nothing takes the dimmers down again or
// switches the blackout on behind the operator's back, and the fader stands at full again.
TEST_F(GrandMasterTest, ClosingDuringAFadeEndsTheFade)
{
    dimmer(1, 10, 0, 180);
    master.setFadeTime(1, 0);
    master.cmdFadeOut_Click();
    for (int i = 0; i < 5; ++i)
        master.FadeOutTimer_Timer();
    ASSERT_LT(master.faderValue(), 100);
    master.closeConfirmed();
    EXPECT_FALSE(host.timer);
    EXPECT_EQ(show.channelValues[10], 180);
    EXPECT_EQ(master.faderValue(), 100);
    EXPECT_EQ(master.buttonCaption(), GrandMaster::FadeOutCaption);
    fadeTicks();
    EXPECT_EQ(show.channelValues[10], 180);
    EXPECT_FALSE(host.blackout);

    // Closed at the bottom, it opens at full: the next activation takes the output as it is.
    master.sldrDimmer_Change(0);
    master.closeConfirmed();
    EXPECT_EQ(master.faderValue(), 100);
    EXPECT_EQ(master.buttonCaption(), GrandMaster::FadeOutCaption);
    show.channelValues[10] = 90;
    master.Form_Activate();
    EXPECT_EQ(master.rememberedLevel(10), 90);
}

} // namespace
