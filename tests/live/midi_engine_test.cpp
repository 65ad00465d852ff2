#include "MidiRig.h"
#include "core/FixtureSelection.h"
#include "engine/PlaybackManager.h"
#include "live/MidiDeviceWatch.h"
#include <QDir>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {
// A rig with the wing's ports opened by initMidi.
struct WingRig : MidiRig {
    WingRig()
    {
        plugWing();
        engine.initMidi();
    }
};
} // namespace

TEST(MidiEngine, ChannelCodeNoteAndVelocityOfEachMessage)
{
    WingRig rig;
    const struct {
        std::vector<uint8_t> bytes;
        int channel, note, velocity;
        const char *hex;
    } cases[] = {
        {{0x83, 60, 0}, -12, 60, 0, "00003C83"},   // note off, channel 4
        {{0x9A, 36, 100}, 11, 36, 100, "0064249A"}, // note on, channel 11
        {{0xB4, 7, 127}, 37, 7, 127, "007F07B4"},   // controller 7, channel 5
        {{0xC0, 5}, 49, 5, 0, "000005C0"},          // program change
        {{0xFE}, 111, 0, 0, "000000FE"},            // active sensing
    };
    for (const auto &c : cases) {
        rig.receive(c.bytes);
        EXPECT_EQ(rig.engine.channel, c.channel) << c.hex;
        EXPECT_EQ(rig.engine.note, c.note) << c.hex;
        EXPECT_EQ(rig.engine.velocity, c.velocity) << c.hex;
        EXPECT_EQ(rig.engine.lastMessageHex, QLatin1String(c.hex));
        EXPECT_EQ(rig.targets.asked.last(), QStringLiteral("top %1 %2 %3").arg(c.channel).arg(c.note).arg(c.velocity));
    }
}

TEST(MidiEngine, EchoesChannelOneNotesOfTheWingsKeysOnly)
{
    WingRig rig;
    ASSERT_TRUE(rig.engine.BrionneControlWing());
    rig.ports.sent.clear();
    for (const std::vector<uint8_t> &m : std::vector<std::vector<uint8_t>>{
             {0x90, 40, 127}, {0x90, 90, 0}, {0x90, 33, 1}, {0x90, 95, 2}, // echoed unchanged
             {0x90, 20, 127}, {0x90, 100, 127}, {0x90, 32, 5}, {0x90, 96, 5}, // outside the keys
             {0x91, 40, 127}, {0x80, 40, 0}, {0xB0, 40, 64}})                  // other channels, kinds
        rig.receive(m);
    EXPECT_EQ(rig.ports.sentTexts(), QStringList({"144 40 127", "144 90 0", "144 33 1", "144 95 2"}));

    MidiRig away; // no wing: nothing goes out
    away.ports.inputs = {QStringLiteral("Keys:Keys MIDI 1 24:0")};
    away.ports.outputs = {QStringLiteral("Keys:Keys MIDI 1 24:0")};
    IniFile::write(away.ruzIni(), MIDIEngine::IniSection, MIDIEngine::IniKey, QStringLiteral("Keys"));
    away.engine.initMidi();
    away.receive({0x90, 40, 127});
    EXPECT_FALSE(away.engine.BrionneControlWing());
    EXPECT_TRUE(away.ports.sent.empty());
}

TEST(MidiEngine, DispatchOrderFollowsThePalettesAnswer)
{
    WingRig rig;
    // The palette takes it: nothing after it is asked, whatever the wing answered.
    rig.targets.palette = true;
    rig.receive({0x90, 60, 100});
    EXPECT_EQ(rig.targets.who(), QStringList({"learn", "wing", "palette"}));
    EXPECT_EQ(rig.targets.asked[2], QStringLiteral("palette 1 60 100")) << "the palette takes channel first";

    // The palette leaves it: the chain goes on even though the wing took it, until one takes it.
    rig.targets.asked.clear();
    rig.targets.palette = false;
    rig.targets.wing = true;
    rig.targets.submasters = true;
    rig.receive({0x90, 60, 100});
    EXPECT_EQ(rig.targets.who(), QStringList({"learn", "wing", "palette", "pages", "submasters"}));

    // Nobody takes it: every handler is asked, the top bar last.
    rig.targets.asked.clear();
    rig.targets.submasters = rig.targets.wing = false;
    rig.receive({0x90, 60, 100});
    EXPECT_EQ(rig.targets.who(), QStringList({"learn", "wing", "palette", "pages", "submasters", "main", "top"}));

    // Without the wing its handler is not asked.
    MidiRig plain;
    plain.receive({0x90, 60, 100});
    EXPECT_TRUE(plain.targets.asked.isEmpty()) << "no input is open";
    plain.ports.inputs = {QStringLiteral("Keys")};
    IniFile::write(plain.ruzIni(), MIDIEngine::IniSection, MIDIEngine::IniKey, QStringLiteral("Keys"));
    plain.engine.initMidi();
    plain.receive({0x90, 60, 100});
    EXPECT_FALSE(plain.targets.who().contains(QStringLiteral("wing")));
}

TEST(MidiEngine, TimeCodeIsDecodedOnTheInputThreadAndShownWithItsRate)
{
    WingRig rig;
    // 10:20:30.12 at rate code 3: frames 0x0C, seconds 0x1E, minutes 0x14, hours 0x0A.
    const uint8_t pieces[8] = {0x0C, 0x10, 0x2E, 0x31, 0x44, 0x51, 0x6A, 0x76};
    auto sendAll = [&] {
        for (uint8_t p : pieces)
            rig.receive({0xF1, p});
    };
    sendAll();
    EXPECT_EQ(rig.engine.midiTimeText, QStringLiteral("10:20:30.12"));
    EXPECT_EQ(rig.engine.midiTimeCodeRate, QString()) << "the rate is published only after a break";
    EXPECT_TRUE(rig.targets.asked.isEmpty()) << "time code goes to no handler";

    rig.receive({0xF1, 0x31}); // piece 3 while piece 0 is expected
    sendAll();
    EXPECT_EQ(rig.engine.midiTimeCodeRate, QStringLiteral("SMPTE 30(Non-Drop)"));

    // Pieces 7 down to 0 never complete a sequence: the rate is never refreshed, the hours never set.
    MidiTimeCode decoder;
    MidiTimeCode::Reading r;
    for (int piece = 7; piece >= 0; --piece)
        EXPECT_FALSE((r = decoder.decodeQuarterFrame(uint8_t(piece << 4 | 0x7))).rateRefreshed);
    EXPECT_EQ(MidiTimeCode::timeText(r), QStringLiteral("00:00:00.00"));
}

TEST(MidiEngine, RepeatFilterActsOnEveryThirdOfAStream)
{
    MidiRig rig;
    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i)
        answers.push_back(rig.engine.skipRepeatedNote(QStringLiteral("12")));
    EXPECT_EQ(answers, std::vector<bool>({true, true, false, true, true, false}));
}

TEST(MidiEngine, EachGoCarriesItsOwnMessage)
{
    WingRig rig;
    rig.receive({0x90, 49, 127}, 0.0);
    rig.receive({0xB0, 48, 90}, 0.004); // 4 ms later, before the first GO is due
    EXPECT_TRUE(rig.targets.goes.isEmpty()); // each GO follows its message by GoDelayMs
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.targets.goes.size() >= 2; }, 2000));
    EXPECT_EQ(rig.targets.goes, QStringList({"go 49 1 127", "go 48 33 90"}));
}

TEST(MidiEngine, InitMidiFindsTheWingByItsClientAndStoresTheFullPortName)
{
    MidiRig rig;
    rig.plugWing();
    IniFile::write(rig.ruzIni(), MIDIEngine::IniSection, MIDIEngine::IniKey, MIDIEngine::DisableMidiInput);
    rig.engine.initMidi();
    EXPECT_EQ(rig.engine.cmbMidiList.first(), MIDIEngine::DisableMidiInput);
    EXPECT_EQ(rig.engine.cmbMidiListIndex, 2);
    EXPECT_EQ(rig.ports.openInputIndex, 1);
    EXPECT_EQ(rig.ports.openOutputIndex, 1);
    EXPECT_TRUE(rig.engine.BrionneControlWing());
    EXPECT_TRUE(rig.console.fixtureSelection().controlWingConnected());
    EXPECT_EQ(rig.storedDevice(), rig.ports.inputs[1]);

    // Plugged in another order the wing gets another address: the stored port is still found.
    rig.ports.inputs = {QStringLiteral("Brionne Control Wing:Brionne Control Wing MIDI 1 24:0"),
                        QStringLiteral("Keys:Keys MIDI 1 20:0")};
    rig.engine.initMidi();
    EXPECT_EQ(rig.ports.openInputIndex, 0);
    EXPECT_EQ(rig.storedDevice(), rig.ports.inputs[0]);

    // A name stored elsewhere, without the sequencer's port part, names its client.
    IniFile::write(rig.ruzIni(), MIDIEngine::IniSection, MIDIEngine::IniKey, QStringLiteral("Keys"));
    rig.engine.initMidi();
    EXPECT_EQ(rig.ports.openInputIndex, 1);

    // A stored device that is not there opens nothing.
    IniFile::write(rig.ruzIni(), MIDIEngine::IniSection, MIDIEngine::IniKey, QStringLiteral("Gone"));
    rig.engine.initMidi();
    EXPECT_EQ(rig.engine.cmbMidiListIndex, 0);
    EXPECT_EQ(rig.ports.openInputIndex, -1);
    EXPECT_EQ(rig.ports.openOutputIndex, -1);
}

TEST(MidiEngine, WithoutAWingOutputTheInputOpensAndNoLampIsSent)
{
    MidiRig rig;
    rig.ports.inputs = {QStringLiteral("Brionne Control Wing:Brionne Control Wing MIDI 1 20:0")};
    rig.ports.outputs = {QStringLiteral("Synth:Synth MIDI 1 28:0")};
    rig.engine.initMidi();
    EXPECT_EQ(rig.ports.openInputIndex, 0);
    EXPECT_EQ(rig.ports.openOutputIndex, -1);
    EXPECT_FALSE(rig.engine.BrionneControlWing());
    rig.engine.sendNoteOn(0, 98, 127);
    rig.engine.switchWingButton(QStringLiteral("autogo"), true);
    EXPECT_TRUE(rig.ports.sent.empty());
}

TEST(MidiEngine, LampsGoToTheWingWithAZeroBasedChannel)
{
    WingRig rig;
    rig.ports.sent.clear();
    rig.engine.sendNoteOn(1, 115, 64);
    rig.engine.sendNoteOff(0, 98, 0);
    rig.engine.switchWingButton(QStringLiteral("autogo"), true);
    rig.engine.switchWingButton(QStringLiteral("autogo"), false);
    rig.engine.switchWingButton(QStringLiteral("blackout"), true);
    EXPECT_EQ(rig.ports.sentTexts(), QStringList({"145 115 64", "128 98 0", "144 45 64", "128 45 64"}));
    EXPECT_EQ(MIDIEngine::packShortMessage(127, 101, 144), 0x7F6590u);
}

TEST(MidiEngine, WithoutASequencerTheConsoleSaysSoOnceAndOpensADeviceThatComesLater)
{
    MidiRig rig;
    rig.ports.present = false;
    rig.engine.initMidi();
    rig.engine.initMidi();
    EXPECT_EQ(rig.engine.cmbMidiList, QStringList({MIDIEngine::DisableMidiInput}));
    EXPECT_EQ(rig.reports, QStringList({MIDIEngine::NoMidiDevices}));
    EXPECT_FALSE(rig.engine.inputOpen());

    // The watch opens the wing when it appears; the frame clock runs on meanwhile.
    PlaybackManager manager(rig.console.showModel(), rig.prompter, rig.console.hooks());
    manager.HiResTimer1().start(50);
    MidiDeviceWatch watch(rig.engine, rig.ports);
    watch.start();
    EXPECT_FALSE(watch.poll());
    rig.ports.present = true;
    rig.plugWing();
    EXPECT_TRUE(watch.poll());
    EXPECT_TRUE(rig.engine.inputOpen());
    EXPECT_TRUE(rig.engine.BrionneControlWing());
    EXPECT_TRUE(manager.HiResTimer1().isActive());
    EXPECT_FALSE(watch.poll()) << "nothing new: MIDI is not opened again";
    EXPECT_EQ(rig.ports.inputOpens, 1);
    manager.HiResTimer1().stop();
}

TEST(MidiEngine, ClosingWhileMessagesArriveNeitherBlocksNorReorders)
{
    WingRig rig;
    std::atomic<bool> started{false};
    std::atomic<int> delivered{0};
    std::thread device([&] {
        for (int i = 0; i < 4000; ++i) {
            if (!rig.ports.inject({0x91, uint8_t(i % 128), uint8_t(i / 128)}))
                break;
            started = true;
            ++delivered;
        }
    });
    while (!started)
        std::this_thread::yield();
    rig.engine.closeMidiIn(); // on this (the user-interface) thread, while the device sends
    device.join();
    QCoreApplication::sendPostedEvents(&rig.engine);

    ASSERT_GT(delivered.load(), 0);
    QStringList expected;
    for (int i = 0; i < delivered; ++i)
        expected << QStringLiteral("pages %1 2 %2").arg(i % 128).arg(i / 128);
    QStringList seen;
    for (const QString &a : rig.targets.asked)
        if (a.startsWith(QLatin1String("pages")))
            seen << a;
    EXPECT_EQ(seen, expected);
}
