/*
 * Answers questions about the selected fixtures and their types from the show's tables, which it
 * reads but does not change. typeAt is the common gate: the other lookups reach a fixture type
 * through it and treat nullptr as nothing found. Fixtures, types, channels and ranges count from 1
 * here, so 0 can stand for none. Nothing is remembered between calls; fader placement carries its
 * row in the caller's rowTop.
 */
#include "attributes/FaderChannels.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "platform/Paths.h"
#include <QFileInfo>
#include <algorithm>

namespace FaderChannels {

int activeColour(bool pressed, bool edited)
{
    if (pressed)
        return PressedColour;
    return edited ? EditedColour : IdleColour;
}

const ClsFixture *typeAt(const ShowModel &show, int index)
{
    // The test for below 1 comes first, so a negative index is never cast to a huge size_t.
    if (index < 1 || size_t(index) >= show.fixtureProfiles.size())
        return nullptr;
    return show.fixtureProfiles[size_t(index)].get();
}

std::vector<TypeEntry> distinctSelectedTypes(const ShowModel &show, const FixtureSelection &selection)
{
    std::vector<TypeEntry> entries;
    std::vector<QString> names;
    for (int f = 1; f <= show.fixtureCount; ++f) {
        if (!selection.isSelected(f) || size_t(f) >= show.fixtureProfileIndex.size())
            continue;
        const int k = show.fixtureProfileIndex[size_t(f)];
        const ClsFixture *type = typeAt(show, k);
        // Types are compared by name, not by index: selected fixtures 2, 5 and 7 of types A, B and
        // A give entries for 2 and 5 only.
        if (!type || std::find(names.begin(), names.end(), type->Name) != names.end())
            continue;
        names.push_back(type->Name);
        entries.push_back({k, f});
    }
    return entries;
}

int firstChannelWithFunction(const ShowModel &show, int fixture, const QString &name)
{
    if (fixture < 1 || fixture > show.fixtureCount)
        return 0;
    const ClsFixture *type = typeAt(show, show.fixtureProfileIndex[size_t(fixture)]);
    if (!type)
        return 0;
    const int start = show.fixtureStartChannel[size_t(fixture)];
    const QString wanted = name.trimmed();
    for (int c = start; c <= start + type->ChannelsUsed - 1; ++c) {
        if (c < 1 || c > show.channelCount)
            continue;
        if (show.channelFunction[size_t(c)].trimmed() == wanted)
            return c;
    }
    return 0;
}

RangeLookup rangeHolding(const ShowModel &show, int typeIndex, int channelInType, int level)
{
    // The range table sits one channel index up from the channel's number in the type.
    const int k = channelInType + 1;
    // Tested before the type, so a channel outside the table gives the error even for an empty
    // type slot.
    if (!ClsFixture::isChannelIndex(k))
        return {std::nullopt, QStringLiteral("channel %1 of its fixture type lies beyond the type's %2 channels")
                                  .arg(channelInType)
                                  .arg(ClsFixture::MaxChannels - 1)};
    const ClsFixture *type = typeAt(show, typeIndex);
    if (!type)
        return {};
    // Both ends belong to a range and the lowest-numbered match wins: with 0 to 10 and 10 to 20,
    // level 10 takes the first.
    for (int r = 1; r <= ClsFixture::MaxRanges; ++r)
        if (type->from(r, k) <= level && level <= type->too(r, k))
            return {type->properties(r, k), {}};
    return {};
}

bool isColourMixName(const QString &name)
{
    static const char *const names[] = {"red",    "green",  "blue",  "red1", "green1",  "blue1",  "red2",  "green2",
                                        "blue2", "red3",   "green3", "blue3", "cyan",  "magenta", "yellow"};
    return std::any_of(std::begin(names), std::end(names), [&](const char *n) { return name == QLatin1String(n); });
}

Place placeFader(int n, Place prev, double width, double height, double windowWidth, double &rowTop)
{
    const double x = prev.left + width;
    Place place{x, rowTop};
    // With a window of 9600, x = 8500 stays in the row and x = 8600 opens a new one; rowTop moves
    // too, so later faders start from the new row.
    if (!(windowWidth - RightMargin > x)) {
        place = {RowStartLeft, prev.top + height + RowGap};
        rowTop = place.top;
    }
    if (n == 1)
        place.left = RowStartLeft;
    return place;
}

} // namespace FaderChannels

namespace FaderChannels {
QString propertyPicturePath(const QString &imagesFolder, const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString path = Paths::resolveIn(imagesFolder, name);
    return QFileInfo(path).isFile() ? path : QString();
}
} // namespace FaderChannels
