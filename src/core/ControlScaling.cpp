/*
 * Scales design placements and font sizes by the window's ratios and works out centring offsets.
 */
#include "core/ControlScaling.h"
#include "core/NumberText.h"

#include "core/Rounding.h"
#include "core/ScrollGeometry.h"

namespace ControlScaling {

Box scale(const controlPlacement &design, double widthRatio, double heightRatio, bool keepHeight,
          int currentHeight)
{
    Box b;
    b.left = roundToIntClamped<int16_t>(design.left * widthRatio);
    b.width = roundToIntClamped<int16_t>(design.width * widthRatio);
    // The kept height passes through as it came, neither scaled nor clamped.
    b.height = keepHeight ? currentHeight : roundToIntClamped<int16_t>(design.height * heightRatio);
    b.top = roundToIntClamped<int16_t>(design.top * heightRatio);
    return b;
}

int16_t fontSizeFor(double heightRatio)
{
    // Fractions of the ratio are dropped first: 1.9 gives 8 points, 2.0 gives 16.
    const double whole = floorWhole(heightRatio);
    return whole > 0 ? roundToIntClamped<int16_t>(whole * 8) : 0;
}

int16_t fontSizeFor(float originalSize, double heightRatio)
{
    if (floorWhole(heightRatio) <= 0)
        return 0;
    // Here the product is floored, not the ratio: 10 points at 1.55 give 15.
    return roundToIntClamped<int16_t>(floorWhole(double(originalSize) * heightRatio));
}

int centredOffset(double outerLength, double innerLength)
{
    return int(roundHalfEven(outerLength - innerLength)) / 2;
}

} // namespace ControlScaling
