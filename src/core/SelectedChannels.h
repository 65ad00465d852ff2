#pragma once
// Each channel of each selected fixture: the fixtures the selection holds (isSelected, wing-aware)
// in fixture order, and for each the channels of its profile from its start channel on, those that
// lie inside the show's channels. A fixture whose profile index names no profile has no channels.
// Nothing is allocated: the callable takes each channel number as it comes.
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"

template <class F> void forEachSelectedChannel(const ShowModel &show, const FixtureSelection &selection, F &&f)
{
    for (int fixture = 1; fixture <= show.fixtureCount; ++fixture) {
        if (!selection.isSelected(fixture) || size_t(fixture) >= show.fixtureProfileIndex.size())
            continue;
        const int profile = show.fixtureProfileIndex[size_t(fixture)];
        if (profile < 1 || size_t(profile) >= show.fixtureProfiles.size() || !show.fixtureProfiles[size_t(profile)])
            continue;
        const int start = show.fixtureStartChannel[size_t(fixture)];
        for (int j = 1; j <= show.fixtureProfiles[size_t(profile)]->ChannelsUsed; ++j) {
            const int channel = start + j - 1;
            if (channel >= 1 && channel <= show.channelCount)
                f(channel);
        }
    }
}
