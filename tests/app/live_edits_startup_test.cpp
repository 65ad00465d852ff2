// Levels set by hand in the running program, on the demo show: a channel fader drag, an attribute
// wheel turn, a pad drag, a preset press, a colour pick, Strobe Selected and a fog press each reach
// the Art-Net frame through the show's one writer, with the owner and the edited mark their rule
// gives, and each gesture the main desk records ends in one automatic record where one applies.
#include "ColourChartPick.h"
#include "PalettePresetsRig.h"
#include "attributes/PadGeometry.h"
#include "attributes/ui/ChannelFaderPanel.h"
#include "attributes/ui/ColourPicker.h"
#include "attributes/ui/JoystickPad.h"
#include "attributes/ui/PanTiltPad.h"
#include "attributes/ui/Wheel.h"
#include "common/LogCapture.h"
#include "live/FogControl.h"
#include "live/StrobeController.h"
#include "live/ui/FogWindows.h"
#include "live/ui/StrobeWindows.h"
#include "palette/ui/AttributeWheelBox.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWheelRow.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackTempo.h"
#include <QApplication>
#include <QWheelEvent>
#include <functional>

namespace
{
using palette_startup::PalettePresets;

// The helpers prepare the show through the program's own objects and then act on it:
// dragRedFader() moves whatever select() chose last, and sent() reads the outcome only after
// running a frame.
class LiveEditsInProgram : public PalettePresets
{
protected:
    // Playback 1 current, stopped, holding one step, at full: the automatic record stores the
    // output into it as it is.
    Playback &stoppedOneStep()
    {
        // The result is dereferenced unchecked, so the loaded show must already hold playback 1.
        Playback &p = *manager().registry().findPlayback(1);
        p.loader().setMaxSequenceSteps(1);
        p.currentStep = 1;
        manager().commands().setDimmerValue(100, 1, false);
        show().currentPlayback = 1;
        return p;
    }
    void select(std::initializer_list<int> fixtures)
    {
        FixtureSelection &selection = console->fixtureSelection();
        selection.clearSelection();
        for (int f : fixtures)
            selection.setSelected(f, true);
        // Emitted by hand once the whole set is in place, so those listening for it read the
        // complete selection and not a half-built one.
        emit selection.paletteRefreshRequested();
    }
    // One frame out, then the level of a channel of universe 1 in it.
    int sent(int channel)
    {
        // The frame handler is called directly, so the result does not wait on real time. Each
        // call of sent() is one more frame: two checks in a row look at two successive frames.
        manager().HiResTimer1_Timer();
        return sentLevel(channel);
    }
    ChannelFaderPanel &faders() const { return *palette().findChild<ChannelFaderPanel *>(); }
    // A drag of the first fader of the Faders tab (red of Par 1) up by `steps` levels.
    void dragRedFader(int steps)
    {
        emit palette().tabBar().tab(frmPalettes::cmdUser)->Click();
        Wheel &red = *faders().fader(1);
        // A failed ASSERT leaves only this helper; the calling test goes on and then fails at its
        // own level checks.
        ASSERT_EQ(red.state().channelName.trimmed(), QStringLiteral("red"));
        // The press holds the fader and each call of the scroll handler stands for one timer tick,
        // worth one level: 40 calls take red from 0 to 40, and 10 more in a later drag take it to
        // 50.
        red.frmFader_MouseDown(100);
        for (int i = 0; i < steps; ++i)
            red.tmrScroll_Timer();
        red.frmFader_MouseUp();
    }
};

TEST_F(LiveEditsInProgram, AFaderDragGoesOutOwnedAndRecordsOnceOrMarksTheRunningPlaybacksChannels)
{
    Playback &p = stoppedOneStep();
    select({1, 2});
    palette().show();
    {
        // The capture lives only inside these braces, so it counts the records of this drag alone.
        // It is read after the drag helper has released the fader, since a record belongs to the
        // finished gesture.
        LogCapture records("calvero.programming.autorecord");
        dragRedFader(40);
        EXPECT_EQ(records.debug.size(), 1) << "forty steps, one record";
    }
    EXPECT_EQ(sent(1), 40);
    // The pars lie three channels apart, so red is channel 1 on Par 1 and channel 4 on Par 2; only
    // the fader of the first was dragged.
    EXPECT_EQ(sent(4), 40) << "the same channel of the other selected par";
    for (int ch : {1, 4}) {
        EXPECT_EQ(show().channelOwner[size_t(ch)], 1) << ch;
        EXPECT_FALSE(show().channelEdited[size_t(ch)]) << "stopped: nothing to keep off " << ch;
        EXPECT_EQ(p.stepLevel(ch, 1), 40) << "recorded into the step " << ch;
    }

    // Two steps, running: the drag marks both channels, the running steps take the level, and a
    // running playback of more than one step is not recorded into.
    manager().commands().pressRecord(1, true);
    p.tempo().setAutoTrigger(1, false);
    p.cmdGo_Click();
    // These two checks pin down what the second half relies on: a playback that is running and has
    // more than one step. With a single step the drag could rightly be recorded and the empty log
    // below would be the wrong expectation.
    ASSERT_TRUE(manager().queries().getChaserFlag(1));
    ASSERT_GE(p.stepCount, 2);
    {
        LogCapture records("calvero.programming.autorecord");
        dragRedFader(10);
        EXPECT_TRUE(records.debug.isEmpty());
    }
    for (int ch : {1, 4}) {
        EXPECT_TRUE(show().channelEdited[size_t(ch)]) << ch;
        EXPECT_EQ(show().channelOwner[size_t(ch)], 1) << ch;
        // The fader goes on from 40, so ten steps give 50, and every step must hold it, not just
        // the one playing.
        for (int step = 1; step <= p.stepCount; ++step)
            EXPECT_EQ(p.stepLevel(ch, step), 50) << ch << " step " << step;
    }
    // Forty frames give the running playback the chance to write to the channel before its level
    // is read again.
    for (int tick = 0; tick < 40; ++tick)
        manager().HiResTimer1_Timer();
    EXPECT_EQ(sent(1), 50) << "the running playback leaves the marked channel alone";
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

TEST_F(LiveEditsInProgram, AWheelTurnAPadDragAPresetPressAndAColourPickGoOutOwnedAndRecordOnce)
{
    // The range starts at 180, which is the level the preset press further down is expected to
    // send on the pars' third channel.
    addParRange(3, QStringLiteral("Deep Blue"), 180, 199);
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Deep Blue"), 3, "blue");
    Playback &p = stoppedOneStep();
    palette().show();
    auto *pad = dynamic_cast<PanTiltPad *>(&console->hooks().get<PalettePanTiltPad>());
    ASSERT_NE(pad, nullptr);

    // One case of the table: run() performs the whole gesture, selection and release included, and
    // levels lists what must be sent afterwards.
    struct Gesture {
        const char *name;
        std::function<void()> run;
        std::vector<std::pair<int, int>> levels; // channel, level sent
    };
    // The order matters, as all cases share one show. The wheel turn leaves red at 1 and the
    // preset leaves blue at 180, so the colour pick has to bring red down to 0 and blue up to 255.
    const Gesture gestures[] = {
        {"a turn of the red wheel by the mouse wheel",
         [&] {
             select({1, 2});
             palette().openTab(frmPalettes::cmdColor);
             QWidget *red = palette().wheelRow().oneWheel(0);
             const QPointF inside(5, 5);
             QMouseEvent move(QEvent::MouseMove, inside, red->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
             QApplication::sendEvent(red, &move);
             // An angle delta of 120 is one notch of a mouse wheel, and one notch is worth one
             // level here: red goes from 0 to 1.
             QWheelEvent up(inside, red->mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(red, &up);
         },
         {{1, 1}, {4, 1}}},
        {"a drag on the pad",
         [&] {
             select({5, 6});
             emit palette().tabBar().tab(frmPalettes::cmdMisc1)->Click();
             // Levels run against the coordinates: level L lies at travel * (1 - L / 256), so 100
             // is about 0.61 of the way. The added quarter keeps each point off the border between
             // two levels, where rounding could tip it to the neighbour.
             const double travel = pad->frmJoystick()->widthTwips() - PadGeometry::DotSize;
             pad->frmJoystick_MouseDown(1, 0, travel * (1 - 60.25 / 256), travel * (1 - 90.25 / 256));
             // Forty moves raise the first axis from 61 to 100 while the second stays at 200, and
             // all of them together may make only one record.
             for (int level = 61; level <= 100; ++level)
                 pad->frmJoystick_MouseMove(1, 0, travel * (1 - (level + 0.25) / 256),
                                            travel * (1 - 200.25 / 256));
             // The release is given the point 0, 0, yet 100 and 200 are still expected: the levels
             // come from the last move, not from where the button is let go.
             pad->frmJoystick_MouseUp(1, 0, 0, 0);
         },
         {{13, 100}, {15, 200}, {27, 100}, {29, 200}}},
        {"a preset press",
         [&] {
             select({1, 2});
             palette().cmdColor_Click();
             const int deepBlue = shown(QStringLiteral("Deep Blue"));
             // Zero means the preset is not on the panel. The ASSERT returns from the lambda only,
             // so the loop below still runs its checks.
             ASSERT_NE(deepBlue, 0);
             panel().imgProperty_MouseDown(deepBlue, 1, 0);
             panel().imgProperty_MouseUp(deepBlue, 1, 0);
         },
         {{3, 180}, {6, 180}}},
        {"a pick on the RGB chart's blue swatch",
         [&] {
             select({1, 2});
             palette().cmdColor_Click();
             pickRgbSwatch(*palette().findChild<ColourPicker *>(), 8);
         },
         {{1, 0}, {2, 0}, {3, 255}, {4, 0}, {6, 255}}},
    };
    for (const Gesture &g : gestures) {
        SCOPED_TRACE(g.name);
        // The cases share channels, so the owner is cleared first; otherwise a 1 left by an
        // earlier gesture would pass for this one's.
        for (const auto &[ch, level] : g.levels)
            show().channelOwner[size_t(ch)] = 0;
        LogCapture records("calvero.programming.autorecord");
        g.run();
        EXPECT_EQ(records.debug.size(), 1);
        for (const auto &[ch, level] : g.levels) {
            EXPECT_EQ(sent(ch), level) << ch;
            EXPECT_EQ(show().channelOwner[size_t(ch)], 1) << ch;
            EXPECT_FALSE(show().channelEdited[size_t(ch)]) << ch;
            EXPECT_EQ(p.stepLevel(ch, 1), level) << "recorded into the step " << ch;
        }
    }
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

TEST_F(LiveEditsInProgram, StrobeSelectedAndAFogPressHoldTheirChannelsAndRecordNothing)
{
    stoppedOneStep();
    // Red of Par 1 and of Par 2 made strobe-rate channels (0 .. 200); Par 1 alone selected on the
    // layout, so the strobe button strobes the selection.
    for (int ch : {1, 4}) {
        show().channelStrobeRate[size_t(ch)] = 1;
        show().strobeRateLow[size_t(ch)] = 0;
        show().strobeRateHigh[size_t(ch)] = 200;
        // Seven is neither the strobe's level nor zero, so finding it again after the release
        // shows that the earlier level came back.
        show().channelValues[size_t(ch)] = 7;
        show().channelOwner[size_t(ch)] = 1;
    }
    select({1});
    console->fixtureSelection().layoutWindow()->Form_MouseUp(1, 0, 100000, 100000);
    StrobeController &strobe = console->findChild<StrobeWindows *>()->controller();
    ASSERT_EQ(strobe.caption(StrobeController::StrobeAllButton), QStringLiteral("Strobe Selected"));
    // Half of the range 0 to 200 set above, hence the 100 expected on channel 1.
    strobe.rate_Change(50);
    std::vector<int32_t> fog;
    for (int f = 1; f <= show().fixtureCount; ++f)
        if (show().fixtureFogChannel[size_t(f)] > 0)
            fog.push_back(show().fixtureFogChannel[size_t(f)]);
    // Must be fatal: front() of an empty vector is undefined.
    ASSERT_FALSE(fog.empty());
    // Read before the press, because the rule is that fog leaves the owner as it was, whoever that
    // is.
    const int fogOwner = show().channelOwner[size_t(fog.front())];
    FogControl &fogControl = console->findChild<FogWindows *>()->control();
    fogControl.fogValue = 200;

    // Spans both presses and both releases, so a record made at either end would be caught.
    LogCapture records("calvero.programming.autorecord");
    strobe.StrobeButton_MouseDown(StrobeController::StrobeAllButton, StrobeController::LeftButton);
    EXPECT_EQ(sent(1), 100);
    EXPECT_TRUE(show().channelEdited[1]);
    EXPECT_EQ(sent(4), 7) << "not selected";
    EXPECT_FALSE(show().channelEdited[4]);
    EXPECT_EQ(show().channelOwner[1], 1) << "the strobe takes no channel";
    fogControl.cmdFogIt_MouseDown();
    EXPECT_EQ(sent(fog.front()), 200);
    EXPECT_TRUE(show().channelEdited[size_t(fog.front())]);
    EXPECT_EQ(show().channelOwner[size_t(fog.front())], fogOwner);
    // Twenty frames in which the playbacks could take the two channels back while both buttons are
    // still held.
    for (int tick = 0; tick < 20; ++tick)
        manager().HiResTimer1_Timer();
    EXPECT_EQ(sent(1), 100) << "held against the playbacks";
    EXPECT_EQ(sent(fog.front()), 200);

    strobe.StrobeButton_MouseUp(StrobeController::StrobeAllButton, StrobeController::LeftButton);
    fogControl.cmdFogIt_MouseUp();
    // The two releases differ: the strobed channel returns to its earlier 7, while fog goes to 0.
    // Both lose the edited mark, so nothing stays held against the playbacks.
    EXPECT_EQ(sent(1), 7);
    EXPECT_FALSE(show().channelEdited[1]);
    EXPECT_EQ(sent(fog.front()), 0);
    EXPECT_FALSE(show().channelEdited[size_t(fog.front())]);
    EXPECT_TRUE(records.debug.isEmpty());
}

} // namespace
