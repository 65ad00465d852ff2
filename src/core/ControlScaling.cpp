#include "core/ControlScaling.h"

#include "core/Rounding.h"
#include "core/ScrollGeometry.h"

namespace ControlScaling {

Box scale(const controlPlacement &design, double widthRatio, double heightRatio, bool keepHeight,
          int currentHeight)
{
    Box b;
    b.left = ScrollGeometry::toInt16(design.left * widthRatio);
    b.width = ScrollGeometry::toInt16(design.width * widthRatio);
    b.height = keepHeight ? currentHeight : ScrollGeometry::toInt16(design.height * heightRatio);
    b.top = ScrollGeometry::toInt16(design.top * heightRatio);
    return b;
}

int16_t fontSizeFor(double heightRatio)
{
    const double whole = vbInt(heightRatio);
    return whole > 0 ? ScrollGeometry::toInt16(whole * 8) : 0;
}

int16_t fontSizeFor(float originalSize, double heightRatio)
{
    if (vbInt(heightRatio) <= 0)
        return 0;
    return ScrollGeometry::toInt16(vbInt(double(originalSize) * heightRatio));
}

int centredOffset(double outerLength, double innerLength)
{
    return int(roundHalfEven(outerLength - innerLength)) / 2;
}

} // namespace ControlScaling
