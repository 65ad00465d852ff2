#include "StageRig.h"
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A fake profile: channel 1 "color", channel 2 "gobo", channel 3 "dimmer". The ranges of profile
// channel n sit at range-table index n + 1.
void makeProfile(ClsFixture &p)
{
    p.ChannelsUsed = 3;
    p.setChannel_prop(1, QStringLiteral("color"));
    p.setChannel_prop(2, QStringLiteral("gobo"));
    p.setChannel_prop(3, QStringLiteral(" dimmer "));
    p.setProperties(1, 2, QStringLiteral("16777215"));
    p.setFrom(1, 2, 0);
    p.setToo(1, 2, 10);
    p.setProperties(2, 2, QStringLiteral("255"));
    p.setFrom(2, 2, 11);
    p.setToo(2, 2, 255);
    p.setProperties(1, 3, QStringLiteral("g1.png"));
    p.setFrom(1, 3, 0);
    p.setToo(1, 3, 127);
    p.setProperties(2, 3, QStringLiteral("g2.png"));
    p.setFrom(2, 3, 100);
    p.setToo(2, 3, 255);
}

struct SimRig : StageRig {
    SimRig()
    {
        QDir(dir.path()).mkpath(QStringLiteral("images"));
        for (const char *name : {"g1.png", "g2.png"})
            QFile(dir.filePath(QStringLiteral("images/") + QLatin1String(name))).open(QIODevice::WriteOnly);
        addFixture(0, 200);
        makeProfile(giveProfile(1, 1, 1));
        place(20000, 20000);
    }
    void level(int channel, int value) { show.channelValues[size_t(channel)] = value; }
    void tick() { layout->Simulation_timer_Timer(); }
};

TEST(LayoutSimulation, ColourRangesMapLevelsToColours)
{
    SimRig rig;
    rig.level(1, 5);
    rig.tick();
    EXPECT_EQ(rig.icon(1).swatchColour(), 16777215);
    EXPECT_EQ(rig.icon(1).shutterState(), -1); // no shutter channel: always open
    rig.level(1, 200);
    rig.tick();
    EXPECT_EQ(rig.icon(1).swatchColour(), 255);
}

TEST(LayoutSimulation, LastOverlappingGoboRangeWinsAndDimmerShowsItsLevel)
{
    SimRig rig;
    rig.level(2, 110);
    rig.level(3, 128);
    rig.tick();
    EXPECT_TRUE(rig.icon(1).goboPath().endsWith(QStringLiteral("g2.png")));
    EXPECT_EQ(rig.icon(1).intensityCaption(), QStringLiteral("50%")); // a dimmer without ranges
    rig.level(2, 50);
    rig.tick();
    EXPECT_TRUE(rig.icon(1).goboPath().endsWith(QStringLiteral("g1.png")));
}

// A gobo's picture is looked up on the disk when the type's looks are read, not on the frame at each
// change of range (a gobo chase with the layout open listed the images folder at every step, holding
// the engine): a picture taken away afterwards is still the one shown, until the icons refresh.
TEST(LayoutSimulation, AGoboChangeLooksNothingUpOnTheDisk)
{
    SimRig rig;
    rig.level(2, 110);
    rig.tick();
    ASSERT_TRUE(rig.icon(1).goboPath().endsWith(QStringLiteral("g2.png")));
    ASSERT_TRUE(QFile::remove(rig.dir.filePath(QStringLiteral("images/g1.png"))));
    rig.level(2, 50);
    rig.tick();
    EXPECT_TRUE(rig.icon(1).goboPath().endsWith(QStringLiteral("g1.png")));
    EXPECT_TRUE(rig.icon(1).goboPicture().endsWith(QStringLiteral("g1.png"))) << "looked up again at the change";
    rig.layout->refreshIcons();
    rig.level(2, 110);
    rig.tick();
    rig.level(2, 51);
    rig.tick();
    EXPECT_TRUE(rig.icon(1).goboPicture().isEmpty()) << "the refresh read the folder again";
}

// What a channel shows is read from its type once; a type changed in place (the profile editor's
// update, which refreshes the icons) is read again.
TEST(LayoutSimulation, ATypeChangedInPlaceIsReadAgainAfterTheIconsRefresh)
{
    SimRig rig;
    rig.level(1, 5);
    rig.tick();
    EXPECT_EQ(rig.icon(1).swatchColour(), 16777215);
    rig.show.fixtureProfiles[1]->setChannel_prop(1, QStringLiteral("dimmer"));
    rig.layout->refreshIcons();
    rig.level(1, 51);
    rig.tick();
    EXPECT_EQ(rig.icon(1).intensityCaption(), QStringLiteral("20%"));
}

TEST(LayoutSimulation, ClosedShutterHidesTheColour)
{
    SimRig rig;
    rig.show.fixtureShutterChannel[1] = 10;
    rig.level(1, 200);
    rig.tick();
    EXPECT_EQ(rig.icon(1).shutterState(), 0);
    EXPECT_EQ(rig.icon(1).swatchColour(), 0);
    EXPECT_FALSE(rig.layout->shutterOpen[1]);
    rig.level(10, 1);
    rig.level(1, 201); // the colour channel changes again with the shutter open
    rig.tick();
    EXPECT_EQ(rig.icon(1).shutterState(), -1);
    EXPECT_EQ(rig.icon(1).swatchColour(), 255);
}

TEST(LayoutSimulation, UnchangedLevelsLeaveIconsAloneButMixedColoursFollowEveryTick)
{
    SimRig rig;
    rig.level(1, 200);
    rig.tick();
    rig.icon(1).changeColor(12345);
    rig.tick();
    EXPECT_EQ(rig.icon(1).swatchColour(), 12345);

    // An RGB fixture takes its mixed colour from the text at start + red channel.
    const int f = rig.addFixture(0, 400);
    ClsFixture &rgb = rig.giveProfile(f, 2, 20);
    rgb.ChannelsUsed = 3;
    rgb.setChannel_prop(1, QStringLiteral("red"));
    rgb.setChannel_prop(2, QStringLiteral("green"));
    rgb.setChannel_prop(3, QStringLiteral("blue"));
    rig.show.fixtureColourFromMixer[size_t(f)] = 1;
    rig.place(20000, 20000);
    rig.show.channelMixedColour[21] = 65280;
    rig.tick();
    EXPECT_EQ(rig.icon(f).swatchColour(), 65280);
}

TEST(LayoutSimulation, FixtureWithoutProfileNoLongerFreezesTheOthers)
{
    SimRig rig;
    // Fixture 1 loses its profile; a second fixture behind it keeps following the output.
    const int f = rig.addFixture(0, 400);
    makeProfile(rig.giveProfile(f, 1, 30));
    rig.show.fixtureProfileIndex[1] = 0;
    rig.place(20000, 20000);
    rig.layout->planMouseDown = true;
    rig.level(30, 200);
    rig.tick();
    EXPECT_EQ(rig.icon(f).swatchColour(), 255);
    EXPECT_EQ(rig.show.simulationLastValues[30], 200); // the snapshot was taken
    EXPECT_EQ(rig.layout->planHoldTicks, 1);           // and the hold time counted
}

TEST(LayoutSimulation, ChannelsBeyondTheFrameAreSkipped)
{
    SimRig rig;
    rig.giveProfile(1, 1, 511); // channels 511, 512 and 513: the last is outside one universe
    rig.level(511, 5);
    rig.tick();
    EXPECT_EQ(rig.icon(1).swatchColour(), 16777215);
}

TEST(LayoutSimulation, FailureStopsTheTimerAndReportsOnce)
{
    SimRig rig;
    rig.addFixture(0, 400); // patched, its icon not yet built
    makeProfile(rig.giveProfile(2, 1, 40));
    rig.layout->setSimulationEnabled(true);
    QSignalSpy failed(rig.layout.get(), &FixtureLayout::simulationFailed);
    rig.tick();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.first().first().toString().startsWith(
        QStringLiteral("Error in Fixture Timer, We are trying to resolve the issue press retry to continue or cancel: ")));
    EXPECT_FALSE(rig.layout->simulationRunning());
    EXPECT_TRUE(rig.prompter.shown.empty()); // no box from the timer itself
}

} // namespace

namespace {
// Three dimmers on channels 1, 2, 3, one icon each.
struct DimmerRig : StageRig {
    DimmerRig()
    {
        for (int f = 1; f <= 3; ++f) {
            addFixture(0, 2000 * f);
            ClsFixture &type = giveProfile(f, 1, f);
            type.ChannelsUsed = 1;
            type.setChannel_prop(1, QStringLiteral("dimmer"));
        }
        place(20000, 20000);
    }
};
} // namespace

// The icons' live look sits in arrays by fixture number: a rebuild that drops, adds or renumbers
// icons leaves each number with its own icon's look, a new icon starts unlit, and a step shows a
// channel on the icon of its fixture only.
TEST(LayoutSimulation, TheLiveLookStaysWithItsIconThroughRebuilds)
{
    DimmerRig rig;
    ShowModel &show = rig.show;
    for (int f = 1; f <= 3; ++f)
        show.channelValues[size_t(f)] = 10 * f;
    rig.layout->Simulation_timer_Timer();
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(rig.icon(f).level(), 10 * f) << f;
    rig.icon(3).changeColor(255);

    // Fixture 2 removed: fixture 3 becomes number 2, and its icon is made again.
    show.fixtureStartChannel[2] = 3;
    show.fixtureCount = 2;
    rig.layout->fixture_layout(2);
    ASSERT_EQ(rig.layout->flableCount(), 3);
    EXPECT_EQ(rig.layout->liveState().count(), 3);
    EXPECT_EQ(rig.icon(1).level(), 10); // kept
    EXPECT_FALSE(rig.icon(2).levelShown());
    EXPECT_EQ(rig.icon(2).swatchColour(), 0);
    QSignalSpy changed(rig.layout.get(), &FixtureLayout::iconsChanged);
    show.channelValues[3] = 77; // the renumbered fixture's channel
    rig.layout->Simulation_timer_Timer();
    EXPECT_EQ(rig.icon(2).level(), 77);
    EXPECT_EQ(rig.icon(1).level(), 10);
    ASSERT_EQ(changed.count(), 1);

    // A fixture added again gets a fresh icon, not the look the number had before.
    show.fixtureCount = 3;
    show.fixtureStartChannel[3] = 2;
    rig.layout->fixture_layout(3);
    EXPECT_FALSE(rig.icon(3).levelShown());
    EXPECT_EQ(rig.icon(3).swatchColour(), 0);
    show.channelValues[2] = 5;
    rig.layout->Simulation_timer_Timer();
    EXPECT_EQ(rig.icon(3).level(), 5);
    EXPECT_EQ(rig.icon(2).level(), 77);
}
