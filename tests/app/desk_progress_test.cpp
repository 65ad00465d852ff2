// The main desk's progress bars in the running console: they follow the current playback's
// transition, and once that playback stops (a page button released, its fade-out over) they stand
// empty instead of keeping the values of the fade that was cut.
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

} // namespace
