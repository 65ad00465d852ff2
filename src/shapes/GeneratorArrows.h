#pragma once
// The up-down arrows of the shape generator window, as rules on the text of their box: the new text,
// or nothing when the box stays as it is. A box whose text is not a plain number is left alone by
// every arrow (the operator sees what they typed and can mend it).
//
//   box        up                              down
//   StepStart  T + 1 while T < S               T - 1 while T > 1
//   StepEnd    T + 1 while T < S               T - 1 while T > 1
//   Offset     1 from F on, else T + 1         1 at F, else T - 1 while T >= 1
//   Rotate     T + 5 below 360, else 1         1 from 360 on, else T - 1 while T >= 1
//   Shift      1 at S, else T + 1 while T < S  1 at S, else T - 1 while T > -S
//
// S is the current playback's step count, F the number of fixtures.
#include <QString>
#include <optional>

namespace GeneratorArrows {

enum class Box { StepStart, StepEnd, Offset, Rotate, Shift };

std::optional<QString> step(Box box, bool up, const QString &text, int steps, int fixtures);

} // namespace GeneratorArrows
