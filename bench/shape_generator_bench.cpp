// The shape generator on a rig of moving heads filling the show (16-channel heads: dimmer, shutter,
// pan, pan fine, tilt, tilt fine and ten more), all selected:
//  - BM_DrawCircleOverEveryHead: one drawCircle into a 20-step playback, the command an operator
//    runs once on the user-interface thread (channel totals, paths, writes, the fill of the others);
//  - BM_TickRunningCircle: the frame tick while that playback runs the circle, half a second a step
//    with motion fade: what the shape costs every frame afterwards;
//  - BM_CreateFxOverEveryHead, BM_ChannelShiftOverEveryHead, BM_ResizeEveryHead: the level wave on
//    every dimmer, the step shift of the dimmers across the heads, and a resize of every path, each
//    one command on the user-interface thread;
//  - BM_TickRunningWave: the frame tick while the playback runs the shifted wave over the circle.
//
// Build and run (Release): scripts/bench shape_generator_bench
#include "common/ShapeBenchRig.h"
#include "shapes/ChaseFx.h"
#include "shapes/MovementTransforms.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"

namespace {

constexpr int HeadChannels = 16;
constexpr int Steps = 20;

struct HeadRig : bench::ShapeRig {
    std::unique_ptr<MovementTransforms> transforms;
    std::unique_ptr<ChaseFx> fx;

    explicit HeadRig(int universes) : ShapeRig(universes)
    {
        transforms = std::make_unique<MovementTransforms>(console, *generator);
        fx = std::make_unique<ChaseFx>(console, *generator, *shift);
        patchHeads();
        start();
        manager->commands().setMaxStepsValue(1, Steps);
        generator->setStepRange(1, Steps);
    }

    void patchHeads()
    {
        auto type = std::make_shared<ClsFixture>();
        const char *functions[HeadChannels] = {"dimmer", "shutter", "pan",   "panfine", "tilt",  "tiltfine",
                                               "color",  "gobo",    "prism", "focus",   "zoom",  "iris",
                                               "frost",  "speed",   "macro", "reset"};
        for (int k = 0; k < HeadChannels; ++k)
            type->setChannel_prop(k + 1, QString::fromLatin1(functions[k]));
        type->ChannelsUsed = HeadChannels;
        show.fixtureProfiles[1] = type;
        const int heads = show.channelCount / HeadChannels;
        show.fixtureCount = int16_t(heads);
        for (int f = 1; f <= heads; ++f) {
            const int start = (f - 1) * HeadChannels + 1;
            show.fixtureProfileIndex[size_t(f)] = 1;
            show.fixtureStartChannel[size_t(f)] = int16_t(start);
            show.fixturePanChannel[size_t(f)] = int16_t(start + 2);
            show.fixtureTiltChannel[size_t(f)] = int16_t(start + 4);
            for (int k = 0; k < HeadChannels; ++k) {
                show.channelFunction[size_t(start + k)] = QString::fromLatin1(functions[k]);
                show.channelFades[size_t(start + k)] = 1;
            }
        }
        selectAll(heads);
    }

    // The circle running as a chase: half a second a step, motion fade on.
    void run()
    {
        Playback &p = *manager->registry().findPlayback(1);
        for (int j = 1; j <= Steps; ++j)
            p.stepEdits().setMyFadeTimes(j, 0.5f, 0.5f, 0, 0, 0);
        p.tempo().setTriggerType(1);
        p.useMotionfade = true;
        p.useSequenceFadeTime = true;
        p.currentStep = Steps;
        p.stepAdvance();
        p.timerStatus = true;
    }
};

void BM_DrawCircleOverEveryHead(benchmark::State &state)
{
    HeadRig rig(int(state.range(0)));
    for (auto _ : state) {
        rig.generator->drawCircle(64, 64, 1, 1, false);
        benchmark::DoNotOptimize(rig.show.channelOwner.data());
    }
    state.counters["heads"] = rig.show.fixtureCount;
    state.counters["channels"] = rig.show.channelCount;
}
BENCHMARK(BM_DrawCircleOverEveryHead)->Arg(16)->Arg(63)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TickRunningCircle(benchmark::State &state)
{
    HeadRig rig(int(state.range(0)));
    rig.generator->drawCircle(64, 64, 1, 1, false);
    rig.run();
    rig.manager->HiResTimer1_Timer(); // the first tick builds the frame's channel index
    bench::runTicks(state, rig);
    state.counters["heads"] = rig.show.fixtureCount;
}
BENCHMARK(BM_TickRunningCircle)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The commands below work over a running playback, as an effect is laid over a finished sequence
// (a stopped one would add the operator's hint to the prompter on every run).
void BM_CreateFxOverEveryHead(benchmark::State &state)
{
    HeadRig rig(int(state.range(0)));
    rig.manager->registry().findPlayback(1)->timerStatus = true;
    for (auto _ : state) {
        rig.fx->createFX(255, 0, 1, 1, QStringLiteral("dimmer"));
        benchmark::DoNotOptimize(rig.show.channelOwner.data());
    }
    state.counters["heads"] = rig.show.fixtureCount;
}
BENCHMARK(BM_CreateFxOverEveryHead)->Arg(16)->Arg(63)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ChannelShiftOverEveryHead(benchmark::State &state)
{
    HeadRig rig(int(state.range(0)));
    rig.manager->registry().findPlayback(1)->timerStatus = true;
    rig.fx->createFX(255, 0, 1, 1, QStringLiteral("dimmer"));
    for (auto _ : state) {
        rig.shift->newShiftShape(QStringLiteral("dimmer"), QStringLiteral("1"), QStringLiteral("1"));
        benchmark::DoNotOptimize(rig.show.channelOwner.data());
    }
    state.counters["heads"] = rig.show.fixtureCount;
}
BENCHMARK(BM_ChannelShiftOverEveryHead)->Arg(16)->Arg(63)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ResizeEveryHead(benchmark::State &state)
{
    HeadRig rig(int(state.range(0)));
    rig.generator->drawCircle(64, 64, 1, 1, false);
    int percent = 98;
    for (auto _ : state) {
        rig.transforms->resizeShape(true, true, percent);
        percent = 200 - percent; // 98, 102, 98 …: the path keeps its size
        benchmark::DoNotOptimize(rig.show.channelOwner.data());
    }
    state.counters["heads"] = rig.show.fixtureCount;
}
BENCHMARK(BM_ResizeEveryHead)->Arg(16)->Arg(63)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TickRunningWave(benchmark::State &state)
{
    HeadRig rig(int(state.range(0)));
    rig.generator->drawCircle(64, 64, 1, 1, false);
    rig.run();
    rig.fx->createFX(255, 0, 1, 1, QStringLiteral("dimmer"));
    rig.shift->newShiftShape(QStringLiteral("dimmer"), QStringLiteral("1"), QStringLiteral("1"));
    rig.manager->HiResTimer1_Timer();
    bench::runTicks(state, rig);
    state.counters["heads"] = rig.show.fixtureCount;
}
BENCHMARK(BM_TickRunningWave)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
