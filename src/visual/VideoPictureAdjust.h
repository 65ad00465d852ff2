#pragma once
// The four picture adjustments of a video layer, applied to a picture: brightness −255..255 (added,
// halved), contrast −100..100 (a percentage more or less around the middle grey), hue −180..180
// (degrees turned), saturation −100..206 (a percentage more or less). All zero leaves the picture
// as it is; the result is written into `out`, whose buffer is kept when its size fits.
#include <QImage>

struct VideoPictureAdjust {
    int brightness = 0;
    int contrast = 0;
    int hue = 0;
    int saturation = 0;

    bool isNeutral() const { return brightness == 0 && contrast == 0 && hue == 0 && saturation == 0; }
    void apply(const QImage &in, QImage &out) const;
};
