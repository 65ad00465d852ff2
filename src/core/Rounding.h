#pragma once
// The console's three ways of turning a real number into a whole one. Every level, time and
// position calculation uses one of these, so results match the stored shows and sequences:
//   roundHalfEven  what the console calls rounding (2.5 -> 2, 3.5 -> 4, -2.5 -> -2)
//   vbInt          Int: the next whole number down (-2.5 -> -3)
//   vbFix          Fix: the whole part, cut toward zero (-2.5 -> -2)
// The program never leaves the default rounding mode (to nearest, ties to even), which nearbyint
// follows.
#include <cmath>

inline double roundHalfEven(double value)
{
    return std::nearbyint(value);
}

inline double vbInt(double value)
{
    return std::floor(value);
}

inline double vbFix(double value)
{
    return std::trunc(value);
}
