// Resizing the show model and asking for channel ownership, the two show-model operations that run
// on a whole universe at a time.
#include "core/ShowModel.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Playback 0 reports priority 0 and any other number 5, so playbacks 1 and 2, the owners set
// below, tie.
class FixedPriorities : public PlaybackPriorityQueries
{
public:
    int reportPlayBackPriority(int playback) const override { return playback == 0 ? 0 : 5; }
    QString getCurrentSequence(int) const override { return sequence; }
    QString sequence = QStringLiteral("Chase.ASQ");
};

void BM_RedimOneToSixteenUniverses(benchmark::State &state)
{
    // Each pass needs a fresh model: a reused one would already have its 16 universes on the
    // second resize. Building and destroying it stay outside the timing.
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<ShowModel>();
        state.ResumeTiming();
        model->redimForMoreUniverses(16 * ShowModel::UniverseSize);
        benchmark::DoNotOptimize(model->channelFunction.data());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RedimOneToSixteenUniverses)->Unit(benchmark::kMicrosecond);

void BM_CheckPrioritiesOverUniverse(benchmark::State &state)
{
    HookRegistry hooks;
    ShowModel model(nullptr, &hooks);
    FixedPriorities playbacks;
    // Declared after hooks and playbacks, so it is destroyed before both.
    const HookRegistration registration = hooks.install<PlaybackPriorityQueries>(playbacks);
    for (int ch = 1; ch <= ShowModel::UniverseSize; ++ch)
        model.channelOwner[ch] = int16_t(ch % 3); // unowned, current playback, another one
    for (auto _ : state) {
        int writable = 0;
        for (int ch = 1; ch <= ShowModel::UniverseSize; ++ch) {
            // Set again for each channel, so every check starts with playback 1 current, whatever
            // the previous call left.
            model.currentPlayback = 1;
            writable += model.checkPriorities(ch);
        }
        benchmark::DoNotOptimize(writable);
    }
    // One item is one channel check, so the reported rate is channels per second.
    state.SetItemsProcessed(state.iterations() * ShowModel::UniverseSize);
}
BENCHMARK(BM_CheckPrioritiesOverUniverse);

} // namespace
