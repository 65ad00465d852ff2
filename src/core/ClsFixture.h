#pragma once
// One fixture type as it lives in a show (a fixture profile, not a patched fixture): its name,
// icon, kind, beam and movement ranges, the function name of each channel, up to 50 named value
// ranges per channel, and the role channels derived from the function names (FixtureRoles).
//
// Tables are indexed from 1: channels 1 to 37, ranges 1 to 50, range first in the two-index tables.
// An index outside those bounds is refused: a read answers empty / 0, a write stores nothing and
// returns false, so a loader can stop at the first channel the type cannot hold.
#include "core/FixtureRoles.h"
#include <QString>
#include <array>
#include <cstdint>

class ClsFixture : public FixtureRoles
{
public:
    static constexpr int MaxChannels = 37;
    static constexpr int MaxRanges = 50;

    static bool isChannelIndex(int channel) { return channel >= 1 && channel <= MaxChannels; }
    static bool isRangeIndex(int range) { return range >= 1 && range <= MaxRanges; }

    bool taken = false;       // the show's fixture-type slot is in use
    QString Name;
    int16_t ChannelsUsed = 0; // not held to MaxChannels: the analysis always looks at all 37
    QString iconpath;         // relative to the images folder ("\Fixture Icons\...")
    QString fixtureType;      // "Moving Yoke", "LED", "Par 64" ...
    int16_t beamAngle = 0;    // degrees
    int16_t tiltRange = 0;    // degrees
    int16_t panRange = 0;     // degrees

    QString Channel_prop(int channel) const;
    // Stores the function name and derives the role channels again at once.
    bool setChannel_prop(int channel, const QString &newChannel_prop);

    QString properties(int range, int channel) const;
    bool setProperties(int range, int channel, const QString &newproperties);
    int16_t from(int range, int channel) const;
    bool setFrom(int range, int channel, int16_t newFrom);
    int16_t too(int range, int channel) const;
    bool setToo(int range, int channel, int16_t newToo);

    // The first DMX value of the named range on the channel of the given kind: among the first 36
    // channels the first whose function name equals `kind`, then among its ranges the first whose
    // name equals `rangeName` (both trimmed, case ignored). NoRange when nothing matches. The
    // ranges of channel n are kept one channel index up (n + 1), as the profile reader writes them.
    static constexpr int32_t NoRange = -9999999;
    int32_t rangeStartByName(const QString &kind, const QString &rangeName) const;

    // Clears every role and flag, then derives them from the function names of all 37 channels
    // (exact, case-sensitive names; the highest channel of a role wins).
    void findColorGoboDimmerChannels();

private:
    template <class T> using RangeTable = std::array<std::array<T, MaxRanges>, MaxChannels>;

    std::array<QString, MaxChannels> m_channelProp;
    RangeTable<QString> m_properties;
    RangeTable<int16_t> m_from{};
    RangeTable<int16_t> m_too{};
};
