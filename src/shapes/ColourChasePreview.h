#pragma once
// The preview of a colour chase: one horizontal line per colour, in list order from the top edge,
// on black. With w the line width, line i (from 1) lies at height 8 x w x (i - 1); w is 1 for an
// empty list, else the preview's height / colours x 0.12, to the nearest whole number (halves to
// even). One painter draws it for the editor's preview and for a profile's thumbnail, which is
// rendered off the screen, so whatever covers the editor never gets into the picture.
#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

class QPainter;

namespace ColourChasePreview
{

// The preview's size in pixels (the editor's preview box and the thumbnails alike).
constexpr int Width = 180;
constexpr int Height = 150;

int lineWidth(int height, int colours);
void paint(QPainter &painter, const QSize &size, const std::vector<int32_t> &colours);
QImage thumbnail(const std::vector<int32_t> &colours);

} // namespace ColourChasePreview
