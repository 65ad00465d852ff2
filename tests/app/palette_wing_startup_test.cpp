// The control wing's notes on the palette in the running program: the MIDI engine offers every note
// to the palette first; its tab keys, fader and wheel keys, bank keys and release key act as the
// wing's layout says, and what it leaves unhandled goes on to the other windows.
#include "SourcePaths.h"
#include "StartupRig.h"
#include "attributes/ui/AttributeWheelRow.h"
#include "attributes/ui/ChannelFaderPanel.h"
#include "attributes/ui/Wheel.h"
#include "core/FixtureSelection.h"
#include "core/MidiLamps.h"
#include "core/ShowHooks.h"
#include "live/MIDIEngine.h"
#include "palette/ui/PalettePanelMenus.h"
#include "palette/ui/frmPalettes.h"
#include "platform/DataRoot.h"
#include "presets/ui/frmAddPreset.h"
#include "triggers/ControlWingPorts.h"
#include <QAction>
#include <QFileInfo>
#include <QLineEdit>

namespace
{

class PaletteWingKeysInProgram : public StartupRig
{
protected:
    void startWithWing()
    {
        midiDevices = {QStringLiteral("Brionne Control Wing:Brionne Control Wing MIDI 1 20:0")};
        QString error;
        ASSERT_TRUE(DataRoot(root).ensure(QStringLiteral(CALVERO_SOURCE_DATA_DIR), &error)) << error.toStdString();
        start();
        QCoreApplication::processEvents();
        // Par 1 and Par 2 of the demo show.
        console->fixtureSelection().setSelected(1, true);
        console->fixtureSelection().setSelected(2, true);
    }
    frmPalettes &palette() const { return *main->findChild<frmPalettes *>(); }
    ChannelFaderPanel &faders() const { return *palette().findChild<ChannelFaderPanel *>(); }
    AttributeWheelRow &wheels() const { return *palette().findChild<AttributeWheelRow *>(); }
    ShowTopBarHooks &topBar() const { return console->hooks().get<ShowTopBarHooks>(); }
    // Through the engine's dispatch, as the wing sends it (status 0x90 + MIDI channel - 1).
    void send(int status, int note, int velocity)
    {
        midi->inject({uint8_t(status), uint8_t(note), uint8_t(velocity)});
        QCoreApplication::sendPostedEvents(console->find<MIDIEngine>());
    }
    void key(int note, int velocity) { send(0x90, note, velocity); }
    // The palette's own answer, for whether it took the note.
    bool paletteTakes(int channel, int note, int velocity)
    {
        return console->hooks().get<WingPalettePort>().recieveMidiNote(channel, note, velocity);
    }
};

TEST_F(PaletteWingKeysInProgram, TabKeysSwitchToProgrammingAndOpenTheirTabOnRelease)
{
    startWithWing();
    ASSERT_FALSE(topBar().programingMode());
    // Another channel, or the wing gone, is left to the other windows and nothing is done.
    EXPECT_FALSE(paletteTakes(2, 17, 100));
    EXPECT_FALSE(paletteTakes(33, 17, 100)) << "a controller";
    EXPECT_FALSE(topBar().programingMode());
    MidiLamps::of(*console).setBrionneControlWing(false);
    EXPECT_FALSE(paletteTakes(1, 17, 100));
    MidiLamps::of(*console).setBrionneControlWing(true);

    // The press switches to programming mode and is taken without acting; the release opens the tab.
    EXPECT_TRUE(paletteTakes(1, 17, 100));
    EXPECT_TRUE(topBar().programingMode());
    EXPECT_FALSE(palette().isTabActive(frmPalettes::cmdGobo));
    midi->sent.clear();
    key(17, 0);
    EXPECT_TRUE(palette().isTabActive(frmPalettes::cmdGobo));
    const QStringList lamps = midi->sentTexts();
    EXPECT_TRUE(lamps.contains(QLatin1String("144 17 127")));
    EXPECT_TRUE(lamps.contains(QLatin1String("128 16 0")));
    EXPECT_TRUE(lamps.contains(QLatin1String("129 115 0")));

    // Keys 39 and 40 never switch the mode.
    topBar().cmdPlaybackMode_Click();
    paletteTakes(1, 39, 100);
    paletteTakes(1, 40, 100);
    EXPECT_FALSE(topBar().programingMode());
}

TEST_F(PaletteWingKeysInProgram, FaderKeysStepCycleAndBankTheChannelFaders)
{
    startWithWing();
    topBar().cmdProgramingMode_Click();
    key(27, 100);
    key(27, 0);
    ASSERT_TRUE(palette().isTabActive(frmPalettes::cmdUser));
    ASSERT_EQ(faders().faderCount(), 3);
    Wheel &red = *faders().fader(1);
    struct Case {
        int note;
        int expected; // red's level after the key; -1: the key is not the palette's
    } cases[] = {
        {51, 1},   // fader 1 one up
        {51, 2},
        {50, 1},   // one down
        {52, 127}, // the level cycle: half
        {52, 255}, // full
        {52, 0},   // off and released
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(paletteTakes(1, c.note, 100)) << c.note;
        EXPECT_EQ(red.myValue(), c.expected) << c.note;
    }
    // Fader 4 (the fourth column) is beyond the three faders shown: nothing.
    EXPECT_FALSE(paletteTakes(1, 66, 100));

    // Bank 2 on the release: the tab lamps again, the bank lamp lit, the columns drive faders 9 ..
    midi->sent.clear();
    EXPECT_FALSE(paletteTakes(1, 115, 100));
    EXPECT_TRUE(paletteTakes(1, 115, 0));
    EXPECT_TRUE(palette().state().wingFaderBank2);
    const QStringList lamps = midi->sentTexts();
    EXPECT_TRUE(lamps.contains(QLatin1String("144 27 127")));
    EXPECT_TRUE(lamps.contains(QLatin1String("145 115 127")));
    EXPECT_FALSE(paletteTakes(1, 51, 100)) << "fader 9 is not there";
    EXPECT_EQ(red.myValue(), 0);
}

TEST_F(PaletteWingKeysInProgram, WheelKeysStepTheAttributeWheelsAndTheReleaseKeyGoesOn)
{
    startWithWing();
    topBar().cmdProgramingMode_Click();
    palette().openTab(frmPalettes::cmdColor);
    const std::optional<int> before = wheels().wheelValue(0);
    ASSERT_TRUE(before.has_value());
    key(51, 100);
    EXPECT_EQ(wheels().wheelValue(0), *before + 1);
    key(50, 100);
    key(50, 100);
    EXPECT_EQ(wheels().wheelValue(0), *before - 1 < 0 ? 0 : *before - 1);
    // A velocity of 1 is no wheel step.
    key(51, 1);
    EXPECT_EQ(wheels().wheelValue(0), *before - 1 < 0 ? 0 : *before - 1);

    // Release: the press is the palette's, the release goes on to the other windows.
    EXPECT_TRUE(paletteTakes(1, 46, 100));
    EXPECT_FALSE(paletteTakes(1, 46, 0));
}

} // namespace

// The wing's record key presses the add-preset dialog's create button while the dialog is shown:
// the look becomes a preset and no scene is recorded; with the dialog closed it records a scene.
TEST_F(PaletteWingKeysInProgram, TheRecordKeyCreatesThePresetWhileTheAddPresetDialogIsShown)
{
    startWithWing();
    topBar().cmdProgramingMode_Click();
    palette().cmdColor_Click();
    palette().panelMenus().action(QStringLiteral("clkAddPreset"))->trigger();
    auto *dialog = main->findChild<frmAddPreset *>();
    ASSERT_TRUE(dialog && dialog->isVisible());
    dialog->txtPresetName->setText(QStringLiteral("Wing Red"));
    dialog->checkPresetChkIfFound(QStringLiteral("red"));
    const int playback = show().currentPlayback;
    const int steps = manager().queries().getMaxSteps(playback);

    key(42, 127);
    key(42, 0);
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Palettes/Demo/Color/Wing Red.USF")));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(manager().queries().getMaxSteps(playback), steps) << "no scene recorded";
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();

    key(42, 127);
    key(42, 0);
    EXPECT_EQ(manager().queries().getMaxSteps(playback), steps + 1) << "the dialog closed, the key records";
}
