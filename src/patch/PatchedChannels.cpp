#include "patch/PatchedChannels.h"
#include "core/ShowModel.h"

namespace PatchedChannels {

bool channelsAreFree(const ShowModel &show, int first, int last)
{
    if (first > last || first < 1 || last > show.channelCount || size_t(last) >= show.channelFunction.size())
        return false;
    for (int c = first; c <= last; ++c)
        if (show.channelFunction[size_t(c)] != QLatin1String("none"))
            return false;
    return true;
}

void copyFixtureSettings(ShowModel &s, int from, int to)
{
    const size_t f = size_t(from), t = size_t(to);
    s.channelFunction[t] = s.channelFunction[f];
    s.channelFixtureName[t] = s.channelFixtureName[f];
    s.channelFades[t] = s.channelFades[f];
    s.channelInvert[t] = s.channelInvert[f];
    s.channelStrobeIntensity[t] = s.channelStrobeIntensity[f];
    s.strobeRateLow[t] = s.strobeRateLow[f];
    s.strobeRateHigh[t] = s.strobeRateHigh[f];
    s.channelStrobeRate[t] = s.channelStrobeRate[f];
    s.channelPilotAuto[t] = s.channelPilotAuto[f];
    s.channelPilotMax[t] = s.channelPilotMax[f];
    s.channelPilotMin[t] = s.channelPilotMin[f];
    s.channelProfileName[t] = s.channelProfileName[f];
}

void clearChannel(ShowModel &s, int channel)
{
    const size_t c = size_t(channel);
    s.channelFunction[c] = QStringLiteral("none");
    s.channelFixtureName[c].clear();
    s.channelProfileName[c].clear();
    s.channelFades[c] = 0;
    s.channelInvert[c] = 0;
    s.channelStrobeIntensity[c] = 0;
    s.channelStrobeRate[c] = 0;
    s.channelPilotAuto[c] = 0;
    s.strobeRateLow[c] = 0;
    s.strobeRateHigh[c] = 0;
    s.channelPilotMax[c] = 0;
    s.channelPilotMin[c] = 0;
}

void releaseChannel(ShowModel &s, int channel)
{
    clearChannel(s, channel);
    const size_t c = size_t(channel);
    s.channelValueText[c] = QStringLiteral("0");
    s.channelStrobing[c] = 0;
    s.channelFadeOut[c] = 0;
    s.channelSynced[c] = 0;
    s.channelSyncSource[c] = 0;
    s.channelFixture[c] = 0;
    s.channelOwner[c] = 0;
    s.channelValues[c] = 0;
}

} // namespace PatchedChannels
