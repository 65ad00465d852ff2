// How often the frame clock wakes the user-interface thread. A live window that follows every
// display frame (the control palette) keeps that pace while it is shown and has something to show;
// the fixture layout, whose simulation steps at a pace of its own, shows each step on the frame that
// makes it and asks for the thread at its next step; a running chase's playback window and the main
// desk show their progress and step texts at the progress pace and keep nothing, so with no live
// window on the screen the thread is woken half as often.
#include "StartupRig.h"
#include "core/ClsFixture.h"
#include "core/DisplayThrottle.h"
#include "core/ShowHooks.h"
#include "engine/SequenceFile.h"
#include "engine/ui/PlaybackRunPanel.h"
#include "engine/ui/frmPlayBackControl.h"
#include "programming/ui/MainDeskDisplay.h"
#include "programming/ui/MainDeskPanel.h"
#include "core/ui/ProgressSlider.h"
#include "palette/ui/frmPalettes.h"
#include "platform/FrameBeat.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/fixture.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include "engine/PlaybackTicks.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QEventLoop>
#include <QTimer>
#include <QDir>
#include <QMenu>
#include <functional>
#include <vector>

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
    // The first channel of the show whose function is named so.
    int channelNamed(const QString &function) const
    {
        const ShowModel &s = show();
        FixtureLayout &layout = *console->find<FixtureLayout>();
        for (int f = 1; f <= s.fixtureCount; ++f)
            if (const ClsFixture *type = layout.profileOf(f))
                for (int k = 1; k <= type->ChannelsUsed; ++k)
                    if (type->Channel_prop(k).trimmed() == function)
                        return s.fixtureStartChannel[size_t(f)] + k - 1;
        return 0;
    }
    int dimmerChannel() const { return channelNamed(QStringLiteral("dimmer")); }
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

TEST_F(DisplayPace, TheLayoutShowsEachStepOnItsFrameAndAsksForTheNextOne)
{
    startWithShippedData();
    const int channel = dimmerChannel();
    ASSERT_GT(channel, 0);
    viewMenu("Fixture Layout");
    auto *window = main->findChild<fixture *>();
    ASSERT_TRUE(window && window->isVisible());
    FixtureLayout &layout = *console->find<FixtureLayout>();
    FrameBeat &beat = console->clock().frames();
    frames(200, channel);
    int steps = 0, shownOnTheirFrame = 0;
    for (int f = 0; f < 50; ++f) {
        const qint64 due = layout.nextStepDueMs();
        const long long requests = window->repaintRequests();
        frames(20, channel);
        if (layout.nextStepDueMs() == due)
            continue; // no step on this frame
        ++steps;
        shownOnTheirFrame += window->repaintRequests() != requests;
        EXPECT_FALSE(paceKept()) << "nothing left over to show at the display pace";
        // The next step is asked for, from its own moment on.
        EXPECT_FALSE(beat.takeWakeDue(layout.nextStepDueMs() - 1));
        EXPECT_TRUE(beat.takeWakeDue(layout.nextStepDueMs()));
        layout.frameTick(); // a frame between steps asks again
    }
    EXPECT_GE(steps, 13) << "a step every 65 ms";
    EXPECT_EQ(shownOnTheirFrame, steps) << "each step's changes are asked on the frame that made them";
}

// The same with the frame clock's own thread at 50 frames a second, counting the second halves: rates
// over real time, which a loaded machine stretches, so the suite runs alone (a real-clock suite).
class ClockWakesRealClock : public DisplayPace
{
protected:
    void SetUp() override { StartupRig::SetUp(); }
    void startAt50Hz()
    {
        ASSERT_NO_FATAL_FAILURE(prepareShippedData({{QStringLiteral("Main"), QStringLiteral("DMX Refresh Rate"), QStringLiteral("20")}}));
        start();
    }
    static void runLoop(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    Playback *startCrossfadeOn(int channel);
    // The start-up's interface search pauses the clock (the displays then keep timers): it is over first.
    void waitUntilRunning()
    {
        for (int i = 0; i < 60 && startup->state() != MainStartup::State::Running; ++i)
            runLoop(50);
        ASSERT_EQ(startup->state(), MainStartup::State::Running);
    }
    // Second halves a second over ms of running.
    double wakesPerSecond(int ms)
    {
        int wakes = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&manager().ticks(), &PlaybackTicks::frameSent, [&wakes] { ++wakes; });
        const qint64 start = console->clock().monotonicMs();
        runLoop(ms);
        QObject::disconnect(counting);
        return wakes * 1000.0 / double(console->clock().monotonicMs() - start);
    }
};

// A chase crossfading one channel between 0 and 255, half a second a step.
Playback *ClockWakesRealClock::startCrossfadeOn(int channel)
{
    Playback *p = startBlankChase(0.5f);
    if (!p)
        return nullptr;
    p->tempo().setUseSequenceFadetime(true);
    manager().commands().setUseMotionfade(p->myPlaybackNumber, true);
    for (int step = 1; step <= 20; step += 2)
        manager().commands().recieveChaserValueData(channel, step, 255, p->myPlaybackNumber);
    return p;
}

// A crossfade changes the levels every frame and the layout is open: the user-interface thread is
// woken for the layout's steps (about 15 a second), not for every display frame (25).
TEST_F(ClockWakesRealClock, TheLayoutsStepsNotEveryDisplayFrame)
{
    startAt50Hz();
    const int channel = dimmerChannel();
    ASSERT_GT(channel, 0);
    ASSERT_NE(startCrossfadeOn(channel), nullptr);
    viewMenu("Fixture Layout");
    auto *window = main->findChild<fixture *>();
    ASSERT_TRUE(window && window->isVisible());
    runLoop(300);
    const long long requests = window->repaintRequests();
    const qint64 start = console->clock().monotonicMs();
    const double perSecond = wakesPerSecond(2000);
    const double repaints = double(window->repaintRequests() - requests) * 1000 / double(console->clock().monotonicMs() - start);
    EXPECT_LE(perSecond, 19.0) << "woken at every display frame";
    EXPECT_GE(perSecond, 8.0) << "the layout stopped following the levels";
    EXPECT_GE(repaints, 8.0) << "the layout shows the crossfade";
}

// The layout alone on the screen while heads move: its icons show no pan or tilt, so the steps asked
// for wake nobody until a level they show moves (the slow checks still step it now and then).
TEST_F(ClockWakesRealClock, TheLayoutIsNotWokenForPanAndTilt)
{
    startAt50Hz();
    const int pan = channelNamed(QStringLiteral("pan")), dimmer = dimmerChannel();
    ASSERT_GT(pan, 0);
    ASSERT_GT(dimmer, 0);
    ASSERT_NO_FATAL_FAILURE(waitUntilRunning());
    viewMenu("Fixture Layout");
    auto *window = main->findChild<fixture *>();
    ASSERT_TRUE(window && window->isVisible());
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != window->window())
            w->hide();
    ASSERT_TRUE(window->isVisible());
    ASSERT_NE(startCrossfadeOn(pan), nullptr);
    runLoop(300);
    const double panOnly = wakesPerSecond(2000);
    EXPECT_LE(panOnly, 4.0) << "woken for the steps of a layout that shows no pan";

    ASSERT_NE(startCrossfadeOn(dimmer), nullptr);
    runLoop(300);
    EXPECT_GE(wakesPerSecond(2000), 10.0) << "the layout no longer follows the dimmer";
}

// A chase runs with no live window on the screen: its progress wakes the thread 12.5 times a second
// and the slow checks of the tick signals (the top bar's clock, the button timers, every 26 frames)
// ride on those wake-ups instead of adding their own.
TEST_F(ClockWakesRealClock, TheSlowChecksRideOnTheProgressShowings)
{
    startAt50Hz();
    Playback *p = startBlankChase(0.1f);
    ASSERT_NE(p, nullptr);
    runLoop(300);
    int checks = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&manager().ticks(), &PlaybackTicks::clockCheckDue, [&checks] { ++checks; });
    const double perSecond = wakesPerSecond(3000);
    QObject::disconnect(counting);
    EXPECT_LE(perSecond, 13.3) << "the slow checks woke the thread of their own";
    EXPECT_GE(perSecond, 8.0) << "the progress is no longer shown";
    EXPECT_GE(checks, 4) << "the slow checks still run every 26 frames";
}

// A chase runs and no window of the console shows anything of it (hidden here; on a desktop the server
// reports them covered and their repaints are held back): the thread is woken for the slow checks
// alone, and once a window shows again the chase's progress and steps are followed at their pace.
TEST_F(ClockWakesRealClock, WhatNoWindowShowsWaitsForTheSlowChecks)
{
    startAt50Hz();
    Playback *p = startBlankChase(0.1f);
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilRunning());
    runLoop(300);
    std::vector<QPointer<QWidget>> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.emplace_back(w);
    ASSERT_FALSE(shown.empty());
    for (QWidget *w : shown)
        w->hide();
    runLoop(300);
    // Nor do the displays keep timers of their own meanwhile: they wait for the spaced-out ticks.
    std::vector<DisplayThrottle *> displays{&console->find<MainDeskDisplay>()->progressDisplay()};
    for (PlaybackRunPanel *panel : main->findChildren<PlaybackRunPanel *>())
        displays.push_back(&panel->progressDisplay());
    int timers = 0;
    const QMetaObject::Connection sampling = QObject::connect(&manager().ticks(), &PlaybackTicks::frameSent, [&] {
        QTimer::singleShot(30, [&] {
            for (const DisplayThrottle *d : displays)
                timers += int(d->fallbackRunning());
        });
    });
    const double hidden = wakesPerSecond(2000);
    QObject::disconnect(sampling);
    runLoop(50);
    EXPECT_LE(hidden, 3.0) << "woken for what nobody sees";
    EXPECT_GE(hidden, 1.0) << "the slow checks stopped";
    EXPECT_EQ(timers, 0) << "a display kept a timer of its own";

    for (QWidget *w : shown)
        if (w)
            w->show();
    runLoop(300);
    EXPECT_GE(wakesPerSecond(2000), 8.0) << "shown again, the chase is not followed";
}

// What a fade-out tells the light (the video layers' alpha, and the button's percentage told with it)
// waits for no window: with every window hidden it is handed over at the progress pace.
TEST_F(ClockWakesRealClock, AFadeOutIsToldToTheLightWithEveryWindowHidden)
{
    startAt50Hz();
    Playback *p = startBlankChase(0.1f);
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(waitUntilRunning());
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    runLoop(300);
    ASSERT_LE(wakesPerSecond(1000), 3.0) << "the hidden chase is followed";
    p->fadeFromCurrentScene = true;
    p->fadeFromCurrentFadeDownTime = 4;
    manager().commands().fadeOutSequence(p->myPlaybackNumber);
    runLoop(200);
    ASSERT_TRUE(p->stopAndClearAfterFadeOut) << "the fade-out did not start";
    EXPECT_GE(wakesPerSecond(1500), 8.0) << "the fade-out waits for the slow checks";
    EXPECT_TRUE(p->stopAndClearAfterFadeOut) << "the fade-out ended early";
}

// A running chase shows its step texts on the main desk while its progress lies out of sight (the
// desk's bars beyond the window's view, which still asks for their repaints; the playback windows
// closed): the thread is woken for each step and the slow checks, not for the progress between the
// steps, which reaches nobody. The step's own showing does not make the progress seen again; a
// playback window shown again does.
TEST_F(ClockWakesRealClock, ProgressOutOfSightIsNotFollowedBetweenTheSteps)
{
    startAt50Hz();
    ASSERT_NO_FATAL_FAILURE(waitUntilRunning());
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != main.get() && w->isVisible())
            w->hide();
    auto *desk = main->findChild<MainDeskPanel *>();
    ASSERT_NE(desk, nullptr);
    for (int bar = 0; bar < MainDeskPanel::ProgressBars; ++bar)
        desk->pBar(bar)->move(-2000, -2000);
    Playback *p = startBlankChase(0.25f);
    ASSERT_NE(p, nullptr);
    runLoop(400);
    ASSERT_FALSE(desk->stepNumber()->visibleRegion().isEmpty()) << "the desk's step shows nowhere";
    const QString before = desk->stepNumber()->text();
    const double perSecond = wakesPerSecond(3000);
    EXPECT_NE(desk->stepNumber()->text(), before) << "the chase does not step";
    EXPECT_LE(perSecond, 7.0) << "woken for the progress nobody sees";
    EXPECT_GE(perSecond, 2.5) << "the steps are not followed (the slow checks alone come 2 times a second)";

    // The playback windows shown again, their sliders follow the progress at its pace.
    for (PlaybackRunPanel *panel : main->findChildren<PlaybackRunPanel *>())
        panel->window()->show();
    runLoop(1000);
    EXPECT_GE(wakesPerSecond(2000), 9.0) << "the progress in sight is not followed";
}

} // namespace
