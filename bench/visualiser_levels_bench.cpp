// The 3D visualiser's levels tick against the scene model alone (no drawing): a show of U universes
// of moving heads (pan, tilt, dimmer, shutter, colour wheel, gobo, gobo turn and one spare channel, 64
// a universe), the scene built once, then ticks with every level changing (changed) or none
// changing (idle). One iteration is one tick. Counter: fixtures.
//
// scripts/bench visualiser_levels_bench
#include "core/ClsFixture.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "visual/VisualiserLevels.h"
#include "visual/VisualiserScene.h"
#include "visual/VisualiserSceneModel.h"
#include "visual/VisualiserState.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Channels = 8;

void patch(ShowModel &show, int universes)
{
    show.redimForMoreUniverses(universes * ShowModel::UniverseSize);
    auto type = std::make_shared<ClsFixture>();
    type->fixtureType = QStringLiteral("Moving Yoke");
    type->ChannelsUsed = Channels;
    type->colorChannel = 5;
    type->goboChannel = 6;
    for (int r = 1; r <= 8; ++r) {
        type->setProperties(r, 6, QString::number(r * 1000));
        type->setFrom(r, 6, int16_t((r - 1) * 32));
        type->setToo(r, 6, int16_t(r * 32 - 1));
    }
    show.fixtureProfiles[1] = type;
    show.fixtureProfileCount = 1;
    const int fixtures = show.channelCount / Channels;
    show.fixtureCount = int16_t(fixtures);
    for (int f = 1; f <= fixtures; ++f) {
        const int start = (f - 1) * Channels + 1;
        show.fixtureProfileIndex[size_t(f)] = 1;
        show.fixtureStartChannel[size_t(f)] = int16_t(start);
        show.fixturePanChannel[size_t(f)] = int16_t(start);
        show.fixtureTiltChannel[size_t(f)] = int16_t(start + 1);
        show.fixtureDimmerChannel[size_t(f)] = int16_t(start + 2);
        show.fixtureShutterChannel[size_t(f)] = start + 3;
        show.fixtureGoboRotationChannel[size_t(f)] = start + 6;
        show.fixturePositionX[size_t(f)] = (f % 64) * 300;
        show.fixturePositionY[size_t(f)] = (f / 64) * 300;
    }
}

void levelsTick(benchmark::State &state, bool changing)
{
    QTemporaryDir dir;
    ShowModel show;
    MainState main;
    VisualiserState remembered;
    patch(show, int(state.range(0)));
    VisualiserSceneModel model;
    VisualiserScene scene(show, main, remembered, dir.path());
    scene.load(model, 28800);
    VisualiserLevels levels(show, remembered);
    levels.prepare(dir.path());
    int tick = 0;
    for (auto _ : state) {
        if (changing) {
            state.PauseTiming();
            ++tick;
            for (int32_t c = 1; c <= show.channelCount; ++c)
                show.channelValues[size_t(c)] = (c * 7 + tick * 13) % 256;
            state.ResumeTiming();
        }
        levels.HiResTimer1_Timer(model);
    }
    state.counters["fixtures"] = show.fixtureCount;
}

void BM_VisualiserTickChanged(benchmark::State &state) { levelsTick(state, true); }
void BM_VisualiserTickIdle(benchmark::State &state) { levelsTick(state, false); }
BENCHMARK(BM_VisualiserTickChanged)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VisualiserTickIdle)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond);

} // namespace
