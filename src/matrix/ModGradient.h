#pragma once
// Colour gradients for the matrix editor: a colour split into its parts, a picture filled with a
// gradient through colour stops (linear at any angle, or radial around a centre), and a pattern of
// short diagonal strokes in the stop colours. Each gradient step is drawn as one line or one
// filled circle, never pixel by pixel.
//
// `splitColor`, `drawGradient` (linear at any angle, radial rings) and `drawStopPattern` on a
// `Picture`: a `QImage` drawn with `QPainter` without antialiasing, in pixels or twips.
#include <QString>
#include <cstdint>
#include <vector>

class Picture;
class Prompter;

struct colorParts {
    int32_t red = 0, green = 0, blue = 0;
    bool operator==(const colorParts &) const = default;
};

struct gradientStop {
    int32_t colour = 0;    // the console's colour number
    float position = 0;    // percent along the gradient: linear 0 start .. 100 end; radial 0 edge .. 100 centre
};

// A stop array as the editor keeps it: elements from lowerBound on, the last one a sentinel that
// is not a stop (the editor's has position -1).
struct GradientStops {
    std::vector<gradientStop> elements;
    int lowerBound = 1;
};

enum class GradientKind : int32_t { Linear = 0, Radial = 1 };

colorParts splitColor(int32_t colour);

// Fills the picture with the gradient of kind 0 (linear at angle degrees) or 1 (radial around
// centreX, centreY in pixels, 0 standing for the picture's middle); any other kind only clears it.
// The caller's stops are not changed. A failure (the overflow an angle of -90 gives, whose tangent
// is huge) is told through the prompter and ends the drawing where it stands.
void drawGradient(Picture &picture, const GradientStops &stops, int32_t kind, float angle, int32_t centreX,
                  int32_t centreY, Prompter &prompter);
// The same drawing where no prompter may be asked (beside the user-interface thread): the failure's
// text returned instead, "" when it drew.
QString drawGradientOrWhy(Picture &picture, const GradientStops &stops, int32_t kind, float angle, int32_t centreX,
                          int32_t centreY);

// Strokes from (x, y) to (x + i, y + i) at every odd x and y, for every stop i in turn.
void drawStopPattern(Picture &picture, const GradientStops &stops, int32_t kind);
