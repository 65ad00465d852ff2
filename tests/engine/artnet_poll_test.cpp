// Discovery: the console answers an ArtPoll with ArtPollReplies laid out as the Art-Net 4 protocol
// lays them out (one per four universes), and drops everything else.
#include "core/MainState.h"
#include "engine/ArtNetOutput.h"
#include "engine/ArtNetPoll.h"
#include "platform/BatchDatagramSocket.h"
#include "platform/ConsoleClock.h"
#include "platform/FakeDatagramSocket.h"
#include "platform/Prompter.h"
#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QUdpSocket>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>

namespace {

QByteArray artPoll(uint16_t protocol = 14, int size = 14)
{
    QByteArray p("Art-Net\0\x00\x20", 10);
    p.append(char(protocol >> 8)).append(char(protocol & 0xFF)).append(char(0x02)).append(char(0x10));
    p.resize(size);
    return p;
}

class PollTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<FakeDatagramSocket>();
        socket = owned.get();
        socket->localAddress = 0xC0A80105; // 192.168.1.5
        clock.useManualTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        artNet = std::make_unique<ArtNetOutput>(state, prompter, std::move(owned), nullptr, &clock);
        artNet->setDestination(QStringLiteral("127.0.0.1"));
        artNet->startArtNet();
    }
    // The replies to one datagram from 192.168.1.9, a controller's pace after the one before.
    std::vector<QByteArray> answer(const QByteArray &datagram)
    {
        clock.advance(3000);
        socket->sent.clear();
        socket->incoming.push_back({datagram, 0xC0A80109, 6454});
        artNet->readIncoming();
        std::vector<QByteArray> replies;
        for (const auto &s : socket->sent) {
            EXPECT_EQ(s.address, QStringLiteral("192.168.1.9"));
            EXPECT_EQ(s.port, 6454);
            replies.push_back(s.datagram);
        }
        return replies;
    }
    // How many replies a burst of polls at one moment draws, one poll from each of the sources.
    size_t repliesTo(const std::vector<uint32_t> &sources)
    {
        socket->sent.clear();
        for (const uint32_t source : sources)
            socket->incoming.push_back({artPoll(), source, 6454});
        while (!socket->incoming.empty())
            artNet->readIncoming();
        return socket->sent.size();
    }
    ConsoleClock clock;
    MainState state;
    ScriptedPrompter prompter;
    FakeDatagramSocket *socket = nullptr;
    std::unique_ptr<ArtNetOutput> artNet;
};

TEST_F(PollTest, OnlyAValidArtPollIsAnswered)
{
    QByteArray wrongId = artPoll();
    wrongId[3] = 'x';
    QByteArray wrongOp = artPoll();
    wrongOp[9] = 0x50; // an ArtDmx opcode
    const struct {
        const char *name;
        QByteArray datagram;
        bool answered;
    } cases[] = {
        {"valid", artPoll(), true},
        {"valid, longer (later protocol fields)", artPoll(14, 22), true},
        {"later protocol version", artPoll(15), true},
        {"too short", artPoll(14, 13), false},
        {"empty", QByteArray(), false},
        {"wrong ID", wrongId, false},
        {"wrong opcode", wrongOp, false},
        {"old protocol version", artPoll(13), false},
        {"not Art-Net", QByteArray(600, '\x01'), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(answer(c.datagram).size(), c.answered ? 1u : 0u) << c.name;
}

// Field by field against the protocol's layout, for one universe and for six (two replies).
TEST_F(PollTest, TheReplyFollowsTheProtocolLayout)
{
    const auto u8 = [](const QByteArray &r, int i) { return int(uint8_t(r[i])); };
    for (const int universes : {1, 6}) {
        artNet->setUniverseCount(universes);
        const auto replies = answer(artPoll());
        ASSERT_EQ(replies.size(), universes == 1 ? 1u : 2u);
        for (size_t k = 0; k < replies.size(); ++k) {
            const QByteArray &r = replies[k];
            const int ports = std::min(4, universes - int(k) * 4);
            ASSERT_EQ(r.size(), 239);
            EXPECT_EQ(r.left(8), QByteArray("Art-Net\0", 8));
            EXPECT_EQ(u8(r, 8), 0x00);
            EXPECT_EQ(u8(r, 9), 0x21); // OpPollReply, low byte first
            EXPECT_EQ(r.mid(10, 4), QByteArray("\xC0\xA8\x01\x05", 4));
            EXPECT_EQ(u8(r, 14), 0x36);
            EXPECT_EQ(u8(r, 15), 0x19); // port 6454, low byte first
            EXPECT_EQ(u8(r, 18), 0);    // Net
            EXPECT_EQ(u8(r, 19), 0);    // Sub-Net
            EXPECT_EQ(u8(r, 20) << 8 | u8(r, 21), 0x00FF); // OEM unknown
            EXPECT_EQ(u8(r, 24) | u8(r, 25) << 8, 0);      // no ESTA code
            EXPECT_EQ(QByteArray(r.constData() + 26), QByteArray("Calvero"));
            EXPECT_TRUE(QByteArray(r.constData() + 44).startsWith("Calvero lighting console "));
            EXPECT_EQ(u8(r, 44 + 63), 0);
            EXPECT_TRUE(QByteArray(r.constData() + 108).startsWith("#0001 ["));
            EXPECT_EQ(u8(r, 172) << 8 | u8(r, 173), ports); // NumPorts
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(u8(r, 174 + i), i < ports ? 0x80 : 0) << i; // PortTypes: output
                EXPECT_EQ(u8(r, 182 + i), i < ports ? 0x80 : 0) << i; // GoodOutputA
                EXPECT_EQ(u8(r, 190 + i), i < ports ? int(k) * 4 + i : 0) << i; // SwOut
            }
            EXPECT_EQ(u8(r, 200), 0x01);                                // StController
            EXPECT_EQ(r.mid(207, 4), QByteArray("\xC0\xA8\x01\x05", 4)); // BindIp
            EXPECT_EQ(u8(r, 211), int(k) + 1);                           // BindIndex
            EXPECT_EQ(u8(r, 212) & 0x08, 0x08);                          // 15-bit port-addresses
        }
    }
}

// Polls beyond a controller's pace are dropped: per source address and for all sources together, so
// that forged polls cannot turn the console into a flood at someone else's address.
TEST_F(PollTest, RepliesArePacedPerSourceAndInAll)
{
    const uint32_t victim = 0xC0A80109;
    artNet->setUniverseCount(8); // two replies per poll
    const std::vector<uint32_t> flood(5000, victim);
    EXPECT_EQ(repliesTo(flood), size_t(ArtPollPace::PerSource) * 2);
    clock.advance(ArtPollPace::WindowMs - 1);
    EXPECT_EQ(repliesTo(flood), 0u);
    clock.advance(1);
    EXPECT_EQ(repliesTo(flood), size_t(ArtPollPace::PerSource) * 2);
    EXPECT_EQ(artNet->pollsDropped(), 3 * 5000 - 2 * ArtPollPace::PerSource);

    // Many sources at once: each is answered, up to the bound for all of them.
    clock.advance(ArtPollPace::WindowMs);
    std::vector<uint32_t> spread;
    for (uint32_t i = 0; i < 500; ++i)
        spread.push_back(0x0A000000 + i);
    EXPECT_EQ(repliesTo(spread), size_t(ArtPollPace::AllSources) * 2);
    // A controller polling at its own pace is always answered, flood or not.
    for (int poll = 0; poll < 5; ++poll) {
        clock.advance(2500);
        EXPECT_EQ(repliesTo({0xC0A80177}), 2u) << poll;
    }
}

// On 127.0.0.1: a poller bound to the Art-Net port gets the reply, read and answered on the event
// loop, within a frame or two, while the sender thread's frames go on on the same socket.
TEST(ArtNetPollLoopback, APollerOnThisMachineGetsTheReply)
{
    MainState state;
    ScriptedPrompter prompter;
    ArtNetOutput artNet(state, prompter, std::make_unique<BatchDatagramSocket>(ArtNetOutput::Port));
    artNet.setDestination(QStringLiteral("127.0.0.1"));
    artNet.setFrameInterval(20);
    artNet.startArtNet();
    ASSERT_TRUE(state.artNetEnabled);
    ASSERT_TRUE(artNet.senderRunning());
    QUdpSocket poller;
    poller.setProxy(QNetworkProxy::NoProxy);
    if (!poller.bind(QHostAddress(QHostAddress::LocalHost), ArtNetOutput::Port,
                     QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        GTEST_SKIP() << "port 6454 on 127.0.0.1 is not free";
    if (dynamic_cast<BatchDatagramSocket &>(artNet.socket()).localPort() != ArtNetOutput::Port)
        GTEST_SKIP() << "the output could not have port 6454";

    // Reads what the poller gets until done says so (or two seconds pass); the ArtDmx count.
    QByteArray reply;
    const auto readUntil = [&](const std::function<bool(int)> &done) {
        int dmx = 0;
        for (int round = 0; round < 100 && !done(dmx); ++round) {
            QCoreApplication::processEvents(); // the output reads its socket on the event loop
            while (poller.hasPendingDatagrams() || poller.waitForReadyRead(20)) {
                QByteArray d(int(poller.pendingDatagramSize()), '\0');
                poller.readDatagram(d.data(), d.size());
                if (d.size() > 9 && uint8_t(d[9]) == 0x50)
                    ++dmx;
                else if (d.size() > 9 && uint8_t(d[9]) == 0x21)
                    reply = d;
                if (done(dmx))
                    break;
            }
        }
        return dmx;
    };
    artNet.artNetReadWrite();
    ASSERT_GE(readUntil([](int dmx) { return dmx >= 2; }), 2);

    const QByteArray poll = artPoll();
    // The poller sends to the machine's other loopback address, which only the output's wildcard
    // socket hears.
    ASSERT_EQ(poller.writeDatagram(poll, QHostAddress(QStringLiteral("127.0.0.2")), ArtNetOutput::Port), poll.size());
    const int dmxBeforeReply = readUntil([&](int) { return !reply.isEmpty(); });
    ASSERT_EQ(reply.size(), 239);
    EXPECT_LE(dmxBeforeReply, 3);
    EXPECT_EQ(reply.mid(10, 4), QByteArray("\x7F\x00\x00\x01", 4));
    EXPECT_EQ(artNet.pollsAnswered(), 1);
    // The frames keep coming after it.
    EXPECT_GE(readUntil([](int dmx) { return dmx >= 3; }), 3);
}

// The console's socket lets only ArtPoll through: frames (its own coming back on a broadcast) and
// junk never wake it.
TEST(ArtNetPollLoopback, OnlyArtPollReachesTheConsole)
{
    BatchDatagramSocket socket(0);
    QString error;
    ASSERT_TRUE(socket.open(&error)) << error.toStdString();
    ASSERT_TRUE(socket.acceptOnly(8, 0x0020));
    QUdpSocket sender;
    sender.setProxy(QNetworkProxy::NoProxy);
    const QHostAddress to(QHostAddress::LocalHost);
    QByteArray dmx = ArtNetOutput::artDmxPacket(0, 1, 0, reinterpret_cast<const uint8_t *>("abcd"), 4);
    for (const QByteArray &d : {dmx, QByteArray(1, char(0)), QByteArray(500, '\x20'), dmx, artPoll()})
        ASSERT_EQ(sender.writeDatagram(d, to, socket.localPort()), d.size());
    pollfd ready{socket.descriptor(), POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 2000), 1);
    char buffer[600];
    uint32_t from = 0;
    ASSERT_EQ(socket.receive(buffer, sizeof buffer, &from, nullptr), 14);
    EXPECT_TRUE(ArtNetPoll::isArtPoll(buffer, 14));
    EXPECT_EQ(from, 0x7F000001u);
    // The loopback keeps the order: what came before the poll was dropped, not delayed.
    EXPECT_EQ(socket.receive(buffer, sizeof buffer, &from, nullptr), -1);
}

// A flood of junk is read and dropped, a bounded number per call, and answered with nothing.
TEST_F(PollTest, JunkIsDroppedInBoundedSteps)
{
    for (int i = 0; i < 10000; ++i)
        socket->incoming.push_back({QByteArray(i % 700, char(i)), 0x7F000001, 1234});
    socket->sent.clear();
    int calls = 0;
    while (!socket->incoming.empty() && calls < 1000) {
        artNet->readIncoming();
        ++calls;
    }
    EXPECT_TRUE(socket->incoming.empty());
    EXPECT_GT(calls, 1); // the event loop gets its turn between the steps
    EXPECT_TRUE(socket->sent.empty());
    EXPECT_EQ(artNet->pollsAnswered(), 0);
}

} // namespace
