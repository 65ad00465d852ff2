// The fixture layout window's share of the GUI: a show of U universes of four-channel fixtures
// (dimmer, red, green, blue; 128 a universe, each with an icon on the plan), the window shown
// (offscreen, 1280 x 800), every dimmer level changing between two displayed frames. Plans: 0 a
// grid, 1 stacked columns whose colours change too, 2 a grid whose colours change too (the whole
// console's crossfade of every channel).
//
// One iteration is one displayed frame: a step of the layout's simulation, then the event
// processing that repaints the window. The wait for the display interval between two frames is not
// timed. Counters: mean_us, median_us, p99_us, max_us per displayed frame, icons (the fixtures) and
// painted (icons painted per displayed frame: a crowded plan is repainted a share at a time).
//
// scripts/bench stage_layout_bench
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "platform/Prompter.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/fixture.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <numeric>
#include <thread>
#include <vector>

namespace {

// On a grid, or (stacked) in columns of 17 icons each covering most of the one above, the way a
// show's fixtures first come onto a small window.
void patch(ShowModel &show, int universes, bool stacked)
{
    show.redimForMoreUniverses(universes * ShowModel::UniverseSize);
    auto type = std::make_shared<ClsFixture>();
    const char *functions[] = {"dimmer", "red", "green", "blue"};
    for (int k = 0; k < 4; ++k)
        type->setChannel_prop(k + 1, QString::fromLatin1(functions[k]));
    type->ChannelsUsed = 4;
    type->dimmmerChannel = 1;
    show.fixtureProfiles[1] = type;
    const int fixtures = show.channelCount / 4;
    show.fixtureCount = int16_t(fixtures);
    const int perRow = 64;
    for (int f = 1; f <= fixtures; ++f) {
        const int start = (f - 1) * 4 + 1;
        show.fixtureProfileIndex[size_t(f)] = 1;
        show.fixtureStartChannel[size_t(f)] = int16_t(start);
        show.fixtureDimmerChannel[size_t(f)] = int16_t(start);
        show.fixtureName[size_t(f)] = QStringLiteral("Par %1").arg(f);
        // A grid on the plan: rows down (X), columns across (Y), 1500 twips apart.
        show.fixturePositionX[size_t(f)] = stacked ? ((f - 1) % 17) * 210 : ((f - 1) / perRow) * 1500;
        show.fixturePositionY[size_t(f)] = stacked ? ((f - 1) / 17) * 1350 : ((f - 1) % perRow) * 1500;
        for (int k = 0; k < 4; ++k)
            show.channelFunction[size_t(start + k)] = QString::fromLatin1(functions[k]);
    }
}

void BM_LayoutDisplayedFrame(benchmark::State &state)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console(dir.path(), &prompter);
    ShowModel &show = console.showModel();
    const int universes = int(state.range(0));
    const int plan = int(state.range(1));
    const bool stacked = plan == 1;
    patch(show, universes, stacked);
    FixtureLayout layout(show, FixtureSelection::of(console), console.mainState(), prompter, dir.path());
    layout.fixture_layout(1);
    fixture window(console, layout, layout.settings());
    window.show();
    if (stacked)
        window.setGeometry(0, 0, 633, 400);
    else
        window.setGeometry(0, 0, 1280, 800);
    QCoreApplication::processEvents();

    std::vector<double> frames;
    frames.reserve(4096);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The display interval: the window shows at most one frame in it.
        std::this_thread::sleep_for(std::chrono::milliseconds(45));
        ++frame;
        for (int f = 1; f <= show.fixtureCount; ++f)
            show.channelValues[size_t((f - 1) * 4 + 1)] = (f * 7 + frame * 13) % 256;
        if (plan != 0) // the colours change too
            for (int f = 1; f <= show.fixtureCount; ++f)
                show.channelValues[size_t((f - 1) * 4 + 2)] = (f * 5 + frame * 11) % 256;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        layout.Simulation_timer_Timer();
        QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (frames.empty())
        return;
    const auto at = [&frames](double share) {
        const auto k = frames.begin() + ptrdiff_t(std::min(frames.size() - 1, size_t(share * double(frames.size()))));
        std::nth_element(frames.begin(), k, frames.end());
        return *k;
    };
    state.counters["mean_us"] = std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size());
    state.counters["max_us"] = *std::max_element(frames.begin(), frames.end());
    state.counters["p99_us"] = at(0.99);
    state.counters["median_us"] = at(0.5);
    state.counters["icons"] = show.fixtureCount;
    state.counters["painted"] = double(window.iconsPainted()) / double(frames.size() + 1);
}
BENCHMARK(BM_LayoutDisplayedFrame)
    ->ArgNames({"u", "plan"})
    ->Args({1, 0})
    ->Args({16, 0})
    ->Args({63, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({16, 2})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);

} // namespace
