// How often the frame clock wakes the user-interface thread. A live window that follows every
// display frame (the fixture layout, the control palette) keeps that pace while it is shown and
// has something to show; a running chase's playback window and the main desk show their progress
// and step texts at the progress pace and keep nothing, so with no live window on the screen the
// thread is woken half as often.
#include "StartupRig.h"
#include "core/ClsFixture.h"
#include "core/DisplayThrottle.h"
#include "core/ShowHooks.h"
#include "engine/SequenceFile.h"
#include "engine/ui/frmPlayBackControl.h"
#include "palette/ui/frmPalettes.h"
#include "platform/FrameBeat.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/fixture.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include <QAction>
#include <QDir>
#include <QMenu>
#include <functional>

namespace
{

class DisplayPace : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        manualTime = fixedTime();
    }

    // Frames of 20 ms for ms; each first moves the given channel to a new level.
    void frames(int ms, int channel = 0)
    {
        for (int t = 0; t < ms; t += 20) {
            if (channel > 0)
                show().channelValues[size_t(channel)] = (show().channelValues[size_t(channel)] + 37) % 256;
            console->clock().advance(20);
            manager().HiResTimer1_Timer();
        }
    }
    bool paceKept() const { return console->clock().frames().displayPaceKept(console->clock().monotonicMs()); }
    void viewMenu(const char *entry)
    {
        for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
            if (a->text() == QLatin1String(entry))
                a->trigger();
    }
    // The first dimmer channel of the show.
    int dimmerChannel() const
    {
        const ShowModel &s = show();
        FixtureLayout &layout = *console->find<FixtureLayout>();
        for (int f = 1; f <= s.fixtureCount; ++f)
            if (const ClsFixture *type = layout.profileOf(f))
                for (int k = 1; k <= type->ChannelsUsed; ++k)
                    if (type->Channel_prop(k).trimmed() == QStringLiteral("dimmer"))
                        return s.fixtureStartChannel[size_t(f)] + k - 1;
        return 0;
    }
};

TEST_F(DisplayPace, ARunningChaseInItsWindowKeepsNoDisplayPace)
{
    start();
    Playback *p = startBlankChase(0.1f);
    ASSERT_NE(p, nullptr);
    frames(1000);
    ASSERT_GT(p->currentStep, 2) << "the chase runs";
    bool windowShown = false;
    for (const frmPlayBackControl *w : main->findChildren<frmPlayBackControl *>())
        windowShown = windowShown || (&w->playback() == p && w->onScreen());
    ASSERT_TRUE(windowShown);
    EXPECT_FALSE(paceKept()) << "the progress and the step texts show at the progress pace";
}

TEST_F(DisplayPace, ALiveWindowKeepsTheDisplayPaceWhileItIsShown)
{
    struct Live {
        const char *name;
        std::function<void()> open;
        std::function<QWidget *()> window;
    };
    const Live lives[] = {
        {"the fixture layout", [this] { viewMenu("Fixture Layout"); }, [this] { return main->findChild<fixture *>(); }},
        {"the control palette", [this] { viewMenu("Control Palette"); },
         [this] { return main->findChild<frmPalettes *>(); }},
    };
    startWithShippedData();
    const int channel = dimmerChannel();
    ASSERT_GT(channel, 0);
    for (const Live &live : lives) {
        SCOPED_TRACE(live.name);
        frames(200, channel);
        ASSERT_FALSE(live.window()->isVisible());
        EXPECT_FALSE(paceKept()) << "nothing live on the screen";

        live.open();
        ASSERT_TRUE(live.window()->isVisible());
        frames(200, channel);
        EXPECT_TRUE(paceKept());

        live.window()->hide();
        frames(200, channel);
        EXPECT_FALSE(paceKept()) << "hidden it follows nothing";
    }
}

} // namespace
