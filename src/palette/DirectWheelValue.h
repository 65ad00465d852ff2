#pragma once
// The value typed into the palette's direct-value box as it is committed to an attribute wheel:
// anything that reads as a number below 0 becomes "0", above 255 becomes "255"; everything else
// (a fraction, letters, an empty box) stays as typed, and the wheel reads its leading number.
#include <QString>

namespace DirectWheelValue {
QString committedText(const QString &typed);
} // namespace DirectWheelValue
