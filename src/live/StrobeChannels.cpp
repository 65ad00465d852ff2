/*
 * Answers per-channel questions from the show's parallel tables and turns the rate fader into DMX
 * levels. The per-channel calls index those tables unchecked, so a caller first bounds its
 * channels with channelLimit. It also asks selectionFilterActive once per pass and hands the
 * answer to passesSelection, which spares a walk over the fixtures for each channel.
 */
#include "live/StrobeChannels.h"
#include "core/FixtureSelection.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include <QStringView>
#include <algorithm>

StrobeChannels::StrobeChannels(ShowModel &show, const FixtureSelection &selection, HookRegistry &hooks)
    : m_show(show), m_edits(LiveEdits::of(show)), m_selection(selection),
      m_playbacks(hooks.slot<PlaybackPriorityQueries>())
{
}

int32_t StrobeChannels::channelLimit() const
{
    const ShowModel &s = m_show;
    const size_t shortest =
        std::min({s.channelValues.size(), s.channelEdited.size(), s.channelSpotlight.size(), s.channelOwner.size(),
                  s.channelFixture.size(), s.channelFunction.size(), s.channelStrobeIntensity.size(),
                  s.channelStrobeRate.size(), s.strobeRateHigh.size(), s.strobeRateLow.size(),
                  s.channelStrobing.size(), s.strobeSavedValues.size(), s.strobeSavedPanTilt.size()});
    // Channel numbers index the tables directly, so a table of 301 entries reaches only channel
    // 300. An empty table gives -1, which is raised to 0 so that loops from 1 do not run.
    return std::max<int32_t>(0, std::min<int32_t>(s.channelCount, int32_t(shortest) - 1));
}

int32_t StrobeChannels::mappedRate(int32_t ch) const
{
    const double low = m_show.strobeRateLow[size_t(ch)];
    const double high = m_show.strobeRateHigh[size_t(ch)];
    // With a range of 50 to 200 and a rate of 40 this gives 50 + 40 x 150 / 100 = 110.
    return int32_t(roundHalfEven(low + rate * (high - low) / 100.0));
}

int32_t StrobeChannels::chaseRateLevel() const
{
    return int32_t(roundHalfEven(2.55 * rate));
}

bool StrobeChannels::selectionFilterActive() const
{
    for (int f = 1; f <= m_show.fixtureCount; ++f)
        if (m_selection.isSelected(f))
            return true;
    return false;
}

bool StrobeChannels::passesSelection(int32_t ch, bool filterActive) const
{
    return !filterActive || m_selection.isSelected(m_show.channelFixture[size_t(ch)]);
}

bool StrobeChannels::isProtected(int32_t ch) const
{
    const int owner = m_show.channelOwner[size_t(ch)];
    // Owner 0 means unowned and is tested first, so the playback manager is not asked about it.
    return owner != 0 && m_playbacks->reportPlayBackPriority(owner) >= LockingPriority;
}

bool StrobeChannels::isUnpatched(int32_t ch) const
{
    return m_show.channelFunction[size_t(ch)] == QLatin1String("none");
}

bool StrobeChannels::isStrobeChannel(int32_t ch) const
{
    const ShowModel &s = m_show;
    return s.channelStrobeIntensity[size_t(ch)] || s.channelStrobeRate[size_t(ch)] || s.channelStrobing[size_t(ch)];
}

bool StrobeChannels::holdsPosition(int32_t ch) const
{
    const QStringView function = QStringView(m_show.channelFunction[size_t(ch)]).trimmed();
    return function == QLatin1String("pan") || function == QLatin1String("tilt") ||
           function == QLatin1String("panfine") || function == QLatin1String("tiltfine");
}
