#pragma once
// The rules of the palette's eleven attribute wheels: the channel property each wheel serves on each
// category tab, the values the selected fixtures give them, and what a wheel step writes.
//
// A wheel writes every channel of its property (or of its alternative, the subtractive colours of
// the Color tab) on every selected fixture, with the wheels' own ownership rule: an unowned channel
// becomes the current playback's, and an owned one makes its owner the current playback. The wheels
// ask no priority and mark nothing as changed by hand; an operator turning a wheel on a channel a
// running chase holds is taken to the chase that holds it.
#include <QString>
#include <array>
#include <optional>

class FixtureSelection;
class LiveEdits;
class ShowModel;

namespace AttributeWheels {

constexpr int Count = 11;
using NameRow = std::array<QString, 12>; // indexes 0 to 10 used, as the window keeps them

// The tabs that name the wheels, in the order the window tests them.
enum class Tab { Color, Gobo, Shutter, Beam, Function, Rotation, Speed, Media };

struct Names {
    NameRow names;
    NameRow alternatives;
};
Names namesFor(Tab tab);

// The value the Media tab starts a wheel at; nothing for the wheel that keeps its own.
std::optional<int> mediaStartValue(int wheel);

// What the selection gives the wheels: the live level of the last matching channel (fixture order,
// then channel order) or nothing for a wheel no selected fixture serves; showAlternative is set when
// a name matched (true when the last match was an alternative name), nothing when none did.
struct Setup {
    std::array<std::optional<int>, Count> values;
    std::optional<bool> showAlternative;
};
Setup valuesFromSelection(const ShowModel &show, const FixtureSelection &selection, const NameRow &names,
                          const NameRow &alternatives);

// A drag step: the value one up when the pointer went up (offset below the last one), one down when
// it went down, never leaving 0 to 255.
int steppedValue(int value, double offset, double lastOffset);

// The wheel's value onto every channel of its property on the selected fixtures (the ownership rule
// above; each channel handed to the current playback).
void applyWheelValue(LiveEdits &edits, const FixtureSelection &selection, const QString &name,
                     const QString &alternative, int value);

// The fan step: the k-th matching channel moves k + 1 levels, down for a direction below 1, up
// otherwise, held to 0 to 255; the same ownership rule.
void setSelectedFixturesValue(LiveEdits &edits, const FixtureSelection &selection, const QString &name,
                              const QString &alternative, int direction);

} // namespace AttributeWheels
