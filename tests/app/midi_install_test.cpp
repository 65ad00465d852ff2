#include "StartupRig.h"
#include "core/FixtureSelection.h"
#include "core/OptionsPorts.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/HSlider.h"
#include "live/MIDIEngine.h"
#include "programming/ui/MainDeskPanel.h"

using MidiInstallTest = StartupRig;

TEST_F(MidiInstallTest, TheWingOpensAtStartAndItsKeysReachTheMainDesk)
{
    midiDevices = {QStringLiteral("Brionne Control Wing:Brionne Control Wing MIDI 1 20:0")};
    start();
    auto *engine = console->find<MIDIEngine>();
    ASSERT_TRUE(engine && midi);
    EXPECT_TRUE(engine->inputOpen());
    EXPECT_TRUE(engine->BrionneControlWing());
    EXPECT_TRUE(console->fixtureSelection().controlWingConnected());
    EXPECT_EQ(console->hooks().get<OptionsMidiPort>().GetMIDIInDevice(), midiDevices);
    EXPECT_EQ(IniFile::read(ruzIni(), MIDIEngine::IniSection, MIDIEngine::IniKey), midiDevices.first());

    // Key 115 of the wing, pressed and released: the main desk's fade-adjust mode and its lamp.
    midi->sent.clear();
    midi->inject({0x90, 115, 127});
    midi->inject({0x90, 115, 0});
    QCoreApplication::sendPostedEvents(engine);
    EXPECT_TRUE(console->mainState().wingFadeTimeAdjust);
    EXPECT_TRUE(midi->sentTexts().contains(QStringLiteral("145 115 64")));

    // The preferences close MIDI and open it again by the stored name.
    console->hooks().get<OptionsMidiPort>().closeMIDI();
    EXPECT_FALSE(engine->inputOpen());
    console->hooks().get<OptionsMidiPort>().initMidi();
    EXPECT_TRUE(engine->inputOpen());
}

TEST_F(MidiInstallTest, WingKeysWorkTheDeskPanelAsAHandWould)
{
    midiDevices = {QStringLiteral("Brionne Control Wing:Brionne Control Wing MIDI 1 20:0")};
    start();
    auto *engine = console->find<MIDIEngine>();
    auto *panel = main->findChild<MainDeskPanel *>();
    ASSERT_TRUE(engine && midi && panel);
    auto key = [&](int note, int velocity) {
        midi->inject({0x90, uint8_t(note), uint8_t(velocity)});
        QCoreApplication::sendPostedEvents(engine);
    };

    // ON: the press colours it, the release plays and gives the colour back.
    const int onColour = panel->BTON()->faceColor();
    key(34, 127);
    EXPECT_EQ(panel->BTON()->faceColor(), ButtonPlus::White);
    key(34, 0);
    EXPECT_EQ(panel->BTON()->faceColor(), onColour);

    // Auto follow on the release, with the wing's lamp of key 45.
    midi->sent.clear();
    const bool wasOn = panel->cmdAutoFollow()->faceColor() == MainDeskPanel::Red;
    key(45, 127);
    EXPECT_EQ(panel->cmdAutoFollow()->faceColor() == MainDeskPanel::Red, wasOn) << "the press does nothing";
    key(45, 0);
    EXPECT_EQ(panel->cmdAutoFollow()->faceColor() == MainDeskPanel::Red, !wasOn);
    EXPECT_TRUE(midi->sentTexts().contains(wasOn ? QStringLiteral("128 45 64") : QStringLiteral("144 45 64")))
        << midi->sentTexts().join(QLatin1Char('|')).toStdString();

    // Fade-adjust mode: each message of key 91 moves the desk's fade-time slider by 10.
    key(115, 0);
    const int fade = panel->sldrFadetime()->value();
    key(91, 127);
    EXPECT_EQ(panel->sldrFadetime()->value(), fade + 10);
    EXPECT_FALSE(console->mainState().mouseDownOnFade) << "the slider is released again";
}
