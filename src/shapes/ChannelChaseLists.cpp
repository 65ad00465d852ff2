/*
 * Finds which channel functions and range names a group of fixtures has in common, and turns such
 * a name back into a profile channel or a DMX value. Nothing is cached or written here, so a call
 * works on the selection and patch as they stand. Fixtures, types, channels and ranges count from
 * 1, which leaves 0 free to mean not found. The shared lists first gather names over the whole
 * group, then keep those that occur as often as there are fixtures.
 */
#include "shapes/ChannelChaseLists.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/HookRegistry.h"
#include "core/ShowModel.h"
#include "patch/FixtureListRows.h"
#include <QHash>

ChannelChaseLists::ChannelChaseLists(ShowModel &show, FixtureSelection &selection, HookRegistry &hooks)
    : m_show(show), m_selection(selection), m_hooks(hooks)
{
}

std::vector<int> ChannelChaseLists::listSelectedFixtures() const
{
    std::vector<int> fixtures;
    const FixtureListRows &rows = m_hooks.get<FixtureListRows>();
    for (int f = 1; f <= m_show.fixtureCount; ++f)
        if (rows.isRowSelected(f - 1))
            fixtures.push_back(f);
    return fixtures;
}


// Null stands for no usable type: a fixture number out of range, a type index below 1 or past the
// table, or an empty slot. Callers test for it. The pointer stays owned by the show model.
const ClsFixture *ChannelChaseLists::typeOf(int fixture) const
{
    if (fixture < 1 || fixture > m_show.fixtureCount || size_t(fixture) >= m_show.fixtureProfileIndex.size())
        return nullptr;
    const int type = m_show.fixtureProfileIndex[size_t(fixture)];
    if (type < 1 || size_t(type) >= m_show.fixtureProfiles.size())
        return nullptr;
    return m_show.fixtureProfiles[size_t(type)].get();
}

// Counts total occurrences, not fixtures: with count 2, a name collected three times is left out
// just like one collected once. A count of 0 gives an empty list, since a collected name occurs at
// least once.
QStringList ChannelChaseLists::namesEveryOneHas(const QStringList &collected, int count)
{
    QHash<QString, int> times;
    for (const QString &name : collected)
        ++times[name];
    QStringList shared;
    for (const QString &name : collected)
        if (times.value(name) == count && !shared.contains(name))
            shared.push_back(name);
    return shared;
}

QStringList ChannelChaseLists::channelFunctionsOfSelection(int &selectedCount) const
{
    QStringList collected;
    selectedCount = 0;
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        if (!m_selection.isSelected(f))
            continue;
        // Counted before the type is looked up, so a fixture without a type still raises the
        // number a name has to reach.
        ++selectedCount;
        if (const ClsFixture *type = typeOf(f))
            for (int p = 1; p <= ProfileChannels; ++p)
                if (const QString name = type->Channel_prop(p); !name.isEmpty())
                    collected.push_back(name);
    }
    return namesEveryOneHas(collected, selectedCount);
}

QStringList ChannelChaseLists::sharedValueNames(const QString &function) const
{
    const std::vector<int> fixtures = listSelectedFixtures();
    QStringList collected;
    for (int f : fixtures) {
        const ClsFixture *type = typeOf(f);
        if (!type)
            continue;
        for (int p = 1; p <= ProfileChannels; ++p) {
            if (type->Channel_prop(p) != function)
                continue;
            for (int r = 1; r <= ClsFixture::MaxRanges; ++r)
                if (const QString name = type->properties(r, p + 1); !name.isEmpty())
                    collected.push_back(name.toLower());
        }
    }
    // The full list size is used, including fixtures skipped above for having no type.
    return namesEveryOneHas(collected, int(fixtures.size()));
}

int ChannelChaseLists::findProfileChannel(const QString &function, int fixture) const
{
    const ClsFixture *type = typeOf(fixture);
    if (!type)
        return 0;
    const QString wanted = function.trimmed();
    for (int p = 1; p <= ProfileChannels; ++p)
        if (type->Channel_prop(p) == wanted)
            return p;
    return 0;
}

int ChannelChaseLists::findRangeStartValue(int fixture, const QString &rangeName, const QString &function) const
{
    const int p = findProfileChannel(function, fixture);
    const QString wanted = rangeName.trimmed().toLower();
    if (p == 0 || wanted.isEmpty())
        return 0;
    // A channel other than 0 proves that the fixture has a type, so the pointer can be followed
    // without a test.
    const ClsFixture &type = *typeOf(fixture);
    for (int r = 1; r <= ClsFixture::MaxRanges; ++r)
        if (type.properties(r, p + 1).toLower() == wanted)
            return type.from(r, p + 1);
    return 0;
}

QStringList ChannelChaseLists::fxChannelEntries(const ShowModel &show)
{
    QStringList entries;
    bool colours = false;
    for (int t = 1; t <= show.fixtureProfileCount && size_t(t) < show.fixtureProfiles.size(); ++t) {
        const ClsFixture *type = show.fixtureProfiles[size_t(t)].get();
        if (!type)
            continue;
        for (int p = 1; p <= ProfileChannels; ++p) {
            const QString name = type->Channel_prop(p);
            if (name.isEmpty())
                continue;
            // One red or cyan channel in any type is enough to offer both colour entries at the
            // end.
            colours = colours || name.trimmed() == QLatin1String("red") || name.trimmed() == QLatin1String("cyan");
            if (!entries.contains(name))
                entries.push_back(name);
        }
    }
    if (colours)
        entries << QStringLiteral("RGB") << QStringLiteral("CMY");
    return entries;
}
