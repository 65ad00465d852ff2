/*
 * Writes the fixtures' fog and fan channels as live edits: a hit sets a level as held, and a
 * release writes the stored release level and lets the channel go.
 */
#include "live/FogChannels.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"

FogChannels::FogChannels(ShowModel &show) : m_show(show), m_edits(LiveEdits::of(show))
{
    redimFoggers(show.channelCount);
}

void FogChannels::redimFoggers(int32_t totalNumber)
{
    // Entry 0 stays spare so that a channel number is its own index: 512 channels give 513
    // entries. Levels already stored survive a resize if their index still fits.
    m_releaseLevels.resize(size_t(std::max<int32_t>(totalNumber, 0)) + 1, 0);
}

int32_t FogChannels::releaseLevel(int32_t ch) const
{
    return ch >= 0 && size_t(ch) < m_releaseLevels.size() ? m_releaseLevels[size_t(ch)] : 0;
}

// A channel the patch names beyond the show's channels (a stale table) is passed over.
bool FogChannels::writable(int32_t ch) const
{
    return ch >= 1 && ch <= m_show.channelCount && size_t(ch) < m_releaseLevels.size() &&
           size_t(ch) < m_show.channelValues.size() && size_t(ch) < m_show.channelEdited.size();
}

void FogChannels::hitFog(int16_t fogValue, int16_t fanValue)
{
    const ShowModel &s = m_show;
    // No ownership test: the fog takes its channels whatever playback owns them, and holds them.
    const auto hit = [this, &s](const std::vector<int16_t> &channels, int16_t level) {
        // Fixtures count from 1, so a table of 3 entries serves fixtures 1 and 2 only, even when
        // fixtureCount is 3.
        for (int f = 1; f <= s.fixtureCount && size_t(f) < channels.size(); ++f) {
            const int32_t ch = channels[size_t(f)];
            if (!writable(ch))
                continue;
            m_releaseLevels[size_t(ch)] = 0;
            m_edits.set(ch, level, LiveEdit::held());
        }
    };
    hit(s.fixtureFogChannel, fogValue);
    // Fan goes last: a channel named in both tables ends at fanValue.
    hit(s.fixtureFanChannel, fanValue);
}

void FogChannels::releaseFog()
{
    const ShowModel &s = m_show;
    const auto release = [this, &s](const std::vector<int16_t> &channels) {
        for (int f = 1; f <= s.fixtureCount && size_t(f) < channels.size(); ++f) {
            const int32_t ch = channels[size_t(f)];
            if (!writable(ch))
                continue;
            // Also reaches channels that no hit has touched.
            m_edits.set(ch, m_releaseLevels[size_t(ch)], LiveEdit::letGo());
        }
    };
    release(s.fixtureFogChannel);
    release(s.fixtureFanChannel);
}
