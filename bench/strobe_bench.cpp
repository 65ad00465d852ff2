// The strobe's share of a frame, with every channel of the show a strobe channel (rate and
// intensity channels taking turns, one fixture per 16 channels, a playback owning every channel):
//
// ChaseTick: one tick of the strobe chase (advance, hold of the span, current channel).
// StrobeAllOnOff: Strobe All on and off once each, unselected and with every fixture selected.
//
// Every allocation of this program is counted: allocs_per_tick must stay 0.
//
// scripts/bench strobe_bench. Counters per tick: mean_us, allocs_per_tick.
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "engine/PlaybackHooks.h"
#include "live/StrobeChannels.h"
#include "live/StrobeChase.h"
#include "live/StrobeEngine.h"
#include "platform/Prompter.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
} // namespace

void *operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr int FixtureChannels = 16;

struct QuietTimer : StrobeChaseTimer {
    bool enabled = false;
    void setChaseEnabled(bool on) override { enabled = on; }
    bool chaseEnabled() const override { return enabled; }
    void setChaseInterval(int) override {}
};

// Playback 1 owns every channel at priority 5: every strobe channel asks for its owner's priority.
struct OwnerPriorities : PlaybackPriorityQueries {
    int reportPlayBackPriority(int) const override { return 5; }
};

struct StrobeShow {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    OwnerPriorities priorities;
    HookRegistration priorityAnswer = console.hooks().install<PlaybackPriorityQueries>(priorities);
    QuietTimer timer;
    StrobeChannels channels{console.showModel(), console.fixtureSelection(), console.hooks()};
    StrobeChase chase{channels, timer, console.hooks()};
    StrobeEngine engine{channels, chase, console.hooks()};

    StrobeShow(int universes, bool selected)
    {
        ShowModel &s = console.showModel();
        s.redimForMoreUniverses(universes * ShowModel::UniverseSize);
        s.fixtureCount = int16_t(s.channelCount / FixtureChannels);
        for (int32_t ch = 1; ch <= s.channelCount; ++ch) {
            const bool rate = ch % 2 == 1;
            s.channelFunction[size_t(ch)] = rate ? QStringLiteral("strobe rate") : QStringLiteral("strobe intensity");
            s.channelFixture[size_t(ch)] = int16_t((ch - 1) / FixtureChannels + 1);
            s.channelStrobeRate[size_t(ch)] = rate;
            s.channelStrobeIntensity[size_t(ch)] = !rate;
            s.strobeRateLow[size_t(ch)] = 10;
            s.strobeRateHigh[size_t(ch)] = 240;
            s.channelOwner[size_t(ch)] = 1;
        }
        FixtureSelection &selection = console.fixtureSelection();
        selection.resizeIcons(s.fixtureCount);
        for (int f = 1; f <= s.fixtureCount; ++f)
            selection.setSelected(f, selected);
        channels.rate = 60;
        channels.intensity = 200;
        chase.chaseIntensity = true;
    }
};

template <class Tick> void runTicks(benchmark::State &state, Tick &&tick)
{
    long long allocations = 0, ticks = 0;
    double total = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        tick();
        const auto end = std::chrono::steady_clock::now();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        total += std::chrono::duration<double, std::micro>(end - start).count();
        ++ticks;
    }
    state.counters["mean_us"] = ticks ? total / double(ticks) : 0;
    state.counters["allocs_per_tick"] = ticks ? double(allocations) / double(ticks) : 0;
}

void BM_ChaseTick(benchmark::State &state)
{
    StrobeShow rig(int(state.range(0)), state.range(1) != 0);
    state.SetLabel(state.range(1) ? "all selected" : "none selected");
    rig.engine.strobeFunction(StrobeEngine::ChaseKind, StrobeEngine::On);
    runTicks(state, [&] { rig.chase.tick(); });
}
BENCHMARK(BM_ChaseTick)->Args({16, 0})->Args({63, 0})->Args({16, 1})->Args({63, 1})->Unit(benchmark::kMicrosecond);

void BM_StrobeAllOnOff(benchmark::State &state)
{
    StrobeShow rig(int(state.range(0)), state.range(1) != 0);
    state.SetLabel(state.range(1) ? "all selected" : "none selected");
    runTicks(state, [&] {
        rig.engine.strobeFunction(StrobeEngine::StrobeAllKind, StrobeEngine::On);
        rig.engine.strobeFunction(StrobeEngine::StrobeAllKind, StrobeEngine::Off);
    });
}
BENCHMARK(BM_StrobeAllOnOff)->Args({16, 0})->Args({63, 0})->Args({16, 1})->Args({63, 1})->Unit(benchmark::kMicrosecond);

} // namespace
