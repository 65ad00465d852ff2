// Band level, beat decision, tempo ring, decay and emulation of the beat detector, on injected
// spectra and the console's manual clock.
#include "automation/BeatDetector.h"
#include "automation/BeatOutputs.h"
#include "platform/ConsoleClock.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Stands in for the console's beat outputs. It keeps the fade times in call order and counts the
// beats, so a test can tell when an output was set as well as how often.
class RecordingOutputs : public BeatOutputs
{
public:
    std::vector<int> fadeTimes;
    int beats = 0;
    void setFadeTime(int bpm) override { fadeTimes.push_back(bpm); }
    void beat() override { ++beats; }
};

class BeatDetectorTest : public ::testing::Test
{
protected:
    ConsoleClock clock;
    RecordingOutputs out;
    // The detector is built from clock and out, so both must stay declared above it: members are
    // constructed in declaration order.
    BeatDetector beat{clock, out};
    AudioSpectrum spectrum{};

    // With manual time the clock moves by advance(), so gaps between blocks are exact to the
    // millisecond.
    void SetUp() override { clock.useManualTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0))); }
    void fillBand(float value)
    {
        spectrum.fill(0);
        // Both ends of the band belong to it, so a range of 5 covers six bins.
        for (int bin = beat.frequency; bin <= beat.frequency + beat.range; ++bin)
            spectrum[static_cast<size_t>(bin)] = value;
    }
    // A level in units of the threshold: level = value × sensitivity / 150.
    void tick(qint64 ms = 0)
    {
        clock.advance(ms);
        beat.evaluate(spectrum, true);
    }
};

} // namespace

TEST_F(BeatDetectorTest, BandLevelIsTwiceTheMeanOfTheRoundedBinsAtSensitivity300)
{
    beat.frequency = 10;
    beat.range = 5;
    beat.sensitivity = 300;
    // The rounding drops the sign and takes halves to the even number: -2.6 counts as 3, while 3.5
    // and 4.5 both count as 4. The sum is 22 over 6 bins, and sensitivity 300 doubles the mean to
    // about 7.33.
    const float bins[] = {1.4f, -2.6f, 3.5f, 4.5f, -0.2f, 10.f}; // rounded: 1 3 4 4 0 10
    for (int i = 0; i < 6; ++i)
        spectrum[static_cast<size_t>(10 + i)] = bins[i];
    // Bins 9 and 16 touch the band 10 to 15 on either side, so a band that is one bin too wide or
    // shifted by one would show at once in the level.
    spectrum[9] = spectrum[16] = 1000; // outside the band
    tick();
    EXPECT_DOUBLE_EQ(beat.beatLevel(), 2.0 * 22 / 6);
}

TEST_F(BeatDetectorTest, SilenceKeepsLevelMeterAndThreshold)
{
    fillBand(30000);
    tick();
    const double level = beat.beatLevel();
    const int meter = beat.meter();
    // At 75 times the threshold, 100 would give 7500. The 4500 expected below is the value from
    // before this call, because a silent block leaves the beat threshold as it was.
    beat.setThreshold(100);
    spectrum.fill(0);
    tick(1000);
    EXPECT_EQ(beat.beatLevel(), level);
    EXPECT_EQ(beat.meter(), meter);
    EXPECT_EQ(beat.beatThreshold(), 4500);
}

TEST_F(BeatDetectorTest, AFullMeterLightsTheClipLamp)
{
    beat.sensitivity = 150;
    // At sensitivity 150 the level equals the bin value. The meter reads a hundredth of it:
    // 1,999,949 gives 19999, one short of full scale, and 2,000,000 gives 20000.
    fillBand(2'000'000 - 51); // meter 19999
    tick();
    EXPECT_EQ(beat.meter(), 19999);
    EXPECT_FALSE(beat.clip());
    fillBand(2'000'000);
    tick();
    EXPECT_EQ(beat.meter(), 20000);
    EXPECT_TRUE(beat.clip());
    // The lamp follows the latest block; it does not stay lit after a clip.
    fillBand(1000);
    tick();
    EXPECT_FALSE(beat.clip());
}

TEST_F(BeatDetectorTest, ABeatNeedsALevelAboveSeventyFiveTimesTheThreshold)
{
    beat.sensitivity = 150; // level = the band's mean
    beat.setThreshold(100);
    // 75 × 100 = 7500, and the comparison is strict: a level equal to the limit is no beat, 7501
    // is one.
    fillBand(7500);
    tick();
    EXPECT_EQ(out.beats, 0);
    fillBand(7501);
    tick();
    EXPECT_EQ(out.beats, 1);
}

TEST_F(BeatDetectorTest, LoudBlocksInsideTheLockOutAreNoBeat)
{
    struct Case {
        int gapMs;
        int beats;
    };
    // Five loud blocks at 300 or 350 ms give beats on the first, third and fifth, as the second
    // and fourth fall inside the lock-out. At 450 and 500 ms each block is past it and all five
    // beat.
    for (Case c : {Case{350, 3}, Case{500, 5}, Case{300, 3}, Case{450, 5}}) {
        // A new detector for each gap keeps the last beat of one case from locking out the first
        // block of the next. The outputs are shared, so their count is reset as well.
        BeatDetector fresh(clock, out);
        out.beats = 0;
        fresh.setThreshold(10);
        fillBand(30000);
        for (int i = 0; i < 5; ++i) {
            clock.advance(c.gapMs);
            fresh.evaluate(spectrum, true);
        }
        EXPECT_EQ(out.beats, c.beats) << c.gapMs;
    }
}

TEST_F(BeatDetectorTest, NoBeatWhileTheDeviceIsNotFilling)
{
    beat.setThreshold(10);
    fillBand(30000);
    clock.advance(1000);
    // The block is loud and a full second has passed, which leaves the false flag as the reason
    // for the missing beat.
    beat.evaluate(spectrum, false);
    EXPECT_EQ(out.beats, 0);
}

TEST_F(BeatDetectorTest, SkipTargetSixteenActsOnTheSixteenthCountedBeat)
{
    beat.setThreshold(10);
    beat.setSkipNumber(2);
    fillBand(30000);
    tick(1000); // the counter starts at 0 < 16: counted, no act
    EXPECT_EQ(out.beats, 0);
    // With the first block these make sixteen counted ones, and the seventeenth finds the counter
    // at 16 and acts. The blocks are 15 ms apart, far inside the lock-out, so a beat that is
    // merely counted does not hold back the next.
    for (int i = 0; i < 15; ++i)
        tick(15);
    EXPECT_EQ(out.beats, 0);
    tick(15);
    EXPECT_EQ(out.beats, 1);
}

TEST_F(BeatDetectorTest, AutomaticThresholdStaysInsideTheSlider)
{
    beat.autoAdjust = true;
    beat.sensitivity = 1000;
    // The start is 10 below the top, so a few loud ticks would carry the threshold past 20000 if
    // it were not held there.
    beat.setThreshold(19990);
    fillBand(30'000'000);
    for (int i = 0; i < 5; ++i)
        tick(15);
    EXPECT_EQ(beat.threshold(), 20000);
    // A quiet room lowers it by 15 a tick.
    beat.setThreshold(5000);
    // The level is 1000 × 1000 / 150, about 6667, far under 75 × 5000 = 375,000, so both ticks
    // lower the threshold: 5000 - 2 × 15 = 4970.
    fillBand(1000);
    tick(15);
    tick(15);
    EXPECT_EQ(beat.threshold(), 4970);
}

TEST_F(BeatDetectorTest, TapsSettleOnTheirTempoAtTheNinth)
{
    struct Case {
        int gapMs;
        QString second;
        QString ninth;
    };
    // A gap of 400 ms is 60000 / 400 = 150 BPM, but after two taps the average still holds the
    // ring's starting values and reads 109. The ninth tap brings the eighth measured gap, which
    // replaces the last of them.
    for (const Case &c : {Case{400, "109 BPM", "150 BPM"}, Case{500, "105 BPM", "120 BPM"}}) {
        beat.resetTempo();
        // The first tap has no earlier one to measure from, so the caption carries no number yet.
        beat.updateTempo();
        EXPECT_EQ(beat.tempoCaption(), QStringLiteral(" BPM"));
        clock.advance(c.gapMs);
        beat.updateTempo();
        EXPECT_EQ(beat.tempoCaption(), c.second);
        for (int tap = 3; tap <= 9; ++tap) {
            clock.advance(c.gapMs);
            beat.updateTempo();
        }
        EXPECT_EQ(beat.tempoCaption(), c.ninth);
    }
}

TEST_F(BeatDetectorTest, AveragingSetsTheFadeTimeOnlyOnRingSlotSeven)
{
    beat.triggerType = BeatDetector::TriggerType::BpmWithEmulation;
    std::vector<int> slotsWithFade;
    // Seventeen taps make sixteen gaps, two rounds of the eight ring slots, so slot 7 comes up
    // twice and the fade time is set twice.
    for (int tap = 0; tap < 17; ++tap) {
        clock.advance(400);
        const size_t before = out.fadeTimes.size();
        beat.updateTempo();
        if (out.fadeTimes.size() != before)
            slotsWithFade.push_back(beat.tempoRingIndex());
    }
    EXPECT_EQ(slotsWithFade, (std::vector<int>{7, 7}));
}

TEST_F(BeatDetectorTest, PerTriggerTempoDecaysWithoutBeats)
{
    beat.triggerType = BeatDetector::TriggerType::BpmAdjust;
    beat.setTempoSlider(150);
    beat.updateTempo(); // a tap: the tempo is measured from here
    // A single tap leaves the tempo at 0, so the slider has to be set again to give the decay
    // something to start from.
    beat.setTempoSlider(150);
    clock.advance(651);
    int ticks = 0;
    // The limit of 100 turns a tempo that never decays into a failed count rather than an endless
    // loop. The clock stands still here, so the decay goes by calls and not by time.
    while (beat.getBpm() > 10 && ticks < 100) {
        beat.evaluate(spectrum, true);
        ++ticks;
    }
    // The count fits a loss of a tenth per call: 150 × 0.9^25 is about 10.8 and 150 × 0.9^26 about
    // 9.7.
    EXPECT_EQ(ticks, 26);
    // The decay ends once the tempo is at 10 or less. Ten more losses of a tenth would bring 9.7
    // down to about 3.4, which the lower bound of 9 would catch.
    for (int i = 0; i < 10; ++i)
        beat.evaluate(spectrum, true);
    EXPECT_LE(beat.getBpm(), 10);
    EXPECT_GT(beat.getBpm(), 9);
}

TEST_F(BeatDetectorTest, EmulationBeatsOnTheSixtyMillisecondGrid)
{
    // The beat period is rounded up to whole ticks of 60 ms: 150 BPM is 400 ms or 6.67 ticks, so
    // 7; 225 BPM is 267 ms or 4.44 ticks, so 5; 100 BPM is exactly 10.
    for (auto [bpm, every] : {std::pair{150, 7}, {100, 10}, {225, 5}, {120, 9}}) {
        beat.setTempoSlider(bpm);
        out.beats = 0;
        std::vector<int> at;
        for (int t = 1; t <= every * 3; ++t) {
            const int before = out.beats;
            beat.emulationTick();
            if (out.beats != before)
                at.push_back(t);
        }
        // The first beat may come early (the count ran on from before); then one every `every`.
        ASSERT_GE(at.size(), 2u) << bpm;
        EXPECT_EQ(at[at.size() - 1] - at[at.size() - 2], every) << bpm;
    }
}

TEST_F(BeatDetectorTest, TempoStaysRightAfterDaysOfUptime)
{
    // Forty days are 3,456,000,000 ms, more than a signed 32-bit count can hold, and a float of
    // that size moves in steps of 256 ms, too coarse for a 400 ms gap. The qint64 keeps the
    // product itself from overflowing int.
    clock.advance(qint64(40) * 24 * 3600 * 1000);
    for (int tap = 0; tap < 9; ++tap) {
        clock.advance(400);
        beat.updateTempo();
    }
    EXPECT_EQ(beat.tempoCaption(), QStringLiteral("150 BPM"));
}

// A single tap leaves the tempo at 0, and emulation ticks on without a beat; weeks later the tempo
// slider is moved and the beats must come at once.
TEST_F(BeatDetectorTest, EmulationBeatsAgainAfterWeeksWithoutATempo)
{
    beat.updateTempo();
    ASSERT_EQ(beat.getBpm(), 0.f);
    // The division is done in whole numbers: 1000 / 60 gives 16, so this is 42,854,400 ticks. At
    // 60 ms each they stand for more milliseconds than a signed 32-bit number holds, and they
    // outrun a float counter, which stops growing by ones at 16,777,216.
    const int monthOfTicks = 31 * 24 * 3600 * (1000 / BeatDetector::emulationIntervalMs);
    for (int t = 0; t < monthOfTicks; ++t)
        beat.emulationTick();
    ASSERT_EQ(out.beats, 0);
    beat.setTempoSlider(120);
    // At 120 BPM a beat comes every 9 ticks, so 27 ticks must bring three; a first beat that comes
    // early may add to them.
    for (int t = 0; t < 9 * 3; ++t)
        beat.emulationTick();
    EXPECT_GE(out.beats, 3);
}
