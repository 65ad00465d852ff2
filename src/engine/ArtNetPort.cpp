#include "engine/ArtNetPort.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/ArtNetOutput.h"
#include <algorithm>

ArtNetPort::ArtNetPort(const ShowModel &show, const MainState &state) : m_show(show), m_state(state)
{
}

void ArtNetPort::open()
{
    if (m_artNet)
        m_artNet->startArtNet();
}

void ArtNetPort::close()
{
    if (m_artNet)
        m_artNet->stopArtnet();
}

OutputPort::State ArtNetPort::state() const
{
    return m_state.artNetEnabled && m_artNet ? State::Open : State::Closed;
}

void ArtNetPort::beginFrame(int /*universes*/)
{
    m_channels = std::min<int32_t>(m_show.channelCount, int32_t(m_show.channelValues.size()) - 1);
    m_artNet->setUniverseCount(m_show.universeCount());
    m_artNet->setFrameInterval(m_frameInterval());
}

void ArtNetPort::writeUniverse(int universe, const Universe &levels)
{
    const int first = (universe - 1) * ShowModel::UniverseSize;
    const int count = std::min(ShowModel::UniverseSize, m_channels - first);
    for (int j = 1; j <= count; ++j)
        m_artNet->artNetSetTxData(first + j - 1, uint8_t(std::clamp(levels[size_t(j)], 0, 255)));
}

void ArtNetPort::endFrame()
{
    m_artNet->artNetReadWrite(-1);
}
