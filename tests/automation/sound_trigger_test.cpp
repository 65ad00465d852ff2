// The sound input's tick on the fake capture: spectra to the playbacks, beats from sox click tracks,
// the tempo they settle on, and a failing tick that keeps polling.
#include "automation/BeatOutputs.h"
#include "automation/SoundTrigger.h"
#include "common/SoxSound.h"
#include "core/HookRegistry.h"
#include "core/MiscUiHooks.h"
#include "platform/ConsoleClock.h"
#include "platform/FakeAudioCapture.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class Outputs : public BeatOutputs
{
public:
    int beats = 0;
    bool fail = false;
    std::vector<int> fadeTimes;
    void setFadeTime(int bpm) override { fadeTimes.push_back(bpm); }
    void beat() override
    {
        ++beats;
        if (fail)
            throw std::runtime_error("the beat went wrong");
    }
};

class Status : public StatusTextHooks
{
public:
    QStringList texts;
    void showStatusText(const QString &text) override { texts << text; }
};

class SoundTriggerTest : public ::testing::Test
{
protected:
    ConsoleClock clock;
    HookRegistry hooks;
    Outputs outputs;
    FakeAudioCapture *capture = nullptr;
    std::unique_ptr<SoundTrigger> sound;

    void SetUp() override
    {
        clock.useManualTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        auto fake = std::make_unique<FakeAudioCapture>(clock);
        fake->devices = {QStringLiteral("Line In")};
        capture = fake.get();
        sound = std::make_unique<SoundTrigger>(clock, hooks, nullptr, std::move(fake), outputs);
        sound->detector().setThreshold(2500);
    }
    // Plays `ms` of the capture at 15 ms ticks.
    void play(int ms)
    {
        for (int t = 0; t < ms; t += 15) {
            clock.advance(15);
            sound->captureTick();
        }
    }
};

} // namespace

TEST_F(SoundTriggerTest, AClickTrackAt96SettlesOnItsTempoWithABeatPerClick)
{
    capture->samples = soxSound::clickTrack(96, 12);
    ASSERT_FALSE(capture->samples.empty()) << "sox is needed: scripts/install-deps installs it";
    ASSERT_TRUE(sound->start(0));
    play(11000);
    EXPECT_NEAR(sound->getBpm(), 96, 2);
    EXPECT_NEAR(outputs.beats, 11.0 * 96 / 60, 1);
}

// Clicks 333 ms apart: the lock-out of 400 ms drops at least every second click. A click's spectrum
// stays the newest for one block (46 ms), so a click just inside the lock-out can still act when
// its block ends after it: the tempo lies between half the clicks and 120 BPM.
TEST_F(SoundTriggerTest, AClickTrackAt180LosesClicksToTheLockOut)
{
    capture->samples = soxSound::clickTrack(180, 12);
    ASSERT_FALSE(capture->samples.empty()) << "sox is needed: scripts/install-deps installs it";
    ASSERT_TRUE(sound->start(0));
    play(11000);
    EXPECT_GE(sound->getBpm(), 88);
    EXPECT_LE(sound->getBpm(), 121);
    EXPECT_LE(outputs.beats, 11 * 2 + 1);
}

TEST_F(SoundTriggerTest, SilenceGivesNoBeatsAndOneSpectrumPerBlock)
{
    capture->samples = soxSound::silence(5);
    ASSERT_FALSE(capture->samples.empty()) << "sox is needed";
    ASSERT_TRUE(sound->start(0));
    play(4644);
    EXPECT_EQ(outputs.beats, 0);
    // 4644 ms is 100 blocks of 512 samples, and the first tick hands over the empty buffer.
    EXPECT_NEAR(sound->spectraMade(), 101, 1);
}

TEST_F(SoundTriggerTest, ABusyCardDoesNotStartAndTheTempoStaysStill)
{
    capture->busy = true;
    EXPECT_FALSE(sound->start(0));
    EXPECT_FALSE(sound->capturing());
    EXPECT_FALSE(sound->emulating());
}

TEST_F(SoundTriggerTest, AFailingBeatIsReportedOnceAndPollingGoesOn)
{
    Status status;
    auto registration = hooks.install<StatusTextHooks>(status);
    capture->samples = soxSound::clickTrack(96, 6);
    ASSERT_FALSE(capture->samples.empty()) << "sox is needed";
    outputs.fail = true;
    ASSERT_TRUE(sound->start(0));
    play(5000);
    EXPECT_GE(outputs.beats, 5) << "every click still reaches the beat";
    EXPECT_EQ(status.texts, QStringList{QStringLiteral("Audio Trigger: the beat went wrong")});
    EXPECT_TRUE(sound->capturing());
}

TEST_F(SoundTriggerTest, ATapStopsCaptureAndEmulationCarriesTheTempo)
{
    ASSERT_TRUE(sound->start(0));
    EXPECT_FALSE(sound->emulating());
    sound->cmdBPM_Click();
    EXPECT_FALSE(sound->deviceOpen());
    EXPECT_TRUE(sound->emulating());
    sound->setTempoSlider(150);
    outputs.beats = 0;
    for (int i = 0; i < 70; ++i)
        sound->emulationTick();
    EXPECT_EQ(outputs.beats, 10);
}
