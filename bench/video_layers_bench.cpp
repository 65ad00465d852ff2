// The video layers' share of a frame: the crossfading show of CrossfadeRig with every one of its 32
// playbacks owning a video layer, each tick followed by the opacity and volume call a fading
// playback makes for its layer (updateTransperancy through the console's VideoLayerHooks slot).
// The control is a quiet one (no window): what is measured is the layers' own look-up.
//
// Every allocation of this program is counted: the layers' calls must add none to allocs_per_tick
// (compare the runs without them, second argument 0).
//
// scripts/bench video_layers_bench. Counters per tick: mean_us, max_us, p99_us, allocs_per_tick.
#include "../tests/common/CountingAllocator.h"
#include "common/CrossfadeRig.h"
#include "engine/PlaybackHooks.h"
#include "visual/IVideoControl.h"
#include "visual/VideoLayers.h"
#include <array>

namespace {

// Keeps the last opacity and volume of each layer, as the compositor does before its next paint.
struct QuietControl : IVideoControl {
    std::array<int, 51> alpha{};
    std::array<int, 51> volume{};
    int OpenFile(const QString &, double, double, int) override { return 0; }
    void Start() override {}
    int VideoWidth() const override { return 1280; }
    int VideoHeight() const override { return 720; }
    void SetVideoOverlay(int, const QString &, int, int, int, int, int, int, int) override {}
    void SetBitmapOverlay(int, const QImage &, int, int, int, int, int, int) override {}
    void MoveOverlay(int, int, int, int, int, int, int, int, int) override {}
    void SetOverlayAlpha(int index, int a) override { alpha[size_t(index - 100)] = a; }
    void SetOverlayVolume(int index, int v) override { volume[size_t(index - 100)] = v; }
    void VideoProcAmp(int, int, int) override {}
    void SetRate(int, double) override {}
    double Duration() const override { return 0; }
    double Position() const override { return 0; }
    void setPosition(double) override {}
    QImage GetOutputBitmap() override { return {}; }
    QImage GetClipBitmap() override { return {}; }
};

struct LayersAnswer : VideoLayerHooks {
    VideoLayers &layers;
    explicit LayersAnswer(VideoLayers &l) : layers(l) {}
    void updateTransperancy(const QString &sequence, int value) override { layers.updateTransperancy(sequence, value); }
    void mediaDoneWithFade(const QString &sequence) override { layers.doneWithFade(sequence); }
};

void BM_VideoLayersTick(benchmark::State &state)
{
    const int universes = int(state.range(0));
    const bool withLayers = state.range(1) != 0;
    bench::Rig rig(universes, universes);
    QuietControl control;
    VideoLayers layers(control, rig.hooks);
    LayersAnswer answer(layers);
    HookRegistration registration = rig.hooks.install<VideoLayerHooks>(answer);
    const HookSlot<VideoLayerHooks> slot = rig.hooks.slot<VideoLayerHooks>();
    std::vector<QString> names;
    for (int n = 1; n <= bench::Playbacks; ++n) {
        names.push_back(QStringLiteral("Sequence %1").arg(n));
        layers.setFileName(QStringLiteral("clip%1.avi").arg(n), names.back(), 0, {});
    }
    // The first tick sizes each playback's list of channels to tick: once after a start, not per frame.
    rig.manager->HiResTimer1_Timer();
    int level = 0;
    long long ticks = 0, allocations = 0, atStart = 0;
    bench::runTicks(
        state, rig,
        [&] {
            level = (level + 5) % 256;
            if (withLayers)
                for (const QString &name : names)
                    slot->updateTransperancy(name, level);
            allocations += countedAllocations() - atStart;
            ++ticks;
        },
        [&] { atStart = countedAllocations(); });
    state.counters["allocs_per_tick"] = ticks ? double(allocations) / double(ticks) : 0.0;
    benchmark::DoNotOptimize(control.alpha.data());
}

} // namespace

// Second argument 0: the same tick without the layers' calls, for comparison.
BENCHMARK(BM_VideoLayersTick)->Args({16, 1})->Args({16, 0})->Args({63, 1})->Args({63, 0})->Unit(benchmark::kMicrosecond);
