#pragma once
// What a channel carries for the fixture patched on it, and how it is handed on or given up: a moved
// fixture takes its channels' settings along, and a channel it leaves (or a removed fixture's)
// goes back to the state of a channel nothing was ever patched on, so that the next fixture patched
// there inherits nothing (no inversion, no fade, no strobe or pilot flags).
#include "core/ShowModel.h"

namespace PatchedChannels {
// True when every channel first .. last is unpatched ("none"); false for first above last or a
// channel outside the tables.
bool channelsAreFree(const ShowModel &show, int first, int last);
// The settings a fixture takes along when it moves, from channel `from` to channel `to`.
void copyFixtureSettings(ShowModel::PatchEdit &edit, int from, int to);
// Back to unpatched: function "none", no names, the moved settings False or 0.
void clearChannel(ShowModel::PatchEdit &edit, int channel);
// A removed fixture's channel: cleared as above, and its value text, strobing, fade-out, sync and
// fixture entry given up as well; no playback holds it any more and it is dark.
void releaseChannel(ShowModel::PatchEdit &edit, int channel);
} // namespace PatchedChannels
