// One spectrum through a playback's sound-to-matrix effect: a matrix of RGB pixels (three channels
// each, 170 a universe, 64 columns wide) filling U universes, as the playback manager hands it on
// (SoundToMatrixEffects, the port the capture tick reaches), the levels moved and every pixel drawn.
// Per display mode: 10 (bars), 12 (random rows and the palette) and 16 (the level meter), at 16 and 63
// universes. Every allocation of this program is counted: allocs_per_spectrum must stay 0.
//
// Build and run (Release): scripts/bench sound_matrix_bench
#include "../tests/common/CountingAllocator.h"
#include "automation/BeatDetector.h"
#include "automation/BeatOutputs.h"
#include "common/RgbMatrixRig.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "engine/PlaybackManager.h"
#include "matrix/SoundToMatrixEffects.h"
#include "platform/Prompter.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace
{
class NoBeats : public BeatOutputs
{
public:
    void setFadeTime(int) override {}
    void beat() override {}
};

// A spectrum that moves from one call to the next, loud enough to light rows.
void fillSpectrum(AudioSpectrum &spectrum, int n)
{
    for (size_t k = 0; k < spectrum.size(); ++k)
        spectrum[k] = float(40000.0 * (1.5 + std::sin(0.05 * double(k) + 0.3 * n)));
}

void BM_SoundToMatrixSpectrum(benchmark::State &state)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console(dir.path(), &prompter);
    ShowModel &show = console.showModel();
    patchRgbMatrix(show, int(state.range(0)));
    PlaybackManager manager(show, prompter, console.hooks(), nullptr, &console.clock());
    NoBeats outputs;
    BeatDetector detector(console.clock(), outputs);
    detector.sensitivity = BeatDetector::sensitivityMax - 80; // d = 2: the levels rise and decay
    SoundToMatrixEffects effects(show, detector, console.clock(), console.hooks());
    manager.commands().clkAddPlaybackControl(1, false, false, false);
    manager.commands().startAudioMatrix(QStringLiteral("Wall"), 0x00FF00, 0x200000, int(state.range(1)), 1);
    AudioSpectrum spectrum{};
    long long allocations = 0, spectra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillSpectrum(spectrum, int(spectra));
        state.ResumeTiming();
        const long long before = countedAllocations();
        manager.commands().sendAudioDataToPlaybacks(spectrum);
        allocations += countedAllocations() - before;
        ++spectra;
    }
    state.counters["allocs_per_spectrum"] = spectra ? double(allocations) / double(spectra) : 0;
    state.counters["pixels"] = double(effects.effectOf(1)->pixelFixtures().size());
}
} // namespace

BENCHMARK(BM_SoundToMatrixSpectrum)->ArgsProduct({{16, 63}, {10, 12, 16}})->Unit(benchmark::kMicrosecond);
