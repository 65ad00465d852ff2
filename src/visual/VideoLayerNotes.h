#pragma once
// The media-notes text a media step hands the video output with its file: nine numbers joined by ":"
// (brightness, contrast, hue, saturation, play rate, width, height, left, top; each 0 to 255). It
// counts only when it is not empty and its ninth field is not empty; a field that does not begin
// with a number reads as 0.
#include <QString>
#include <array>
#include <optional>

namespace VideoLayerNotes {

enum Field { Brightness, Contrast, Hue, Saturation, Rate, Width, Height, Left, Top, FieldCount };

// The fields as numbers (the whole-number ones rounded half to even, the rate kept as it is), or
// nothing when the text does not count.
std::optional<std::array<double, FieldCount>> read(const QString &notes);

// The text the media wheels write: the nine values joined by ":".
QString join(const std::array<QString, FieldCount> &values);

} // namespace VideoLayerNotes
