#pragma once
// The numbered line preview of a movement shape, in the preview's own units (twips) on a black square
// of 2580: step i stands at ((255 - pan) * 10, (255 - tilt) * 10), so pan 255 is on the left edge and
// tilt 255 at the top; a line runs from each step to the next (the last is not joined back to the
// first), and each step's number stands with its left edge on the point and its top 100 above it.
//
// One painter draws it for the browser's preview box and for the thumbnails, which are rendered off
// the screen into an image: whatever covers the window never gets into a thumbnail.
#include "shapes/MovementShapeFile.h"
#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

class QPainter;

namespace ShapePreview {

constexpr int SizeTwips = 2580;
constexpr int TwipsPerPixel = 15;
constexpr int SizePixels = SizeTwips / TwipsPerPixel;
constexpr int LabelWidth = 225; // twips
constexpr int LabelHeight = 210;
constexpr int PreviewLineWidth = 3; // pixels
constexpr int ThumbnailLineWidth = 6;

struct Line {
    QPoint from, to; // twips
};
struct Label {
    QString caption;
    QPoint topLeft; // twips
};

QPoint pointOf(const ShapeStep &step);
std::vector<Line> lines(const std::vector<ShapeStep> &steps);
std::vector<Label> labels(const std::vector<ShapeStep> &steps);

struct Style {
    int lineWidth = PreviewLineWidth;
    bool numbers = true;
};
// Paints the preview onto a painter whose device is SizePixels square (black first).
void paint(QPainter &painter, const std::vector<ShapeStep> &steps, const Style &style);
// The thumbnail: thick white lines on black, no numbers.
QImage thumbnail(const std::vector<ShapeStep> &steps);

} // namespace ShapePreview
