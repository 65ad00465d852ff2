// The main desk's progress bars and step display in the running console: they follow the current
// playback's transition and step, and once that playback stops (a page button released, its fade-out
// over; Stop on its window; OFF on the desk) the bars stand empty instead of keeping the values of
// the fade that was cut, and the step label and scene box show it on no step, as they show a playback
// loaded and not yet run (at start-up, playback 1 empty); a new step starts the bars from nothing.
// The lock button names the sequence a button loaded into the current playback.
#include "PageButtonRig.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/PlaybackPanel.h"
#include "core/ui/ProgressSlider.h"
#include "engine/Playback.h"
#include "engine/ui/PlaybackRunPanel.h"
#include "engine/ui/frmPlayBackControl.h"
#include "programming/ui/MainDeskPanel.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <functional>
#include <vector>

namespace
{

class DeskProgressTest : public PageButtonRig
{
protected:
    void SetUp() override
    {
        PageButtonRig::SetUp();
        desk = main->findChild<MainDeskPanel *>();
        display = console->find<MainDeskDisplay>();
        ASSERT_TRUE(desk && display);
    }

    // What the desk shows of the current playback's step: the step label, the scene box and the
    // step command's caption.
    QStringList deskStep() const
    {
        return {desk->stepNumber()->text(), main->playbackPanel().txtSequenceDetails()->text(),
                desk->cmdShowProperties()->text()};
    }

    frmPlayBackControl *windowOf(int number) const
    {
        for (frmPlayBackControl *window : main->findChildren<frmPlayBackControl *>())
            if (window->playback().myPlaybackNumber == number)
                return window;
        return nullptr;
    }

    // The button's playback, started by a click on it, runs until it reaches a step past the first.
    Playback &runPastTheFirstStep(const QString &button)
    {
        press(button);
        Playback &p = *manager().registry().findPlayback(pages().getButtonPlayback(button));
        for (int t = 0; t < 400 && p.currentStep < 2; ++t)
            frames(1);
        return p;
    }

    // A desk bar as it shows once painted: a bar out of sight takes its progress only when it is
    // painted.
    ProgressSlider *shownBar(int bar) const
    {
        ProgressSlider *shown = desk->pBar(bar);
        shown->grab();
        return shown;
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
    EXPECT_GT(shownBar(1)->value(), 0) << "the fade in shows on the desk";

    press(QStringLiteral("Rainbow Pars")); // released: it fades out and stops
    frames(100);
    ASSERT_FALSE(manager().registry().findPlayback(running)->getTimerStatus());
    for (int bar = 0; bar < MainDeskPanel::ProgressBars; ++bar) {
        SCOPED_TRACE(bar);
        EXPECT_EQ(shownBar(bar)->value(), 0);
        EXPECT_EQ(shownBar(bar)->drawnPosition(), 0);
    }
}

// A playback window lying under another window (its updates turned off, as the console does for the
// part of a window the server reports covered) leaves its progress sliders standing: a new value
// costs the slider's accessibility news and the desk's work behind valueChanged, many times a
// second on every covered window. The desk still follows the fade, and the sliders show where it
// stands as soon as they are painted again.
TEST_F(DeskProgressTest, ACoveredPlaybackWindowsSlidersStandWhileTheDeskFollows)
{
    press(QStringLiteral("Rainbow Pars"));
    frames(1); // the first frame shows the playback's window
    const int running = pages().getButtonPlayback(QStringLiteral("Rainbow Pars"));
    ASSERT_GT(running, 0);
    ASSERT_EQ(show().currentPlayback, running);
    frmPlayBackControl *window = windowOf(running);
    ASSERT_TRUE(window);
    auto *fadeIn = qobject_cast<ProgressSlider *>(window->findChild<PlaybackRunPanel *>()->pbFadeIn());
    ASSERT_TRUE(fadeIn);

    window->setUpdatesEnabled(false);
    QSignalSpy taken(fadeIn, &QSlider::valueChanged);
    // The desk's bar lies under that window as well (its updates off the same way).
    desk->pBar(1)->setUpdatesEnabled(false);
    QSignalSpy takenOnDesk(desk->pBar(1), &QSlider::valueChanged);
    const int before = fadeIn->value();
    frames(20); // past the first step's follow time (0.5 s), into its fade (1.5 s)
    const Playback &p = *manager().registry().findPlayback(running);
    ASSERT_GT(p.fadeInProgress, 0);
    EXPECT_EQ(taken.count(), 0) << "the covered window's slider took the fade's values";
    EXPECT_EQ(fadeIn->value(), before);
    EXPECT_EQ(takenOnDesk.count(), 0) << "the desk's bar out of sight took the fade's values";
    desk->pBar(1)->setUpdatesEnabled(true);
    EXPECT_GT(shownBar(1)->value(), 0) << "the desk does not follow the fade";

    window->setUpdatesEnabled(true); // shown again: repainted, and the sliders with it
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(fadeIn->value(), shownBar(1)->value()) << "the slider shows the progress the desk shows";
    EXPECT_GT(fadeIn->value(), before);
}

// The progress displays follow a fade on the frame clock's own ticks: a change waiting for its
// display frame is shown on a later tick, not by a timer of its own waking the event loop beside
// the clock (which it did about six times a second per display for as long as a fade ran).
TEST_F(DeskProgressTest, TheProgressDisplaysFollowAFadeOnTheFrameClocksTicksAlone)
{
    press(QStringLiteral("Rainbow Pars"));
    const int running = pages().getButtonPlayback(QStringLiteral("Rainbow Pars"));
    ASSERT_GT(running, 0);
    console->clock().advance(20);
    manager().HiResTimer1_Timer(); // the first tick shows the playback's window
    ASSERT_TRUE(windowOf(running));
    auto *panel = windowOf(running)->findChild<PlaybackRunPanel *>();
    ASSERT_TRUE(panel);
    int timersRunning = 0;
    std::vector<int> shownOnDesk, shownInWindow;
    const auto note = [](std::vector<int> &shown, int value) {
        if (shown.empty() || shown.back() != value)
            shown.push_back(value);
    };
    for (int t = 0; t < 100; ++t) { // two seconds of 20 ms frames; nothing is flushed by hand
        console->clock().advance(20);
        manager().HiResTimer1_Timer();
        timersRunning += int(panel->progressDisplay().fallbackRunning()) + int(display->progressDisplay().fallbackRunning());
        note(shownOnDesk, shownBar(1)->value());
        note(shownInWindow, panel->findChild<QSlider *>(QStringLiteral("pbFadeIn"))->value());
    }
    EXPECT_EQ(timersRunning, 0);
    EXPECT_GT(shownOnDesk.size(), 5u) << "the fade in moves on the desk";
    EXPECT_GT(shownInWindow.size(), 5u) << "and in the playback window";
}

// A new transition starts the bars from nothing: a shorter fade after a longer one does not show
// the long fade's end clamped into the short one's range (a full bar) until its next value.
TEST_F(DeskProgressTest, ANewStepsShorterFadeStartsEmptyOnTheDesk)
{
    constexpr int Number = 1;
    manager().commands().clkAddPlaybackControl(Number, false, true, false);
    Playback &p = *manager().registry().findPlayback(Number);
    p.loader().setMaxSequenceSteps(3);
    const float fades[] = {2.0f, 0.5f, 2.0f}; // 40, 10 and 40 ticks
    for (int s = 1; s <= 3; ++s) {
        p.stepEdits().updateChaserValue(1, s, 80 * s, Number);
        p.stepEdits().setMyFadeTimes(s, fades[s - 1], fades[s - 1], 0, 0, 0);
    }
    p.continuousRun = true; // Auto Trigger: one step after the other
    show().currentPlayback = Number;
    p.cmdGo_Click();
    frames(1);
    ASSERT_EQ(p.currentStep, 1);
    frames(30);
    ASSERT_GT(shownBar(1)->value(), 20) << "the long fade shows";
    while (p.currentStep == 1 && p.getTimerStatus()) {
        console->clock().advance(50);
        manager().HiResTimer1_Timer();
    }
    ASSERT_EQ(p.currentStep, 2);
    display->progressDisplay().flush(); // the desk shows what it was told; the window's slider waits
    for (int bar : {0, 1}) {
        SCOPED_TRACE(bar);
        EXPECT_EQ(shownBar(bar)->maximum(), 11);
        EXPECT_EQ(shownBar(bar)->value(), 0);
        EXPECT_EQ(shownBar(bar)->drawnPosition(), 0);
    }
}

// A released button's playback shows no step once its fade-out is over: the desk no longer names
// the step and scene it was cut at, but stands as it did at start-up.
TEST_F(DeskProgressTest, TheStepAndSceneShowNothingOnceTheReleasedButtonsPlaybackHasStopped)
{
    frames(1); // the first frame shows the current playback
    const QStringList atStartUp = deskStep();
    ASSERT_EQ(atStartUp, (QStringList{QStringLiteral("0:0"), QStringLiteral("Scene 0"), QStringLiteral("Command")}));
    Playback &p = runPastTheFirstStep(QStringLiteral("Rainbow Pars"));
    ASSERT_EQ(show().currentPlayback, p.myPlaybackNumber);
    const QString scene = p.stepSceneName[size_t(p.currentStep)].trimmed();
    ASSERT_FALSE(scene.isEmpty());
    const QStringList running{p.stepNumberText(), scene};
    EXPECT_EQ(deskStep().mid(0, 2), running) << "the running step shows";

    press(QStringLiteral("Rainbow Pars")); // released: it fades out (here at the next tick) and stops
    ASSERT_TRUE(p.getTimerStatus());
    EXPECT_EQ(deskStep().mid(0, 2), running) << "shown until the fade-out is over";
    frames(100);
    ASSERT_FALSE(p.getTimerStatus());
    ASSERT_EQ(show().currentPlayback, p.myPlaybackNumber);
    EXPECT_EQ(deskStep(), atStartUp);
}

// Stop on the playback's window and OFF on the desk show the stopped playback on no step, as the
// desk shows the same sequence loaded and not yet run (the window's own label reads 0); GO shows the
// steps again.
TEST_F(DeskProgressTest, AStoppedCurrentPlaybackShowsNoStepOnTheDesk)
{
    const QString button = QStringLiteral("Rainbow Pars");
    struct Stop {
        const char *how;
        std::function<void(frmPlayBackControl &)> press;
    };
    const Stop stops[] = {
        {"the window's Stop", [](frmPlayBackControl &w) { w.findChild<QPushButton *>(QStringLiteral("cmdClear"))->click(); }},
        {"the desk's OFF", [this](frmPlayBackControl &) { QTest::mouseClick(desk->BT_OFf(), Qt::LeftButton); }},
    };
    std::vector<QStringList> stopped;
    QString file;
    for (const Stop &stop : stops) {
        SCOPED_TRACE(stop.how);
        Playback &p = runPastTheFirstStep(button);
        file = p.theSequenceFilename;
        ASSERT_EQ(show().currentPlayback, p.myPlaybackNumber);
        ASSERT_NE(deskStep().at(1), QStringLiteral("Scene 0"));
        frmPlayBackControl *window = windowOf(p.myPlaybackNumber);
        ASSERT_NE(window, nullptr);
        stop.press(*window);
        frames(1);
        EXPECT_FALSE(p.getTimerStatus());
        stopped.push_back(deskStep());
        EXPECT_EQ(stopped.back(), (QStringList{QStringLiteral("0:6"), QStringLiteral("Scene 0"), QStringLiteral("Command")}));
        EXPECT_EQ(window->findChild<PlaybackRunPanel *>()->lblStepNumber()->text(), QStringLiteral("0"));

        QTest::mouseClick(desk->BTON(), Qt::LeftButton);
        for (int t = 0; t < 400 && p.currentStep < 1; ++t)
            frames(1);
        EXPECT_EQ(deskStep().mid(0, 2), (QStringList{p.stepNumberText(), p.stepSceneName[size_t(p.currentStep)].trimmed()}));
        press(button); // released for the next case
        frames(120);
        ASSERT_FALSE(p.getTimerStatus());
    }

    // The same sequence loaded into a playback of its own, made current, not run.
    int doc = 0;
    const int loaded = manager().commands().loadSequenceInDoc(doc, file, false, false, 100);
    ASSERT_GT(loaded, 0);
    show().currentPlayback = int16_t(loaded);
    manager().commands().UpdateMainDisplay(loaded);
    for (const QStringList &look : stopped)
        EXPECT_EQ(look, deskStep());
}

// The lock button names the current playback. A page button loads its sequence into the playback
// that is already current (playback 1 at start-up): the button then names that sequence, not the
// empty playback it named at start-up, is left alone by the steps, and names the playback empty
// again once the release has cleared it.
TEST_F(DeskProgressTest, TheLockButtonNamesTheSequenceLoadedIntoTheCurrentPlayback)
{
    ButtonPlus *lock = desk->cmdAllPlaybacks();
    ASSERT_EQ(show().currentPlayback, 1);
    ASSERT_EQ(lock->text(), QStringLiteral("Programmer - 1"));

    press(QStringLiteral("Rainbow Pars"));
    frames(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(pages().getButtonPlayback(QStringLiteral("Rainbow Pars")), 1);
    EXPECT_EQ(lock->text(), QStringLiteral("1 - Rainbow Pars"));

    // A step changes nothing the button shows: it is not named again (a refresh builds strings).
    Playback &p = *manager().registry().findPlayback(1);
    const int step = p.currentStep;
    lock->setText(QStringLiteral("unchanged"));
    for (int t = 0; t < 200 && p.currentStep == step; ++t)
        frames(1);
    ASSERT_NE(p.currentStep, step);
    QCoreApplication::processEvents();
    EXPECT_EQ(lock->text(), QStringLiteral("unchanged"));

    press(QStringLiteral("Rainbow Pars")); // released: it fades out and is cleared
    frames(120);
    ASSERT_EQ(pages().getButtonPlayback(QStringLiteral("Rainbow Pars")), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(lock->text(), QStringLiteral("Programmer - %1").arg(show().currentPlayback));
}

} // namespace
