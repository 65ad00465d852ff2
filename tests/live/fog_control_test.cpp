// The fog controller on a hand-moved clock: manual fog, the timed burst and pause cycle, and the
// [Fog Controller] settings.
#include "core/Console.h"
#include "live/FogControl.h"
#include "platform/ConsoleClock.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stands in for both the fog output and the timer switch, which is why the tests pass the same
// object twice to FogControl. Events keep their order and carry the second they happened in.
struct RecordingFog : FogOutput, FogTimerSwitch {
    QStringList events;
    bool timer = false;
    ConsoleClock *clock = nullptr;
    // Integer division drops the half seconds, so a tick at 1500 ms is stamped 1. Without a clock
    // the stamp is empty.
    QString at() const { return clock ? QString::number(clock->monotonicMs() / 1000) : QString(); }
    void hitFog(int16_t intensity, int16_t duration) override
    {
        events << QStringLiteral("hit %1 %2 @%3").arg(intensity).arg(duration).arg(at());
    }
    void releaseFog() override { events << QStringLiteral("release @") + at(); }
    void setFogTimerEnabled(bool enabled) override { timer = enabled; }
    bool fogTimerEnabled() const override { return timer; }
};

class FogControlTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ConsoleClock clock;
    RecordingFog fog;
    QString ini() const { return dir.filePath(QStringLiteral("ruz.ini")); }

    void SetUp() override
    {
        // The monotonic time starts at 0, so the stamps in the events count seconds from the start
        // of the test.
        clock.useManualTime(QDateTime(QDate(2026, 3, 4), QTime(20, 0, 0)), 0);
        fog.clock = &clock;
    }
    void write(const QString &key, const QString &value)
    {
        ASSERT_TRUE(IniFile::write(ini(), QStringLiteral("Fog Controller"), key, value));
    }
    // Ticks every 500 ms for that many seconds.
    void run(FogControl &control, int secondsLong)
    {
        // Two ticks make a second. The clock moves before each tick, so the first tick already
        // sees 500 ms and run(control, 4) ends exactly four seconds on.
        for (int i = 0; i < secondsLong * 2; ++i) {
            clock.advance(FogControl::TickMs);
            control.fogTimer_Timer();
        }
    }
};

TEST_F(FogControlTest, WithoutSettingsTheFadersStartAtOne)
{
    FogControl control(clock, ini(), fog, fog);
    EXPECT_EQ(control.fogValue, 1);
    EXPECT_EQ(control.fanValue, 1);
    EXPECT_EQ(control.myDuration, 1);
    EXPECT_EQ(control.myFrequency, 1);
    EXPECT_FALSE(QFile::exists(ini())) << "reading the settings writes nothing";
}

TEST_F(FogControlTest, StoredValuesAreHeldToTheFadersRanges)
{
    write(QStringLiteral("Frequency"), QStringLiteral("0"));
    write(QStringLiteral("Duration"), QStringLiteral("99"));
    write(QStringLiteral("Output"), QStringLiteral("abc"));
    write(QStringLiteral("Fan"), QStringLiteral("127.5"));
    // The control reads its settings while it is built, so they have to be written before this
    // line. A frequency of 0 is raised to 1 and a duration of 99 is cut to 50. Text that is no
    // number gives 0 for the output, unlike a missing key, which gives 1, and 127.5 is rounded to
    // 128.
    FogControl control(clock, ini(), fog, fog);
    EXPECT_EQ(control.myFrequency, 1);
    EXPECT_EQ(control.myDuration, 50);
    EXPECT_EQ(control.fogValue, 0);
    EXPECT_EQ(control.fanValue, 128);
}

TEST_F(FogControlTest, AFaderChangeWritesAllFourSettings)
{
    FogControl control(clock, ini(), fog, fog);
    // Moving one fader stores the other three as well, here still at their starting value of 1.
    control.sldrFreQuency_Change(210);
    const auto read = [this](const char *key) {
        return IniFile::read(ini(), QStringLiteral("Fog Controller"), QString::fromLatin1(key));
    };
    EXPECT_EQ(read("Frequency"), QStringLiteral("210"));
    EXPECT_EQ(read("Output"), QStringLiteral("1"));
    EXPECT_EQ(read("Duration"), QStringLiteral("1"));
    EXPECT_EQ(read("Fan"), QStringLiteral("1"));
    // The digits after the point are hundredths of a minute, not seconds: 210 s is 3.5 minutes and
    // 45 s is 0.75.
    EXPECT_EQ(FogControl::minutesText(210), QStringLiteral("03.50"));
    EXPECT_EQ(FogControl::minutesText(45), QStringLiteral("00.75"));
    EXPECT_EQ(FogControl::minutesText(90), QStringLiteral("01.50"));
}

TEST_F(FogControlTest, ManualFogHitsAndReleasesWithTheControlsLevels)
{
    FogControl control(clock, ini(), fog, fog);
    control.sldrFogIntensity_Change(200);
    // The duration fader's value is what hitFog receives as its second argument, hence the 7 in
    // the event below.
    control.sldrFoggerDuration_Change(7);
    control.cmdFogIt_MouseDown();
    EXPECT_EQ(control.fogButtonColour(), FogControl::Red);
    control.cmdFogIt_MouseUp();
    EXPECT_EQ(control.fogButtonColour(), FogControl::Orange);
    // Nobody moves the clock in this test, so both events carry second 0.
    EXPECT_EQ(fog.events, (QStringList{QStringLiteral("hit 200 7 @0"), QStringLiteral("release @0")}));
}

TEST_F(FogControlTest, TimedFogBurstsForTheDurationAndPausesForTheFrequency)
{
    FogControl control(clock, ini(), fog, fog);
    control.sldrFoggerDuration_Change(5);
    control.sldrFreQuency_Change(30);
    control.cmdEnableFogTimer_Click();
    EXPECT_TRUE(fog.timer);
    EXPECT_EQ(control.timerCaption(), FogControl::DisableCaption);
    EXPECT_EQ(control.timerButtonColour(), FogControl::Green);
    // With D = 5 and F = 30 a burst lasts 6 s and a cycle 37 s. The hits fall at 1, 38 and 75, so
    // the 80 s end inside the third burst, which the checks after the events rely on.
    run(control, 80);
    // Bursts of D + 1 s every D + F + 2 s: each "later than" in whole seconds adds one.
    EXPECT_EQ(fog.events, (QStringList{QStringLiteral("hit 1 5 @1"), QStringLiteral("release @7"),
                                       QStringLiteral("hit 1 5 @38"), QStringLiteral("release @44"),
                                       QStringLiteral("hit 1 5 @75")}));
    EXPECT_TRUE(control.fogging());
    // The bar's maximum is the frequency, even while a burst of the shorter duration is running.
    EXPECT_EQ(control.progressMaximum(), 30);

    control.cmdEnableFogTimer_Click(); // off during a burst: the burst ends at once
    EXPECT_EQ(fog.events.last(), QStringLiteral("release @80"));
    EXPECT_FALSE(control.fogging());
    EXPECT_FALSE(fog.timer);
    EXPECT_EQ(control.timerCaption(), FogControl::EnableCaption);
}

TEST_F(FogControlTest, ACycleAcrossMidnightFiresNoEarlyBurst)
{
    // Ten seconds before midnight, so the first burst falls on one day and the pause ends on the
    // next, where the time of day has started again from 0.
    clock.setNowForTest(QDateTime(QDate(2026, 3, 4), QTime(23, 59, 50)));
    FogControl control(clock, ini(), fog, fog);
    control.sldrFoggerDuration_Change(2);
    control.sldrFreQuency_Change(60);
    control.cmdEnableFogTimer_Click();
    run(control, 4);
    ASSERT_EQ(fog.events.size(), 2); // the first burst, 23:59:51 .. 23:59:54
    // With D = 2 and F = 60 a cycle lasts 64 s, so the second burst is due at 00:00:55. This run
    // stops at 00:00:54, one second short, and the next one reaches it.
    run(control, 60);
    EXPECT_EQ(fog.events.size(), 2) << "the next burst waits its whole pause past midnight";
    run(control, 1);
    EXPECT_EQ(fog.events.size(), 3);
}

TEST_F(FogControlTest, TheProgressBarCountsDownToTheNextChange)
{
    FogControl control(clock, ini(), fog, fog);
    control.sldrFoggerDuration_Change(10);
    control.sldrFreQuency_Change(20);
    control.cmdEnableFogTimer_Click();
    // The burst starts at second 1, so at second 3 two of its 10 seconds are gone and the bar
    // shows 8.
    run(control, 3);
    ASSERT_TRUE(control.fogging());
    EXPECT_EQ(control.progressMaximum(), 20);
    EXPECT_EQ(control.progressValue(), 8);
    // Now at second 13: the burst ended at 12, after D + 1 s, and one second of the 20 s pause has
    // passed, which leaves 19.
    run(control, 10);
    ASSERT_FALSE(control.fogging());
    EXPECT_EQ(control.progressValue(), 19);
}

TEST_F(FogControlTest, LockingIsToldToTheWindow)
{
    FogControl control(clock, ini(), fog, fog);
    control.lockControl(true);
    EXPECT_TRUE(control.locked());
    control.lockControl(false);
    EXPECT_FALSE(control.locked());
}

} // namespace
