#pragma once
// Draws a picture turned, zoomed and faded onto another, as the matrix editor renders the frames
// of a picture effect. The result is a square of side c = round(zoom * floor(diagonal of the
// source)) centred on (centreX, centreY) of the target: every square pixel is mapped back into
// the source and sampled bilinearly from its four neighbours, each blended over what the target
// showed with the opacity (or not at all when it has the key colour). Pixels that map outside the
// source, onto its last column or onto its last row keep the target's colour. All the arithmetic
// runs in four-place decimals (Decimal4), so a frame comes out the same every time.
//
// The target is read in one block and written in one block, after every pixel has been worked out:
// a failure leaves it as it was. Failures throw: std::out_of_range for a square side below 1,
// std::overflow_error when an opacity outside 0..1 drives a colour byte outside 0..255,
// std::length_error for a square too large to hold in memory.
//
// `drawRotatedImage`: a picture turned, zoomed, keyed and faded onto another, sampled bilinearly in
// four-place decimals (`Decimal4`), read and written in one block each.
#include "matrix/Decimal4.h"
#include <cstdint>

class QImage;

// The value of pivotX / pivotY that asks for the source's centre.
inline constexpr int16_t RotatePivotCentre = -32767;

// target and source in QImage::Format_RGB32 (others are converted; the target keeps its format).
// angle in radians (the editor passes degrees * 0.0175), opacity 0..1, zoom above 0 (1 = natural).
// keyColour is matched byte by byte against the pixel's bytes in memory order: its low byte against
// the first byte (blue), its middle byte against green, its high byte against red. A pivot of
// RotatePivotCentre becomes round(w / 2) or round(h / 2) and is written back.
void drawRotatedImage(QImage &target, Decimal4 angle, int32_t centreX, int32_t centreY, int32_t w, int32_t h,
                      const QImage &source, int32_t keyColour, Decimal4 opacity, Decimal4 zoom, int16_t &pivotX,
                      int16_t &pivotY);
