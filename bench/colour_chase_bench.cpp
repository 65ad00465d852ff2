// The colour chase builder on a rig of RGBW fixtures filling the show (red, green, blue, white), all
// selected:
//  - BM_CreateRgbChaseOverEveryFixture: one createRGBChase of six colours over 20 steps, the command
//    an operator runs once on the user-interface thread (fill-ins, role writes, the shift of the four
//    colour functions, the step count and GO); its cost is fixtures x steps x colour channels;
//  - BM_TickRunningRgbChase: the frame tick while the playback runs that chase, half a second a
//    step: what the chase costs every frame afterwards.
//
// Build and run (Release): scripts/bench colour_chase_bench
#include "common/ShapeBenchRig.h"
#include "shapes/ColourChaseBuilder.h"
#include "engine/PlaybackStepEdits.h"

namespace {

constexpr int FixtureChannels = 4;
constexpr int Steps = 20;
const std::vector<int32_t> Colours{0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFFFF};

struct RgbRig : bench::ShapeRig {
    std::unique_ptr<ColourChaseBuilder> builder;

    explicit RgbRig(int universes) : ShapeRig(universes)
    {
        builder = std::make_unique<ColourChaseBuilder>(console, *generator, *shift);
        patch();
        start();
    }

    void patch()
    {
        auto type = std::make_shared<ClsFixture>();
        const char *functions[FixtureChannels] = {"red", "green", "blue", "white"};
        for (int k = 0; k < FixtureChannels; ++k)
            type->setChannel_prop(k + 1, QString::fromLatin1(functions[k]));
        type->ChannelsUsed = FixtureChannels;
        type->findColorGoboDimmerChannels();
        show.fixtureProfiles[1] = type;
        const int fixtures = std::min(show.channelCount / FixtureChannels, 32000);
        show.fixtureCount = int16_t(fixtures);
        for (int f = 1; f <= fixtures; ++f) {
            const int start = (f - 1) * FixtureChannels + 1;
            show.fixtureProfileIndex[size_t(f)] = 1;
            show.fixtureStartChannel[size_t(f)] = int16_t(start);
            for (int k = 0; k < FixtureChannels; ++k) {
                show.channelFunction[size_t(start + k)] = QString::fromLatin1(functions[k]);
                show.channelFixture[size_t(start + k)] = int16_t(f);
            }
        }
        selectAll(fixtures);
    }

    void build() { builder->createRGBChase(1, Colours, Steps, QStringLiteral("1"), QStringLiteral("2")); }

    // The chase running: half a second a step.
    void run()
    {
        Playback &p = *manager->registry().findPlayback(1);
        for (int j = 1; j <= Steps; ++j)
            p.stepEdits().setMyFadeTimes(j, 0.5f, 0.5f, 0, 0, 0);
        p.timerStatus = true;
    }
};

void BM_CreateRgbChaseOverEveryFixture(benchmark::State &state)
{
    RgbRig rig(int(state.range(0)));
    for (auto _ : state) {
        rig.build();
        benchmark::DoNotOptimize(rig.show.channelOwner.data());
    }
    state.counters["fixtures"] = rig.show.fixtureCount;
    state.counters["channels"] = rig.show.channelCount;
}
BENCHMARK(BM_CreateRgbChaseOverEveryFixture)->Arg(16)->Arg(63)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TickRunningRgbChase(benchmark::State &state)
{
    RgbRig rig(int(state.range(0)));
    rig.build();
    rig.run();
    rig.manager->HiResTimer1_Timer(); // the first tick builds the frame's channel index
    bench::runTicks(state, rig);
    state.counters["fixtures"] = rig.show.fixtureCount;
}
BENCHMARK(BM_TickRunningRgbChase)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
