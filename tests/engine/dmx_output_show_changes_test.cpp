// What the operator meets when interfaces come and go or the show changes size while frames go out.
#include "DmxTestSupport.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/ArtNetOutput.h"
#include "engine/FrameSender.h"
#include "engine/InterfaceEnumeration.h"
#include "engine/PlaybackManager.h"
#include "platform/FakeDatagramSocket.h"
#include "platform/Prompter.h"
#include <gtest/gtest.h>

namespace {

class DmxOutputShowChanges : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.copyLength = 2048;
        auto socketOwned = std::make_unique<FakeDatagramSocket>();
        socket = socketOwned.get();
        artNet = std::make_unique<ArtNetOutput>(state, prompter, std::move(socketOwned));
        sender.setArtNet(artNet.get());
        state.artNetEnabled = true;
        ASSERT_EQ(artNet->artNetInit(QStringLiteral("127.0.0.1")), ArtNetOutput::InitFoundDevice);
    }
    void TearDown() override
    {
        sender.setDmxDongleCollection({});
        sender.currentDmxClass.reset();
    }
    void pass()
    {
        sender.sendFrameToInterfaces();
        sender.flushWriters();
    }
    // The universe whose first channel the device's last frame carried (levels are the universe).
    int lastUniverseSent(int device)
    {
        const auto frames = driver.frames(device);
        return frames.empty() ? 0 : uint8_t(frames.back()[3]);
    }
    void markUniverses()
    {
        for (int c = 1; c <= show.channelCount; ++c)
            show.channelValues[size_t(c)] = (c - 1) / 512 + 1;
    }

    ShowModel show;
    MainState state;
    ScriptedPrompter prompter;
    FakeDmxUsbDriver driver;
    FakeDatagramSocket *socket = nullptr;
    std::unique_ptr<ArtNetOutput> artNet;
    FrameSender sender{show, state};
};

// A show loaded with more universes than the one the interfaces were found with: each interface
// goes back to the universe its memory names, and Art-Net sends every universe.
TEST_F(DmxOutputShowChanges, InterfacesFollowTheShowWhenItChangesSize)
{
    InterfaceEnumeration enumeration(driver, sender, show, state);
    driver.addDevice(deviceServing(1));
    driver.addDevice(deviceServing(3));
    enumeration.clkCarrowDmxDongle_Click(); // a one-universe show: both serve universe 1
    markUniverses();
    pass();
    EXPECT_EQ(lastUniverseSent(0), 1);
    EXPECT_EQ(lastUniverseSent(1), 1);

    struct Step {
        int universes;
        int second; // the universe the second interface sends
    } steps[] = {{4, 3}, {2, 2}, {3, 3}, {1, 1}, {5, 3}};
    for (const Step &step : steps) {
        show.redimForMoreUniverses(step.universes * 512);
        markUniverses();
        socket->sent.clear();
        pass();
        EXPECT_EQ(lastUniverseSent(0), 1) << step.universes;
        EXPECT_EQ(lastUniverseSent(1), step.second) << step.universes;
        ASSERT_EQ(socket->sent.size(), size_t(step.universes));
        EXPECT_EQ(uint8_t(socket->sent.back().datagram[18]), step.universes);
        EXPECT_EQ(show.previousChannelValues, show.channelValues);
    }
}

// A search while the clock is held by something else (a show load) must not start it early: the
// search takes its own turn of the manager's pause.
TEST_F(DmxOutputShowChanges, SearchInsideAShowLoadLeavesTheClockHeld)
{
    HookRegistry hooks;
    PlaybackManager manager(show, prompter, hooks);
    InterfaceEnumeration enumeration(driver, sender, show, state);
    enumeration.setClockSwitch([&manager](bool on) { manager.setFrameClockEnabled(on); });
    manager.HiResTimer1().start();

    manager.setFrameClockEnabled(false); // the load holds the clock
    enumeration.clkCarrowDmxDongle_Click();
    EXPECT_FALSE(manager.HiResTimer1().isActive());
    manager.setFrameClockEnabled(true); // the load is done
    EXPECT_TRUE(manager.HiResTimer1().isActive());

    enumeration.clkCarrowDmxDongle_Click(); // on its own, the search leaves the clock running
    EXPECT_TRUE(manager.HiResTimer1().isActive());
}

} // namespace
