#pragma once
// The shape benchmarks' console: a show of the given universes in a scratch data root, the playback
// manager ticking into a frame copy at 50 ms, the shape generator and its step shift. The benchmark
// patches its fixtures, selects them (selectAll) and then makes playback 1 current (start).
#include "common/CrossfadeRig.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/StepShift.h"
#include <QTemporaryDir>
#include <memory>

namespace bench {

struct ShapeRig {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    ShowModel &show = console.showModel();
    std::unique_ptr<PlaybackManager> manager;
    std::unique_ptr<FrameCopy> output;
    HookRegistration outputRegistration;
    std::unique_ptr<ShapeGeneratorModel> generator;
    std::unique_ptr<StepShift> shift;

    explicit ShapeRig(int universes)
    {
        show.redimForMoreUniverses(universes * ShowModel::UniverseSize);
        manager = std::make_unique<PlaybackManager>(show, prompter, console.hooks(), nullptr, &console.clock());
        output = std::make_unique<FrameCopy>(show);
        outputRegistration = console.hooks().install<FrameOutputPort>(*output);
        manager->HiResTimer1().setInterval(50);
        generator = std::make_unique<ShapeGeneratorModel>(console, manager->queries(), manager->commands());
        shift = std::make_unique<StepShift>(console, *generator);
    }

    void selectAll(int fixtures)
    {
        FixtureSelection &selection = console.fixtureSelection();
        selection.resizeIcons(fixtures);
        for (int f = 1; f <= fixtures; ++f)
            selection.setSelected(f, true);
    }

    void start()
    {
        manager->commands().clkAddPlaybackControl(1, false, true, false);
        show.currentPlayback = 1;
    }
};

} // namespace bench
