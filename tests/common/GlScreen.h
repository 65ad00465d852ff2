#pragma once
// What the OpenGL tests ask of the screen they run on: an X server with working OpenGL, and how
// much light a picture of the view holds.
#include "visual/ui/ThreeDView.h"
#include <QGuiApplication>
#include <QImage>

namespace glScreen
{
// An X server with OpenGL: elsewhere a GL test has nothing to look at and skips.
inline bool onARealScreen()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && ThreeDView::openGLAvailable();
}

// Sums the light of the pixels.
inline double brightness(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum += qRed(p) + qGreen(p) + qBlue(p);
        }
    return sum;
}
} // namespace glScreen
