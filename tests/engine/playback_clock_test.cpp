// The master frame clock: its interval from ruz.ini, the order of a tick and the 26-tick check.
#include "EngineTestSupport.h"
#include "core/ClsFixture.h"
#include "engine/FrameOutputPort.h"
#include "engine/MatrixViewPort.h"
#include "platform/IniFile.h"
#include <QFile>
#include <QSignalSpy>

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
    struct Cell {
        int x, y, colour, step;
    };
    std::vector<Cell> cells;
    bool isVisible() const override { return visible; }
    QString myMatrixName() const override { return QStringLiteral("Wall"); }
    void drawMatrix(int x, int y, int colour, int step) override { cells.push_back({x, y, colour, step}); }
};

TEST_F(ClockTest, IntervalFollowsTheRefreshRateSetting)
{
    struct Case {
        const char *stored; // nullptr: the key is missing
        int interval;
    };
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
    EXPECT_EQ(PlaybackManager::intervalForRateEntry(QStringLiteral("20 Hz")), 50);
    EXPECT_EQ(PlaybackManager::intervalForRateEntry(QStringLiteral("27 Hz")), 37);
    EXPECT_EQ(PlaybackManager::intervalForRateEntry(QStringLiteral("40 Hz")), 25);
    EXPECT_FALSE(PlaybackManager::intervalForRateEntry(QStringLiteral("50 Hz")).has_value());
}

TEST_F(ClockTest, EveryTwentySixthTickChecksTheClockAndTimers)
{
    QSignalSpy checks(manager.get(), &PlaybackManager::clockCheckDue);
    QSignalSpy fadeDone(manager.get(), &PlaybackManager::fadeDoneCheckDue);
    QSignalSpy palette(manager.get(), &PlaybackManager::paletteRefreshDue);
    for (int tick = 1; tick <= 52; ++tick) {
        manager->HiResTimer1_Timer();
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
    EXPECT_TRUE(running.isVisible());
    EXPECT_FALSE(idle.isVisible());
    EXPECT_EQ(output.frames, 1);
    registration.reset();
    manager->HiResTimer1_Timer();
    EXPECT_EQ(output.frames, 1);
}

TEST_F(ClockTest, MatrixFixturesArePaintedOnlyWhileTheEditorIsShown)
{
    FakeMatrix matrix;
    HookRegistration registration = hooks.install<MatrixViewPort>(matrix);
    auto type = std::make_shared<ClsFixture>();
    type->ChannelsUsed = 3;
    type->setChannel_prop(1, QStringLiteral("red"));
    show.fixtureProfiles[1] = type;
    show.fixtureCount = 3;
    const struct { int start; const char *flag; const char *name; const char *colour; } fixtures[] = {
        {1, "YesMatrix", "Wall", "255"}, {4, "YesMatrix", "Wall", "oops"}, {7, "YesMatrix", "Floor", "9"}};
    for (int f = 1; f <= 3; ++f) {
        const auto &d = fixtures[f - 1];
        show.fixtureProfileIndex[size_t(f)] = 1;
        show.fixtureStartChannel[size_t(f)] = int16_t(d.start);
        show.fixtureMatrixFlag[size_t(f)] = QString::fromLatin1(d.flag);
        show.fixtureMatrixName[size_t(f)] = QString::fromLatin1(d.name);
        show.fixtureMatrixColumn[size_t(f)] = f;
        show.fixtureMatrixRow[size_t(f)] = 2;
        show.channelValueText[size_t(d.start + type->redChannel)] = QString::fromLatin1(d.colour);
    }
    Playback &current = open(1);
    current.currentStep = 4;
    show.currentPlayback = 1;

    manager->HiResTimer1_Timer();
    ASSERT_EQ(matrix.cells.size(), 2u);
    EXPECT_EQ(matrix.cells[0].x, 0);
    EXPECT_EQ(matrix.cells[0].y, 1);
    EXPECT_EQ(matrix.cells[0].colour, 255);
    EXPECT_EQ(matrix.cells[0].step, 4);
    EXPECT_EQ(matrix.cells[1].colour, 0); // a text that is no number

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
    show.fixtureCount = 1;
    show.fixtureMatrixFlag[1] = QStringLiteral("YesMatrix");
    show.fixtureMatrixName[1] = QStringLiteral("Wall");
    show.fixtureProfileIndex[1] = 3; // an empty type slot
    QSignalSpy checks(manager.get(), &PlaybackManager::clockCheckDue);
    for (int tick = 0; tick < 30; ++tick)
        manager->HiResTimer1_Timer();
    EXPECT_EQ(manager->clockTickCounter(), 0);
    EXPECT_EQ(checks.count(), 0);
    EXPECT_TRUE(prompter.shown.empty()); // never a box on the clock
    registration.reset();
}

} // namespace

namespace {

TEST_F(ClockTest, NestedPausesRestartTheClockOnlyAtTheOutermostEnd)
{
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
