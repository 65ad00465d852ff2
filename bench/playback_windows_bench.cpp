// The GUI's share of a frame: the playback manager window with the 32 crossfading playbacks' windows
// shown (offscreen), the tick and then the event processing that updates and paints them.
//
// "EveryTick": the tick back to back, as fast as it goes: what one frame costs the GUI when ticks
// come faster than the display interval (the windows show at most one of them per interval).
// "At50Hz": the ticks on the clock's 20 ms deadlines (the wait is not timed), so that the display
// pacing shows as it does in the running console: the mean is the GUI cost of a real frame.
//
// scripts/bench playback_windows_bench. Counters per tick: mean_us, median_us, p99_us, max_us.
#include "common/CrossfadeRig.h"
#include "engine/ui/frmPlayBackManager.h"
#include <QCoreApplication>
#include <thread>

namespace {

void runWindows(benchmark::State &state, bool paced)
{
    bench::Rig rig(int(state.range(0)), int(state.range(0)));
    frmPlayBackManager window(*rig.manager, nullptr);
    window.show();
    QCoreApplication::processEvents();
    auto deadline = std::chrono::steady_clock::now();
    const auto wait = [&deadline] {
        deadline += std::chrono::milliseconds(20);
        std::this_thread::sleep_until(deadline);
    };
    bench::runTicks(state, rig, [] { QCoreApplication::processEvents(); },
                    paced ? std::function<void()>(wait) : std::function<void()>());
}

void BM_PlaybackWindowsEveryTick(benchmark::State &state)
{
    runWindows(state, false);
}
BENCHMARK(BM_PlaybackWindowsEveryTick)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_PlaybackWindowsAt50Hz(benchmark::State &state)
{
    runWindows(state, true);
}
BENCHMARK(BM_PlaybackWindowsAt50Hz)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond)->Iterations(250);

} // namespace
