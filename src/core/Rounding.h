#pragma once
// The console's three ways of turning a real number into a whole one. Every level, time and
// position calculation uses one of these, so results match the stored shows and sequences:
//   roundHalfEven  what the console calls rounding (2.5 -> 2, 3.5 -> 4, -2.5 -> -2)
//   floorWhole     the next whole number down (-2.5 -> -3)
//   truncateWhole  the whole part, cut toward zero (-2.5 -> -2)
// The program never leaves the default rounding mode (to nearest, ties to even), which nearbyint
// follows. Whole numbers of a given type, range-checked, come from core/NumberText.h.
#include <cmath>

inline double roundHalfEven(double value)
{
    return std::nearbyint(value);
}

inline double floorWhole(double value)
{
    return std::floor(value);
}

inline double truncateWhole(double value)
{
    return std::trunc(value);
}
