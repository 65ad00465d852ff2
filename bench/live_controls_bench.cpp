// The live controls' share of a frame. The strobe with every channel of the show a strobe channel
// (rate and intensity channels taking turns, one fixture per 16 channels, a playback owning every
// channel); the grand master with every channel a fixture's dimmer:
//
// ChaseTick: one tick of the strobe chase (advance, hold of the span, current channel).
// StrobeAllOnOff: Strobe All on and off once each, unselected and with every fixture selected.
// MasterFadeTick: one 50 ms tick of a grand master fade out (every dimmer rewritten).
// MasterStepLevels: a playback's step levels handed to the grand master (setMyValuemem).
//
// Every allocation of this program is counted: allocs_per_tick must stay 0.
//
// scripts/bench live_controls_bench. Counters per tick: mean_us, allocs_per_tick.
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackManager.h"
#include "live/GrandMaster.h"
#include "live/StrobeChannels.h"
#include "live/StrobeChase.h"
#include "live/StrobeEngine.h"
#include "platform/Prompter.h"
#include <QTemporaryDir>
#include "../tests/common/CountingAllocator.h"
#include <benchmark/benchmark.h>
#include <chrono>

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
        const long long before = countedAllocations();
        const auto start = std::chrono::steady_clock::now();
        tick();
        const auto end = std::chrono::steady_clock::now();
        allocations += countedAllocations() - before;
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

struct DimmerShow : GrandMasterHost {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    PlaybackManager manager{console.showModel(), prompter, console.hooks()};
    bool timer = false;
    GrandMaster master{console.showModel(), manager.queries(), dir.filePath(QStringLiteral("ruz.ini")), *this};
    std::vector<int32_t> levels;

    explicit DimmerShow(int universes)
    {
        ShowModel &s = console.showModel();
        s.redimForMoreUniverses(universes * ShowModel::UniverseSize);
        s.fixtureCount = int16_t(std::min<int32_t>(s.channelCount, int32_t(s.fixtureDimmerChannel.size()) - 1));
        for (int f = 1; f <= s.fixtureCount; ++f) {
            s.fixtureDimmerChannel[size_t(f)] = int16_t(f);
            s.channelOwner[size_t(f)] = int16_t(f % 2); // half of them a playback's (none loaded)
        }
        levels.assign(size_t(s.channelCount) + 1, 200);
        master.setMyValuemem(levels.data(), s.channelCount);
    }
    bool grandBlackoutOn() const override { return false; }
    void switchGrandBlackout() override {}
    void setFadeTimerEnabled(bool enabled) override { timer = enabled; }
    bool fadeTimerEnabled() const override { return timer; }
};

void BM_MasterFadeTick(benchmark::State &state)
{
    DimmerShow rig(int(state.range(0)));
    rig.master.setFadeTime(59, 99); // a long fade: every tick moves the fader less than a step
    rig.master.cmdFadeOut_Click();
    runTicks(state, [&] {
        rig.master.FadeOutTimer_Timer();
        if (!rig.timer) // faded out: start again from the top
            rig.master.cmdFadeOut_Click();
        rig.master.applyMaster(); // the dimmers rewritten, as each whole percent does
    });
}
BENCHMARK(BM_MasterFadeTick)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond);

void BM_MasterStepLevels(benchmark::State &state)
{
    DimmerShow rig(int(state.range(0)));
    runTicks(state, [&] { rig.master.setMyValuemem(rig.levels.data(), rig.console.showModel().channelCount); });
}
BENCHMARK(BM_MasterStepLevels)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond);

} // namespace
