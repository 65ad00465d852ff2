/*
 * Edits which channels of one fixture strobe by rate or by intensity, and the low and high rate
 * limits of the selected rate channel. The show model holds the real data; the lists, selections
 * and box texts here are a view that refreshStrobeChannelLists rebuilds from it. Edits are written
 * straight to the model and then marked through changed. Text typed in a box passes through
 * typedLevel into the same handlers as the up-downs.
 */
#include "live/StrobeChannelSettings.h"
#include "core/ClsFixture.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/VirtualKeys.h"
#include <algorithm>

StrobeChannelSettings::StrobeChannelSettings(ShowModel &show, int fixture) : m_show(show)
{
    // An unknown fixture or profile returns before the first list build, so m_fixture, m_first and
    // m_last keep their defaults.
    if (fixture < 1 || fixture > show.fixtureCount || size_t(fixture) >= show.fixtureStartChannel.size())
        return;
    const int16_t type = show.fixtureProfileIndex[size_t(fixture)];
    if (type < 1 || size_t(type) >= show.fixtureProfiles.size() || !show.fixtureProfiles[size_t(type)])
        return;
    m_fixture = fixture;
    // Both ends are inclusive: start 10 with 4 channels used ends at 13, or at 12 if the show has
    // only 12 channels.
    m_first = show.fixtureStartChannel[size_t(fixture)];
    // A fixture patched past the end of the channels gets the channels the show has.
    m_last = std::min<int32_t>(m_first + show.fixtureProfiles[size_t(type)]->ChannelsUsed - 1, show.channelCount);
    refreshStrobeChannelLists();
}

bool StrobeChannelSettings::validChannel(int32_t ch) const
{
    // Only the size of channelStrobeRate is tested, so the other per-channel arrays indexed after
    // this check must be at least as long.
    return ch >= 1 && ch <= m_show.channelCount && size_t(ch) < m_show.channelStrobeRate.size();
}

void StrobeChannelSettings::refreshStrobeChannelLists()
{
    m_items.clear();
    m_rate.clear();
    m_intensity.clear();
    // The rebuild forgets both selections. The rate list then selects its last entry, while the
    // intensity list stays at -1 until an entry is picked or added.
    m_rateSelection = m_intensitySelection = -1;
    for (int32_t ch = std::max(m_first, 1); ch <= m_last && validChannel(ch); ++ch) {
        const Item item{m_show.channelFunction[size_t(ch)], ch};
        m_items.push_back(item);
        if (m_show.channelStrobeRate[size_t(ch)]) {
            m_rate.push_back(item);
            showRange(ch);
        }
        if (m_show.channelStrobeIntensity[size_t(ch)])
            m_intensity.push_back(item);
    }
    if (!m_rate.empty())
        selectRateEntry(int(m_rate.size()) - 1);
    else
        m_selectedRateChannel = 0; // the range boxes act on nothing now
}

void StrobeChannelSettings::showRange(int32_t ch)
{
    // The up-downs step on from the range shown.
    m_lowUpDown = std::clamp<int>(m_show.strobeRateLow[size_t(ch)], 0, 255);
    // Only the up-down positions are clamped; the texts show the stored number, so a stored 300
    // would read 300 with the up-down at 255.
    m_highUpDown = std::clamp<int>(m_show.strobeRateHigh[size_t(ch)], 0, 255);
    m_lowText = QString::number(m_show.strobeRateLow[size_t(ch)]);
    m_highText = QString::number(m_show.strobeRateHigh[size_t(ch)]);
}

void StrobeChannelSettings::addRateChannel(const Item &item)
{
    if (!validChannel(item.channel))
        return;
    m_rate.push_back(item);
    selectRateEntry(int(m_rate.size()) - 1);
    m_show.channelStrobeRate[size_t(item.channel)] = 1;
    changed();
}

void StrobeChannelSettings::addIntensityChannel(const Item &item)
{
    if (!validChannel(item.channel))
        return;
    m_intensity.push_back(item);
    m_intensitySelection = int(m_intensity.size()) - 1;
    m_show.channelStrobeIntensity[size_t(item.channel)] = 1;
    changed();
}

// An entry may name a channel the show no longer has (a smaller show was loaded while the window
// was open): it is not acted on, and the next rebuild drops it.
void StrobeChannelSettings::selectRateEntry(int p)
{
    // A refused entry leaves the previous selection and its range in place.
    if (p < 0 || p >= int(m_rate.size()) || !validChannel(m_rate[size_t(p)].channel))
        return;
    m_rateSelection = p;
    m_selectedRateChannel = m_rate[size_t(p)].channel;
    showRange(m_selectedRateChannel);
}

void StrobeChannelSettings::selectIntensityEntry(int p)
{
    // No channel check is needed here, because the Delete handler makes it before touching the
    // show.
    if (p >= 0 && p < int(m_intensity.size()))
        m_intensitySelection = p;
}

void StrobeChannelSettings::UpDown1_Change(int value)
{
    // The position is kept even with no rate channel selected; the show and the text then stay as
    // they were.
    m_lowUpDown = std::clamp(value, 0, 255);
    if (!validChannel(m_selectedRateChannel))
        return;
    m_show.strobeRateLow[size_t(m_selectedRateChannel)] = m_lowUpDown;
    m_lowText = QString::number(m_lowUpDown);
    changed();
}

void StrobeChannelSettings::UpDown2_Change(int value)
{
    m_highUpDown = std::clamp(value, 0, 255);
    if (!validChannel(m_selectedRateChannel))
        return;
    m_show.strobeRateHigh[size_t(m_selectedRateChannel)] = m_highUpDown;
    m_highText = QString::number(m_highUpDown);
    changed();
}

bool StrobeChannelSettings::typedLevel(const QString &text, int &level)
{
    const double value = NumberText::leadingNumber(text);
    // The bounds apply before rounding: 0.3 passes and becomes 0, and 255.7 becomes 256, which the
    // up-down handlers clamp to 255. A typed 0 is refused, and the negated form also refuses NaN.
    if (!(value > 0 && value < 256))
        return false;
    level = int(roundHalfEven(value));
    return true;
}

void StrobeChannelSettings::txtLow_KeyUp(const QString &text)
{
    // Stored first so that refused input stays in the box; an accepted level is rewritten as a
    // plain number when a rate channel is selected.
    m_lowText = text;
    int level = 0;
    if (typedLevel(text, level))
        UpDown1_Change(level);
}

void StrobeChannelSettings::txtHigh_KeyUp(const QString &text)
{
    m_highText = text;
    int level = 0;
    if (typedLevel(text, level))
        UpDown2_Change(level);
}

void StrobeChannelSettings::lstStrobeRate_KeyDown(int keyCode)
{
    if (keyCode == VirtualKeys::Delete && m_rateSelection >= 0 && m_rateSelection < int(m_rate.size())) {
        const int32_t ch = m_rate[size_t(m_rateSelection)].channel;
        if (validChannel(ch)) {
            // Removing a rate channel also resets its limits and its strobing state, so adding it
            // again starts from 0 to 0.
            m_show.strobeRateLow[size_t(ch)] = 0;
            m_show.strobeRateHigh[size_t(ch)] = 0;
            m_show.channelStrobeRate[size_t(ch)] = 0;
            m_show.channelStrobing[size_t(ch)] = 0;
            changed();
        }
    }
    // Runs even when the entry's channel was no longer valid, which is how such an entry leaves
    // the list.
    refreshStrobeChannelLists();
}

void StrobeChannelSettings::lstStrobeIntensity_KeyDown(int keyCode)
{
    if (keyCode == VirtualKeys::Delete && m_intensitySelection >= 0 &&
        m_intensitySelection < int(m_intensity.size())) {
        const int32_t ch = m_intensity[size_t(m_intensitySelection)].channel;
        if (validChannel(ch)) {
            // The rate limits are left alone here, since they belong to the rate role that the
            // channel may still have.
            m_show.channelStrobeIntensity[size_t(ch)] = 0;
            m_show.channelStrobing[size_t(ch)] = 0;
            changed();
        }
    }
    refreshStrobeChannelLists();
}

void StrobeChannelSettings::changed()
{
    m_show.setShowChanged(true);
}
