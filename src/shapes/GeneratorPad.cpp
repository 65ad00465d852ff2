/*
 * Serves the generator's pad in two ways: it converts a pointer position into a shape centre, and
 * it reads back the pan and tilt path to draw from the current playback.
 */
#include "shapes/GeneratorPad.h"
#include "core/FixtureSelection.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/PlaybackCommandRouter.h"
#include <algorithm>

namespace GeneratorPad {

int centreOf(double twips)
{
    // Single precision, as the pointer's position arrives.
    const float x = float(twips);
    // The sign is turned because levels are drawn falling from left to right: 0 gives 275, the
    // middle at 1290 gives 129 and 2580 gives -18. The floor comes before the sign change, so
    // -128.08 becomes 129, not 128.
    return -int(floorWhole(double(x / 8.78f - 275.0f)));
}

std::vector<ShapeStep> firstSelectedPath(const ShowModel &show, const PlaybackQueries &queries,
                                         PlaybackCommandRouter &commands, const FixtureSelection &selection)
{
    int fixture = 0;
    for (int i = 1; i <= show.fixtureCount && fixture == 0; ++i)
        if (selection.isSelected(i))
            fixture = i;
    if (fixture == 0)
        return {};
    const int pan = show.fixturePanChannel[size_t(fixture)];
    const int tilt = show.fixtureTiltChannel[size_t(fixture)];
    if (pan <= 0 || tilt <= 0)
        return {};
    const int steps = queries.getMaxSteps(show.currentPlayback);
    std::vector<ShapeStep> path;
    // Held to 0 because a negative count turned into size_t would ask for an enormous reservation.
    path.reserve(size_t(std::max(steps, 0)));
    for (int j = 1; j <= steps; ++j)
        path.push_back({int16_t(commands.sendChaserValueFromPlayback(pan, j, show.currentPlayback)),
                        int16_t(commands.sendChaserValueFromPlayback(tilt, j, show.currentPlayback))});
    return path;
}

} // namespace GeneratorPad
