#pragma once
// The benchmarks' crossfading show: 32 playbacks crossfading every channel they hold (each a share
// of the rig, 0 <-> 255 over one second at 50 ms, motion fade on) on four-channel fixtures (dimmer,
// red, green, blue), so the dimmer, the colour display and the blind store all take part. The
// frame goes to whatever output the benchmark gives (by default it is only kept as the last frame).
//
// runTicks times every tick and reports, beside Google Benchmark's own figures, the mean, median,
// 99th percentile and worst tick in microseconds: a frame clock is judged by its worst tick; and how
// often per tick the step changes read every channel's hold and scanned a step afresh (once at the
// start, then only after a write they could not place: a figure that grows with the run is a fault).
#include "common/CrossfadeShow.h"
#include "core/ShowModel.h"
#include "engine/FrameOutputPort.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/PlaybackRegistry.h"
#include "platform/Prompter.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace bench {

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
    HookRegistry hooks;
    ShowModel show{nullptr, &hooks};
    ScriptedPrompter prompter;
    std::unique_ptr<PlaybackManager> manager;
    std::unique_ptr<FrameCopy> output;
    HookRegistration outputRegistration;

    // universes in the show; the playbacks hold the first heldUniverses of them between them.
    Rig(int universes, int heldUniverses)
    {
        show.redimForMoreUniverses(universes * ShowModel::UniverseSize);
        manager = std::make_unique<PlaybackManager>(show, prompter, hooks);
        output = std::make_unique<FrameCopy>(show);
        outputRegistration = hooks.install<FrameOutputPort>(*output);
        manager->HiResTimer1().setInterval(50);
        patch();
        const int held = heldUniverses * ShowModel::UniverseSize;
        const int share = held / Playbacks;
        for (int n = 1; n <= Playbacks; ++n)
            startPlayback(n, (n - 1) * share + 1, n * share);
    }

    void patch() { crossfade::patchFourChannelFixtures(show); }

    void startPlayback(int number, int first, int last) { crossfade::startCrossfade(*manager, show, number, first, last); }
};

// Runs the benchmark's iterations, one tick each (and whatever `after` adds to the tick, such as the
// windows' event processing), and reports the tick times. `before` runs untimed ahead of each tick
// (waiting for the clock's next deadline, where the display's own pacing matters). Any rig with a
// `manager` pointer and a `show` will do.
// Every channel's hold read and every step row scanned afresh by the step changes so far, over all
// playbacks.
inline std::pair<double, double> freshReads(const PlaybackManager &manager)
{
    double held = 0, steps = 0;
    for (const auto &p : manager.registry().playbacks())
        if (p) {
            held += double(p->reach().heldReads());
            steps += double(p->reach().stepScans());
        }
    return {held, steps};
}

template <class AnyRig>
void runTicks(benchmark::State &state, AnyRig &rig, const std::function<void()> &after = {},
              const std::function<void()> &before = {})
{
    std::vector<double> ticks;
    ticks.reserve(1 << 16);
    const auto readsBefore = freshReads(*rig.manager);
    for (auto _ : state) {
        if (before) {
            state.PauseTiming();
            before();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        rig.manager->HiResTimer1_Timer();
        if (after)
            after();
        const auto end = std::chrono::steady_clock::now();
        if (ticks.size() < ticks.capacity())
            ticks.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        benchmark::DoNotOptimize(rig.show.previousChannelValues.data());
    }
    if (ticks.empty())
        return;
    const auto at = [&ticks](double share) {
        const auto k = ticks.begin() + ptrdiff_t(std::min(ticks.size() - 1, size_t(share * double(ticks.size()))));
        std::nth_element(ticks.begin(), k, ticks.end());
        return *k;
    };
    state.counters["mean_us"] = std::accumulate(ticks.begin(), ticks.end(), 0.0) / double(ticks.size());
    state.counters["max_us"] = *std::max_element(ticks.begin(), ticks.end());
    state.counters["p99_us"] = at(0.99);
    state.counters["median_us"] = at(0.5);
    state.counters["channels"] = rig.show.channelCount;
    const auto readsAfter = freshReads(*rig.manager);
    const double count = double(state.iterations());
    state.counters["held_reads_per_tick"] = (readsAfter.first - readsBefore.first) / count;
    state.counters["step_scans_per_tick"] = (readsAfter.second - readsBefore.second) / count;
}

} // namespace bench
