#pragma once
// How much of the screen differs from what a window draws: a window that stops repainting leaves the
// screen showing what it drew before.
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>

namespace screenShare
{
// The share of the pixels of `area` (global) where the screen differs from `drawn` (what a widget's
// grab() gives for that area); 1 when the two cannot be compared.
inline double staleShare(const QImage &drawnImage, const QRect &area)
{
    const QImage drawn = drawnImage.convertToFormat(QImage::Format_RGB32);
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (drawn.size() != shown.size() || drawn.isNull())
        return 1;
    int differ = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differ += drawn.pixel(x, y) != shown.pixel(x, y);
    return double(differ) / (drawn.width() * drawn.height());
}
} // namespace screenShare
