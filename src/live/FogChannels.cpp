#include "live/FogChannels.h"
#include "core/ShowModel.h"

FogChannels::FogChannels(ShowModel &show) : m_show(show)
{
    redimFoggers(show.channelCount);
}

void FogChannels::redimFoggers(int32_t totalNumber)
{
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
    ShowModel &s = m_show;
    const auto hit = [this, &s](const std::vector<int16_t> &channels, int16_t level) {
        for (int f = 1; f <= s.fixtureCount && size_t(f) < channels.size(); ++f) {
            const int32_t ch = channels[size_t(f)];
            if (!writable(ch))
                continue;
            m_releaseLevels[size_t(ch)] = 0;
            s.channelValues[size_t(ch)] = level;
            s.channelEdited[size_t(ch)] = 1;
        }
    };
    hit(s.fixtureFogChannel, fogValue);
    hit(s.fixtureFanChannel, fanValue);
}

void FogChannels::releaseFog()
{
    ShowModel &s = m_show;
    const auto release = [this, &s](const std::vector<int16_t> &channels) {
        for (int f = 1; f <= s.fixtureCount && size_t(f) < channels.size(); ++f) {
            const int32_t ch = channels[size_t(f)];
            if (!writable(ch))
                continue;
            s.channelValues[size_t(ch)] = m_releaseLevels[size_t(ch)];
            s.channelEdited[size_t(ch)] = 0;
        }
    };
    release(s.fixtureFogChannel);
    release(s.fixtureFanChannel);
}
