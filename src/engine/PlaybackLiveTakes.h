#pragma once
// What the show's writer of levels set by hand (LiveEdits) asks of the playbacks: whether the current
// one runs, whether the palette is in live mode, and a playback told to take a channel's level.
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackQueryRouter.h"

class PlaybackLiveTakes final : public LiveEdits::Playbacks
{
public:
    PlaybackLiveTakes(const PlaybackQueryRouter &queries, PlaybackCommandRouter &commands, ShowModel &show,
                      const PlaybackHookSlots &hooks)
        : m_queries(queries), m_commands(commands), m_show(show), m_hooks(hooks)
    {
    }

    bool playbackRuns(int playback) const override { return m_queries.getChaserFlag(playback); }
    bool paletteInLiveMode() const override { return m_hooks.paletteWindow->paletteLiveMode(); }
    void takeLiveLevel(int playback, int channel) override
    {
        m_commands.adjustPlayBackValuesInRealTime(playback, channel, m_show.channelValues[size_t(channel)]);
    }

private:
    const PlaybackQueryRouter &m_queries;
    PlaybackCommandRouter &m_commands;
    ShowModel &m_show;
    const PlaybackHookSlots &m_hooks;
};
