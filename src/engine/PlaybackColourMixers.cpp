// The colour display of a playback's fixtures: for every colour-mixing fixture whose colour channels
// the playback drives, the colour it presently emits (scaled by the dimmer) as the number
// red + 256 x green + 65536 x blue, stored in channelMixedColour one above each colour channel, where
// the layout simulation, the matrix drawing and the visualiser read it. Nothing is drawn here.
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"

void Playback::updateColorMixers()
{
    PlaybackFrameIndex &index = m_manager.frameIndex();
    const std::vector<PlaybackFrameIndex::ColourGroup> &groups = index.colourGroups();
    for (const int32_t g : index.colourGroupsOf(myPlaybackNumber))
        index.drawColour(groups[size_t(g)], dimmerFactor);
    index.drawColoursForAnyone(dimmerFactor);
}
