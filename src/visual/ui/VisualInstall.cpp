#include "visual/ui/VisualInstall.h"
#include "visual/ui/VideoOutputInstall.h"
#include "core/Console.h"
#include "core/ui/Main.h"
#include "visual/ui/VisualiserHost.h"
#include "platform/EngineLock.h"
#include <QMenu>

void installVisual(Console &console, Main &main)
{
    // The video output and the 3D visualiser install their answers here.
    installVideoOutput(console, main);

    // The 3D visualiser: View › "3D Visualizer" rebuilds its scene and shows it on top.
    auto *visualiser = new VisualiserHost(console, main);
    // The view is built (its GL context, scene and models) with the engine lock let go.
    main.menuNamed(QStringLiteral("View"))->addAction(
        QStringLiteral("3D Visualizer"), visualiser,
        EngineLock::asWindowWork([visualiser] { visualiser->quillonVisualizer_Click(); }));
}
