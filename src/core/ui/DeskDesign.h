#pragma once
// The main desk laid out once at its design size, then kept in proportion to the window by the
// start-up's control scaling (clsSizeFormControls): every control its rows hold is tagged "Size",
// the rows' layouts then stand aside, and the scaling alone places the controls as the window
// is sized. The desk is never scaled below its legibility floor, LegibilityFloor of its design
// size each way (a caption still shows on one line there); below that its page keeps that size
// and scrolls.
#include <QSize>

class QScrollArea;

namespace DeskDesign {

constexpr double LegibilityFloor = 0.7;

// Lays the scroll area's page out at its rows' own height and at least `width` wide (as wide as
// its captions on one line ask), tags its controls and the containers holding them, and returns
// that design size. Run once, before the page is first shown.
QSize layOut(QScrollArea &body, int width);

} // namespace DeskDesign
