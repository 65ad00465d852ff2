// Loading a sequence of 1000 steps over 4 universes into a playback: reading and checking the
// file, sizing the step memory and taking the channels, as a button press does it.
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/SequenceFile.h"
#include "platform/Prompter.h"
#include "engine/PlaybackLoader.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Steps = 1000;
constexpr int Universes = 4;

// Writes the generated sequence into the caller's temporary directory and returns its path. The
// file goes when that directory object is destroyed, so the caller must keep it alive for as long
// as it reads the path.
QString writeSequence(const QTemporaryDir &dir)
{
    SequenceFile file = SequenceFile::blank(Steps, Universes);
    file.useSequenceFadeTime = -1;
    for (int u = 0; u < Universes; ++u) {
        for (int j = 1; j <= Steps; ++j) {
            // Steps count from 1, blocks and slots from 0. The modulo keeps each level in a byte:
            // step 40, slot 100, universe 2 gives 280 + 300 + 2 = 582, stored as 70. One step to
            // the next adds 7, so no slot holds its level across a step.
            uint8_t *levels = file.blocks[size_t(u)].stepLevels(j);
            for (int k = 0; k < SequenceFile::Slots; ++k)
                levels[k] = uint8_t((j * 7 + k * 3 + u) % 256);
        }
        file.blocks[size_t(u)].flag.marks.fill(255);
    }
    for (auto &t : file.timing)
        t.fadeUp = t.fadeDown = 1.0f;
    const QString path = dir.filePath(QStringLiteral("Big.ASQ"));
    file.write(path, nullptr);
    return path;
}

void BM_LoadSequence1000Steps4Universes(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writeSequence(dir);
    HookRegistry hooks;
    ShowModel show(nullptr, &hooks);
    show.redimForMoreUniverses(Universes * ShowModel::UniverseSize);
    for (int c = 1; c <= show.channelCount; ++c)
        show.channelFunction[size_t(c)] = QStringLiteral("dimmer");
    ScriptedPrompter prompter;
    PlaybackManager manager(show, prompter, hooks);
    for (int i = 1; i <= 8; ++i)
        manager.commands().clkAddPlaybackControl(i, false, false, false);
    // The lookup result is dereferenced unchecked, so the loop above must already have added
    // playback 1.
    Playback &playback = *manager.registry().findPlayback(1);
    // Another playback owns half the channels, so the load asks for priorities as it goes.
    for (int c = 1; c <= show.channelCount; c += 2)
        show.channelOwner[size_t(c)] = 2;
    for (auto _ : state) {
        playback.loader().loadSeqenceIntoMemory(path, 0);
        benchmark::DoNotOptimize(playback.stepLevels.data());
    }
    state.counters["steps"] = Steps;
    state.counters["universes"] = Universes;
}
BENCHMARK(BM_LoadSequence1000Steps4Universes)->Unit(benchmark::kMillisecond);

// Times the file read alone, with no show or playback, so the difference from the load benchmark
// above shows what the playback's own work costs.
void BM_ParseSequence1000Steps4Universes(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writeSequence(dir);
    for (auto _ : state) {
        // A new object each pass keeps one read from reusing the last one's storage; its
        // construction and destruction are therefore part of the time.
        SequenceFile file;
        SequenceFile::read(path, file, nullptr);
        benchmark::DoNotOptimize(file.blocks.data());
    }
}
BENCHMARK(BM_ParseSequence1000Steps4Universes)->Unit(benchmark::kMillisecond);

} // namespace
