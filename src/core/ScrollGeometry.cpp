/*
 * Works out how far a window's controls reach and how its two scroll bars are placed and ranged
 * for them. measure and fullSize each reduce a list of control boxes to an Extents, and fit takes
 * such an Extents together with the window's present sizes. The functions keep no state, so the
 * caller carries the result of one to the next.
 */
#include "core/ScrollGeometry.h"

#include "core/NumberText.h"

#include <algorithm>
#include <limits>

namespace ScrollGeometry {

Extents measure(const std::vector<ControlBox> &controls)
{
    long long lowest = 0;
    long long rightmost = 0;
    for (const ControlBox &c : controls) {
        if (!c.visible)
            continue;
        const long long bottom = static_cast<long long>(c.top) + c.height;
        // Bottoms of 1000 and then 4500 raise this to 5000 once, so contentHeight is 4975; met the
        // other way round they give 8475, so the order of the list matters.
        if (bottom > lowest && fitsInt<int16_t>(bottom + Margin))
            lowest = bottom + Margin;
        const long long right = static_cast<long long>(c.left) + c.width;
        if (right > rightmost && fitsInt<int16_t>(right + Margin))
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
    // An edge past 16 bits is clamped here, not passed over as in measure.
    return {roundToIntClamped<int16_t>(double(bottom + hScrollHeight)), roundToIntClamped<int16_t>(double(right + vScrollWidth))};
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
        // The enabling test keeps this maximum at zero or above.
        out.hRange = BarRange{0, roundToIntClamped<int16_t>(in.extents.contentWidth - in.outerWidth),
                              roundToIntClamped<int16_t>(10 * in.twipsPerPixelX), roundToIntClamped<int16_t>(in.clientWidth - in.vScrollWidth)};
    }
    if (in.vScrollEnabled) {
        out.vScrollHeight = in.clientHeight - in.hScrollHeight - 250;
        out.vRange = BarRange{0, roundToIntClamped<int16_t>(in.extents.contentHeight - in.outerHeight),
                              roundToIntClamped<int16_t>(10 * in.twipsPerPixelY), roundToIntClamped<int16_t>(in.clientHeight - in.hScrollHeight)};
    } else {
        out.vScrollHeight = in.clientHeight - in.hScrollHeight + 250;
    }
    return out;
}

} // namespace ScrollGeometry
