// The run controls of the playback window follow the playback and set its dimmer.
#include "RunTestSupport.h"
#include "common/PaintCounter.h"
#include <limits>
#include "engine/ui/PlaybackRunPanel.h"
#include "engine/ui/frmPlayBackControl.h"
#include "engine/PlaybackDimmer.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QSlider>

namespace {

using PanelTest = RunTest;


TEST_F(PanelTest, ProgressStepLabelAndDimmerFollowThePlayback)
{
    channel(1, "dimmer");
    Playback &p = sequence(1, {{0}, {200}});
    frmPlayBackControl window(p);
    auto *panel = window.findChild<PlaybackRunPanel *>();
    ASSERT_NE(panel, nullptr);
    startAt(p, 1, 2);
    for (int i = 0; i < 5; ++i)
        p.tmrPlayBackEvent_Timer();
    panel->progressDisplay().flush();
    EXPECT_EQ(panel->pbFadeIn()->maximum(), 20);
    EXPECT_EQ(panel->pbFadeIn()->value(), 5);
    EXPECT_EQ(panel->lblStepNumber()->text(), QStringLiteral("1:2"));

    panel->sliderDimmer()->setValue(50); // the window's own slider: the next tick applies it
    EXPECT_EQ(p.dimmer().getDimmerValue(), 50);
    EXPECT_EQ(value(1), 50);
    p.tmrPlayBackEvent_Timer();
    EXPECT_EQ(value(1), 30);

    manager->commands().setDimmerValue(80, 1, false); // from outside: the slider follows
    EXPECT_EQ(panel->sliderDimmer()->value(), 80);

    auto *motion = window.findChild<QCheckBox *>(QStringLiteral("chkUseMotionfade"));
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->isChecked());
    motion->click();
    EXPECT_FALSE(p.useMotionfade);
}

// The main window's scene-name box names the current step (step 0 stands for it). A step beyond
// the sequence is no step: nothing is named and no memory grows for it.
TEST_F(PanelTest, SceneNamesGoToTheCurrentStepAndNeverBeyondTheSequence)
{
    Playback &p = sequence(1, {{10}, {20}, {30}});
    p.setCurrentStep(2);
    const int capacity = p.stepCapacity;
    manager->commands().setSceneName(1, 0, QStringLiteral("Chorus"));
    EXPECT_EQ(manager->queries().getSceneName(1, 2), QStringLiteral("Chorus"));
    EXPECT_TRUE(p.stepSceneName[0].isEmpty());
    manager->commands().setSceneName(1, 3, QStringLiteral("Outro"));
    EXPECT_EQ(p.stepSceneName[3], QStringLiteral("Outro"));
    for (const int step : {4, -1, 1 << 30, std::numeric_limits<int>::max()})
        manager->commands().setSceneName(1, step, QStringLiteral("Lost"));
    EXPECT_EQ(p.stepCapacity, capacity);
    EXPECT_EQ(manager->queries().getSceneName(1, 4), QString());
}

// The progress follows the clock through its display pacing, and a moving value
// repaints its slider alone: not the panel, not the window behind it; an unchanged one nothing.
TEST_F(PanelTest, ProgressIsPacedAndRepaintsOnlyTheSliderThatMoved)
{
    channel(1, "dimmer");
    Playback &p = sequence(1, {{0}, {200}});
    frmPlayBackControl window(p);
    auto *panel = window.findChild<PlaybackRunPanel *>();
    ASSERT_NE(panel, nullptr);
    window.show();
    startAt(p, 1, 2);
    p.tmrPlayBackEvent_Timer();
    EXPECT_EQ(panel->pbFadeIn()->value(), 1); // the first change at once (the pacing: core tests)
    for (int i = 0; i < 4; ++i)
        p.tmrPlayBackEvent_Timer();
    panel->progressDisplay().flush();
    EXPECT_EQ(panel->pbFadeIn()->value(), 5); // the newest state

    QCoreApplication::processEvents();
    PaintCounter windowPaints(&window), panelPaints(panel), sliderPaints(panel->pbFadeIn()),
        stillSliderPaints(panel->pbDelayIn());
    p.tmrPlayBackEvent_Timer();
    panel->progressDisplay().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->pbFadeIn()->value(), 6);
    EXPECT_GE(sliderPaints.count, 1);
    EXPECT_EQ(stillSliderPaints.count, 0);
    EXPECT_EQ(panelPaints.count, 0);
    EXPECT_EQ(windowPaints.count, 0);

    sliderPaints.count = 0;
    panel->progressDisplay().request(); // nothing moved
    panel->progressDisplay().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(sliderPaints.count, 0);
}

} // namespace
