#pragma once
// Twips per pixel of a real screen (15 at 96 dpi); widgets convert stored twips with these.
#include "platform/Twips.h"

class QScreen;

namespace Twips {
// The screen's logical dpi across and down; a null screen counts as 96 dpi.
double perPixelX(const QScreen *screen);
double perPixelY(const QScreen *screen);
} // namespace Twips
