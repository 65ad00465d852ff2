#pragma once
// A plain value range: the lowest and the highest level of a named range of a channel. The preset
// library hands these to the palette window's level slider.
#include <cstdint>

struct clsMinMax {
    int32_t MAX = 0;
    int32_t min = 0;
};
