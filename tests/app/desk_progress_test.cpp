// The main desk's progress bars in the running console: they follow the current playback's
// transition, and once that playback stops (a page button released, its fade-out over) they stand
// empty instead of keeping the values of the fade that was cut; a new step starts them from nothing.
#include "StartupRig.h"
#include "core/ui/ProgressSlider.h"
#include "engine/Playback.h"
#include "engine/ui/PlaybackRunPanel.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "programming/ui/MainDeskDisplay.h"
#include "programming/ui/MainDeskPanel.h"

namespace
{

class DeskProgressTest : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        manualTime = fixedTime();
        startWithShippedData();
        startup->continueAfterPause();
        QCoreApplication::processEvents();
        pages().ports().triggers().buttonTimer_Timer(); // the page's first hold tick: its restore
        desk = main->findChild<MainDeskPanel *>();
        display = console->find<MainDeskDisplay>();
        ASSERT_TRUE(desk && display);
    }

    SequencePages &pages() const { return *console->find<SequencePages>(); }

    void press(const QString &name)
    {
        const int index = pages().returnButtonIndexByName(name);
        ASSERT_GE(index, 1) << name.toStdString();
        pages().ports().triggers().cmdSequence_MouseUp(index, 1, 0, 500, 300);
    }

    // n frames of the clock, 50 ms apart, and every pending showing of the progress displays.
    void frames(int n)
    {
        for (int t = 0; t < n; ++t) {
            console->clock().advance(50);
            manager().HiResTimer1_Timer();
        }
        for (PlaybackRunPanel *panel : main->findChildren<PlaybackRunPanel *>())
            panel->progressDisplay().flush();
        display->progressDisplay().flush();
    }

    MainDeskPanel *desk = nullptr;
    MainDeskDisplay *display = nullptr;
};

TEST_F(DeskProgressTest, TheBarsShowNothingOnceTheReleasedButtonsPlaybackHasStopped)
{
    press(QStringLiteral("Rainbow Pars"));
    frames(20); // past the first step's follow time (0.5 s), into its fade (1.5 s)
    const int running = pages().getButtonPlayback(QStringLiteral("Rainbow Pars"));
    ASSERT_GT(running, 0);
    ASSERT_EQ(show().currentPlayback, running);
    EXPECT_GT(desk->pBar(1)->value(), 0) << "the fade in shows on the desk";

    press(QStringLiteral("Rainbow Pars")); // released: it fades out and stops
    frames(100);
    ASSERT_FALSE(manager().findPlayback(running)->getTimerStatus());
    for (int bar = 0; bar < MainDeskPanel::ProgressBars; ++bar) {
        SCOPED_TRACE(bar);
        EXPECT_EQ(desk->pBar(bar)->value(), 0);
        EXPECT_EQ(desk->pBar(bar)->drawnPosition(), 0);
    }
}

// A new transition starts the bars from nothing: a shorter fade after a longer one does not show
// the long fade's end clamped into the short one's range (a full bar) until its next value.
TEST_F(DeskProgressTest, ANewStepsShorterFadeStartsEmptyOnTheDesk)
{
    constexpr int Number = 1;
    manager().clkAddPlaybackControl(Number, false, true, false);
    Playback &p = *manager().findPlayback(Number);
    p.setMaxSequenceSteps(3);
    const float fades[] = {2.0f, 0.5f, 2.0f}; // 40, 10 and 40 ticks
    for (int s = 1; s <= 3; ++s) {
        p.updateChaserValue(1, s, 80 * s, Number);
        p.setMyFadeTimes(s, fades[s - 1], fades[s - 1], 0, 0, 0);
    }
    p.continuousRun = true; // Auto Trigger: one step after the other
    show().currentPlayback = Number;
    p.cmdGo_Click();
    frames(1);
    ASSERT_EQ(p.currentStep, 1);
    frames(30);
    ASSERT_GT(desk->pBar(1)->value(), 20) << "the long fade shows";
    while (p.currentStep == 1 && p.getTimerStatus()) {
        console->clock().advance(50);
        manager().HiResTimer1_Timer();
    }
    ASSERT_EQ(p.currentStep, 2);
    display->progressDisplay().flush(); // the desk shows what it was told; the window's slider waits
    for (int bar : {0, 1}) {
        SCOPED_TRACE(bar);
        EXPECT_EQ(desk->pBar(bar)->maximum(), 11);
        EXPECT_EQ(desk->pBar(bar)->value(), 0);
        EXPECT_EQ(desk->pBar(bar)->drawnPosition(), 0);
    }
}

} // namespace
