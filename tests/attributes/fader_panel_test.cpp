// The Faders tab: which faders the selection gets and where they stand, what a fader move writes
// to its own channel and to the same channel of the other selected fixtures, and the refresh from
// the output frame on every frame tick.
#include "PaletteRig.h"
#include "attributes/FaderChannels.h"
#include "core/ui/ButtonPlus.h"
#include "palette/ui/PaletteTabBar.h"
#include "platform/Twips.h"
#include <QScrollBar>
#include <QSignalSpy>

namespace
{

class FaderPanel : public PaletteRig
{
protected:
    // Holds a fader's upper half for n steps of the hold timer, then lets go.
    void raise(int index, int steps)
    {
        Wheel &w = fader(index);
        w.frmFader_MouseDown(100);
        for (int i = 0; i < steps; ++i) {
            clock().advance(100);
            w.tmrScroll_Timer();
        }
        w.frmFader_MouseUp();
    }
    int pars(int count, int firstStart = 1)
    {
        const int par = addType(QStringLiteral("Par"), {"red", "green", "blue", "dimmer"});
        for (int i = 0; i < count; ++i)
            addFixture(par, firstStart + 4 * i);
        return par;
    }
};

TEST_F(FaderPanel, OneFaderPerChannelOfEachDistinctTypeFromItsFirstSelectedFixture)
{
    const int a = addType(QStringLiteral("Spot"), {"pan", "tilt", "gobo"});
    const int b = addType(QStringLiteral("Dimmer"), {"dimmer", "strobe"});
    const int sameName = addType(QStringLiteral("Spot"), {"pan", "tilt", "gobo"}); // counts as "Spot"
    for (int f = 1; f <= 9; ++f)
        addFixture(f == 5 ? b : f == 9 ? sameName : a, 10 * f);
    select({9, 7, 5, 4});
    openFaders();

    ASSERT_EQ(faders->faderCount(), 5);
    const struct {
        int fixture, j, channel, type;
        const char *name;
    } expected[] = {{4, 1, 40, a, "pan"}, {4, 2, 41, a, "tilt"}, {4, 3, 42, a, "gobo"},
                    {5, 1, 50, b, "dimmer"}, {5, 2, 51, b, "strobe"}};
    for (int i = 1; i <= 5; ++i) {
        const auto &e = expected[i - 1];
        const WheelState &s = fader(i).state();
        SCOPED_TRACE(i);
        EXPECT_EQ(s.myFixtureNumber, e.fixture);
        EXPECT_EQ(s.myChannelNumberLightClass, e.j);
        EXPECT_EQ(s.myChannelNumber, e.channel);
        EXPECT_EQ(s.myFixtureStartChannel, 10 * e.fixture);
        EXPECT_EQ(s.channelLightClass, e.type);
        EXPECT_EQ(s.channelName, QLatin1String(e.name));
        EXPECT_EQ(fader(i).buttonCaption(), QLatin1String(e.name));
        EXPECT_FALSE(fader(i).isHidden());
    }
    EXPECT_TRUE(fader(0).isHidden()) << "the template is never shown";
    EXPECT_EQ(sameName, 3);

    // A selection change on the Faders tab builds the panel again; none selected, none shown.
    selection().clearSelection();
    for (int f = 1; f <= 9; ++f)
        selection().setSelected(f, false);
    emit selection().paletteRefreshRequested();
    EXPECT_EQ(faders->faderCount(), 0);
}

TEST_F(FaderPanel, TheScrollBarShowsOnlyWhileTheFadersDoNotFitAndStandsBesideThePanel)
{
    window->changeTODualView(); // the bottom row on the foot of the present window
    const QScrollBar &v = *window->VScroll1(), &h = *window->HScroll1();
    const QWidget &lastTab = *window->tabBar().tab(frmPalettes::cmdMisc4), &init = *window->button(0);
    pars(1);
    select({1});
    openFaders();
    EXPECT_TRUE(v.isHidden()) << "one row of four fits";
    EXPECT_TRUE(h.isHidden());

    addFixture(addType(QStringLiteral("Wash"), QStringList(30, QStringLiteral("x"))), 10);
    select({2});
    emit selection().paletteRefreshRequested();
    ASSERT_FALSE(v.isHidden()) << "three rows do not";
    EXPECT_TRUE(h.isHidden()) << "the rows wrap inside the window";
    // At the right edge, from the top down to the bottom row, clear of the tabs.
    EXPECT_EQ(v.x() + v.width(), window->width());
    EXPECT_LT(v.width(), 40);
    EXPECT_LE(v.y() + v.height(), init.y());
    EXPECT_LE(lastTab.x() + lastTab.width(), v.x());

    // The far end of the range brings the last row into the panel, just above the bottom row.
    window->VScroll1()->setValue(v.maximum());
    const Wheel &last = fader(faders->faderCount());
    EXPECT_LE(last.y() + last.height(), init.y());
    EXPECT_GE(last.y() + last.height(), init.y() - Twips::toPixels(500));
    EXPECT_TRUE(init.isVisible() && lastTab.isVisible());

    // A tab with nothing to scroll: the bar goes.
    window->openTab(frmPalettes::cmdGobo);
    EXPECT_TRUE(v.isHidden());
    EXPECT_EQ(v.value(), 0);
}

TEST_F(FaderPanel, FadersRunInRowsThatFitTheWindow)
{
    const int sixteen = addType(QStringLiteral("Wash"), QStringList(16, QStringLiteral("x")));
    addFixture(sixteen, 1);
    select({1});
    const double w = Wheel::DesignWidth, h = Wheel::DesignHeight;
    const struct {
        double windowWidth;
        int fader;
        double left, top;
    } cases[] = {
        {3500, 1, 100, 1000},          {3500, 4, 100 + 3 * w, 1000},   {3500, 5, 100, 1000 + h + 250},
        {3500, 9, 100, 1000 + 2 * (h + 250)},
        {1500, 1, 100, 1000 + h + 250}, // too narrow even for the first: Left 100, one row down
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " fader " << c.fader);
        window->setSizeTwips(c.windowWidth, 7000);
        openFaders();
        ASSERT_EQ(faders->faderCount(), 16);
        EXPECT_EQ(fader(c.fader).x(), Twips::toPixels(c.left));
        EXPECT_EQ(fader(c.fader).y(), Twips::toPixels(c.top));
    }
}

TEST_F(FaderPanel, DraggingOneDimmerWritesTheDimmersOfEverySelectedFixtureOfItsType)
{
    pars(3);
    select({1, 2, 3});
    show().channelValues[8] = 40;
    openFaders();
    ASSERT_EQ(faders->faderCount(), 4);
    EXPECT_EQ(fader(4).myValue(), 0) << "each fader starts at its channel's level";

    raise(4, 5);
    for (int channel : {4, 8, 12}) {
        EXPECT_EQ(level(channel), 5) << channel;
        EXPECT_EQ(show().channelOwner[size_t(channel)], 1) << channel;
    }
    EXPECT_EQ(level(3), 0) << "other functions stay";
}

TEST_F(FaderPanel, AChannelOwnedByAnotherPlaybackMakesItsOwnerCurrent)
{
    pars(3);
    select({1, 2, 3});
    playback(1).theSequenceFilename = QStringLiteral("Chase.ASQ"); // working on a loaded sequence
    show().channelOwner[12] = 2;
    openFaders();
    raise(4, 3);
    EXPECT_EQ(show().currentPlayback, 2);
    EXPECT_EQ(level(12), 3);

    // A playback of higher priority keeps its channel: that fixture is passed over.
    playback(1).theSequenceFilename.clear();
    show().currentPlayback = 1;
    manager->commands().setPlaybackPriority(2, 10, 0);
    show().channelOwner[4] = show().channelOwner[8] = 1;
    show().channelOwner[12] = 2;
    raise(4, 2);
    EXPECT_EQ(level(8), 5);
    EXPECT_EQ(level(12), 3);
}

TEST_F(FaderPanel, TheFrameTickTouchesOnlyFadersThatDifferFromTheOutput)
{
    pars(1);
    select({1});
    openFaders();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int i = 1; i <= 4; ++i)
        spies.push_back(std::make_unique<QSignalSpy>(&fader(i), &Wheel::change));
    show().channelValues[2] = 77;
    manager->HiResTimer1_Timer();
    EXPECT_EQ(fader(2).myValue(), 77);
    EXPECT_EQ(spies[0]->count() + spies[2]->count() + spies[3]->count(), 0);
    EXPECT_GT(spies[1]->count(), 0);

    // The fader the property picker is setting is left alone.
    window->state().refreshTimerActive = 2;
    show().channelValues[2] = 10;
    manager->HiResTimer1_Timer();
    EXPECT_EQ(fader(2).myValue(), 77);
    window->state().refreshTimerActive = 0;

    // First time: every fader; on another tab: none.
    window->updateDMXValueDisplay(true);
    for (const auto &spy : spies)
        EXPECT_GT(spy->count(), 0);
    window->openTab(frmPalettes::cmdColor);
    EXPECT_EQ(faders->faderCount(), 0);
}

TEST_F(FaderPanel, AFixtureTypeOfFortyChannelsNeverOpensABoxFromTheFrameTick)
{
    const int big = addType(QStringLiteral("Big"), QStringList(40, QStringLiteral("x")));
    type(big).setProperties(1, 2, QStringLiteral("low"));
    type(big).setToo(1, 2, 100);
    addFixture(big, 1);
    select({1});
    openFaders();
    ASSERT_EQ(faders->faderCount(), 40);
    for (int c = 1; c <= 40; ++c)
        show().channelValues[size_t(c)] = 50;
    for (int tick = 0; tick < 3; ++tick)
        manager->HiResTimer1_Timer();
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(window->noticeText().contains(QStringLiteral("Error Updating Fader Values")));
    EXPECT_EQ(fader(40).myValue(), 50) << "the faulty faders still follow the output";
    EXPECT_EQ(fader(1).channelCaption(), QStringLiteral("low")) << "the others show their ranges";
}

TEST_F(FaderPanel, WhileThePlaybackRunsAMovedChannelIsMarkedEditedExceptInLiveMode)
{
    pars(2);
    select({1, 2});
    openFaders();
    // Playback 1 holds a step and runs; it owns both dimmers, which it leaves alone once edited.
    raise(4, 1);
    manager->commands().pressRecord(1, false);
    manager->commands().playLoadedSequence(1, false, false, false);
    ASSERT_TRUE(manager->queries().getChaserFlag(1));
    show().channelOwner[4] = show().channelOwner[8] = 1;

    raise(4, 20);
    EXPECT_TRUE(show().channelEdited[4]);
    EXPECT_TRUE(show().channelEdited[8]);
    EXPECT_EQ(fader(4).faderColour(), FaderChannels::EditedColour);
    EXPECT_EQ(level(8), 21);

    // In live mode nothing is marked.
    show().channelEdited[4] = show().channelEdited[8] = 0;
    window->state().liveMode = true;
    raise(4, 1);
    EXPECT_FALSE(show().channelEdited[4]);
    EXPECT_FALSE(show().channelEdited[8]);
}

TEST_F(FaderPanel, TheMouseWheelStepsTheFaderLastTouched)
{
    pars(2);
    select({1, 2});
    openFaders();
    // Every notch on the panel is a hand-made change, which the main desk records.
    auto notch = [this](int rotation) {
        show().sequenceChanged = false;
        window->mouseWheel(0, rotation, 0, 0);
        return show().sequenceChanged;
    };
    EXPECT_TRUE(notch(120));
    EXPECT_EQ(level(4), 0) << "no fader touched yet";

    emit fader(4).mouseMoving(1, 1);
    EXPECT_TRUE(notch(120));
    EXPECT_TRUE(notch(120));
    EXPECT_EQ(fader(4).myValue(), 2);
    EXPECT_EQ(level(4), 2);
    EXPECT_EQ(level(8), 2);
    EXPECT_TRUE(notch(-120));
    EXPECT_EQ(level(8), 1);
    EXPECT_NE(window->windowTitle(), QStringLiteral("Form Scroll Up")) << "a fader took every notch";
}

} // namespace
