#pragma once
// The shape generator's "JOYSTICK" frame, 2580 twips square: the path of the first selected fixture
// over the steps of the current playback, drawn as the shape previews are (a level v at 2550 - 10 v
// on both axes, numbered steps joined in order), and the centre pad, whose press sets the shape
// centre from the pointer.
//
// `GeneratorArrows`: the window's arrow rules; `GeneratorPad`: the centre pad's formula and the
// path of the first selected fixture.
#include "shapes/MovementShapeFile.h"
#include <vector>

class FixtureSelection;
class PlaybackCommandRouter;
class PlaybackQueries;
class ShowModel;

namespace GeneratorPad {

constexpr int SizeTwips = 2580;
constexpr int MarkerTwips = 255; // the round centre marker
constexpr int MarkerOffset = 125; // its top-left corner lies this far left of and above the pointer
constexpr int MarkerStart = 1125;

// The centre a press at x (or y) twips gives: -Int(x / 8.78 - 275), not held to 0 .. 255.
int centreOf(double twips);

// The pan and tilt levels of the first selected fixture in every step of the current playback; none
// when no fixture is selected or the first one lacks a pan or a tilt channel.
std::vector<ShapeStep> firstSelectedPath(const ShowModel &show, const PlaybackQueries &queries,
                                         PlaybackCommandRouter &commands, const FixtureSelection &selection);

} // namespace GeneratorPad
