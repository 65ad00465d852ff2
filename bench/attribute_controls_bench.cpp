// The pan and tilt pad's share of a frame and one tick of a held nudge, with every fixture of the
// show selected: shows of 16 and 63 universes patched with 16-channel moving heads (32 to a
// universe), the control palette built as the program builds it (offscreen) with its Joystick tab
// open.
//
// PadRefreshStill: the frame tick's refresh when nothing moved (the usual frame).
// PadRefreshMoving: every head's pan changed before each refresh, so every dot moves; with
//   "paint", the window's event processing that repaints them follows.
// NudgeTick: one 50 ms tick of a held nudge (pan, fan off) over the selection, its channels free or
//   held by a running playback of two steps.
//
// Every allocation of this program is counted: allocs_per_tick must stay 0 where the tick itself is
// timed (the repaint is Qt's).
//
// scripts/bench attribute_controls_bench. Counters per tick: mean_us, allocs_per_tick.
#include "attributes/ui/AttributesInstall.h"
#include "attributes/ui/PanTiltNudges.h"
#include "attributes/ui/PanTiltPad.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/Main.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/EngineInstall.h"
#include "palette/ui/PaletteInstall.h"
#include "palette/ui/frmPalettes.h"
#include "patch/ChannelAnalysis.h"
#include "platform/Prompter.h"
#include "programming/ui/ProgrammingInstall.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include "../tests/common/CountingAllocator.h"
#include "engine/PlaybackLoader.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>

namespace {

constexpr int HeadChannels = 16;

struct PaletteShow {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    std::unique_ptr<Main> main;
    frmPalettes *window = nullptr;
    PanTiltPad *pad = nullptr;
    PlaybackManager *manager = nullptr;

    explicit PaletteShow(int universes)
    {
        console = std::make_unique<Console>(dir.path(), &prompter);
        main = std::make_unique<Main>(*console);
        installEngine(*console, *main);
        installProgramming(*console, *main);
        installPalette(*console, *main);
        installAttributes(*console, *main);
        manager = console->find<PlaybackManager>();
        window = main->findChild<frmPalettes *>();
        pad = window->findChild<PanTiltPad *>();
        window->Form_Load();
        window->setSizeTwips(14256, 8100);
        window->show();
        patch(universes);
        window->cmdMisc1_Click();
        QCoreApplication::processEvents();
    }
    ShowModel &show() const { return console->showModel(); }

    void patch(int universes)
    {
        ShowModel &s = show();
        s.redimForMoreUniverses(universes * ShowModel::UniverseSize);
        auto type = std::make_shared<ClsFixture>();
        const char *functions[HeadChannels] = {"pan", "panfine", "tilt", "tiltfine", "dimmer", "shutter", "color", "gobo",
                                               "gobo rotation", "prism", "focus", "zoom", "iris", "frost", "control", "mspeed"};
        for (int k = 0; k < HeadChannels; ++k)
            type->setChannel_prop(k + 1, QString::fromLatin1(functions[k]));
        type->ChannelsUsed = HeadChannels;
        type->taken = true;
        type->Name = QStringLiteral("Head");
        s.fixtureProfiles[1] = type;
        const int heads = s.channelCount / HeadChannels;
        s.fixtureCount = int16_t(heads);
        for (int f = 1; f <= heads; ++f) {
            const int start = (f - 1) * HeadChannels + 1;
            s.fixtureProfileIndex[size_t(f)] = 1;
            s.fixtureStartChannel[size_t(f)] = int16_t(start);
            for (int k = 0; k < HeadChannels; ++k) {
                s.channelFunction[size_t(start + k)] = QString::fromLatin1(functions[k]);
                s.channelFixture[size_t(start + k)] = int16_t(f);
            }
        }
        ChannelAnalysis analysis(s, prompter);
        for (int f = 1; f <= heads; ++f)
            analysis.findPanandTilt(f);
        FixtureSelection &selection = console->fixtureSelection();
        selection.resizeIcons(heads);
        for (int f = 1; f <= heads; ++f)
            selection.setSelected(f, true);
    }

    // Playback 1 running two steps and holding every pan and tilt channel.
    void holdPanTilt()
    {
        ShowModel &s = show();
        if (!manager->registry().findPlayback(1))
            manager->commands().clkAddPlaybackControl(1, false, false, false);
        Playback &p = *manager->registry().findPlayback(1);
        p.loader().setMaxSequenceSteps(2);
        p.timerStatus = true;
        for (int f = 1; f <= s.fixtureCount; ++f)
            for (int c : {int(s.fixturePanChannel[size_t(f)]), int(s.fixtureTiltChannel[size_t(f)])})
                s.channelOwner[size_t(c)] = 1;
        s.currentPlayback = 1;
    }
};

template <class Tick>
void runTicks(benchmark::State &state, Tick &&tick, const std::function<void()> &untimed = {})
{
    long long allocations = 0, ticks = 0;
    double total = 0;
    for (auto _ : state) {
        if (untimed) {
            state.PauseTiming();
            untimed();
            state.ResumeTiming();
        }
        const long long before = countedAllocations();
        const auto start = std::chrono::steady_clock::now();
        tick();
        const auto end = std::chrono::steady_clock::now();
        allocations += countedAllocations() - before;
        total += std::chrono::duration<double, std::micro>(end - start).count();
        ++ticks;
    }
    state.counters["mean_us"] = ticks ? total / double(ticks) : 0;
    state.counters["allocs_per_tick"] = ticks ? double(allocations) / double(ticks) : 0;
}

void BM_PadRefreshStill(benchmark::State &state)
{
    PaletteShow rig(int(state.range(0)));
    state.counters["fixtures"] = rig.show().fixtureCount;
    runTicks(state, [&] { rig.pad->loadAllSelectedFixturePositions(false); });
}
BENCHMARK(BM_PadRefreshStill)->Arg(16)->Arg(63)->Unit(benchmark::kMicrosecond);

void movePans(PaletteShow &rig)
{
    ShowModel &s = rig.show();
    for (int f = 1; f <= s.fixtureCount; ++f) {
        int32_t &pan = s.channelValues[size_t(s.fixturePanChannel[size_t(f)])];
        pan = (pan + 1) % 256;
    }
}

void BM_PadRefreshMoving(benchmark::State &state)
{
    PaletteShow rig(int(state.range(0)));
    const bool paint = state.range(1) != 0;
    state.SetLabel(paint ? "refresh and paint" : "refresh");
    runTicks(state, [&] {
        rig.pad->loadAllSelectedFixturePositions(false);
        if (paint)
            QCoreApplication::processEvents();
    }, [&] { movePans(rig); });
}
BENCHMARK(BM_PadRefreshMoving)->Args({16, 0})->Args({63, 0})->Args({16, 1})->Args({63, 1})->Unit(benchmark::kMicrosecond);

void BM_NudgeTick(benchmark::State &state)
{
    PaletteShow rig(int(state.range(0)));
    const bool held = state.range(1) != 0;
    state.SetLabel(held ? "channels held by a running playback" : "channels free");
    if (held)
        rig.holdPanTilt();
    PanTiltNudges &nudges = rig.pad->nudges();
    nudges.nudge_MouseDown(PanTiltControl::Left);
    nudges.moveTimer_Timer(); // the first tick makes what stays (the recording step)
    runTicks(state, [&] { nudges.moveTimer_Timer(); });
    nudges.nudge_MouseUp(PanTiltControl::Left);
}
BENCHMARK(BM_NudgeTick)->Args({16, 0})->Args({63, 0})->Args({16, 1})->Args({63, 1})->Unit(benchmark::kMicrosecond);

} // namespace
