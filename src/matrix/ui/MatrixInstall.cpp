#include "matrix/ui/MatrixInstall.h"
#include "automation/SoundTrigger.h"
#include "automation/ui/BeatDetect.h"
#include "automation/ui/SoundTriggerWindows.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "engine/PlaybackManager.h"
#include "engine/PlaybackQueries.h"
#include "matrix/EngineMatrixPlaybacks.h"
#include "matrix/MatrixCellGeometry.h"
#include "matrix/SoundToMatrixEffects.h"
#include "matrix/ui/MatrixEditorMainDesk.h"
#include "matrix/ui/MatrixEditorWindows.h"
#include "matrix/ui/frmCalveroMatrix.h"
#include "matrix/ui/frmMatrixAddressing.h"
#include "patch/PatchHooks.h"
#include <QPointer>
#include <memory>

namespace
{
// The one addressing window, made when first asked for; it answers the patch's request.
class MatrixAddressingWindows : public QObject, public PatchMatrixAddressingPort
{
public:
    MatrixAddressingWindows(Console &console, Main &main)
        : QObject(&console), m_console(console), m_main(main),
          m_port(console.hooks().install<PatchMatrixAddressingPort>(*this))
    {
        setObjectName(QStringLiteral("matrixAddressingWindows"));
    }

    void showMatrixAddressing(const QString &matrixName) override
    {
        frmMatrixAddressing &w = window();
        w.setMatrixName(matrixName);
        w.showOnTop();
    }

private:
    frmMatrixAddressing &window()
    {
        if (!m_window) {
            m_window = new frmMatrixAddressing(m_console, &m_main);
            m_main.keyRouter().registerWindow(m_window, KeyRouter::Route::Direct);
        }
        return *m_window;
    }

    Console &m_console;
    Main &m_main;
    QPointer<frmMatrixAddressing> m_window;
    HookRegistration m_port;
};

// The playbacks' sound-to-matrix effects, on the sound window's Sensitivity slider; starting one
// starts the sound capture as the sound window's own start does. A step starts its effect on the
// frame tick, so the card is opened just after the tick, never inside it.
void installSoundToMatrix(Console &console)
{
    auto *sound = console.find<SoundTrigger>();
    if (!sound)
        return;
    auto *effects =
        new SoundToMatrixEffects(console.showModel(), sound->detector(), console.clock(), console.hooks(), &console);
    if (const PlaybackQueries *playbacks = PlaybackQueries::of(console))
        playbacks->onTick(PlaybackQueries::Tick::PlaybacksCleared, effects, [effects] { effects->playbacksClosed(); });
    if (auto *windows = console.find<SoundTriggerWindows>())
        QObject::connect(effects, &SoundToMatrixEffects::captureWanted, &windows->window(),
                         [window = &windows->window()] { window->startForMatrix(true); }, Qt::QueuedConnection);
}

} // namespace

void installMatrix(Console &console, Main &main)
{
    installSoundToMatrix(console);
    if (auto *manager = console.find<PlaybackManager>()) {
        auto *editor = new MatrixEditorWindows(
            console, std::make_unique<EngineMatrixPlaybacks>(manager->queries(), manager->commands()),
            std::make_unique<MatrixEditorMainDesk>(console, main), &main);
        main.keyRouter().registerWindow(editor->window(), KeyRouter::Route::Direct);
        main.setMenuCommand(QStringLiteral("clkViewCalveroPixel"), [editor] { editor->showEditor(); });
    }
    MatrixCellGeometry::of(console);
    auto *windows = new MatrixAddressingWindows(console, main);
    // The layout window's "Edit Matrix": the matrix of the layer it shows.
    QObject::connect(&FixtureSelection::of(console), &FixtureSelection::editMatrixRequested, windows,
                     [windows](const QString &matrixName) { windows->showMatrixAddressing(matrixName); });
}
