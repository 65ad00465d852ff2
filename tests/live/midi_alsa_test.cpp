// The engine on the real sequencer, with the wing stood in for by two virtual ports of a client named
// like it. Runs only where /dev/snd/seq exists.
#include "MidiRig.h"
#include "platform/RtMidiBackend.h"
#include <QFile>
#include <RtMidi.h>
#include <gtest/gtest.h>
#include <thread>

TEST(MidiAlsa, TheWingsNotesArriveAndItsKeysLight)
{
    if (!QFile::exists(QStringLiteral("/dev/snd/seq")))
        GTEST_SKIP() << "no /dev/snd/seq here: the ALSA sequencer test is skipped";
    RtMidiOut wingKeys(RtMidi::LINUX_ALSA, "Brionne Control Wing");
    wingKeys.openVirtualPort("Keys");
    RtMidiIn wingLamps(RtMidi::LINUX_ALSA, "Brionne Control Wing");
    wingLamps.openVirtualPort("Lamps");

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console(dir.path(), &prompter);
    RtMidiBackend ports;
    RecordingTargets targets;
    MIDIEngine engine(console, ports);
    engine.setTargets(&targets);
    engine.initMidi();
    ASSERT_TRUE(engine.inputOpen());
    ASSERT_TRUE(engine.BrionneControlWing());

    const std::vector<unsigned char> key = {0x90, 40, 127};
    wingKeys.sendMessage(&key);
    // Delivery runs through the sequencer's thread: look until it came (bounded by tries, not time).
    for (int tries = 0; tries < 200000 && targets.asked.isEmpty(); ++tries) {
        QCoreApplication::sendPostedEvents(&engine);
        std::this_thread::yield();
    }
    ASSERT_FALSE(targets.asked.isEmpty());
    EXPECT_EQ(targets.asked.last(), QStringLiteral("top 1 40 127"));

    std::vector<unsigned char> lamp;
    for (int tries = 0; tries < 200000 && lamp.empty(); ++tries) {
        wingLamps.getMessage(&lamp);
        std::this_thread::yield();
    }
    EXPECT_EQ(lamp, key) << "the key's note comes back to light it";
    engine.closeMIDI();
}
