#pragma once
// The crossfading show of the frame allocation tests and the benchmarks: four-channel fixtures
// (dimmer, red, green, blue) over every channel of the show, each channel fading, and playbacks
// that crossfade the channels they hold between 0 and 255 (odd channels rising, even falling) over
// one second, motion fade on.
#include "core/ClsFixture.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include <algorithm>
#include <memory>

namespace crossfade {

inline void patchFourChannelFixtures(ShowModel &show)
{
    auto type = std::make_shared<ClsFixture>();
    const char *functions[] = {"dimmer", "red", "green", "blue"};
    for (int k = 0; k < 4; ++k)
        type->setChannel_prop(k + 1, QString::fromLatin1(functions[k]));
    type->ChannelsUsed = 4;
    show.fixtureProfiles[1] = type;
    const int fixtures = std::min(show.channelCount / 4, int(INT16_MAX));
    show.fixtureCount = int16_t(fixtures);
    for (int f = 1; f <= fixtures; ++f) {
        const int start = (f - 1) * 4 + 1;
        show.fixtureProfileIndex[size_t(f)] = 1;
        show.fixtureStartChannel[size_t(f)] = int16_t(start);
        show.fixtureDimmerChannel[size_t(f)] = int16_t(start);
        for (int k = 0; k < 4; ++k) {
            const size_t c = size_t(start + k);
            show.channelFunction[c] = QString::fromLatin1(functions[k]);
            show.channelFades[c] = 1;
            show.channelFadeOut[c] = k == 0;
        }
    }
}

// Playback `number` takes channels first .. last and starts crossfading them.
inline Playback &startCrossfade(PlaybackManager &manager, ShowModel &show, int number, int first, int last)
{
    manager.commands().clkAddPlaybackControl(number, false, true, false);
    Playback &p = *manager.registry().findPlayback(number);
    p.loader().setMaxSequenceSteps(2);
    for (int c = first; c <= last; ++c) {
        p.stepLevel(c, 1) = (c % 2) ? 0 : 255;
        p.stepLevel(c, 2) = (c % 2) ? 255 : 0;
        show.channelOwner[size_t(c)] = int16_t(number);
        p.myChannels[size_t(c)] = 1;
    }
    for (int j = 1; j <= 2; ++j)
        p.stepEdits().setMyFadeTimes(j, 1, 1, 0, 0, 0);
    p.tempo().setTriggerType(1);
    p.useMotionfade = true;
    p.useSequenceFadeTime = true;
    p.currentStep = 2; // the first advance snaps step 1 and starts the crossfade to step 2
    p.stepAdvance();
    p.timerStatus = true;
    return p;
}

} // namespace crossfade
