/*
 * Lights one fixture by writing held levels through the show's live edits, after saving the frame
 * those levels replace. Each call first puts back the fixture located before, then copies the
 * frame, then lights the new one. Values come from the type's named ranges, with fixed fallbacks.
 */
#include "patch/LocateHighlight.h"
#include "core/ClsFixture.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include <algorithm>

namespace {
// A range that exists and starts above 0 gives its start; anything else the fallback.
int32_t startOr(int32_t v, int32_t fallback)
{
    return v > 0 ? std::min(v, 255) : fallback;
}

// The first named range that does not start exactly at 0 answers (an absent one answers NoRange,
// which also ends the search).
int32_t firstNonZero(const ClsFixture *type, const QString &kind, std::initializer_list<const char *> names)
{
    // If "Open Shutter" starts at 0 and "Open" at 32, the answer is 32. When each name starts at 0
    // the answer is 0, which startOr turns into its fallback.
    int32_t v = ClsFixture::NoRange;
    for (const char *name : names) {
        v = type ? type->rangeStartByName(kind, QLatin1String(name)) : ClsFixture::NoRange;
        if (v != 0)
            break;
    }
    return v;
}
} // namespace

// Null for a fixture number out of range, a slot number of 0 or less or past the table, and an
// empty slot, so callers must test the result.
const ClsFixture *LocateHighlight::profileOf(int32_t f) const
{
    if (f < 1 || size_t(f) >= m_show.fixtureProfileIndex.size())
        return nullptr;
    const int k = m_show.fixtureProfileIndex[size_t(f)];
    if (k <= 0 || size_t(k) >= m_show.fixtureProfiles.size())
        return nullptr;
    return m_show.fixtureProfiles[size_t(k)].get();
}

LocateHighlight::LocateHighlight(ShowModel &show) : m_show(show), m_edits(LiveEdits::of(show)) {}

void LocateHighlight::highLightFixture(int32_t f, bool releaseOnly)
{
    const size_t channels = size_t(m_show.channelCount) + 1;
    // Comes before the restore, which indexes this vector up to channelCount. Resizing keeps the
    // levels already saved and fills only added entries with 0.
    locateSavedValues.resize(channels, 0);
    // Must precede the copy below: a frame copied while the last fixture is still lit would save
    // the highlight as its normal levels.
    restoreLocated();
    if (releaseOnly)
        return;
    if (f < 1 || f > m_show.fixtureCount || size_t(f) >= m_show.fixtureStartChannel.size())
        return;
    std::copy_n(m_show.channelValues.begin(), std::min(channels, m_show.channelValues.size()),
                locateSavedValues.begin());
    locatedFixture = f;
    const ClsFixture *type = profileOf(f);
    lightShutterAndDimmer(f, type);
    if (type)
        lightWheels(m_show.fixtureStartChannel[size_t(f)], *type);
}

void LocateHighlight::restoreLocated()
{
    const int32_t f = locatedFixture;
    if (f < 1 || f > m_show.fixtureCount || size_t(f) >= m_show.fixtureStartChannel.size())
        return;
    const ClsFixture *type = profileOf(f);
    const int32_t s = m_show.fixtureStartChannel[size_t(f)];
    const int32_t n = type ? type->ChannelsUsed : 0;
    // The whole fixture must lie inside the frame, or its saved levels would land past the end.
    if (s < 1 || s + n - 1 > m_show.channelCount)
        return;
    for (int32_t c = s; c <= s + n - 1; ++c)
        m_edits.set(c, locateSavedValues[size_t(c)], LiveEdit::letGo());
}

void LocateHighlight::light(int32_t channel, int32_t value)
{
    m_edits.set(channel, value, LiveEdit::held());
}

// The shutter and dimmer entries are absolute channels, used as they stand, unlike the wheel, pan
// and tilt roles, which count from the fixture's start. An entry of 0 or less is skipped.
void LocateHighlight::lightShutterAndDimmer(int32_t f, const ClsFixture *type)
{
    const int32_t shutter = m_show.fixtureShutterChannel[size_t(f)];
    if (shutter > 0)
        light(shutter, startOr(firstNonZero(type, QStringLiteral("Shutter"), {"Open Shutter", "Open"}), 255));
    const int32_t dimmer = m_show.fixtureDimmerChannel[size_t(f)];
    if (dimmer > 0)
        light(dimmer, startOr(firstNonZero(type, QStringLiteral("dimmer"), {"full on", "100%", "100"}), 255));
}

void LocateHighlight::lightWheels(int32_t start, const ClsFixture &type)
{
    const auto openOn = [&](int32_t role, const QString &kind) {
        if (role <= 0 || type.ChannelsUsed <= 1)
            return;
        // An "open" range that is absent, starts at 0 or lies above 255 gives level 0. Roles count
        // from 1, so role 3 of a fixture starting at 101 is channel 103.
        const int32_t v = type.rangeStartByName(kind, QStringLiteral("open"));
        light(start + role - 1, v > 0 && v < 256 ? v : 0);
    };
    for (int32_t role : {type.colorChannel, type.colorChannel1, type.colorChannel2})
        openOn(role, QStringLiteral("Color"));
    openOn(type.goboChannel, QStringLiteral("Gobo"));
    // 128 is the middle of the 0 to 255 range.
    if (type.panChannel > 0)
        light(start + type.panChannel - 1, 128);
    if (type.tiltChannel > 0)
        light(start + type.tiltChannel - 1, 128);
}
