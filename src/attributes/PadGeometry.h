#pragma once
// The pan and tilt pad's arithmetic, in twips of the pad (its top-left corner is 0, 0). Both
// directions are reversed: the left and top edges are the highest levels, the right and bottom
// edges level 0. A dot is 300 twips, so the travel is the pad's extent less 300.
//
// A position is a level v from 0 up to (not including) 256, held as a single-precision number, so
// that a point gives the same coarse and fine levels and the same label as it always has.
#include <QString>

namespace PadGeometry {

constexpr double DotSize = 300;      // 20 pixels
constexpr double DotGrabSize = 250;  // a press within this box from a dot's corner takes the dot
constexpr double CrossSize = 480;    // the centre cross, 32 pixels
constexpr double CrossReach = 50;    // a press this close around the cross takes the cross
constexpr double HeldInside = 20;    // a drag left of or above the pad holds this far inside

// Where a dot stands for a coarse level: (extent - 300) / 256 x |level - 256|.
double dotPlace(int level, double extent);
// The level of a point: |point / ((extent - 300) / 65536) - 65536| / 256.
float levelAt(double point, double extent);
bool inTravel(float v); // 0 <= v < 256
// What a level writes: the coarse level (v - 0.5 to the nearest whole number, halves to even) and
// the fine one (v x 256 to the nearest whole number, its remainder after 256).
int coarseLevel(float v);
int fineLevel(float v);
// "127 :PAN: 32640" for v = 127.5 and the name "PAN".
QString labelText(float v, const QString &name);
// A dragged point held on the pad: beyond the travel's end it is the end, at or before the pad's
// edge it is 20 twips in.
double heldPoint(double point, double extent);

// The shape centre the cross stands for when its centre is dragged to `point`, held to 0 to 255
// (a cross dragged off the travel would otherwise give levels above 255 or folded back ones).
int shapeCentre(double point, double extent);
// Where the cross's corner stands for a shape centre level: |(extent - 300) x (level - 256) / 256|,
// to the nearest whole number.
double crossPlace(int level, double extent);

// A point strictly within 50 twips around the cross.
bool isOnCenterCross(double x, double y, double crossLeft, double crossTop, double crossWidth, double crossHeight);

// The Joystick tab's layout, in twips of the window: the pad square in the window's middle, as tall
// as the window leaves under its tab rows (less the two size sliders), the labels and lock buttons
// under its corners, the fixture's name over it, the flip and the shape generator's frame at its right.
struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
};
struct Layout {
    Rect pad, sizeX, sizeY, lblPan, lblTilt, cLockPan, cLockTilt, lblFixtureName, frmMove, flip, shapeFrame;
};
struct LayoutInput {
    double windowWidth = 0, windowHeight = 0;
    double sliderThickness = 0;             // the size sliders' height (sizeX) and width (sizeY)
    double labelWidth = 0, labelHeight = 0; // lblPan and lblTilt
    double nameWidth = 0, nameHeight = 0;   // lblFixtureName
    double moveWidth = 0, moveHeight = 0;   // frmMove
    double lockHeight = 0;
    double tabRowsBottom = 0;               // the second tab row's lower edge
    double flipWidth = 0, flipHeight = 0;   // command360Flip
    // The shape generator's frame: the width it asks for, and the least size that shows it whole.
    double shapeWidth = 0, shapeLeastWidth = 0, shapeLeastHeight = 0;
};
Layout layout(const LayoutInput &in);

} // namespace PadGeometry
