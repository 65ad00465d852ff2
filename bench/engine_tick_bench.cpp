// The master frame tick: 32 playbacks crossfading every channel they hold, then the frame copy; no
// device I/O (bench/common/CrossfadeRig.h describes the show).
//
// Build and run (Release): scripts/bench engine_tick_bench
// The counters are per tick; a tick on which all 32 playbacks reach their next step (one in twenty)
// is the maximum. The show holds at most 63 universes, the largest case.
#include "common/CrossfadeRig.h"
#include "engine/PlaybackHooks.h"
#include "live/GrandMaster.h"
#include <QTemporaryDir>

namespace {

using bench::Rig;
using bench::runTicks;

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

// As in the console, the grand master hears of every step a playback reaches (it keeps the step's
// levels to scale); here without its window or timer.
struct GrandMasterRig : Rig, GrandMasterHost {
    QTemporaryDir dir;
    GrandMaster master{show, manager->queries(), dir.filePath(QStringLiteral("ruz.ini")), *this};
    HookRegistration answer = hooks.install<GrandMasterStepLevels>(master);

    explicit GrandMasterRig(int universes) : Rig(universes, universes) {}
    bool grandBlackoutOn() const override { return false; }
    void switchGrandBlackout() override {}
    void setFadeTimerEnabled(bool) override {}
    bool fadeTimerEnabled() const override { return false; }
};

void BM_ManagerTick32PlaybacksWithGrandMaster(benchmark::State &state)
{
    GrandMasterRig rig(int(state.range(0)));
    runTicks(state, rig);
}
BENCHMARK(BM_ManagerTick32PlaybacksWithGrandMaster)->Arg(1)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
