/*
 * Divides the 1440 twips of an inch by a screen's logical dpi (120 dpi gives 12), falling back to
 * 15 without a screen or a positive dpi.
 */
#include "platform/ScreenTwips.h"

#include <QScreen>

namespace {
double perPixelAt(double dpi)
{
    return dpi > 0 ? Twips::perPixel(dpi) : double(Twips::PerPixelAt96Dpi);
}
} // namespace

namespace Twips {

double perPixelX(const QScreen *screen)
{
    return screen ? perPixelAt(screen->logicalDotsPerInchX()) : double(PerPixelAt96Dpi);
}

double perPixelY(const QScreen *screen)
{
    return screen ? perPixelAt(screen->logicalDotsPerInchY()) : double(PerPixelAt96Dpi);
}

} // namespace Twips
