// The preset library's lookups: channels and levels of a patched fixture by the names its fixture type
// gives them, and back. The ranges of the channel at position c are kept in column c + 1 of the type's
// range tables (column 1 holds none). Each lookup has its own rule for comparing names: the callers
// rely on the differences.
#include "core/ShowModel.h"
#include "presets/PresetNames.h"
#include "presets/clsPalettePreset.h"

namespace
{
// The channel positions a lookup by function name searches (not the 37th), and those of
// returnAChannelNumberForAChannelName.
constexpr int NamedPositions = ClsFixture::MaxChannels - 1;
constexpr int NumberedPositions = 32;

// Names are compared without regard to case and without copies: generation compares thousands.
bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

clsPalettePreset::RangeQuery::RangeQuery(const QString &propertyName, RangeRule rule)
    : name(PresetNames::blankTrimmed(propertyName)),
      safe(rule == RangeRule::BaseNameOrSafe ? PresetNames::safeName(propertyName) : QString()), rule(rule)
{
}

bool clsPalettePreset::RangeQuery::matches(const QString &stored) const
{
    if (rule == RangeRule::WholeName)
        return sameName(stored, name);
    const QStringView base = PresetNames::blankTrimmed(PresetNames::baseName(QStringView(stored)));
    if (sameName(base, name))
        return true;
    if (rule != RangeRule::BaseNameOrSafe)
        return false;
    // A preset is looked for by its file's name: "Red/Blue" was written as "Red+Blue", so a range's
    // own file-safe form must find it too (made only for the few names that change by it).
    return sameName(base, safe) ||
           (PresetNames::changesWhenSafe(base) && sameName(PresetNames::safeName(base.toString()), name));
}

const ClsFixture &clsPalettePreset::profileAt(int index) const
{
    if (index >= 1 && size_t(index) < m_show.fixtureProfiles.size() && m_show.fixtureProfiles[size_t(index)])
        return *m_show.fixtureProfiles[size_t(index)];
    return m_noProfile;
}

const ClsFixture *clsPalettePreset::profileOfFixture(int fixture) const
{
    if (fixture < 1 || fixture > m_show.fixtureCount || size_t(fixture) >= m_show.fixtureProfileIndex.size() ||
        size_t(fixture) >= m_show.fixtureStartChannel.size())
        return nullptr;
    return &profileAt(m_show.fixtureProfileIndex[size_t(fixture)]);
}

int clsPalettePreset::returnAChannelForAPropertyName(const QString &propName, int theLightClass) const
{
    const ClsFixture &type = profileAt(theLightClass);
    const QStringView wanted = PresetNames::blankTrimmed(QStringView(propName));
    for (int c = 1; c <= NamedPositions; ++c) {
        const QString name = type.Channel_prop(c);
        if (sameName(PresetNames::blankTrimmed(QStringView(name)), wanted))
            return c;
    }
    return 0;
}

clsPalettePreset::RangeMatch clsPalettePreset::findRange(const ClsFixture &type, int column, const RangeQuery &query)
{
    if (query.name.isEmpty())
        return {};
    for (int r = 1; r <= ClsFixture::MaxRanges; ++r)
        if (query.matches(type.properties(r, column)))
            return {true, type.from(r, column), type.too(r, column), type.properties(r, column)};
    return {};
}

clsPalettePreset::RangeMatch clsPalettePreset::rangeWalk(int fixtureNumber, const QString &propertyName,
                                                         const QString &theChannelType, RangeRule rule)
{
    lookupValue = NotFound;
    const ClsFixture *type = profileOfFixture(fixtureNumber);
    if (!type)
        return {};
    const int position = returnAChannelForAPropertyName(theChannelType, m_show.fixtureProfileIndex[size_t(fixtureNumber)]);
    lookupChannel = m_show.fixtureStartChannel[size_t(fixtureNumber)] + position - 1;
    const RangeMatch m = findRange(*type, position + 1, RangeQuery(propertyName, rule));
    if (m.found)
        lookupFixtureList += QString::number(fixtureNumber) + QLatin1Char(',');
    return m;
}

int32_t clsPalettePreset::returnAValueForAPropertyName(int fixtureNumber, const QString &propertyName,
                                                       const QString &theChannelType)
{
    const RangeMatch m = rangeWalk(fixtureNumber, propertyName, theChannelType, RangeRule::BaseNameOrSafe);
    if (m.found)
        lookupValue = m.from;
    return m.found ? m.too : NotFound;
}

void clsPalettePreset::returnMaxandMinValuesForAPropertyName(int fixtureNumber, const QString &propertyName,
                                                             const QString &theChannelType, clsMinMax &minMax)
{
    const int32_t before = lookupValue;
    const RangeMatch m = rangeWalk(fixtureNumber, propertyName, theChannelType, RangeRule::BaseName);
    if (!m.found)
        return;
    lookupValue = before;
    minMax.min = m.from;
    minMax.MAX = m.too;
}

int32_t clsPalettePreset::returnAValueForAPropertyNameToo(int fixtureNumber, const QString &propertyName,
                                                          const QString &theChannelType)
{
    const RangeMatch m = rangeWalk(fixtureNumber, propertyName, theChannelType, RangeRule::WholeName);
    if (m.found)
        lookupValue = m.too;
    return lookupValue; // NotFound unless found
}

int32_t clsPalettePreset::returnAChannelNumberForAChannelName(const QString &channelName, int fixtureNumber) const
{
    const ClsFixture *type = profileOfFixture(fixtureNumber);
    if (!type || type->ChannelsUsed < 1)
        return 0;
    const QString wanted = channelName.toLower();
    for (int c = 1; c <= NumberedPositions; ++c)
        if (type->Channel_prop(c) == wanted)
            return m_show.fixtureStartChannel[size_t(fixtureNumber)] + c - 1;
    return 0;
}

int32_t clsPalettePreset::returnTheChannelNameForAPropertyName(int fixtureNumber, const QString &propertyName) const
{
    const ClsFixture *type = profileOfFixture(fixtureNumber);
    const QString wanted = PresetNames::blankTrimmed(propertyName);
    if (!type || wanted.isEmpty())
        return 0;
    for (int k = 1; k <= NamedPositions; ++k)
        for (int r = 1; r <= ClsFixture::MaxRanges; ++r)
            if (type->properties(r, k) == wanted)
                return PresetNames::blankTrimmed(type->Channel_prop(k)).toInt();
    return 0;
}

QString clsPalettePreset::returnAPropertiesNameForAValue(int32_t theValue, int theFixture, int32_t theChannel) const
{
    const ClsFixture *type = profileOfFixture(theFixture);
    if (!type)
        return {};
    return rangeNameForValue(*type, theChannel - m_show.fixtureStartChannel[size_t(theFixture)] + 2, theValue);
}

QString clsPalettePreset::rangeNameForValue(const ClsFixture &type, int column, int32_t theValue)
{
    for (int r = 1; r <= ClsFixture::MaxRanges; ++r)
        if (type.from(r, column) >= theValue && type.too(r, column) >= theValue)
            return type.properties(r, column);
    return {};
}
