/*
 * Computes the next text for a box when one of its arrows is pressed. step parses the text, hands
 * the number to the rule for that box and turns the result back into text; a rule that returns
 * nothing leaves the box unchanged.
 */
#include "shapes/GeneratorArrows.h"
#include "core/NumberText.h"

namespace GeneratorArrows {
namespace {

std::optional<double> rangeStep(bool up, double t, int steps)
{
    if (up)
        return t < steps ? std::optional(t + 1) : std::nullopt;
    return t > 1 ? std::optional(t - 1) : std::nullopt;
}

std::optional<double> offsetStep(bool up, double t, int fixtures)
{
    if (up)
        return t >= fixtures ? 1 : t + 1;
    // Only an exact match jumps to 1. With 12 fixtures, 12 goes to 1 but 20 goes to 19.
    if (t == fixtures)
        return 1;
    return t >= 1 ? std::optional(t - 1) : std::nullopt;
}

std::optional<double> rotateStep(bool up, double t)
{
    // The limit is tested before adding, so 358 goes to 363 and only the next press gives 1.
    if (up)
        return t < 360 ? t + 5 : 1;
    if (t >= 360)
        return 1;
    return t >= 1 ? std::optional(t - 1) : std::nullopt;
}

std::optional<double> shiftStep(bool up, double t, int steps)
{
    // Tested before the direction, so at S both arrows give 1. Downwards the value runs through 0
    // to -S and stops there.
    if (t == steps)
        return 1;
    if (up)
        return t < steps ? std::optional(t + 1) : std::nullopt;
    return t > -steps ? std::optional(t - 1) : std::nullopt;
}

} // namespace

std::optional<QString> step(Box box, bool up, const QString &text, int steps, int fixtures)
{
    const std::optional<double> t = NumberText::wholeNumber(text);
    if (!t)
        return std::nullopt;
    std::optional<double> next;
    switch (box) {
    case Box::StepStart:
    case Box::StepEnd: next = rangeStep(up, *t, steps); break;
    case Box::Offset: next = offsetStep(up, *t, fixtures); break;
    case Box::Rotate: next = rotateStep(up, *t); break;
    case Box::Shift: next = shiftStep(up, *t, steps); break;
    }
    if (!next)
        return std::nullopt;
    // Fifteen significant digits keep whole numbers of up to 15 digits free of an exponent.
    return QString::number(*next, 'g', 15);
}

} // namespace GeneratorArrows
