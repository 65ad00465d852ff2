/*
 * Computes new pan or tilt levels from the current ones and holds no state, so mode, middle and
 * fixture numbers come in as arguments. The result of fanMiddle feeds fanOffset, whose offset then
 * shifts the coarse level in decrease and increase. The flip works apart from the fan: it turns
 * levels into degrees, adds or takes off a full turn and goes back through fromUnits.
 */
#include "attributes/PanTiltMoves.h"
#include "core/Rounding.h"
#include <array>
#include <cmath>
#include <cstdlib>

namespace PanTiltMoves {

namespace
{
// Indexed by FanMode and searched back into it, so the order must match the enumerators.
constexpr std::array<const char *, 4> FanCaptions = {"Fan Off", "Fan Center", "Fan Start", "Fan End"};

int nearest(float value)
{
    return int(roundHalfEven(double(value)));
}

// The pan levels of a position of u units (255 to a coarse level, the fine level the rest).
Levels fromUnits(long long u, bool hasFine, Levels now)
{
    const long long fine = std::llabs(u % 255);
    Levels l = now;
    l.coarse = nearest(std::fabs(float(u - fine) / 255.0f));
    if (hasFine)
        l.fine = int(fine);
    return l;
}
} // namespace

QString fanCaption(FanMode mode)
{
    return QLatin1String(FanCaptions[size_t(mode)]);
}

std::optional<FanMode> fanModeOf(const QString &caption)
{
    for (size_t i = 0; i < FanCaptions.size(); ++i)
        if (caption == QLatin1String(FanCaptions[i]))
            return FanMode(i);
    return std::nullopt;
}

FanMode nextFanMode(FanMode mode)
{
    return mode == FanMode::End ? FanMode::Off : FanMode(int(mode) + 1);
}

float fanMiddle(int selectedCount)
{
    return float(selectedCount) / 2.0f + 1.3f;
}

float fanOffset(FanMode mode, int ordinal, float middle, int firstFixture, int lastFixture)
{
    switch (mode) {
    case FanMode::Center: return float(ordinal) - middle;
    case FanMode::Start: return float(ordinal);
    // Counts down from the span of fixture numbers, not from the number selected: with first 3 and
    // last 6, ordinals 1 to 4 give 2, 1, 0 and -1.
    case FanMode::End: return float((lastFixture - firstFixture) - ordinal);
    case FanMode::Off: break;
    }
    return 0;
}

Levels decrease(Levels now, bool hasFine, int step, float offset)
{
    const float n = float(now.coarse - 1) - offset;
    Levels l = now;
    if (!hasFine) {
        if (n >= 0)
            l.coarse = nearest(n);
        return l;
    }
    // The fine level must stay above 0, else the coarse one steps: 100/3 with step 5 and offset 2
    // becomes 97/255. An n of 256 or more, from a negative offset, leaves both levels alone.
    if (now.fine - step > 0) {
        l.fine = now.fine - step;
    } else if (n < 0) {
        l = {0, 0};
    } else if (n < 256) {
        l = {nearest(n), 255};
    }
    return l;
}

Levels increase(Levels now, bool hasFine, int step, float offset)
{
    const float n = offset + float(now.coarse + 1);
    Levels l = now;
    if (!hasFine) {
        if (n <= 255)
            l.coarse = nearest(n);
        return l;
    }
    if (now.fine + step <= 255)
        l.fine = now.fine + step;
    else if (n > 255)
        l = {255, 255};
    else
        l = {nearest(n), 0};
    return l;
}

std::optional<Levels> flip(int panRange, Levels now, bool hasFine)
{
    if (panRange < 361)
        return std::nullopt;
    // With range 540 and levels 200/0, u is 51000 and a about 423.5 degrees; a turn less, rounded,
    // is 64 degrees or 7707 units, which gives 30/57.
    const long long u = (long long)now.coarse * 255 + (hasFine ? now.fine : 0);
    const float k = float(panRange) / 65025.0f; // degrees per unit
    const float a = k * float(u);
    std::optional<Levels> turned;
    const auto turnTo = [&](float angle) {
        const int whole = nearest(angle);
        turned = fromUnits(nearest(float(whole) / k), hasFine, turned.value_or(now));
    };
    if (a > 360)
        turnTo(a - 360);
    if (a < float(panRange - 360))
        turnTo(a + 360);
    return turned;
}

} // namespace PanTiltMoves
