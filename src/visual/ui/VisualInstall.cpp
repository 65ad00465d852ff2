#include "visual/ui/VisualInstall.h"
#include "visual/ui/VideoOutputInstall.h"
#include "core/Console.h"
#include "core/ui/Main.h"
#include "visual/ui/VisualiserHost.h"
#include <QMenu>

void installVisual(Console &console, Main &main)
{
    // The video output and the 3D visualiser install their answers here.
    installVideoOutput(console, main);

    // The 3D visualiser: View › "3D Visualizer" rebuilds its scene and shows it on top.
    auto *visualiser = new VisualiserHost(console, main);
    main.menuNamed(QStringLiteral("View"))->addAction(QStringLiteral("3D Visualizer"), visualiser,
                                                       &VisualiserHost::quillonVisualizer_Click);
}
