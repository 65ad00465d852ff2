#include "core/ScrollGeometry.h"

#include "core/Rounding.h"

#include <algorithm>
#include <limits>

namespace ScrollGeometry {

namespace {

bool fits16(long long value)
{
    return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
}

} // namespace

int16_t toInt16(double value)
{
    const double rounded = roundHalfEven(value);
    return int16_t(std::clamp(rounded, double(std::numeric_limits<int16_t>::min()),
                              double(std::numeric_limits<int16_t>::max())));
}

Extents measure(const std::vector<ControlBox> &controls)
{
    long long lowest = 0;
    long long rightmost = 0;
    for (const ControlBox &c : controls) {
        if (!c.visible)
            continue;
        const long long bottom = static_cast<long long>(c.top) + c.height;
        if (bottom > lowest && fits16(bottom + Margin))
            lowest = bottom + Margin;
        const long long right = static_cast<long long>(c.left) + c.width;
        if (right > rightmost && fits16(right + Margin))
            rightmost = right + Margin;
    }
    return {int16_t(lowest - 25), int16_t(rightmost - 25)};
}

Extents fullSize(const std::vector<ControlBox> &controls, int hScrollHeight, int vScrollWidth)
{
    long long bottom = 0;
    long long right = 0;
    for (const ControlBox &c : controls) {
        bottom = std::max(bottom, static_cast<long long>(c.top) + c.height);
        right = std::max(right, static_cast<long long>(c.left) + c.width);
    }
    return {toInt16(double(bottom + hScrollHeight)), toInt16(double(right + vScrollWidth))};
}

Fit fit(const FitInput &in)
{
    Fit out;
    out.vScrollLeft = in.outerWidth - in.vScrollWidth;
    out.vScrollVisible = in.outerHeight - in.extents.contentHeight <= 0;
    if (!(in.clientHeight > in.hScrollHeight && in.outerWidth > in.vScrollWidth))
        return out;
    out.sized = true;

    out.hScrollEnabled = in.extents.contentWidth - in.outerWidth >= 0;
    out.hScrollWidth = in.clientWidth - in.vScrollWidth;
    if (out.hScrollEnabled) {
        out.hRange = BarRange{0, toInt16(in.extents.contentWidth - in.outerWidth),
                              toInt16(10 * in.twipsPerPixelX), toInt16(in.clientWidth - in.vScrollWidth)};
    }
    if (in.vScrollEnabled) {
        out.vScrollHeight = in.clientHeight - in.hScrollHeight - 250;
        out.vRange = BarRange{0, toInt16(in.extents.contentHeight - in.outerHeight),
                              toInt16(10 * in.twipsPerPixelY), toInt16(in.clientHeight - in.hScrollHeight)};
    } else {
        out.vScrollHeight = in.clientHeight - in.hScrollHeight + 250;
    }
    return out;
}

} // namespace ScrollGeometry
