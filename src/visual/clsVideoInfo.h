#pragma once
// The values last sent to the video control for one layer by the picture setters and moveLayer:
// the converted values that went out, not the 0 to 255 inputs.
#include <cstdint>

struct clsVideoInfo {
    double videoRate = 0;
    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t hue = 0;
    int32_t saturation = 0;
    int32_t leftPosition = 0;
    int32_t topPosition = 0;
    int32_t theWidth = 0;
    int32_t theHeigth = 0;
};
