// The fixture layout on the frame clock: its simulation steps on the clock's ticks while the window
// is shown, and nothing runs for it while the window is closed, not even after a show load asks
// the simulation to run again.
#include "StartupRig.h"
#include "core/ClsFixture.h"
#include "core/ShowHooks.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/FixtureIcon.h"
#include "stage/ui/fixture.h"
#include <QAction>
#include <QMenu>

namespace
{

class LayoutOnTheFrameClock : public StartupRig
{
protected:
    // The first fixture with a dimmer channel, and that channel.
    std::pair<int, int> dimmedFixture() const
    {
        const ShowModel &s = show();
        for (int f = 1; f <= s.fixtureCount; ++f) {
            const ClsFixture *type = layout().profileOf(f);
            if (!type)
                continue;
            for (int k = 1; k <= type->ChannelsUsed; ++k)
                if (type->Channel_prop(k).trimmed() == QStringLiteral("dimmer"))
                    return {f, s.fixtureStartChannel[size_t(f)] + k - 1};
        }
        return {0, 0};
    }
    FixtureLayout &layout() const { return *console->find<FixtureLayout>(); }
    fixture &window() const { return *main->findChild<fixture *>(); }
    // Sets the channel and runs the clock for a step of the simulation; the icon's level after it.
    int levelAfterFrames(int fixtureNumber, int channel, int value)
    {
        show().channelValues[size_t(channel)] = value;
        for (int i = 0; i < 4; ++i) {
            console->clock().advance(20);
            manager().HiResTimer1_Timer();
        }
        return layout().Flable(fixtureNumber)->level();
    }
};

TEST_F(LayoutOnTheFrameClock, TheSimulationFollowsTheFramesOnlyWhileTheWindowIsShown)
{
    manualTime = fixedTime();
    startWithShippedData();
    // Start-up plays; programming mode shows the layout.
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    ASSERT_TRUE(window().isVisible());
    const auto [f, channel] = dimmedFixture();
    ASSERT_GT(f, 0);
    EXPECT_TRUE(layout().simulationRunning());
    EXPECT_EQ(levelAfterFrames(f, channel, 200), 200);
    // The window paints the level on that fixture's icon: the readout in the level's grey.
    const QPoint corner = window().icon(f)->partRect(FixtureIconModel::lblIntensity).toRect().topLeft() + QPoint(1, 1);
    ASSERT_EQ(window().iconAt(corner), f);
    EXPECT_EQ(window().grab().toImage().pixelColor(corner), QColor(200, 200, 200));

    window().CloseWindow_Click();
    EXPECT_EQ(levelAfterFrames(f, channel, 100), 200);
    // A show load asks the simulation to run again; the closed window keeps it still.
    console->hooks().get<ShowLayoutHooks>().setSimulationTimerEnabled(true);
    EXPECT_FALSE(layout().simulationRunning());
    EXPECT_EQ(levelAfterFrames(f, channel, 100), 200);

    for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
        if (a->text() == QStringLiteral("Fixture Layout"))
            a->trigger();
    ASSERT_TRUE(window().isVisible());
    EXPECT_EQ(levelAfterFrames(f, channel, 100), 100);
}

// Four frames of 20 ms hold about one step of the simulation: its pace is the clock's time, not
// the count of frames.
TEST_F(LayoutOnTheFrameClock, TheSimulationKeepsItsOwnPaceOnFasterFrames)
{
    manualTime = fixedTime();
    startWithShippedData();
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    const auto [f, channel] = dimmedFixture();
    ASSERT_GT(f, 0);
    int steps = 0;
    int value = 0;
    for (int frame = 0; frame < 50; ++frame) { // one second
        show().channelValues[size_t(channel)] = value = (value + 1) % 256;
        const int before = layout().Flable(f)->level();
        console->clock().advance(20);
        manager().HiResTimer1_Timer();
        steps += layout().Flable(f)->level() != before;
    }
    EXPECT_NEAR(steps, 1000 / FixtureLayout::SimulationInterval, 2);
}

} // namespace
