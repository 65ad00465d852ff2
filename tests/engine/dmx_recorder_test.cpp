// The DMX recorder's settings and window, the switch of interfaces to input, and the port card.
#include "DmxTestSupport.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/DmxRecorder.h"
#include "engine/FrameSender.h"
#include "engine/InterfaceModeSwitch.h"
#include "engine/outdll.h"
#include "engine/ui/Dmxrecord.h"
#include "platform/PortIo.h"
#include "platform/Prompter.h"
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

class RecorderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        driver.addDevice();
        driver.addDevice();
        sender.setDmxDongleCollection({openedDongle(driver, 0, 1), openedDongle(driver, 1, 2)});
        // Steps are queued here instead of being slept for, so a test decides when, and whether,
        // the next step of the switch runs.
        recorder.modeSwitch().setWait([this](int ms, std::function<void()> then) {
            waits.push_back(ms);
            pending.push_back(std::move(then));
        });
    }
    // The driver is declared after the sender and so destroyed before it; interfaces left in the
    // sender would outlast the driver they were opened on.
    void TearDown() override { sender.setDmxDongleCollection({}); }

    ShowModel show;
    MainState state;
    FrameSender sender{show, state};
    FakeDmxUsbDriver driver;
    // pauses rises when the callback gets false and falls when it gets true, so 0 means that every
    // pause was given back; deepest keeps the highest count reached.
    int pauses = 0, deepest = 0;
    DmxRecorder recorder{show, sender, [this](bool on) {
                             pauses += on ? -1 : 1;
                             deepest = std::max(deepest, pauses);
                         }};
    ScriptedPrompter prompter;
    std::vector<int> waits;
    std::vector<std::function<void()>> pending;
};

TEST_F(RecorderTest, TheOffsetListRunsDownToTheStartAndUpToTheEnd)
{
    ASSERT_TRUE(recorder.setStartChannel(15));
    ASSERT_TRUE(recorder.setStopChannel(40));
    const std::vector<int> offsets = recorder.offsetEntries();
    // Start 15 gives 15 entries, 0 down to -14 (channel 15 lands on 1); stop 40 gives 512 - 40 =
    // 472 entries, 1 up to 472 (channel 40 lands on 512).
    ASSERT_EQ(offsets.size(), 15u + 472u);
    EXPECT_EQ(offsets.front(), 0);
    EXPECT_EQ(offsets[14], -14);
    EXPECT_EQ(offsets[15], 1);
    EXPECT_EQ(offsets.back(), 472);

    EXPECT_FALSE(recorder.setStopChannel(15)); // equal to the start: not taken
    EXPECT_FALSE(recorder.setStartChannel(513));
    EXPECT_FALSE(recorder.setStopChannel(0));
    EXPECT_EQ(recorder.recordStopChannel, 40);
}

TEST_F(RecorderTest, TheWindowEditsTheSettingsAndSwitchesEveryInterfaceToInput)
{
    Dmxrecord window(recorder, prompter);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("DMX Record"));
    EXPECT_EQ(window.Text1[1]->text(), QStringLiteral("512"));
    window.Text1[0]->setText(QStringLiteral("20"));
    window.Text1[1]->setText(QStringLiteral("30"));
    EXPECT_EQ(window.offsetlist->count(), 20 + 482);
    // Row 19 is the last downward entry, offset -19, which takes start channel 20 to 20 - 19 = 1,
    // the number the label then shows.
    window.offsetlist->setCurrentRow(19);
    EXPECT_EQ(recorder.recordOffset, -19);
    EXPECT_EQ(window.Label1[4]->text(), QStringLiteral("1"));
    window.Text1[1]->setText(QStringLiteral("ten"));
    EXPECT_EQ(prompter.lastMessage(), Dmxrecord::ChannelRefused);
    EXPECT_EQ(recorder.recordStopChannel, 30);

    window.Command1_MouseDown();
    EXPECT_EQ(window.Command1->text(), QStringLiteral("Stop Recording"));
    // The button's text turns at once, but recording starts only when the queued steps have run.
    EXPECT_FALSE(recorder.recordingOn);
    while (!pending.empty()) {
        // The step is moved out and erased before it runs, because running it may queue the next
        // one in this same vector.
        auto step = std::move(pending.front());
        pending.erase(pending.begin());
        step();
    }
    EXPECT_EQ(waits, (std::vector<int>{2000, 2000}));
    EXPECT_TRUE(driver.deviceAt(0).readMode);
    EXPECT_TRUE(driver.deviceAt(1).readMode);
    EXPECT_TRUE(recorder.recordingOn);
    EXPECT_EQ(pauses, 0);   // the clock runs again
    EXPECT_EQ(deepest, 1);
    window.Command1_MouseDown();
    EXPECT_FALSE(recorder.recordingOn);
    EXPECT_EQ(window.Command1->text(), QStringLiteral("Start Recording"));
}

TEST_F(RecorderTest, ASearchThatReplacesTheInterfacesEndsThePendingSwitch)
{
    recorder.startRecording();
    ASSERT_EQ(pending.size(), 1u);
    sender.setDmxDongleCollection({}); // the old interfaces are let go
    // The queued step outlives the interfaces it was meant for: it must switch nothing, yet leave
    // no pause standing.
    pending.front()();
    EXPECT_FALSE(driver.deviceAt(0).readMode);
    EXPECT_EQ(pauses, 0);
}

// A card answering at the given bases: address registers and memory of its own.
struct FakeCard : PortIo {
    std::vector<uint16_t> bases;
    std::map<uint16_t, std::vector<uint8_t>> memory;
    std::map<uint16_t, int> address;
    int writes = 0;
    // A base covers three ports: base and base + 1 take the low and high address byte, base + 2
    // the data. The result 0 means that no base matches.
    uint16_t baseOf(uint16_t port) const
    {
        for (uint16_t b : bases)
            if (port >= b && port <= b + 2)
                return b;
        return 0;
    }
    void writePort(uint16_t port, uint8_t value) override
    {
        ++writes;
        const uint16_t b = baseOf(port);
        if (!b)
            return;
        // The first write to a base gives it 65536 zeroed bytes, so that any 16-bit address is a
        // valid index; later resizes change nothing. Address 0x1234 is set by 0x34 on the base and
        // 0x12 on base + 1.
        auto &mem = memory[b];
        mem.resize(65536);
        if (port == b)
            address[b] = (address[b] & 0xFF00) | value;
        else if (port == b + 1)
            address[b] = (address[b] & 0xFF) | (value << 8);
        else
            mem[size_t(address[b])] = value;
    }
    uint8_t readPort(uint16_t port) override
    {
        const uint16_t b = baseOf(port);
        // Only the data port reads back. The memory is sized by writePort, so a base must have
        // been written to before it is read.
        return b && port == b + 2 ? memory[b][size_t(address[b])] : 0;
    }
};

TEST(PortCard, TheNullBackendFindsNoCardAndWritesNothing)
{
    NullPortIo ports;
    outdll card(ports);
    EXPECT_EQ(card.findCardBasePort(), 0);
    EXPECT_TRUE(card.loadCardMemory(QStringLiteral("/no/such/file")));

    FakeCard counting; // answers nowhere, counts every write
    outdll none(counting);
    none.EraseAll();
    EXPECT_EQ(counting.writes, 0);
}

TEST(PortCard, TheLastAnsweringBaseWinsAndMemoryLoadsThroughTheRegisters)
{
    FakeCard fake;
    fake.bases = {0x120, 0x160};
    outdll card(fake);
    EXPECT_EQ(card.findCardBasePort(), 0x160);
    card.writeCardMemory(0x120, 0x1234, 0x5A);
    EXPECT_EQ(fake.memory[0x120][0x1234], 0x5A);
    EXPECT_EQ(card.readCardMemory(0x120, 0x1234), 0x5A);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("card.bin"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 1100 bytes are 76 more than the 1024 that stay loaded, so the checks at 1023 and 1024 stand
    // on either side of the limit.
    f.write(QByteArray(1100, '\x07'));
    f.close();
    ASSERT_TRUE(card.loadCardMemory(file));
    EXPECT_EQ(card.cardBasePort, 0x160);
    EXPECT_EQ(fake.memory[0x160][0], 0x07);
    EXPECT_EQ(fake.memory[0x160][1023], 0x07);
    EXPECT_EQ(fake.memory[0x160][1024], 0); // cleared after the load
    EXPECT_EQ(fake.memory[0x160][1099], 0);
    // Planted directly in the fake's memory, well past the loaded bytes, to show that erasing
    // reaches further than the load does.
    fake.memory[0x160][4095] = 9;
    card.EraseAll();
    EXPECT_EQ(fake.memory[0x160][4095], 0);
}

} // namespace
