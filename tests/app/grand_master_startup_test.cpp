// The grand master in the running program, on the demo show: the main desk's Master and the View
// menu open it, the playbacks hand it their step levels, and a fade out on its timer ends in the
// main desk's grand blackout; closing asks and gives the dimmers back.
#include "StartupRig.h"
#include "core/ui/HiTime.h"
#include "core/ui/VSlider.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackManager.h"
#include "live/GrandMaster.h"
#include "live/ui/GrandMasterWindows.h"
#include "live/ui/MasterFader.h"
#include "programming/ui/GrandBlackout.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include <QAction>
#include <QPushButton>
#include <QSpinBox>

namespace {

class GrandMasterInProgram : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startWithShippedData();
        QCoreApplication::processEvents();
    }
    GrandMasterWindows &windows() const { return *console->findChild<GrandMasterWindows *>(); }
    // The dimmer channel of the first fixture of the patch that has one; 0 for none.
    int32_t firstDimmerChannel() const
    {
        for (int f = 1; f <= show().fixtureCount; ++f)
            if (show().fixtureDimmerChannel[size_t(f)] > 0)
                return show().fixtureDimmerChannel[size_t(f)];
        return 0;
    }
};

TEST_F(GrandMasterInProgram, TheDesksMasterOpensItAndAFadeEndsInTheBlackout)
{
    EXPECT_EQ(&console->hooks().get<SubmasterHooks>(), static_cast<SubmasterHooks *>(&windows()));
    // The step levels the clock hands over reach the model, never a window (the clock's thread).
    EXPECT_EQ(&console->hooks().get<GrandMasterStepLevels>(), static_cast<GrandMasterStepLevels *>(&windows().master()));
    GrandBlackout *blackout = console->find<GrandBlackout>();
    ASSERT_NE(blackout, nullptr);
    blackout->lblMaster_Click();
    MasterFader *window = windows().masterFader();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Grand Master"));

    // A dimmer channel of the patch, remembered at 200 and no playback on it.
    const int32_t ch = firstDimmerChannel();
    ASSERT_GT(ch, 0);
    show().channelOwner[size_t(ch)] = 0;
    windows().master().setMyValuemem(200, ch);
    window->sldrDimmer()->scrollTo(50);
    EXPECT_EQ(show().channelValues[size_t(ch)], 100);

    window->sldrDimmer()->scrollTo(100);
    window->seconds()->setValue(0);
    window->hundredths()->setValue(0);
    window->cmdFadeOut()->click();
    EXPECT_EQ(window->cmdFadeOut()->text(), QStringLiteral("Cancel"));
    windows().fadeTimer().fire();
    EXPECT_EQ(window->sldrDimmer()->value(), 0);
    EXPECT_EQ(show().channelValues[size_t(ch)], 0);
    EXPECT_TRUE(blackout->returnGrandBlackoutState());
    EXPECT_EQ(window->cmdFadeOut()->text(), QStringLiteral("Fade Up"));

    prompter.answers = {Prompter::Answer::No};
    window->close();
    EXPECT_TRUE(window->isVisible());
    prompter.answers = {Prompter::Answer::Yes};
    window->close();
    EXPECT_EQ(prompter.lastMessage(), MasterFader::CloseQuestion);
    EXPECT_EQ(show().channelValues[size_t(ch)], 200);
    EXPECT_FALSE(blackout->returnGrandBlackoutState());
}

// Each step a playback reaches is handed to the grand master, which remembers the step's levels
// as a whole: a channel the new step leaves at 0 is remembered at 0, even in a block of channels the
// new step holds nothing in, and closing gives the dimmer the new step's level.
TEST_F(GrandMasterInProgram, EveryStepAPlaybackReachesBecomesTheRememberedLevels)
{
    const int32_t ch = firstDimmerChannel();
    ASSERT_GT(ch, 0);
    const int32_t far = ch + 200 <= show().channelCount ? ch + 200 : ch - 200; // another block of 64
    constexpr int Number = 40;
    ASSERT_EQ(manager().registry().findPlayback(Number), nullptr);
    manager().commands().clkAddPlaybackControl(Number, false, true, false);
    Playback &p = *manager().registry().findPlayback(Number);
    p.loader().setMaxSequenceSteps(2);
    p.stepEdits().updateChaserValue(ch, 1, 200, Number);
    p.stepEdits().updateChaserValue(far, 1, 90, Number);
    p.stepEdits().updateChaserValue(ch, 2, 120, Number);
    for (int s = 1; s <= 2; ++s)
        p.stepEdits().setMyFadeTimes(s, 0, 0, 0, 0, 0);
    p.continuousRun = true;
    show().currentPlayback = Number;
    p.cmdGo_Click();
    const auto tickUntilStep = [&](int step) {
        for (int i = 0; i < 400 && p.currentStep != step; ++i) {
            console->clock().advance(50);
            manager().HiResTimer1_Timer();
        }
        ASSERT_EQ(p.currentStep, step);
    };
    tickUntilStep(1);
    const GrandMaster &master = windows().master();
    EXPECT_EQ(master.rememberedLevel(ch), 200);
    EXPECT_EQ(master.rememberedLevel(far), 90);
    tickUntilStep(2);
    EXPECT_EQ(master.rememberedLevel(ch), 120);
    EXPECT_EQ(master.rememberedLevel(far), 0) << "the step before's level in a block the new step leaves alone";

    MasterFader &window = windows().showMasterFader();
    window.sldrDimmer()->scrollTo(50);
    EXPECT_EQ(show().channelValues[size_t(ch)], 60);
    prompter.answers = {Prompter::Answer::Yes};
    window.close();
    EXPECT_EQ(show().channelValues[size_t(ch)], 120);
}

TEST_F(GrandMasterInProgram, TheViewMenuOpensIt)
{
    QAction *view = main->findChild<QAction *>(QStringLiteral("clkViewGrandMaster"));
    ASSERT_NE(view, nullptr);
    view->trigger();
    ASSERT_NE(windows().masterFader(), nullptr);
    EXPECT_TRUE(windows().masterFader()->isVisible());
}

} // namespace
