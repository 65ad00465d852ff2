#include "visual/ui/VisualInstall.h"

void installVisual(Console &, Main &)
{
    // The video output and the 3D visualiser install their answers here.
}
