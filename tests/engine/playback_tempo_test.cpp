// The tap tempo, the fade-time slider with its tempo, the manual crossfade and the sequence file's
// fade-from-current flag.
#include "RunTestSupport.h"
#include "core/MainState.h"
#include "engine/PlaybackEditing.h"
#include "engine/clsBpmTimer.h"
#include "platform/ConsoleClock.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackTempo.h"

namespace {

struct TapCase {
    int64_t interval;
    int afterOne;   // the tempo after the first measured interval
    int afterEight; // and from the eighth on
};

class BpmTimerTest : public ::testing::TestWithParam<TapCase>
{
protected:
    void tap(int times, int64_t interval)
    {
        for (int i = 0; i < times; ++i) {
            clock.advance(interval);
            timer.beatPressed();
        }
    }
    BpmTimerTest() { clock.useManualTime(QDateTime(QDate(2026, 1, 5), QTime(12, 0)), 0); }
    ConsoleClock clock;
    clsBpmTimer timer{clock};
};

TEST_P(BpmTimerTest, MeanOfTheMeasuredIntervals)
{
    const TapCase c = GetParam();
    EXPECT_EQ(timer.myBpm(), 1);
    tap(1, c.interval); // starts the clock only
    EXPECT_EQ(timer.myBpm(), 1);
    tap(1, c.interval);
    EXPECT_EQ(timer.myBpm(), c.afterOne);
    tap(7, c.interval);
    EXPECT_EQ(timer.intervalCount(), 8);
    EXPECT_EQ(timer.myBpm(), c.afterEight);
    tap(5, c.interval);
    EXPECT_EQ(timer.myBpm(), c.afterEight);
}

INSTANTIATE_TEST_SUITE_P(Taps, BpmTimerTest,
                         ::testing::Values(TapCase{500, 120, 120}, TapCase{250, 240, 240},
                                           // 0.33 beats a minute rounds to 0, which shows as 1
                                           TapCase{180000, 1, 1}));

TEST_F(BpmTimerTest, ResetKeepsTheTapHistory)
{
    tap(9, 500);
    timer.resetBPM(90);
    EXPECT_EQ(timer.myBpm(), 90);
    EXPECT_EQ(timer.intervalCount(), 8);
    // The next tap measures from the last one: one slot at 120, seven still at 90.
    tap(1, 500);
    EXPECT_EQ(timer.myBpm(), 94); // 750 / 8 = 93.75
    // Taps at the same millisecond measure nothing.
    tap(3, 0);
    EXPECT_EQ(timer.myBpm(), 94);
}

TEST_F(BpmTimerTest, SpeedingUpDuringTheFirstIntervalsFollowsTheTaps)
{
    tap(1, 1000);
    tap(1, 1000); // 60
    tap(1, 500);  // 120
    EXPECT_EQ(timer.myBpm(), 90);
}

// Records the manual crossfade's slider positions.
struct CrossfadeEditing : PlaybackEditing {
    void pbFadeIn_Scroll(Playback &, int value) override { fadeIn.push_back(value); }
    void pbFadeOut_Scroll(Playback &, int value) override { fadeOut.push_back(value); }
    std::vector<int> fadeIn, fadeOut;
};

class FadeSliderTest : public RunTest
{
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        manager->consoleClock().useManualTime(QDateTime(QDate(2026, 1, 5), QTime(12, 0)), now);
        manager->setMainState(&state);
        channel(1, "dimmer");
    }
    // Three steps with stored fades of 2 s, standing on step 2.
    Playback &standing(bool running, int number = 1)
    {
        Playback &p = sequence(number, {{0}, {100}, {200}}, 2.0f);
        p.currentStep = 2;
        p.useSequenceFadeTime = false;
        p.timerStatus = running;
        return p;
    }
    void slide(Playback &p, int position)
    {
        p.fadeTimeSliderValue = position;
        p.tempo().vsliderFadeTime_Scroll();
    }

    int64_t now = 1000;
    MainState state;
};

TEST_F(FadeSliderTest, PositionGivesFadeTimeAndTempo)
{
    struct Case {
        int position;
        float seconds;
        const char *label;
    };
    const Case cases[] = {{2500, 1.5f, " 40"}, {5000, 3.0f, " 20"}, {833, 0.5f, " 120"}, {0, 0.0f, " 600000"}};
    Playback &p = standing(false);
    for (const Case &c : cases) {
        slide(p, c.position);
        EXPECT_FLOAT_EQ(p.stepFadeUp[2], c.seconds) << c.position;
        EXPECT_FLOAT_EQ(p.stepFadeDown[2], c.seconds) << c.position;
        EXPECT_EQ(p.bpmLabelText, QString::fromLatin1(c.label)) << c.position;
    }
    // A tempo of 225 or more is no tapped tempo: the tap tempo keeps what it had.
    slide(p, 2500);
    EXPECT_EQ(p.tempo().bpmTimer().myBpm(), 40);
    slide(p, 0);
    EXPECT_EQ(p.tempo().bpmTimer().myBpm(), 40);
}

TEST_F(FadeSliderTest, StoppedPlaybackChangesOnlyItsCurrentStep)
{
    Playback &p = standing(false);
    slide(p, 2500);
    EXPECT_FLOAT_EQ(p.stepFadeUp[1], 2.0f);
    EXPECT_FLOAT_EQ(p.stepFadeUp[3], 2.0f);
    EXPECT_FLOAT_EQ(p.stepFadeUpStored[2], 2.0f);
    EXPECT_FLOAT_EQ(p.fadeInTicks, 30.0f); // 1.5 s at 20 ticks a second
}

TEST_F(FadeSliderTest, RunningPlaybackChangesEveryStepAndStoresWhileTheDeskHoldsIt)
{
    Playback &p = standing(true);
    slide(p, 2500);
    for (size_t i = 1; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(p.stepFadeUp[i], 1.5f) << i;
        EXPECT_FLOAT_EQ(p.stepFadeUpStored[i], i <= 3 ? 2.0f : 0.0f) << i;
    }
    state.mouseDownOnFade = true;
    slide(p, 5000);
    EXPECT_FLOAT_EQ(p.stepFadeDownStored[3], 3.0f);

    // On its stored times a running playback goes back to them.
    state.mouseDownOnFade = false;
    p.useSequenceFadeTime = true;
    slide(p, 1000);
    EXPECT_FLOAT_EQ(p.stepFadeUp[2], 3.0f);
}

TEST_F(FadeSliderTest, CurrentPlaybackWritesTheDeskTimeBoxes)
{
    std::vector<std::pair<int, QString>> boxes;
    struct Desk : MainDeskHooks {
        std::vector<std::pair<int, QString>> &boxes;
        explicit Desk(std::vector<std::pair<int, QString>> &b) : boxes(b) {}
        void setMainDeskTimeText(int box, const QString &text) override { boxes.emplace_back(box, text); }
    } desk{boxes};
    const HookRegistration deskRegistration = hooks.install<MainDeskHooks>(desk);
    Playback &p = standing(false);
    show.currentPlayback = 2;
    slide(p, 2500);
    EXPECT_TRUE(boxes.empty());
    show.currentPlayback = 1;
    slide(p, 2500);
    const std::vector<std::pair<int, QString>> expected{{0, QStringLiteral("1.5")}, {1, QStringLiteral("1.5")}};
    EXPECT_EQ(boxes, expected);
}

TEST_F(FadeSliderTest, TempoMovesTheSliderOnAudioOrGlobalScope)
{
    struct Case {
        int trigger; // setTriggerType code
        const char *scope;
        int bpm;
        int position;
    };
    const Case cases[] = {
        {2, "Audio Only", 120, 833}, {2, "Audio Only", 10, 5000}, {0, "Audio Only", 120, 1000},
        {1, "Audio Only", 120, 1000}, {0, "Global", 120, 833},    {2, "Audio Only", 0, 1000},
    };
    int number = 0;
    struct Scope : ButtonPageHooks {
        QString scope;
        QString tempoScope() override { return scope; }
    } pages;
    const HookRegistration pagesRegistration = hooks.install<ButtonPageHooks>(pages);
    for (const Case &c : cases) {
        pages.scope = QString::fromLatin1(c.scope);
        Playback &p = standing(false, ++number);
        p.tempo().setTriggerType(c.trigger);
        p.fadeTimeSliderValue = 1000;
        p.forceTempoOnSlider = true;
        p.tempo().setFadeTimeSlider(c.bpm);
        EXPECT_EQ(p.fadeTimeSliderValue, c.position) << c.trigger << c.scope << c.bpm;
        if (c.position != 1000) {
            EXPECT_EQ(p.tempo().bpmTimer().myBpm(), c.bpm);
        }
    }
}

TEST_F(FadeSliderTest, SameTempoAgainLeavesTheSliderUnlessForced)
{
    Playback &p = standing(false);
    p.tempo().setTriggerType(2);
    p.tempo().setFadeTimeSlider(120);
    EXPECT_FALSE(p.forceTempoOnSlider);
    p.stepFadeUp[2] = 7.0f;
    p.tempo().setFadeTimeSlider(120);
    EXPECT_FLOAT_EQ(p.stepFadeUp[2], 7.0f);
    p.forceTempoOnSlider = true;
    p.tempo().setFadeTimeSlider(120);
    EXPECT_FLOAT_EQ(p.stepFadeUp[2], 0.5f);
}

TEST_F(FadeSliderTest, TappedTempoSetsTheSlider)
{
    // The first tap starts the tap clock and applies the tempo the timer holds: on a running
    // playback that has stored times on, they go off.
    struct FirstTap {
        const char *what;
        int sliderBefore; // -1: never moved, the timer holds its first tempo of 1
        int sliderAfter;
        const char *label;
    };
    const FirstTap firstTaps[] = {{"fresh timer: 1 beat a minute, the slowest fade", -1, 5000, " 20"},
                                  {"the slider's tempo (100): the slider stays", 1000, 1000, " 100"}};
    int number = 2;
    for (const FirstTap &c : firstTaps) {
        SCOPED_TRACE(c.what);
        Playback &q = standing(true, number++); // a playback of its own: a fresh tap timer
        if (c.sliderBefore >= 0)
            slide(q, c.sliderBefore);
        q.useSequenceFadeTime = true;
        q.tempo().cmbBeatSync_Click();
        EXPECT_EQ(q.fadeTimeSliderValue, c.sliderAfter);
        EXPECT_EQ(q.bpmLabelText, QString::fromLatin1(c.label));
        EXPECT_FALSE(q.useSequenceFadeTime);
    }

    Playback &p = standing(true);
    p.useSequenceFadeTime = true;
    slide(p, 1000);
    manager->commands().theBeat(true); // every playback takes the tap; the first starts the clock
    EXPECT_EQ(p.fadeTimeSliderValue, 1000);
    EXPECT_FALSE(p.useSequenceFadeTime);
    manager->consoleClock().advance(500);
    manager->commands().theBeat(true);
    EXPECT_EQ(p.fadeTimeSliderValue, 833);
    EXPECT_EQ(p.bpmLabelText, QStringLiteral(" 120")); // as the slider shows its tempo
    manager->consoleClock().advance(500);
    manager->commands().theBeat(true);
    EXPECT_EQ(p.bpmLabelText, QStringLiteral("120")); // the slider stayed: as the BPM button shows it
    EXPECT_FALSE(p.useSequenceFadeTime);
    EXPECT_FLOAT_EQ(p.stepFadeUp[3], 0.5f);
    // Not from the main desk, only the Audio trigger takes the beat.
    manager->consoleClock().advance(250);
    manager->commands().theBeat(false);
    EXPECT_EQ(p.fadeTimeSliderValue, 833);
}

TEST_F(FadeSliderTest, ManualCrossfadeMovesBothFadesToThePosition)
{
    CrossfadeEditing editing;
    HookRegistration editingRegistration = hooks.install<PlaybackEditing>(editing);
    Playback &p = standing(true);
    p.fadeInTicks = 20;
    p.fadeOutTicks = 41;
    p.tempo().setCrossFadeStatus(0.5f);
    EXPECT_EQ(editing.fadeIn, std::vector<int>{10});
    EXPECT_EQ(editing.fadeOut, std::vector<int>{20}); // 20.5 to the even neighbour
    EXPECT_EQ(p.fadeOutProgress, 20);
    editingRegistration.reset();
}

TEST_F(FadeSliderTest, FadeStatusReadsTheFlagOfTheFirstUniverse)
{
    Playback &p = open(3);
    p.fadeFromCurrentScene = true;
    EXPECT_FALSE(p.loader().getFadeStatus(true)); // no file: the flag stays
    EXPECT_TRUE(p.fadeFromCurrentScene);

    for (int flag : {-1, 0}) {
        AsqBytes f(4);
        f.stepRecord(1, 1, 0, "", 0);
        f.flagRecord(2, 1, 0, "0", flag, 0, 1, "1");
        f.timingRecord(3, 0, 0, 0, 0, 0, 0, 0, "");
        f.flagRecord(4, 1, 0, "0", 0, 0, 1, "1");
        ASSERT_TRUE(f.save(path(QStringLiteral("Fade.ASQ"))));
        p.theSequenceFilename = QStringLiteral(" ") + path(QStringLiteral("Fade.ASQ")) + QStringLiteral(" ");
        EXPECT_EQ(p.loader().getFadeStatus(false), flag == -1);
        EXPECT_EQ(manager->queries().getFadeInStatus(3), flag == -1);
        EXPECT_TRUE(p.fadeFromCurrentScene);
        EXPECT_EQ(p.loader().getFadeStatus(true), flag == -1);
        EXPECT_EQ(p.fadeFromCurrentScene, flag == -1);
    }
    // Too short for the records it promises: no crossfade.
    AsqBytes cut(1);
    cut.stepRecord(1, 3, 0, "", 0);
    ASSERT_TRUE(cut.save(path(QStringLiteral("Fade.ASQ"))));
    EXPECT_FALSE(p.loader().getFadeStatus(false));
}

} // namespace
