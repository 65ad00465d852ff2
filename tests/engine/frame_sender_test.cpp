/*
 * Drives the frame sender against fake USB devices and a recording Art-Net socket, and checks what
 * each output receives. A test sets levels, inversion and channel owners in the show model, plugs
 * interfaces and runs a pass, which builds the universes and hands them to the outputs. USB
 * interfaces get blind levels in place of live ones, Art-Net gets the live levels, and an added
 * port chooses between the two. Further tests cover the loss of an interface: the passes only
 * count its errors, and the search that replaces it runs later from the event loop.
 */
#include "DmxTestSupport.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/ArtNetOutput.h"
#include "engine/FrameSender.h"
#include "engine/InterfaceEnumeration.h"
#include "engine/OutputPort.h"
#include "platform/FakeDatagramSocket.h"
#include "platform/Prompter.h"
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Two universes, two interfaces serving universes 1 and 2, Art-Net on a recording socket.
class FrameSenderTest : public ::testing::Test
{
protected:
    // Levels of c % 200 differ between the same slots of the two universes, because 512 % 200 =
    // 112. A frame built from the wrong universe therefore shows in every slot.
    void SetUp() override
    {
        show.redimForMoreUniverses(1024);
        for (int c = 1; c <= 1024; ++c)
            show.channelValues[size_t(c)] = c % 200;
        state.DMXDongle = true;
        state.copyLength = 2048;
        auto socketOwned = std::make_unique<FakeDatagramSocket>();
        // The raw pointer is taken before ownership moves into the Art-Net output; it stays valid
        // only as long as artNet holds the socket.
        socket = socketOwned.get();
        artNet = std::make_unique<ArtNetOutput>(state, prompter, std::move(socketOwned));
        artNet->setDestination(QStringLiteral("127.0.0.1"));
        sender.setArtNet(artNet.get());
        // The set is looked up at each call, so a test may fill blind after the set-up.
        sender.setBlindQuery([this](int playback) { return blind.count(playback) > 0; });
    }
    void TearDown() override
    {
        sender.setDmxDongleCollection({});
        // currentDmxClass holds a reference of its own to the interface that sent last, so
        // emptying the collection alone would not let that one go.
        sender.currentDmxClass.reset();
    }

    void plugTwo(int firstUniverse, int secondUniverse) { plugTwo(driver, firstUniverse, secondUniverse); }
    // The driver must have no devices yet, since the two added here are addressed as 0 and 1.
    // Whatever opening them wrote is cleared, so that the tests see only what the passes send.
    void plugTwo(FakeDmxUsbDriver &on, int firstUniverse, int secondUniverse)
    {
        on.addDevice(deviceServing(firstUniverse));
        on.addDevice(deviceServing(secondUniverse));
        sender.setDmxDongleCollection({openedDongle(on, 0, firstUniverse), openedDongle(on, 1, secondUniverse)});
        for (int i = 0; i < 2; ++i)
            on.deviceAt(i).writes.clear();
    }
    // The flush makes sure the frames have reached the devices before a test looks at them.
    void pass()
    {
        sender.sendFrameToInterfaces();
        sender.flushWriters();
    }
    // The slot levels the device got in its last frame, as levels [1 .. 512].
    std::vector<int> lastSlots(int device) { return lastSlots(driver, device); }
    // Slot j is byte 2 + j of the frame, so slot 1 is byte 3 and slot 512 byte 514. Index 0 of the
    // result is unused. Without a frame the result is empty, which callers must check before they
    // index it.
    static std::vector<int> lastSlots(const FakeDmxUsbDriver &on, int device)
    {
        const auto frames = on.frames(device);
        if (frames.empty())
            return {};
        std::vector<int> sent(513, 0);
        for (int j = 1; j <= 512; ++j)
            sent[size_t(j)] = uint8_t(frames.back()[2 + j]);
        return sent;
    }

    ShowModel show;
    MainState state;
    ScriptedPrompter prompter;
    FakeDmxUsbDriver driver;
    FakeDatagramSocket *socket = nullptr;
    std::unique_ptr<ArtNetOutput> artNet;
    FrameSender sender{show, state};
    std::set<int> blind;
};

TEST_F(FrameSenderTest, EachInterfaceSendsItsOwnUniverseInvertedAndBlind)
{
    plugTwo(1, 2);
    // Channel 517 holds 517 % 200 = 117 and must go out as 255 - 117 = 138.
    show.channelInvert[513 + 4] = 1;      // universe 2, slot 5
    show.channelInvert[513 + 9] = 1;      // inverted and blind: the blind value wins
    show.channelOwner[513 + 9] = 3;
    show.channelOwner[10] = 3;
    show.channelOwner[11] = 4;            // owned, not blind
    // Channel 522 holds 122 and would go out as 133 if only inverted. Its blind value 77 replaces
    // that and is not inverted itself.
    show.blindChannelValues[513 + 9] = 77;
    show.blindChannelValues[10] = 66;
    blind = {3};
    pass();

    const auto first = lastSlots(0);
    const auto second = lastSlots(1);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    for (int j = 1; j <= 512; ++j) {
        const int c1 = j, c2 = 512 + j;
        const int expected1 = c1 == 10 ? 66 : show.channelValues[size_t(c1)];
        int expected2 = show.channelValues[size_t(c2)];
        if (c2 == 517)
            expected2 = 255 - expected2;
        if (c2 == 522)
            expected2 = 77;
        EXPECT_EQ(first[size_t(j)], expected1) << "channel " << c1;
        EXPECT_EQ(second[size_t(j)], expected2) << "channel " << c2;
    }
    // The levels remembered from the pass are the raw ones, without inversion or blind values.
    EXPECT_EQ(show.previousChannelValues, show.channelValues);
    EXPECT_EQ(sender.currentDmxClass, sender.dmxDongleCollection().back());
}

TEST_F(FrameSenderTest, AMisconfiguredInterfaceHarmsNoOtherOutput)
{
    // A universe above the show's two falls back to the last one, while zero and negative numbers
    // send nothing. Each faulty number is paired with a valid one, in both orders for universe 3,
    // to show that the neighbour keeps its own universe.
    struct Case {
        int first, second;
        int firstSends, secondSends; // universe sent, 0 for nothing
    } cases[] = {
        {1, 3, 1, 2}, // beyond the show: the show's last universe
        {3, 1, 2, 1},
        {0, 2, 0, 2}, // no universe: nothing, and never another interface's
        {-4, 1, 0, 1},
    };
    for (const Case &c : cases) {
        FakeDmxUsbDriver fresh;
        plugTwo(fresh, c.first, c.second);
        state.artNetEnabled = true;
        ASSERT_EQ(artNet->artNetInit(QStringLiteral("127.0.0.1")), ArtNetOutput::InitFoundDevice);
        socket->sent.clear();
        // No channel holds -1, so the comparison after the pass can succeed only if this pass
        // stored the levels.
        show.previousChannelValues.assign(show.previousChannelValues.size(), -1);
        pass();
        const int sends[] = {c.firstSends, c.secondSends};
        for (int d = 0; d < 2; ++d) {
            const auto sent = lastSlots(fresh, d);
            if (sends[d] == 0) {
                EXPECT_TRUE(sent.empty()) << c.first << "/" << c.second;
                continue;
            }
            // A failure is recorded and the loop goes on, so one bad case does not hide the
            // others; indexing the empty result would be invalid.
            if (sent.empty()) {
                ADD_FAILURE() << c.first << "/" << c.second << ": device " << d << " sent nothing";
                continue;
            }
            // For universe 2 the ends are channels (2 - 1) * 512 + 1 = 513 and 2 * 512 = 1024,
            // with levels 113 and 24.
            EXPECT_EQ(sent[1], show.channelValues[size_t((sends[d] - 1) * 512 + 1)]);
            EXPECT_EQ(sent[512], show.channelValues[size_t(sends[d] * 512)]);
        }
        // Art-Net sends one packet for each universe of the show, whatever the interfaces are set
        // to.
        EXPECT_EQ(socket->sent.size(), 2u);
        EXPECT_EQ(show.previousChannelValues, show.channelValues);
        // Let go of this case's interfaces before its driver goes.
        sender.setDmxDongleCollection({});
        sender.currentDmxClass.reset();
    }
}

TEST_F(FrameSenderTest, ReadModeInterfacesAndAStoppedOutputGetNothing)
{
    plugTwo(1, 2);
    // Only the first interface is set to read, so the second shows that the pass itself still ran.
    sender.dmxDongleCollection()[0]->myReadMode = true;
    pass();
    EXPECT_TRUE(driver.frames(0).empty());
    EXPECT_EQ(driver.frames(1).size(), 1u);

    state.artNetEnabled = true;
    artNet->artNetInit(QStringLiteral("127.0.0.1"));
    sender.stopDMXOutput();
    EXPECT_FALSE(state.DMXDongle);
    EXPECT_TRUE(sender.dmxDongleCollection().empty());
    EXPECT_EQ(sender.managerCaption(), QStringLiteral("Dmx to USB Interface Disconected, Please Check USB Cable"));
    pass();
    // Still the one frame from before the stop: the second pass added none.
    EXPECT_EQ(driver.frames(1).size(), 1u);
    EXPECT_EQ(socket->sent.size(), 2u); // Art-Net goes on
}

TEST_F(FrameSenderTest, ArtNetGetsLiveLevelsOfEveryUniverse)
{
    plugTwo(1, 2);
    // Channel 600 has level 600 % 200 = 0, so Art-Net must carry the inverted 255 and not the
    // blind value 5.
    show.channelInvert[600] = 1;
    show.channelOwner[600] = 3;
    show.blindChannelValues[600] = 5;
    show.channelValues[700] = 300; // out of a byte: held to 255
    blind = {3};
    state.artNetEnabled = true;
    artNet->artNetInit(QStringLiteral("127.0.0.1"));
    pass();
    ASSERT_EQ(socket->sent.size(), 2u);
    for (int u = 0; u < 2; ++u) {
        const QByteArray &packet = socket->sent[size_t(u)].datagram;
        EXPECT_EQ(uint8_t(packet[14]), u); // port-address low byte
        for (int j = 1; j <= 512; ++j) {
            const int c = u * 512 + j;
            int expected = std::clamp(show.channelValues[size_t(c)], 0, 255);
            if (c == 600)
                expected = 255 - expected;
            // The levels start at byte 18 of the packet, behind the header, so slot j is byte 17 +
            // j.
            ASSERT_EQ(uint8_t(packet[17 + j]), expected) << c;
        }
    }
}

TEST_F(FrameSenderTest, TheCurrentPlaybackIsAnnouncedOnChange)
{
    std::vector<int> announced;
    QObject::connect(&sender, &FrameSender::currentPlaybackChanged, [&](int p) { announced.push_back(p); });
    sender.sendFrameToInterfaces();
    sender.sendFrameToInterfaces();
    show.currentPlayback = 4;
    sender.sendFrameToInterfaces();
    // The first pass announces playback 1, the second is silent because nothing changed, and the
    // third announces 4.
    EXPECT_EQ(announced, (std::vector<int>{1, 4}));
}

TEST_F(FrameSenderTest, AnUnpluggedInterfaceStopsTheOutputAndIsSearchedAfterThePass)
{
    InterfaceEnumeration enumeration(driver, sender, show, state);
    driver.addDevice(deviceServing(1));
    enumeration.clkCarrowDmxDongle_Click();
    ASSERT_EQ(sender.dmxDongleCollection().size(), 1u);
    QStringList captions;
    QObject::connect(&sender, &FrameSender::managerCaptionChanged, [&](const QString &c) { captions << c; });

    driver.deviceAt(0).statusResult = DmxUsbDriver::IoError;
    // Enough failing passes to have the interface given up. The search is only queued by then,
    // which is why no caption has changed yet.
    for (int tick = 0; tick < 26; ++tick)
        pass();
    EXPECT_TRUE(captions.isEmpty()); // nothing happens inside the pass
    // The device is gone for good: the search finds nothing and ends.
    driver.deviceAt(0).present = false;
    // The queued search runs here. It finds no device, so the output is switched off and the last
    // reference to the interface is dropped.
    QCoreApplication::processEvents();
    EXPECT_EQ(captions, QStringList{FrameSender::DisconnectedCaption});
    EXPECT_FALSE(state.DMXDongle);
    EXPECT_TRUE(sender.dmxDongleCollection().empty());
    EXPECT_EQ(sender.currentDmxClass, nullptr);
    // The lost device is closed once, not again when its interface is let go.
    EXPECT_EQ(driver.deviceAt(0).closes, 1);

    // Plugged back, the next search takes it up with a fresh error count.
    driver.deviceAt(0).present = true;
    driver.deviceAt(0).statusResult = DmxUsbDriver::Ok;
    enumeration.clkCarrowDmxDongle_Click();
    ASSERT_EQ(sender.dmxDongleCollection().size(), 1u);
    EXPECT_TRUE(state.DMXDongle);
    // The count starts at zero again; errors carried over would bring the next search on too
    // early.
    EXPECT_EQ(sender.dmxDongleCollection()[0]->ioErrorCount(), 0);
    driver.deviceAt(0).writes.clear();
    pass();
    EXPECT_EQ(driver.frames(0).size(), 1u);
}

TEST_F(FrameSenderTest, AnInterfaceThatComesBackAtOnceIsReopened)
{
    InterfaceEnumeration enumeration(driver, sender, show, state);
    driver.addDevice(deviceServing(1));
    enumeration.clkCarrowDmxDongle_Click();
    driver.deviceAt(0).statusResult = DmxUsbDriver::IoError;
    for (int tick = 0; tick < 30; ++tick)
        pass();
    // The device answers again before the event loop runs, so the queued search finds it and the
    // output stays on.
    driver.deviceAt(0).statusResult = DmxUsbDriver::Ok;
    QCoreApplication::processEvents();
    ASSERT_EQ(sender.dmxDongleCollection().size(), 1u);
    EXPECT_TRUE(state.DMXDongle);
    // One open comes from the first search and one from the search after the errors.
    EXPECT_EQ(driver.deviceAt(0).opens, 2);
}

// A third output is a class of the port interface: added to the sender, it gets the universes it
// asks for, built as it asks for them, between the frame's beginning and end, beside the interfaces.
class TapPort : public OutputPort
{
public:
    void open() override { opened = true; }
    void close() override { opened = false; }
    State state() const override { return opened ? State::Open : State::Closed; }
    // The sender asks this to decide which build of a universe the port gets: blind values put in,
    // or live levels only.
    bool takesBlindLevels() const override { return blindLevels; }
    void beginFrame(int universes) override { log.push_back("begin " + std::to_string(universes)); }
    bool wantsUniverse(int universe) const override { return wanted.count(universe) > 0; }
    // The levels are copied, so a test can read them after the frame has ended, and the log keeps
    // the order of the calls.
    void writeUniverse(int universe, const Universe &levels) override
    {
        log.push_back("universe " + std::to_string(universe));
        written[universe] = levels;
    }
    void endFrame() override { log.push_back("end"); }

    // A tap starts closed, and state() reports that to the sender until open() is called.
    bool opened = false;
    bool blindLevels = false;
    std::set<int> wanted;
    std::vector<std::string> log;
    std::map<int, Universe> written;
};

TEST_F(FrameSenderTest, AnAddedPortGetsTheUniversesItAsksForWithOrWithoutBlindLevels)
{
    plugTwo(1, 2);
    show.channelInvert[600] = 1;
    show.channelOwner[600] = 3;
    show.blindChannelValues[600] = 5;
    show.channelOwner[10] = 3;
    show.blindChannelValues[10] = 7;
    blind = {3};
    struct Case {
        bool blindLevels;
        std::set<int> wanted;
        std::vector<std::string> log;
        int level10, level600; // what the tap got on channels 10 and 600 (-1: that universe not at all)
    };
    // Channel 600 is live 0, inverted to 255, for a port without blind levels and 5 for one with
    // them. A port that wants no universe still gets the beginning and end of the frame.
    const Case cases[] = {
        {false, {1, 2}, {"begin 2", "universe 1", "universe 2", "end"}, 10, 255 - 600 % 200},
        {true, {2}, {"begin 2", "universe 2", "end"}, -1, 5},
        {true, {}, {"begin 2", "end"}, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "blind levels " << c.blindLevels << ", universes " << c.wanted.size());
        TapPort tap;
        tap.blindLevels = c.blindLevels;
        tap.wanted = c.wanted;
        sender.addPort(tap);
        // The tap is already added but not open, so not even the beginning of a frame may reach
        // it.
        pass();
        EXPECT_TRUE(tap.log.empty()) << "a closed port gets nothing";
        tap.open();
        pass();
        EXPECT_EQ(tap.log, c.log);
        // The count is checked first because operator[] would insert a missing universe; -1 marks
        // one that was never written.
        EXPECT_EQ(tap.written.count(1) ? tap.written[1][10] : -1, c.level10);
        EXPECT_EQ(tap.written.count(2) ? tap.written[2][600 - 512] : -1, c.level600);
        // The interfaces still get their own universes, blind levels in.
        EXPECT_EQ(lastSlots(0)[10], 7);
        EXPECT_EQ(lastSlots(1)[600 - 512], 5);
        // The tap lives only for this turn of the loop, while the sender goes on, so it has to be
        // removed before it is destroyed. The checks above are EXPECT, not ASSERT, so a failed one
        // cannot skip this.
        sender.removePort(tap);
        tap.log.clear();
        pass();
        EXPECT_TRUE(tap.log.empty()) << "a removed port gets nothing";
    }
}

} // namespace
