// The rules by which a playback takes, keeps and gives back channels.
#include "core/ClsFixture.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include <algorithm>

bool Playback::priorityAllows(int channel) const
{
    const int owner = m_show.channelOwner[size_t(channel)];
    // Nobody and this playback need no question; a tie goes to the taker.
    if (owner == 0 || owner == myPlaybackNumber)
        return true;
    return playbackPriority >= m_manager.queries().reportPlayBackPriority(owner);
}

bool Playback::mayTake(int channel) const
{
    // A hold from solo or strobe protects the channel; a hold from a playback blackout does not.
    const bool held = m_show.channelSpotlight[size_t(channel)] && !m_show.channelBlackout[size_t(channel)];
    return !held && priorityAllows(channel);
}

void Playback::takeOverHighPriorityChannels()
{
    if (playbackPriority != 10)
        return;
    ShowModel &s = m_show;
    const int me = myPlaybackNumber;
    for (int f = 1; f <= s.fixtureCount && size_t(f) < s.fixtureStartChannel.size(); ++f) {
        const int type = s.fixtureProfileIndex[size_t(f)];
        if (type < 0 || size_t(type) >= s.fixtureProfiles.size() || !s.fixtureProfiles[size_t(type)])
            continue;
        const int n = s.fixtureProfiles[size_t(type)]->ChannelsUsed;
        const int first = s.fixtureStartChannel[size_t(f)];
        if (n <= 0 || first < 1)
            continue;
        const int last = std::min(first + n - 1, s.channelCount);
        int mine = 0;
        for (int c = first; c <= last; ++c)
            mine += s.channelOwner[size_t(c)] == me;
        // More than 35 % of the fixture (exactly 35 % is not enough) brings the whole fixture.
        if (mine * 100 > n * 35)
            for (int c = first; c <= last; ++c)
                s.channelOwner[size_t(c)] = int16_t(me);
    }
}

void Playback::releaseMyLoneChannels()
{
    ShowModel &s = m_show;
    const QString none = QStringLiteral("none");
    for (int c = 1; c <= s.channelCount; ++c)
        if (s.channelOwner[size_t(c)] == myPlaybackNumber && s.channelEdited[size_t(c)] &&
            s.channelFunction[size_t(c)] != none)
            s.channelEdited[size_t(c)] = 0;
}

void Playback::refreshPlaybackChannels()
{
    if (iAmLivePlayback || alteredPlayback)
        newRefreshPlaybackChannels();
    else
        oldrefreshPlaybackChannels();
}

void Playback::newRefreshPlaybackChannels()
{
    ShowModel &s = m_show;
    const int me = myPlaybackNumber;
    const bool takesAll = iAmLivePlayback || alteredPlayback;
    auto take = [&](int c) {
        s.channelOwner[size_t(c)] = int16_t(me);
        myChannels[size_t(c)] = 1;
    };
    const int steps = std::min(stepCount, stepCapacity);
    for (int i = 1; i <= steps; ++i) {
        for (int c = 1; c <= s.channelCount; ++c) {
            if (s.channelSpotlight[size_t(c)])
                continue;
            const bool showsNow = !s.channelFades[size_t(c)] && i == currentStep;
            if (stepLevel(c, i) >= 1) {
                if (s.channelOwner[size_t(c)] == 0 || takesAll)
                    take(c);
                s.channelEdited[size_t(c)] = 0;
                if (showsNow)
                    s.channelValues[size_t(c)] = int32_t(roundHalfEven(myChannelLevels[size_t(c)]));
            }
            if (myChannelLevels[size_t(c)] > 0 && s.channelOwner[size_t(c)] == 0) {
                take(c);
                s.channelEdited[size_t(c)] = 0;
                if (showsNow)
                    s.channelValues[size_t(c)] = int32_t(roundHalfEven(myChannelLevels[size_t(c)]));
            }
        }
    }
}
