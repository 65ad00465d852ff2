#include "attributes/PadGeometry.h"
#include "core/Rounding.h"
#include <algorithm>
#include <cmath>

namespace PadGeometry {

double dotPlace(int level, double extent)
{
    return (extent - DotSize) / 256 * std::abs(level - 256);
}

float levelAt(double point, double extent)
{
    const float travel = float(extent - DotSize);
    return std::fabs(float(point) / (travel / 65536.0f) - 65536.0f) / 256.0f;
}

bool inTravel(float v)
{
    return v >= 0 && v < 256;
}

int coarseLevel(float v)
{
    return int(roundHalfEven(double(v) - 0.5));
}

int fineLevel(float v)
{
    return int(roundHalfEven(double(v) * 256)) % 256;
}

QString labelText(float v, const QString &name)
{
    return QString::number(coarseLevel(v)) + QStringLiteral(" :") + name + QStringLiteral(": ") +
           QString::number(qint64(roundHalfEven(double(v) * 256)));
}

double heldPoint(double point, double extent)
{
    if (point > extent - DotSize)
        return extent - DotSize;
    if (point <= 0)
        return HeldInside;
    return point;
}

int shapeCentre(double point, double extent)
{
    // The level the pad's formula gives, before its sign is dropped: a cross beyond the travel's end
    // stands for level 0 (not for a level folded back up), one before its start for 255.
    const double v = (65536 - (point - CrossSize / 2) / ((extent - DotSize) / 65536)) / 256;
    return int(std::clamp(roundHalfEven(v), 0.0, 255.0));
}

double crossPlace(int level, double extent)
{
    return roundHalfEven(std::fabs((extent - DotSize) * (level - 256) / 256));
}

bool isOnCenterCross(double x, double y, double crossLeft, double crossTop, double crossWidth, double crossHeight)
{
    return crossLeft - CrossReach < x && x < crossLeft + crossWidth + CrossReach && crossTop - CrossReach < y &&
           y < crossTop + crossHeight + CrossReach;
}

namespace
{
constexpr double NameGap = 30;
constexpr double FlipIndent = 100;

// The flip and under it the shape generator's frame, right of the height slider, as tall as the pad.
// A short window gives the pad less height than the frame needs to show whole: the column then
// reaches up towards the tab rows, never down past the labels' top (the tilt label and its lock
// reach under the column). It is as wide as the frame asks, as far as the window reaches.
void placeShapeColumn(const LayoutInput &in, Layout &l, double labelTop)
{
    const Rect &p = l.pad;
    const double left = p.left + p.width + in.sliderThickness;
    double frameHeight = std::max(p.height - in.flipHeight, in.shapeLeastHeight);
    double top = p.top;
    if (top + in.flipHeight + frameHeight > labelTop)
        top = std::min(top, std::max(in.tabRowsBottom + NameGap, labelTop - in.flipHeight - frameHeight));
    frameHeight = std::min(frameHeight, labelTop - top - in.flipHeight);
    const double width = std::max(std::min(in.shapeWidth, in.windowWidth - left), in.shapeLeastWidth);
    l.flip = {left + FlipIndent, top, in.flipWidth, in.flipHeight};
    l.shapeFrame = {left, top + in.flipHeight, width, frameHeight};
}
} // namespace

Layout layout(const LayoutInput &in)
{
    Layout l;
    const double s = in.sliderThickness;
    const double w = in.windowWidth;
    double side = (w - std::fmod(roundHalfEven(w), 256.0)) - 2 * s;
    if (in.windowHeight - 2048 < side)
        side = (in.windowHeight - 2048) - 2 * s;
    side = std::max(side, DotSize + 1);
    l.pad = {w / 2 - side / 2, in.windowHeight / 2 - side / 2, side, side};
    const Rect &p = l.pad;
    l.sizeX = {p.left, p.top + p.height, p.width, s};
    l.sizeY = {p.left + p.width, p.top, s, p.height};
    const double labelTop = p.top + p.height + s;
    l.lblPan = {p.left - in.labelWidth / 2, labelTop, in.labelWidth, in.labelHeight};
    l.lblTilt = {p.left + p.width - in.labelWidth / 2, labelTop, in.labelWidth, in.labelHeight};
    l.cLockPan = {l.lblPan.left - 100, labelTop + in.labelHeight, in.labelWidth + 200, in.lockHeight};
    l.cLockTilt = {l.lblTilt.left - 100, labelTop + in.labelHeight, in.labelWidth + 200, in.lockHeight};
    // The name stands centred over the pad: under it lies the width slider, and between the pan and
    // tilt labels a small window leaves no room for it.
    l.lblFixtureName = {p.left + p.width / 2 - in.nameWidth / 2, p.top - in.nameHeight - NameGap, in.nameWidth,
                        in.nameHeight};
    l.frmMove = {p.left - in.moveWidth, p.top + p.height / 2 - in.moveHeight / 2, in.moveWidth, in.moveHeight};
    placeShapeColumn(in, l, labelTop);
    return l;
}

} // namespace PadGeometry
