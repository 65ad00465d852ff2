// The frame tick with the matrix editor shown, and hidden for comparison: one matrix of RGB pixels (three channels each)
// filling U universes, every pixel's colour changing on every frame, the playbacks idle. One
// iteration is one tick: the matrix drawing walks the editor's pixel list and writes the changed
// cells into the grid's image; the repaint follows in the event loop at the display's pace and is
// not timed.
//
// scripts/bench matrix_view_bench
#include "common/RgbMatrixRig.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "engine/PlaybackManager.h"
#include "matrix/EngineMatrixPlaybacks.h"
#include "matrix/MatrixEditorDesk.h"
#include "matrix/ui/MatrixEditorWindows.h"
#include "matrix/ui/frmCalveroMatrix.h"
#include "platform/Prompter.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{
class QuietDesk : public MatrixEditorDesk
{
public:
    void setFadeTimeSlider(int) override {}
    QString fadeTimeText() const override { return {}; }
    int fadeTimeSliderValue() const override { return 0; }
    void setUseFadetime(bool) override {}
    void clearAll() override {}
    void showSequenceProperties(int) override {}
    void editMatrix(const QString &) override {}
};

// shown: the editor shown (1) or hidden (0, the same tick without the matrix drawing).
void BM_MatrixViewTick(benchmark::State &state)
{
    const bool shown = state.range(1) != 0;
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console(dir.path(), &prompter);
    ShowModel &show = console.showModel();
    const int universes = int(state.range(0));
    patchRgbMatrix(show, universes);
    PlaybackManager manager(show, prompter, console.hooks(), nullptr, &console.clock());
    MatrixEditorWindows editor(console, std::make_unique<EngineMatrixPlaybacks>(manager.queries(), manager.commands()),
                               std::make_unique<QuietDesk>(),
                               nullptr);
    frmCalveroMatrix &window = *editor.window();
    window.pickFirstMatrix(QStringLiteral("Wall"));
    window.resize(1280, 800);
    if (shown)
        window.show();
    manager.commands().clkAddPlaybackControl(1, false, false, false);
    manager.commands().setMaxStepsValue(1, 1);
    manager.commands().setCurrentStep(1, 1);
    QCoreApplication::processEvents();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++frame;
        for (int f = 1; f <= show.fixtureCount; ++f)
            show.channelMixedColour[size_t(show.fixtureStartChannel[size_t(f)] + 1)] =
                (f * 7919 + frame * 104729) & 0xFFFFFF;
        state.ResumeTiming();
        manager.HiResTimer1_Timer();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["pixels"] = double(editor.viewPixels().size());
}
} // namespace

BENCHMARK(BM_MatrixViewTick)->ArgsProduct({{16, 63}, {0, 1}})->Unit(benchmark::kMicrosecond);
