/*
 * Checks Art-Net output in three steps: the bytes of a single packet, the output object over a
 * fake socket that records what is sent, and real sockets on the loopback. The fixture tests drive
 * the output directly, while the loopback test feeds it from a show through the frame sender.
 * Received or recorded packets go through the same strict parser, so a malformed packet counts as
 * missing rather than as wrong data.
 */
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/ArtNetOutput.h"
#include "engine/FrameSender.h"
#include "platform/FakeDatagramSocket.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/BatchDatagramSocket.h"
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

struct ArtDmx {
    uint8_t sequence = 0;
    int portAddress = -1;
    QByteArray data;
};

// Parses an ArtDmx packet by the public layout; nothing when it is not one.
std::optional<ArtDmx> parse(const QByteArray &p)
{
    // The size test must come first: the header bytes are indexed only once 18 of them are known
    // to exist.
    if (p.size() < 18 || p.left(8) != QByteArray("Art-Net", 8) || uint8_t(p[8]) != 0x00 || uint8_t(p[9]) != 0x50 ||
        uint8_t(p[10]) != 0 || uint8_t(p[11]) != 14)
        return std::nullopt;
    const int length = uint8_t(p[16]) * 256 + uint8_t(p[17]);
    // The length must match exactly, so a truncated packet and one with trailing bytes are both
    // refused.
    if (p.size() != 18 + length)
        return std::nullopt;
    // The port-address has its low byte first, unlike the length above: bytes 0x23, 0x01 give
    // 0x0123.
    return ArtDmx{uint8_t(p[12]), uint8_t(p[14]) | (uint8_t(p[15]) << 8), p.mid(18)};
}

TEST(ArtNetPacket, FollowsThePublicLayout)
{
    std::vector<uint8_t> data(512);
    // Levels wrap at 256, so slot 511 holds 255, which is checked below.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i);
    const QByteArray packet = ArtNetOutput::artDmxPacket(0x0123, 7, 0, data.data(), 512);
    ASSERT_EQ(packet.size(), 530);
    // The explicit 18 is needed because the literal contains zero bytes. After the sequence 7 and
    // a zero come the port-address as 23 01 and the length 512 as 02 00.
    EXPECT_EQ(packet.left(18), QByteArray("Art-Net\0\x00\x50\x00\x0e\x07\x00\x23\x01\x02\x00", 18));
    const auto parsed = parse(packet);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(uint8_t(parsed->data[511]), 255);
    // An odd length is sent even, padded with zero.
    EXPECT_EQ(ArtNetOutput::artDmxPacket(0, 1, 0, data.data(), 3).size(), 18 + 4);
}

class ArtNetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<FakeDatagramSocket>();
        // Kept before the move: artNet owns the socket afterwards, and this pointer is valid only
        // as long as artNet keeps it.
        socket = owned.get();
        artNet = std::make_unique<ArtNetOutput>(state, prompter, std::move(owned));
        artNet->setDestination(QStringLiteral("127.0.0.1"));
    }
    MainState state;
    ScriptedPrompter prompter;
    FakeDatagramSocket *socket = nullptr;
    // Declared last so that it is destroyed first, before the state and prompter handed to it.
    std::unique_ptr<ArtNetOutput> artNet;
};

TEST_F(ArtNetTest, StartShowsTheMessageAndStopEndsIt)
{
    artNet->startArtNet();
    EXPECT_TRUE(state.artNetEnabled);
    EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral("ArtNet Output Device Detected and Enabled")});
    EXPECT_EQ(artNet->artNetReadWrite(-1), 1);
    artNet->stopArtnet();
    EXPECT_FALSE(state.artNetEnabled);
    EXPECT_EQ(artNet->artNetReadWrite(-1), 0);
    // The one packet is from the first call, so neither the start, the stop nor the call after it
    // sent anything.
    EXPECT_EQ(socket->sent.size(), 1u);
}

TEST_F(ArtNetTest, AFailingSocketLeavesTheOutputOff)
{
    // Set beforehand so that the check proves a failed open clears the flag, not just that it was
    // never set.
    state.artNetEnabled = true;
    socket->failOpen = true;
    artNet->startArtNet();
    EXPECT_FALSE(state.artNetEnabled);
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(ArtNetTest, ABadDestinationIsReportedAndChangesNothing)
{
    // Unlike a failed open, a refused destination must leave this flag as it was.
    state.artNetEnabled = true;
    artNet->setDestination(QStringLiteral("lights.local"));
    artNet->startArtNet();
    EXPECT_TRUE(state.artNetEnabled);
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error setting up ArtNet Drivers: ")));
}

TEST_F(ArtNetTest, IndexesOutsideTheFrameAreIgnored)
{
    // Two universes make 1024 levels with indexes 0 to 1023, so 1024 is the first one past the end
    // and 1023 is slot 511 of the second universe.
    artNet->setUniverseCount(2);
    artNet->artNetInit(QStringLiteral("127.0.0.1"));
    artNet->artNetSetTxData(-1, 9);
    artNet->artNetSetTxData(1024, 9);
    artNet->artNetSetTxData(70000, 9);
    artNet->artNetSetTxData(1023, 42);
    artNet->artNetSetTxData(0, 41);
    ASSERT_EQ(artNet->artNetReadWrite(-1), 2);
    const auto first = parse(socket->sent[0].datagram);
    const auto second = parse(socket->sent[1].datagram);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(uint8_t(first->data[0]), 41);
    // The refused writes all carried 9, so finding one here would mean an index had wrapped into
    // the frame.
    EXPECT_EQ(first->data.count('\x09'), 0);
    EXPECT_EQ(uint8_t(second->data[511]), 42);
    EXPECT_EQ(second->portAddress, 1);
    // Each universe counts its own sequence, 1 .. 255 and round again.
    for (int i = 0; i < 255; ++i)
        artNet->artNetReadWrite(-1);
    // This is the 256th send: the 255th carried 255, and the count returns to 1, skipping 0.
    EXPECT_EQ(parse(socket->sent.back().datagram)->sequence, 1);
    EXPECT_EQ(socket->sent.back().address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(socket->sent.back().port, 6454);
}

TEST(ArtNetSettings, DestinationComesFromRuzIni)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ruz.ini"));
    MainState state;
    ScriptedPrompter prompter;
    ArtNetOutput artNet(state, prompter, std::make_unique<FakeDatagramSocket>());
    artNet.readDestination(ini);
    // The ini file does not exist yet, so this is the default.
    EXPECT_EQ(artNet.destination(), QStringLiteral("2.255.255.255"));
    IniFile::write(ini, QStringLiteral("ArtNet"), QStringLiteral("Destination"), QStringLiteral("127.0.0.1"));
    artNet.readDestination(ini);
    EXPECT_EQ(artNet.destination(), QStringLiteral("127.0.0.1"));
}

// The console's socket on the loopback: packets leave from the Art-Net port, a receiver bound to
// 127.0.0.1:6454 gets one valid packet per universe per frame, whether it started before the
// output or after it.
TEST(ArtNetLoopback, AReceiverGetsEveryUniverseOfEveryFrameFromTheArtNetPort)
{
    ShowModel show;
    show.redimForMoreUniverses(1024);
    MainState state;
    ScriptedPrompter prompter;
    auto owned = std::make_unique<BatchDatagramSocket>(ArtNetOutput::Port);
    BatchDatagramSocket *socket = owned.get();
    ArtNetOutput artNet(state, prompter, std::move(owned));
    artNet.setSenderThread(false); // each frame goes out as it is handed over: one per read below
    artNet.setDestination(QStringLiteral("127.0.0.1"));
    FrameSender sender(show, state);
    sender.setArtNet(&artNet);
    artNet.startArtNet();
    ASSERT_TRUE(state.artNetEnabled);

    QUdpSocket receiver;
    receiver.setProxy(QNetworkProxy::NoProxy);
    // Sharing is needed because the output may already hold the same port.
    if (!receiver.bind(QHostAddress(QHostAddress::LocalHost), ArtNetOutput::Port,
                       QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        GTEST_SKIP() << "port 6454 on 127.0.0.1 is not free";
    // The output may have fallen back to another port, in which case the source port cannot be
    // checked.
    const bool fromArtNetPort = socket->localPort() == ArtNetOutput::Port;

    for (int frame = 1; frame <= 2; ++frame) {
        // Channels count from 1 here: channel 1 is slot 0 of universe 0, and channel 1024 is slot
        // 511 of universe 1.
        show.channelValues[1] = 10 * frame;
        show.channelValues[1024] = 20 * frame;
        sender.sendFrameToInterfaces();
        std::vector<ArtDmx> got;
        // Ends with two valid packets, or when nothing arrives for two seconds; datagrams that do
        // not parse are read and skipped.
        while (got.size() < 2 && (receiver.hasPendingDatagrams() || receiver.waitForReadyRead(2000))) {
            QByteArray datagram(int(receiver.pendingDatagramSize()), '\0');
            quint16 fromPort = 0;
            receiver.readDatagram(datagram.data(), datagram.size(), nullptr, &fromPort);
            if (fromArtNetPort) {
                EXPECT_EQ(fromPort, ArtNetOutput::Port);
            }
            if (auto packet = parse(datagram))
                got.push_back(*packet);
        }
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].portAddress, 0);
        EXPECT_EQ(got[1].portAddress, 1);
        // Equal to the frame number because each handover sends once and starting used up no
        // sequence number.
        EXPECT_EQ(got[0].sequence, frame);
        EXPECT_EQ(uint8_t(got[0].data[0]), 10 * frame);
        EXPECT_EQ(uint8_t(got[1].data[511]), 20 * frame);
    }

    artNet.stopArtnet();
    EXPECT_FALSE(state.artNetEnabled);
    sender.sendFrameToInterfaces();
    // Whatever still waits belongs to the frames before; nothing new is sent after the stop.
    EXPECT_FALSE(receiver.hasPendingDatagrams());
}

// A port held without sharing: the socket still opens, on another port.
TEST(ArtNetLoopback, ATakenPortFallsBackToAnyPort)
{
    QUdpSocket holder;
    holder.setProxy(QNetworkProxy::NoProxy);
    // Port 0 lets the system pick a free port, which is then held exclusively and requested again
    // below.
    ASSERT_TRUE(holder.bind(QHostAddress(QHostAddress::AnyIPv4), 0, QUdpSocket::DontShareAddress));
    BatchDatagramSocket socket(holder.localPort());
    QString error;
    ASSERT_TRUE(socket.open(&error)) << error.toStdString();
    EXPECT_NE(socket.localPort(), 0);
    EXPECT_NE(socket.localPort(), holder.localPort());
    EXPECT_FALSE(socket.setDestination(QStringLiteral("lights.local"), 6454));
    // The holder of the taken port doubles as the receiver.
    EXPECT_TRUE(socket.setDestination(QStringLiteral("127.0.0.1"), holder.localPort()));
    const char bytes[] = "x";
    // Length 1 leaves out the terminating zero of the string.
    const DatagramSocket::Datagram one{bytes, 1};
    EXPECT_EQ(socket.sendBatch(&one, 1), 1);
    ASSERT_TRUE(holder.waitForReadyRead(2000));
    EXPECT_EQ(holder.pendingDatagramSize(), 1);
}

} // namespace
