#include "StartupRig.h"
#include "core/FixtureSelection.h"
#include "core/OptionsPorts.h"
#include "live/MIDIEngine.h"

using MidiInstallTest = StartupRig;

TEST_F(MidiInstallTest, TheWingOpensAtStartAndItsKeysReachTheMainDesk)
{
    midiDevices = {QStringLiteral("Brionne Control Wing:Brionne Control Wing MIDI 1 20:0")};
    start();
    auto *engine = console->find<MIDIEngine>();
    ASSERT_TRUE(engine && midi);
    EXPECT_TRUE(engine->inputOpen());
    EXPECT_TRUE(engine->BrionneControlWing());
    EXPECT_TRUE(console->fixtureSelection().controlWingConnected);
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
