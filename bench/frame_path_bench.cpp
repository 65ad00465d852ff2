// The whole frame path: the tick with 32 crossfading playbacks, the frame sender, the Art-Net packet
// building and the send, at 1, 4 and 16 universes. The send goes to a socket that keeps nothing
// (the console's cost alone), and, for comparison, through the console's own socket to 127.0.0.1
// (the kernel's share included; nothing needs to listen).
//
// scripts/bench frame_path_bench. Counters per tick: mean_us, median_us, p99_us, max_us.
#include "common/CrossfadeRig.h"
#include "core/MainState.h"
#include "engine/ArtNetOutput.h"
#include "engine/FrameSender.h"
#include "platform/BatchDatagramSocket.h"
#include "platform/FakeDatagramSocket.h"

namespace {

struct ArtNetRig {
    bench::Rig rig;
    MainState main;
    std::unique_ptr<ArtNetOutput> artNet;
    std::unique_ptr<FrameSender> sender;

    ArtNetRig(int universes, std::unique_ptr<DatagramSocket> socket) : rig(universes, universes)
    {
        main.artNetEnabled = true;
        artNet = std::make_unique<ArtNetOutput>(main, rig.prompter, std::move(socket));
        artNet->setDestination(QStringLiteral("127.0.0.1"));
        artNet->startArtNet();
        sender = std::make_unique<FrameSender>(rig.show, main);
        sender->setArtNet(artNet.get());
        rig.outputRegistration.reset(); // the sender takes the frame copy's place
        senderRegistration = rig.hooks.install<FrameOutputPort>(*sender);
    }
    HookRegistration senderRegistration;
    ~ArtNetRig() { senderRegistration.reset(); }
};

void BM_FramePathToFakeSocket(benchmark::State &state)
{
    auto socket = std::make_unique<FakeDatagramSocket>();
    socket->record = false;
    FakeDatagramSocket *counted = socket.get();
    ArtNetRig r(int(state.range(0)), std::move(socket));
    bench::runTicks(state, r.rig);
    state.counters["packets_per_tick"] =
        state.iterations() ? double(counted->datagramsSent) / double(counted->batches) : 0.0;
}
BENCHMARK(BM_FramePathToFakeSocket)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_FramePathToLoopback(benchmark::State &state)
{
    ArtNetRig r(int(state.range(0)), std::make_unique<BatchDatagramSocket>(0));
    bench::runTicks(state, r.rig);
}
BENCHMARK(BM_FramePathToLoopback)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
