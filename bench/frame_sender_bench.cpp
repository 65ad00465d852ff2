// The frame sender's share of the tick: U universes, one interface per universe (on the recording
// driver, through the writer threads) and Art-Net, every channel inverted on every other universe
// and a blind playback holding a tenth of the channels. The tick itself only copies and hands over.
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/ArtNetOutput.h"
#include "engine/FrameSender.h"
#include "engine/clsCarrowDongle.h"
#include "platform/FakeDatagramSocket.h"
#include "platform/FakeDmxUsbDriver.h"
#include "platform/Prompter.h"
#include <benchmark/benchmark.h>

namespace {

// The driver that keeps nothing: the bench measures the sender, not a recorder.
class NullDriver : public FakeDmxUsbDriver
{
public:
    int write(Handle, const uint8_t *, uint32_t count, uint32_t *written) override
    {
        *written = count;
        return Ok;
    }
    int getStatus(Handle, uint32_t *rx, uint32_t *tx, uint32_t *events) override
    {
        *rx = *tx = *events = 0;
        return Ok;
    }
};

// The socket that keeps nothing either.
std::unique_ptr<FakeDatagramSocket> nullSocket()
{
    auto socket = std::make_unique<FakeDatagramSocket>();
    socket->record = false;
    return socket;
}

void BM_sendFrameToInterfaces(benchmark::State &state)
{
    const int universes = int(state.range(0));
    ShowModel show;
    show.redimForMoreUniverses(universes * 512);
    for (int c = 1; c <= show.channelCount; ++c) {
        show.channelValues[size_t(c)] = c % 256;
        show.channelInvert[size_t(c)] = uint8_t((c / 512) % 2);
        show.channelOwner[size_t(c)] = int16_t(c % 10 == 0 ? 2 : 1);
    }
    MainState main;
    main.DMXDongle = true;
    main.copyLength = 2048;
    main.artNetEnabled = state.range(1) != 0;
    ScriptedPrompter prompter;
    ArtNetOutput artNet(main, prompter, nullSocket());
    artNet.artNetInit(QStringLiteral("127.0.0.1"));
    NullDriver driver;
    FrameSender sender(show, main);
    sender.setArtNet(&artNet);
    sender.setBlindQuery([](int playback) { return playback == 2; });
    FrameSender::Collection interfaces;
    for (int u = 1; u <= universes; ++u) {
        driver.addDevice();
        auto dongle = std::make_shared<clsCarrowDongle>(driver);
        dongle->openPort(u - 1);
        dongle->myUniverseNumber = u;
        interfaces.push_back(dongle);
    }
    sender.setDmxDongleCollection(interfaces);
    interfaces.clear();
    for (auto _ : state)
        sender.sendFrameToInterfaces();
    sender.flushWriters();
    sender.setDmxDongleCollection({});
    sender.currentDmxClass.reset();
}
BENCHMARK(BM_sendFrameToInterfaces)->Args({1, 1})->Args({4, 1})->Args({16, 1})->Args({16, 0})->Unit(benchmark::kMicrosecond);

} // namespace
