// Presets on the palette window of the running program: a press goes out in the next frame behind an
// undo point, presets on the step shown are framed green, the level slider applies a preset at any
// level of its range, a patch rebuilds the tab shown and a renamed tab outlasts a restart.
#include "PalettePresetsRig.h"
#include "palette/ui/PaletteTabBar.h"
#include "engine/PlaybackLoader.h"
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

using namespace palette_startup;

namespace
{

// A press changes the show's channel values at once, while the output follows with the next timer
// tick, which the test runs by hand. The frame is white while the button is held and goes back to
// its resting colour on release.
TEST_F(PalettePresets, APressedPresetGoesOutInTheNextFrameBehindAnUndoPoint)
{
    addParRange(3, QStringLiteral("Deep Blue"), 180, 199);
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Deep Blue"), 3, "blue");
    Playback &p = *manager().registry().findPlayback(1);
    // Gives playback 1 a single step and makes it current, so that the pressed preset has a step
    // and an owner.
    p.loader().setMaxSequenceSteps(1);
    p.currentStep = 1;
    show().currentPlayback = 1;
    selectPars();
    palette().show();
    palette().cmdColor_Click();
    const int deepBlue = shown(QStringLiteral("Deep Blue"));
    ASSERT_NE(deepBlue, 0);
    PresetFrame &frame = *panel().shapeHighLight(deepBlue);

    panel().imgProperty_MouseDown(deepBlue, 1, 0);
    EXPECT_EQ(frame.borderColor(), 0xFFFFFF);
    EXPECT_EQ(show().channelValues[3], 180) << "the range's start on Par 1's blue";
    // Each par takes three channels, so Par 2's blue is 3 + 3 = 6, and its red, used in other
    // tests, is 1 + 3 = 4.
    EXPECT_EQ(show().channelValues[6], 180);
    EXPECT_EQ(show().channelOwner[3], 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("UNDO:1"));
    panel().imgProperty_MouseUp(deepBlue, 1, 0);
    EXPECT_EQ(frame.borderColor(), 0x0080FF);
    manager().HiResTimer1_Timer();
    EXPECT_EQ(sentLevel(3), 180);
    EXPECT_EQ(sentLevel(6), 180);
    // Pressing the same preset again changes no level but still takes an undo point of its own.
    panel().imgProperty_MouseDown(deepBlue, 1, 0);
    EXPECT_EQ(undoCaption(), QStringLiteral("UNDO:2"));
    panel().imgProperty_MouseUp(deepBlue, 1, 0);

    // A middle press on the picture does nothing at all.
    show().channelValues[3] = 0;
    panel().Image1_MouseDown(deepBlue, 4, 0);
    EXPECT_EQ(show().channelValues[3], 0);
    EXPECT_EQ(frame.borderColor(), 0x0080FF);
    EXPECT_EQ(undoCaption(), QStringLiteral("UNDO:2"));
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

// Opens the slider with a right press and follows the level through the range, with the label
// giving the place within the range and not the share of 255.
TEST_F(PalettePresets, TheLevelSliderStartsAtThePressedPresetsChannelAndAppliesEveryMove)
{
    addParRange(3, QStringLiteral("Deep Blue"), 180, 199);
    addParRange(1, QStringLiteral("Hot Red"), 100, 150);
    addParRange(1, QStringLiteral("Flat Red"), 77, 77);
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Deep Blue"), 3, "blue");
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Flat Red"), 1, "red");
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Hot Red"), 1, "red");
    selectPars();
    palette().show();
    palette().cmdColor_Click();
    // The two levels differ on purpose. A slider seeded from the first button's blue would take
    // 190, which its maximum would cut to 150, not the 120 expected below.
    show().channelValues[3] = 190; // Par 1's blue, the first button's channel
    show().channelValues[1] = 120; // Par 1's red
    const int hotRed = shown(QStringLiteral("Hot Red"));
    ASSERT_NE(hotRed, 0);
    ASSERT_NE(shown(QStringLiteral("Deep Blue")), 0);

    PopupCloser menus;
    panel().imgProperty_MouseDown(hotRed, 2, 0);
    EXPECT_EQ(menus.opened, QStringList{QStringLiteral("clkPresetMenuButton")});
    QSlider &slider = *panel().vsldrAdjust();
    EXPECT_FALSE(slider.isHidden());
    EXPECT_EQ(slider.minimum(), 100);
    EXPECT_EQ(slider.maximum(), 150);
    EXPECT_EQ(slider.value(), 120) << "seeded from the pressed preset's own channel";
    // (120 - 100) / (150 - 100) = 0.4, hence 40%. After the move to 135 it is 35 / 50, hence 70%.
    EXPECT_EQ(panel().lblPercentage()->text(), QStringLiteral("40%"));
    EXPECT_EQ(panel().lblPropertyName()->text(), QStringLiteral("Hot Red"));
    EXPECT_EQ(show().channelValues[1], 120) << "a right press applies nothing";

    slider.setValue(135);
    EXPECT_EQ(show().channelValues[1], 135);
    EXPECT_EQ(show().channelValues[4], 135) << "Par 2's red too";
    EXPECT_EQ(panel().lblPercentage()->text(), QStringLiteral("70%"));
    panel().vsldrAdjust_MouseUp();
    EXPECT_TRUE(slider.isHidden());
    EXPECT_TRUE(panel().lblPercentage()->isHidden());

    // A range of one value: the slider still shows, over every level.
    panel().imgProperty_MouseDown(shown(QStringLiteral("Flat Red")), 2, 0);
    EXPECT_FALSE(slider.isHidden());
    EXPECT_EQ(slider.minimum(), 0);
    EXPECT_EQ(slider.maximum(), 255);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

// A notch of the mouse wheel over the level slider is one level: the window's wheel routing takes it,
// the slider does not step again on its own.
TEST_F(PalettePresets, ANotchOfTheMouseWheelOverTheLevelSliderIsOneLevel)
{
    addParRange(1, QStringLiteral("Hot Red"), 100, 150);
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Hot Red"), 1, "red");
    selectPars();
    palette().show();
    palette().cmdColor_Click();
    show().channelValues[1] = 120;
    PopupCloser menus;
    panel().imgProperty_MouseDown(shown(QStringLiteral("Hot Red")), 2, 0);
    QSlider &slider = *panel().vsldrAdjust();
    ASSERT_EQ(slider.value(), 120);

    const QPointF inside(slider.width() / 2.0, slider.height() / 2.0);
    // The pointer moves onto the slider before the wheel turns, as it would under a real hand.
    QMouseEvent move(QEvent::MouseMove, inside, slider.mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&slider, &move);
    // 120 is the angle Qt reports for one notch. Two up and one down from 120 give 121; a slider
    // that also stepped on its own would end elsewhere.
    for (const int notch : {120, 120, -120}) {
        QWheelEvent wheel(inside, slider.mapToGlobal(inside), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&slider, &wheel);
    }
    EXPECT_EQ(slider.value(), 121);
    EXPECT_EQ(show().channelValues[1], 121);
}

// A preset counts as active when an event of the current playback carries its type and name at the
// step shown. The frames are repainted by the step change itself, with no press on the panel.
TEST_F(PalettePresets, PresetsOnTheStepShownAreFramedGreen)
{
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Deep Blue"), 3, "blue");
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Other"), 1, "red");
    writeParPreset(QStringLiteral("Shutter"), QStringLiteral("Deep Blue"), 3, "blue");
    Playback &p = *manager().registry().findPlayback(1);
    p.loader().setMaxSequenceSteps(5);
    show().currentPlayback = 1;
    clsEvent placed;
    placed.eventType = QStringLiteral("Color");
    placed.eventName = QStringLiteral("Deep Blue");
    placed.setEventFixtureNumbers(QStringLiteral("1,2,"));
    placed.eventStepNumber = 3;
    // Replaces playback 1's events with this single one: Deep Blue of type Color, on fixtures 1
    // and 2, at step 3.
    presets().presetsOf(1).myEventCollection = std::make_shared<EventCollection>(EventCollection{placed});
    selectPars();
    palette().show();
    palette().cmdColor_Click();
    PresetFrame &deepBlue = *panel().shapeHighLight(shown(QStringLiteral("Deep Blue")));
    PresetFrame &other = *panel().shapeHighLight(shown(QStringLiteral("Other")));

    p.setCurrentStep(2);
    EXPECT_EQ(deepBlue.borderColor(), 0x0080FF);
    EXPECT_EQ(deepBlue.borderWidth(), 3);
    p.setCurrentStep(3);
    EXPECT_EQ(deepBlue.borderColor(), 0x00FF00);
    EXPECT_EQ(deepBlue.borderWidth(), 4);
    EXPECT_EQ(other.borderColor(), 0x0080FF);

    // The wing's yellow mark stays unless the preset is active.
    other.setBorderColor(0x00FFFF);
    deepBlue.setBorderColor(0x00FFFF);
    // Setting the step that is already current still repaints the frames, so the active preset
    // goes from yellow to green while the other keeps its mark.
    p.setCurrentStep(3);
    EXPECT_EQ(other.borderColor(), 0x00FFFF);
    EXPECT_EQ(deepBlue.borderColor(), 0x00FF00);

    // In playback mode the palette is hidden and nothing changes.
    palette().hide();
    // Step 2 holds no event, so a visible palette would have turned the frame back to 0x0080FF.
    p.setCurrentStep(2);
    EXPECT_EQ(deepBlue.borderColor(), 0x00FF00);
    palette().show();

    // Nor on the Shutter tab.
    palette().openTab(frmPalettes::cmdShutter);
    // Looked up again because the panel now shows another tab's buttons. This preset shares its
    // name with the Color one.
    PresetFrame &shutter = *panel().shapeHighLight(shown(QStringLiteral("Deep Blue")));
    p.setCurrentStep(3);
    EXPECT_EQ(shutter.borderColor(), 0x0080FF);
}

// Starts on the Gobo tab with fixture 1 selected, loads a fixture file through the Patch menu and
// expects the palette to come back on Color with the newly generated presets already on it.
TEST_F(PalettePresets, APatchRebuildsTheTabShown)
{
    console->fixtureSelection().clearSelection();
    console->fixtureSelection().setSelected(1, true);
    palette().show();
    palette().openTab(frmPalettes::cmdGobo);
    EXPECT_EQ(shown(QStringLiteral("255")), 0);
    // Queued before the menu entry is triggered, to answer its request for a file.
    prompter.files.push_back(root + QStringLiteral("/Fixtures/Stagecraft/Scanner 6ch.FIX"));
    QAction *load = nullptr;
    for (QAction *a : main->menuNamed(QStringLiteral("Patch"))->actions())
        if (a->text() == QLatin1String("Load / Patch New Fixture"))
            load = a;
    ASSERT_NE(load, nullptr);
    load->trigger();
    auto *window = main->findChild<NewWhat *>();
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->newOKbutton, Qt::LeftButton);
    ASSERT_EQ(show().fixtureCount, 9);
    // The palettes generated from the new type: Par 1 mixes the scanner's colour numbers.
    EXPECT_TRUE(palette().isTabActive(frmPalettes::cmdColor));
    EXPECT_NE(shown(QStringLiteral("255")), 0);
}

TEST_F(PalettePresets, ARenamedTabOutlastsARestart)
{
    // The press on the tab tells the rename command which tab is meant; the new name then comes
    // from the queued input.
    palette().tabBar().cmdMisc1_MouseDown(1);
    prompter.inputs.push_back(QStringLiteral("Heads"));
    palette().tabBar().clkRenameTab_Click();
    // The caption is stored under the tab's control name, so the key stays the same however often
    // the tab is renamed.
    EXPECT_EQ(IniFile::read(paletteFile(QStringLiteral("presets.ini")), QStringLiteral("Presets"), QStringLiteral("cmdMisc1")),
              QStringLiteral("Heads"));

    // Takes the program down from the outside in, the window before the console, and builds it
    // again from the same folder. The name can then come back just from what was stored on disk.
    uiHooks.reset();
    main.reset();
    console.reset();
    start();
    EXPECT_EQ(palette().tabBar().tab(frmPalettes::cmdMisc1)->text(), QStringLiteral("Heads"));
    // A tab that was not renamed keeps its own caption, so the stored name is applied to the one
    // it belongs to.
    EXPECT_EQ(palette().tabBar().tab(frmPalettes::cmdMisc2)->text(), QStringLiteral("Matrix"));
}

} // namespace
