#pragma once
// The texts of a schedule row's "Length" cell: a sequence's total step time and a media file's
// playing time. The cell is for the operator's eyes only; nothing reads it back.
//
// " ##.## " + " secs" from the step times of a `.ASQ` read through `SequenceFile`; "mm:ss" for
// media.
#include <QString>
#include <optional>

namespace ScheduleLengths {

// The seconds as the pattern " ##.## " gives them (two decimals at most, no zeros the pattern does
// not ask for: 2.25 -> " 2.25 ", 2 -> " 2. ", 0.5 -> " .5 "), then " secs".
QString sequenceLengthText(float seconds);
// Whole minutes and the seconds left, each at least two digits: 125.4 -> "02:05", 59.6 -> "01:00".
QString mediaLengthText(double seconds);
// The step times of a sequence file (.ASQ) added up in single precision, as the steps are stored;
// nothing when the file cannot be read or its sum is no number.
std::optional<float> sequenceSeconds(const QString &path);

} // namespace ScheduleLengths
