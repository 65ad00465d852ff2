// The master frame tick: 32 playbacks crossfading every channel they hold (each a share of the rig,
// 0 <-> 255 over one second at 50 ms, motion fade on), then the frame copy; no device I/O. The rig
// is four-channel fixtures (dimmer, red, green, blue), so the dimmer, the colour display and the
// blind store all take part.
//
// Build and run (Release):
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build/release --target engine_tick_bench
//   build/release/engine_tick_bench
// "median_us" and "max_us" are per tick; a tick on which all 32 playbacks reach their next step
// (one in twenty) is the maximum. The show holds at most 63 universes, the largest case.
#include "core/ClsFixture.h"
#include "core/ShowModel.h"
#include "engine/FrameOutputPort.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "platform/Prompter.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int Playbacks = 32;

// The sender's part of the tick without a device: the frame is copied as the frame last sent.
class FrameCopy : public FrameOutputPort
{
public:
    explicit FrameCopy(ShowModel &show) : m_show(show) {}
    void sendFrameToInterfaces() override
    {
        std::memcpy(m_show.previousChannelValues.data(), m_show.channelValues.data(),
                    m_show.channelValues.size() * sizeof(int32_t));
    }

private:
    ShowModel &m_show;
};

struct Rig {
    ShowModel show;
    ScriptedPrompter prompter;
    std::unique_ptr<PlaybackManager> manager;
    std::unique_ptr<FrameCopy> output;

    // universes in the show; the playbacks hold the first heldUniverses of them between them.
    Rig(int universes, int heldUniverses)
    {
        show.redimForMoreUniverses(universes * ShowModel::UniverseSize);
        manager = std::make_unique<PlaybackManager>(show, prompter);
        output = std::make_unique<FrameCopy>(show);
        manager->setFrameOutput(output.get());
        manager->HiResTimer1().setInterval(50);
        patch();
        const int held = heldUniverses * ShowModel::UniverseSize;
        const int share = held / Playbacks;
        for (int n = 1; n <= Playbacks; ++n)
            startPlayback(n, (n - 1) * share + 1, n * share);
    }

    void patch()
    {
        auto type = std::make_shared<ClsFixture>();
        const char *functions[] = {"dimmer", "red", "green", "blue"};
        for (int k = 0; k < 4; ++k)
            type->setChannel_prop(k + 1, QString::fromLatin1(functions[k]));
        type->ChannelsUsed = 4;
        show.fixtureProfiles[1] = type;
        const int fixtures = std::min(show.channelCount / 4, int(INT16_MAX));
        show.fixtureCount = int16_t(fixtures);
        for (int f = 1; f <= fixtures; ++f) {
            const int start = (f - 1) * 4 + 1;
            show.fixtureProfileIndex[size_t(f)] = 1;
            show.fixtureStartChannel[size_t(f)] = int16_t(start);
            show.fixtureDimmerChannel[size_t(f)] = int16_t(start);
            for (int k = 0; k < 4; ++k) {
                const size_t c = size_t(start + k);
                show.channelFunction[c] = QString::fromLatin1(functions[k]);
                show.channelFades[c] = 1;
                show.channelFadeOut[c] = k == 0;
            }
        }
    }

    void startPlayback(int number, int first, int last)
    {
        manager->clkAddPlaybackControl(number, false, true, false);
        Playback &p = *manager->findPlayback(number);
        p.setMaxSequenceSteps(2);
        for (int c = first; c <= last; ++c) {
            p.stepLevel(c, 1) = (c % 2) ? 0 : 255;
            p.stepLevel(c, 2) = (c % 2) ? 255 : 0;
            show.channelOwner[size_t(c)] = int16_t(number);
            p.myChannels[size_t(c)] = 1;
        }
        for (int j = 1; j <= 2; ++j)
            p.setMyFadeTimes(j, 1, 1, 0, 0, 0);
        p.setTriggerType(1);
        p.useMotionfade = true;
        p.useSequenceFadeTime = true;
        p.currentStep = 2; // the first advance snaps step 1 and starts the crossfade to step 2
        p.stepAdvance();
        p.timerStatus = true;
    }
};

void runTicks(benchmark::State &state, Rig &rig)
{
    std::vector<double> ticks;
    ticks.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rig.manager->HiResTimer1_Timer();
        const auto end = std::chrono::steady_clock::now();
        if (ticks.size() < ticks.capacity())
            ticks.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        benchmark::DoNotOptimize(rig.show.previousChannelValues.data());
    }
    if (ticks.empty())
        return;
    const double longest = *std::max_element(ticks.begin(), ticks.end());
    std::nth_element(ticks.begin(), ticks.begin() + ptrdiff_t(ticks.size() / 2), ticks.end());
    state.counters["median_us"] = ticks[ticks.size() / 2];
    state.counters["max_us"] = longest;
    state.counters["channels"] = rig.show.channelCount;
}

// Every playback crossfades its share of the whole rig.
void BM_ManagerTick32Playbacks(benchmark::State &state)
{
    const int universes = int(state.range(0));
    Rig rig(universes, universes);
    runTicks(state, rig);
}
BENCHMARK(BM_ManagerTick32Playbacks)->Arg(1)->Arg(4)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same 16 universes held in a show of 63: the cost follows the held channels.
void BM_ManagerTick32PlaybacksHolding16Of63(benchmark::State &state)
{
    Rig rig(63, 16);
    runTicks(state, rig);
}
BENCHMARK(BM_ManagerTick32PlaybacksHolding16Of63)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
