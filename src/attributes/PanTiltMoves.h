#pragma once
// The arithmetic of the pan and tilt nudges, the fan and the flip: plain functions over levels.
//
// A nudge step moves a channel pair (coarse and, where the fixture has one, fine) one step: the fine
// channel by the step the value buttons choose while it can, the coarse one by one plus the fixture's
// fan offset once the fine one runs out. The fan spreads the selected fixtures: each one's offset
// follows its place in the selection and the fan mode.
#include <QString>
#include <optional>

namespace PanTiltMoves {

enum class FanMode { Off, Center, Start, End };
// "Fan Off", "Fan Center", "Fan Start", "Fan End".
QString fanCaption(FanMode mode);
// The mode a caption names; nothing for any other caption.
std::optional<FanMode> fanModeOf(const QString &caption);
FanMode nextFanMode(FanMode mode);

// The fan's middle for n selected fixtures: n / 2 + 1.3.
float fanMiddle(int selectedCount);
// The offset of the fixture at `ordinal` (from 1) of the selection.
float fanOffset(FanMode mode, int ordinal, float middle, int firstFixture, int lastFixture);

// A coarse and a fine level (fine ignored when the fixture has no fine channel).
struct Levels {
    int coarse = 0;
    int fine = 0;
};
Levels decrease(Levels now, bool hasFine, int step, float offset);
Levels increase(Levels now, bool hasFine, int step, float offset);

// A fixture whose type turns more than 360 degrees taken round by a full turn (back when it stands
// beyond 360 degrees, forward when it stands below its range less 360); nothing for a type that
// turns 360 degrees or less, or a position that needs no turn.
std::optional<Levels> flip(int panRange, Levels now, bool hasFine);

} // namespace PanTiltMoves
