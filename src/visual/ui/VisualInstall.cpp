#include "visual/ui/VisualInstall.h"
#include "visual/ui/VideoOutputInstall.h"

void installVisual(Console &console, Main &main)
{
    // The video output and the 3D visualiser install their answers here.
    installVideoOutput(console, main);
}
