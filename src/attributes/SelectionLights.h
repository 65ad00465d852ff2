#pragma once
// What acts on the selected fixtures as a whole: lights on (shutters open, dimmers full, the "init"
// and "allon" ranges, pan and tilt centred), the lamps struck or doused, and the release of their
// channels. Model code: the palette's bottom row and the sequence wizard both use it.
//
// Every write but the release asks the ownership test first: a channel a playback of higher priority
// holds (a locked chase) keeps its light.
#include <QString>

class Console;
class FixtureSelection;
class PlaybackCommands;
class ShowModel;

namespace SelectionLights {

inline const QString LampOn = QStringLiteral("lamp on");
inline const QString LampOff = QStringLiteral("lamp off");

// For every selected fixture, where the current playback may write: the shutter open (the end of
// its "Open Shutter" range, else of "Open", else 255), the dimmer full ("full on", "100%", "100",
// else 255), the "init" and "allon" ranges applied; pan and tilt at 128 where neither has an owner,
// or always with forceCenter (and then into the current playback too). Shutter, dimmer and ranges go
// to the current playback. A failure is told as "Error in turnOnLights: " and what went wrong.
void turnOnLights(Console &console, bool forceCenter);

// The value range named rangeName (case ignored) of every selected fixture's channels, where the
// channel is the current playback's or nobody's and the current playback may write it.
void setLampValue(Console &console, const QString &rangeName);

// Every channel of the selected fixtures that no spotlight holds: pan and tilt to 128, the others to
// 0, no longer changed by hand, then no longer owned. The playbacks are not told: the next frame
// sends the levels as they stand.
void releaseSelectedChannels(ShowModel &show, const FixtureSelection &selection, PlaybackCommands *manager);

} // namespace SelectionLights
