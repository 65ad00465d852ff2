/*
 * Holds a fixture type's tables and turns the function names of its channels into role channel
 * numbers and colour flags. Storing a name reruns the whole analysis, which looks each name up in
 * a table and writes the channel number through the row's member pointer. The range accessors
 * check both indexes before they touch the arrays, and they leave the roles alone. The search for
 * a named range's start value reads through these accessors. The analysis also reads fixtureType,
 * a plain field, so a new type counts only from the next run.
 */
#include "core/ClsFixture.h"

namespace {

// Bits, so that one row can carry several: "white" has Rgb and WhiteOrAmber, and a single match
// sets both rgbFixture and hasWhiteOrAmber.
enum RoleFlag : unsigned {
    NoFlag = 0,
    Rgb = 1u << 0,
    Cmy = 1u << 1,
    WhiteOrAmber = 1u << 2,
    Multi = 1u << 3,
    SixteenBit = 1u << 4,
};

// The role is a pointer to member, which lets one loop write any role field. Several names may
// share a field: "dimmer", "intensity" and "strobe intensity" all lead to dimmmerChannel.
struct RoleRow {
    const char *name;
    int32_t FixtureRoles::*role;
    unsigned flags;
};

// The function names the console understands, compared exactly. "dimmer" has one more rule (the
// Par types), applied in findColorGoboDimmerChannels.
const RoleRow roleRows[] = {
    {"red", &FixtureRoles::redChannel, Rgb},
    {"blue", &FixtureRoles::blueChannel, Rgb},
    {"green", &FixtureRoles::greenChannel, Rgb},
    {"cyan", &FixtureRoles::cyanChannel, Cmy},
    {"magenta", &FixtureRoles::magentaChannel, Cmy},
    {"yellow", &FixtureRoles::YellowChannel, Cmy},
    {"white", &FixtureRoles::whiteChannel, Rgb | WhiteOrAmber},
    {"white1", &FixtureRoles::white1Channel, Rgb | WhiteOrAmber},
    {"amber", &FixtureRoles::amberChannel, Rgb | WhiteOrAmber},
    {"red1", &FixtureRoles::redChannel1, Multi},
    {"blue1", &FixtureRoles::blueChannel1, Multi},
    {"green1", &FixtureRoles::greenChannel1, Multi},
    {"red2", &FixtureRoles::redChannel2, Multi},
    {"blue2", &FixtureRoles::blueChannel2, Multi},
    {"green2", &FixtureRoles::greenChannel2, Multi},
    {"red3", &FixtureRoles::redChannel3, Multi},
    {"blue3", &FixtureRoles::blueChannel3, Multi},
    {"green3", &FixtureRoles::greenChannel3, Multi},
    {"color", &FixtureRoles::colorChannel, NoFlag},
    {"color1", &FixtureRoles::colorChannel1, NoFlag},
    {"color2", &FixtureRoles::colorChannel2, NoFlag},
    {"strobe rate", &FixtureRoles::shutterChannel, NoFlag},
    {"strobe intensity", &FixtureRoles::dimmmerChannel, NoFlag},
    {"gobo", &FixtureRoles::goboChannel, NoFlag},
    {"gobo1", &FixtureRoles::goboChannel1, NoFlag},
    {"gobo2", &FixtureRoles::goboChannel2, NoFlag},
    {"dimmer", &FixtureRoles::dimmmerChannel, NoFlag},
    {"intensity", &FixtureRoles::dimmmerChannel, NoFlag},
    {"iris", &FixtureRoles::irisChannel, NoFlag},
    {"rotating gobo", &FixtureRoles::goboRotationChannel, NoFlag},
    {"gobo rotation", &FixtureRoles::goboRotationChannel, NoFlag},
    {"rotgobo", &FixtureRoles::goboRotationChannel, NoFlag},
    {"prism", &FixtureRoles::prismChannel, NoFlag},
    {"effects wheel", &FixtureRoles::prismChannel, NoFlag},
    {"focus", &FixtureRoles::focusChannel, NoFlag},
    {"frost", &FixtureRoles::frostChannel, NoFlag},
    {"control", &FixtureRoles::controlChannel, NoFlag},
    {"zoom", &FixtureRoles::zoomChannel, NoFlag},
    {"shutter", &FixtureRoles::shutterChannel, NoFlag},
    {"pan", &FixtureRoles::panChannel, NoFlag},
    {"tilt", &FixtureRoles::tiltChannel, NoFlag},
    {"panfine", &FixtureRoles::panFineChannel, NoFlag},
    {"tiltfine", &FixtureRoles::tiltFineChannel, SixteenBit},
    {"color function", &FixtureRoles::theColorFunctionChannel, NoFlag},
    {"color function 1", &FixtureRoles::colorFunction1, NoFlag},
    {"color function 2", &FixtureRoles::colorFunction2, NoFlag},
    {"gobo function", &FixtureRoles::goboFunctionChannel, NoFlag},
    {"function", &FixtureRoles::functionChannel, NoFlag},
    {"m speed", &FixtureRoles::speedChannel, NoFlag},
    {"speed", &FixtureRoles::speed1Channel, NoFlag},
    {"effect rotate", &FixtureRoles::effectRotationChannel, NoFlag},
    {"prism rotation", &FixtureRoles::prismRotationChannel, NoFlag},
    {"prism rotate", &FixtureRoles::prismRotationChannel, NoFlag},
    {"gobo1 rotation", &FixtureRoles::gobo1RotationChannel, NoFlag},
    {"gobo2 rotation", &FixtureRoles::gobo2RotationChannel, NoFlag},
};

// The name is neither trimmed nor case-folded here, so "Red" or "red " finds no row and its
// channel gets no role. An empty name matches nothing either.
const RoleRow *findRole(const QString &name)
{
    for (const RoleRow &row : roleRows)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

// For these two types a "dimmer" channel also becomes colorChannel. An "intensity" channel shares
// the dimmer role but does not pass the name test in the analysis.
bool isParType(const QString &fixtureType)
{
    return fixtureType == QLatin1String("Par 36") || fixtureType == QLatin1String("Par 64");
}

} // namespace

QString ClsFixture::Channel_prop(int channel) const
{
    return isChannelIndex(channel) ? m_channelProp[channel - 1] : QString();
}

bool ClsFixture::setChannel_prop(int channel, const QString &newChannel_prop)
{
    if (!isChannelIndex(channel))
        return false;
    // Channels count from 1 and the array from 0: channel 37 lands in element 36.
    m_channelProp[channel - 1] = newChannel_prop;
    // A full run is needed because a rename can hand a role back to a lower channel: with "red" on
    // 1 and 4, renaming 4 returns redChannel to 1.
    findColorGoboDimmerChannels();
    return true;
}

QString ClsFixture::properties(int range, int channel) const
{
    if (!isRangeIndex(range) || !isChannelIndex(channel))
        return {};
    // Storage is channel first, the reverse of the argument order: range 2 of channel 5 is
    // m_properties[4][1].
    return m_properties[channel - 1][range - 1];
}

bool ClsFixture::setProperties(int range, int channel, const QString &newproperties)
{
    if (!isRangeIndex(range) || !isChannelIndex(channel))
        return false;
    m_properties[channel - 1][range - 1] = newproperties;
    return true;
}

int16_t ClsFixture::from(int range, int channel) const
{
    if (!isRangeIndex(range) || !isChannelIndex(channel))
        return 0;
    // A stored 0 and a refused index look the same to the caller, who must check the indexes first
    // to tell them apart.
    return m_from[channel - 1][range - 1];
}

bool ClsFixture::setFrom(int range, int channel, int16_t newFrom)
{
    if (!isRangeIndex(range) || !isChannelIndex(channel))
        return false;
    // Stored as given: the value is not compared with the range's too value.
    m_from[channel - 1][range - 1] = newFrom;
    return true;
}

int16_t ClsFixture::too(int range, int channel) const
{
    if (!isRangeIndex(range) || !isChannelIndex(channel))
        return 0;
    return m_too[channel - 1][range - 1];
}

bool ClsFixture::setToo(int range, int channel, int16_t newToo)
{
    if (!isRangeIndex(range) || !isChannelIndex(channel))
        return false;
    m_too[channel - 1][range - 1] = newToo;
    return true;
}

void ClsFixture::findColorGoboDimmerChannels()
{
    // Start clean on every run: a renamed channel, or another profile loaded into this object,
    // must not keep driving the role it had before.
    static_cast<FixtureRoles &>(*this) = FixtureRoles{};

    // Rising order, so the highest channel carrying a role wins.
    for (int i = 1; i <= MaxChannels; ++i) {
        const RoleRow *row = findRole(m_channelProp[i - 1]);
        if (!row)
            continue;
        this->*(row->role) = i;
        // Flags add up over the channels while role numbers are overwritten: "red" on 1 and "cyan"
        // on 2 leave both rgbFixture and cmyFixture true.
        if (row->flags & Rgb)
            rgbFixture = true;
        if (row->flags & Cmy)
            cmyFixture = true;
        if (row->flags & WhiteOrAmber)
            hasWhiteOrAmber = true;
        if (row->flags & Multi)
            rgbMulti = true;
        // Of all the rows just "tiltfine" carries this bit; "panfine" alone does not set
        // is16BitFixture.
        if (row->flags & SixteenBit)
            is16BitFixture = true;
        // A Par can has only its lamp: the dimmer is its colour too.
        if (row->role == &FixtureRoles::dimmmerChannel && isParType(fixtureType)
            && m_channelProp[i - 1] == QLatin1String("dimmer"))
            colorChannel = i;
    }
}

int32_t ClsFixture::rangeStartByName(const QString &kind, const QString &rangeName) const
{
    const QString wantedKind = kind.trimmed();
    const QString wantedRange = rangeName.trimmed();
    // Ends at 36 because the ranges are read at n + 1: a kind found on channel 3 has its ranges
    // under index 4, and 38 would be refused.
    for (int n = 1; n <= MaxChannels - 1; ++n) {
        if (Channel_prop(n).trimmed().compare(wantedKind, Qt::CaseInsensitive) != 0)
            continue;
        // An unnamed range compares equal to a blank rangeName, so a blank request can return that
        // range's start instead of NoRange.
        for (int r = 1; r <= MaxRanges; ++r)
            if (properties(r, n + 1).trimmed().compare(wantedRange, Qt::CaseInsensitive) == 0)
                return from(r, n + 1);
        // The first channel of the kind decides: a later channel with the same name is not tried
        // when this one lacks the range.
        return NoRange;
    }
    return NoRange;
}
