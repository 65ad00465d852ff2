// Art-Net discovery in the running console: polls are answered at a controller's pace, measured on
// the console's clock, and a flood of forged polls draws no flood of replies.
#include "StartupRig.h"
#include "engine/ArtNetOutput.h"
#include "engine/ArtPollPace.h"
#include "pages/SequencePages.h"

namespace
{

class ArtPollStartupTest : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        writeRuzIni("[ArtNet]\r\nEnabled=True\r\nDestination=127.0.0.1\r\n");
        manualTime = fixedTime();
        start();
        QCoreApplication::processEvents();
        console->find<SequencePages>()->ports().triggers().buttonTimer_Timer(); // starts Art-Net
        ASSERT_TRUE(console->mainState().artNetEnabled);
    }
    ArtNetOutput &artNet() const { return console->find<DmxOutput>()->artNet(); }
    FakeDatagramSocket &socket() const { return dynamic_cast<FakeDatagramSocket &>(artNet().socket()); }
    // Replies sent to a burst of polls from one address.
    int repliesTo(int polls, uint32_t from)
    {
        QByteArray poll("Art-Net\0\x00\x20\x00\x0E\x02\x10", 14);
        socket().sent.clear();
        for (int i = 0; i < polls; ++i)
            socket().incoming.push_back({poll, from, 6454});
        while (!socket().incoming.empty())
            artNet().readIncoming();
        int replies = 0;
        for (const auto &s : socket().sent)
            replies += s.datagram.size() == ArtNetPoll::ReplyBytes;
        return replies;
    }
};

TEST_F(ArtPollStartupTest, AFloodOfPollsFromOneAddressDrawsAFewRepliesASecond)
{
    const uint32_t forged = 0xC0A80163;
    EXPECT_EQ(repliesTo(5000, forged), ArtPollPace::PerSource);
    EXPECT_EQ(repliesTo(5000, forged), 0);
    console->clock().advance(ArtPollPace::WindowMs);
    EXPECT_EQ(repliesTo(5000, forged), ArtPollPace::PerSource);
    console->clock().advance(3000);
    EXPECT_EQ(repliesTo(1, 0xC0A80101), 1); // a controller at its own pace
}

// 100 forged sources at 3,000 polls a second: a controller that polled before the flood and polls
// every 2.5 s is answered every time.
TEST_F(ArtPollStartupTest, AControllerHeardBeforeAFloodIsAnsweredEveryTime)
{
    const uint32_t controller = 0xC0A80101;
    ASSERT_EQ(repliesTo(1, controller), 1);
    int polls = 0, answered = 0;
    for (int ms = 1; ms <= 30'000; ++ms) {
        console->clock().advance(1);
        for (int i = 0; i < 3; ++i)
            repliesTo(1, 0x0A000000 + uint32_t((ms * 3 + i) % 100));
        if (ms % 2500 == 0) {
            ++polls;
            answered += repliesTo(1, controller);
        }
    }
    EXPECT_EQ(answered, polls);
    EXPECT_GT(artNet().pollsDropped(), 80'000);
}

} // namespace
