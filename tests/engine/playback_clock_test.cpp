// The master frame clock: its interval from ruz.ini, the order of a tick and the 26-tick check.
#include "EngineTestSupport.h"
#include "core/ClsFixture.h"
#include "engine/FrameOutputPort.h"
#include "engine/MatrixViewPort.h"
#include "platform/IniFile.h"
#include <QFile>
#include <QSignalSpy>
#include <stdexcept>

namespace {

class ClockTest : public EngineTest
{
};

struct FakeOutput : FrameOutputPort {
    int frames = 0;
    void sendFrameToInterfaces() override { ++frames; }
};

struct FakeMatrix : MatrixViewPort {
    bool visible = true;
    bool fail = false;
    struct Cell {
        int x, y, colour, step;
    };
    std::vector<Cell> cells;
    std::vector<Pixel> pixels;
    bool isVisible() const override { return visible; }
    QString myMatrixName() const override { return QStringLiteral("Wall"); }
    std::span<const Pixel> viewPixels() const override { return pixels; }
    void drawMatrix(int x, int y, int colour, int step) override
    {
        // Throws before recording, so a failing matrix step leaves no cell behind.
        if (fail)
            throw std::runtime_error("no grid");
        cells.push_back({x, y, colour, step});
    }
};

TEST_F(ClockTest, IntervalFollowsTheRefreshRateSetting)
{
    struct Case {
        const char *stored; // nullptr: the key is missing
        int interval;
    };
    // 1, 40 and 99 are taken as milliseconds; 0, negatives, text and values from 100 up give 33. A
    // missing key gives 50 instead. Blanks around the value and its fraction are dropped, so "
    // 40.5 " gives 40.
    const Case cases[] = {{nullptr, 50}, {"0", 33}, {"100", 33}, {"120", 33}, {"-5", 33},
                          {"1", 1},      {"40", 40}, {"99", 99}, {"abc", 33}, {"70000", 33},
                          {" 40.5 ", 40}};
    const QString ini = path(QStringLiteral("ruz.ini"));
    for (const Case &c : cases) {
        QFile::remove(ini);
        IniFile settings(ini);
        settings.setValue(QStringLiteral("Status"), QStringLiteral("currentMode"), QStringLiteral("User Only"));
        if (c.stored)
            settings.setValue(QStringLiteral("Main"), QStringLiteral("DMX Refresh Rate"), QString::fromLatin1(c.stored));
        ASSERT_TRUE(settings.save());
        // An interval no row expects, so a row cannot pass on what the one before left behind.
        manager->HiResTimer1().setInterval(12);
        manager->applyRefreshRateSetting(ini);
        EXPECT_EQ(manager->HiResTimer1().interval(), c.interval) << (c.stored ? c.stored : "missing");
        // A value that cannot be read costs nothing else: the settings stay.
        EXPECT_EQ(IniFile::read(ini, QStringLiteral("Status"), QStringLiteral("currentMode")),
                  QStringLiteral("User Only"));
    }
    EXPECT_EQ(manager->HiResTimer1().timerType(), Qt::PreciseTimer);
}

TEST_F(ClockTest, RateEntriesOfThePreferences)
{
    // The entry becomes a period in whole milliseconds: 1000 / 20 is 50, and 1000 / 27 is 37.04,
    // held as 37. 50 Hz yields no value rather than 20.
    EXPECT_EQ(PlaybackManager::intervalForRateEntry(QStringLiteral("20 Hz")), 50);
    EXPECT_EQ(PlaybackManager::intervalForRateEntry(QStringLiteral("27 Hz")), 37);
    EXPECT_EQ(PlaybackManager::intervalForRateEntry(QStringLiteral("40 Hz")), 25);
    EXPECT_FALSE(PlaybackManager::intervalForRateEntry(QStringLiteral("50 Hz")).has_value());
}

TEST_F(ClockTest, EveryTwentySixthTickChecksTheClockAndTimers)
{
    QSignalSpy checks(&manager->ticks(), &PlaybackTicks::clockCheckDue);
    QSignalSpy fadeDone(&manager->ticks(), &PlaybackTicks::fadeDoneCheckDue);
    QSignalSpy palette(&manager->ticks(), &PlaybackTicks::paletteRefreshDue);
    for (int tick = 1; tick <= 52; ++tick) {
        manager->HiResTimer1_Timer();
        // Whole division: 0 up to tick 25, 1 from tick 26, 2 at tick 52, so the count starts over
        // after a check. The other two signals come with each tick.
        EXPECT_EQ(checks.count(), tick / 26) << tick;
    }
    EXPECT_EQ(fadeDone.count(), 52);
    EXPECT_EQ(palette.count(), 52);
}

TEST_F(ClockTest, TickRunsRunningPlaybacksShowsHiddenOnesAndAlwaysSendsTheFrame)
{
    FakeOutput output;
    HookRegistration registration = hooks.install<FrameOutputPort>(output);
    Playback &running = open(1);
    Playback &idle = open(2);
    running.cmdGo_Click();
    manager->HiResTimer1_Timer();
    // Playback 1 was started with GO and is shown after the tick; playback 2 was only opened and
    // stays hidden.
    EXPECT_TRUE(running.isVisible());
    EXPECT_FALSE(idle.isVisible());
    EXPECT_EQ(output.frames, 1);
    // With no output installed the tick still runs through, and the count stays at 1.
    registration.reset();
    manager->HiResTimer1_Timer();
    EXPECT_EQ(output.frames, 1);
}

TEST_F(ClockTest, MatrixPixelsArePaintedOnlyWhileTheEditorIsShown)
{
    FakeMatrix matrix;
    HookRegistration registration = hooks.install<MatrixViewPort>(matrix);
    // The editor's pixels: their cells and where the mixer keeps their colours (0: none).
    matrix.pixels = {{0, 1, 2}, {1, 1, 5}, {2, 1, 0}};
    // Pixel {0, 1, 2} takes its colour from entry 2, so 255 reaches the cell at 0, 1; {1, 1, 5}
    // reads 0 from entry 5.
    show.channelMixedColour[2] = 255;
    show.channelMixedColour[5] = 0;
    Playback &current = open(1);
    // The step handed over with a cell is that of the current playback, hence the 4 expected
    // below.
    current.currentStep = 4;
    show.currentPlayback = 1;

    manager->HiResTimer1_Timer();
    // Black cells are sent as well, so three pixels make three calls; the assert ends the test
    // before the indexing below if one is lacking.
    ASSERT_EQ(matrix.cells.size(), 3u);
    EXPECT_EQ(matrix.cells[0].x, 0);
    EXPECT_EQ(matrix.cells[0].y, 1);
    EXPECT_EQ(matrix.cells[0].colour, 255);
    EXPECT_EQ(matrix.cells[0].step, 4);
    EXPECT_EQ(matrix.cells[1].colour, 0); // black
    EXPECT_EQ(matrix.cells[2].colour, 0); // no colour channel

    matrix.visible = false;
    matrix.cells.clear();
    manager->HiResTimer1_Timer();
    EXPECT_TRUE(matrix.cells.empty());
    registration.reset();
}

TEST_F(ClockTest, ATickWhoseMatrixStepFailsDoesNotCount)
{
    FakeMatrix matrix;
    HookRegistration registration = hooks.install<MatrixViewPort>(matrix);
    matrix.pixels = {{0, 0, 0}};
    matrix.fail = true;
    QSignalSpy checks(&manager->ticks(), &PlaybackTicks::clockCheckDue);
    for (int tick = 0; tick < 30; ++tick)
        manager->HiResTimer1_Timer();
    // Thirty ticks would have passed the check at 26 had they counted; the error stays inside the
    // tick and the counter remains at 0.
    EXPECT_EQ(manager->frameDriver().clockTickCounter(), 0);
    EXPECT_EQ(checks.count(), 0);
    EXPECT_TRUE(prompter.shown.empty()); // never a box on the clock
    registration.reset();
}

} // namespace

namespace {

TEST_F(ClockTest, NestedPausesRestartTheClockOnlyAtTheOutermostEnd)
{
    // The pauses are counted: two calls with false need two with true, and the first true only
    // brings the count from 2 to 1. Without this, the inner end would start the clock in the
    // middle of the load.
    manager->HiResTimer1().start();
    manager->setFrameClockEnabled(false); // a show load ...
    manager->setFrameClockEnabled(false); // ... adding a universe inside it
    manager->setFrameClockEnabled(true);
    EXPECT_FALSE(manager->HiResTimer1().isActive());
    manager->setFrameClockEnabled(true);
    EXPECT_TRUE(manager->HiResTimer1().isActive());
    manager->HiResTimer1().stop();
}

} // namespace
