/*
 * Works out which absolute channels a fixture occupies and searches them by function name. An
 * empty span has last below first, so a loop from first to last simply does not run.
 */
#include "shapes/FixtureSpan.h"
#include "core/ClsFixture.h"
#include "core/ShowModel.h"
#include <algorithm>

FixtureSpan FixtureSpan::of(const ShowModel &show, int fixture)
{
    FixtureSpan span;
    if (fixture < 1 || fixture > show.fixtureCount || size_t(fixture) >= show.fixtureProfileIndex.size())
        return span;
    const int type = show.fixtureProfileIndex[size_t(fixture)];
    if (type < 1 || size_t(type) >= show.fixtureProfiles.size() || !show.fixtureProfiles[size_t(type)])
        return span;
    span.first = std::max<int>(show.fixtureStartChannel[size_t(fixture)], 1);
    // A start at 501 with 16 channels would reach 516; on a show of 512 channels it ends at 512. A
    // type with 0 channels gives last = first - 1, again an empty span.
    span.last = std::min<int>(span.first + show.fixtureProfiles[size_t(type)]->ChannelsUsed - 1, show.channelCount);
    return span;
}

int FixtureSpan::firstWithFunction(const ShowModel &show, const QString &function) const
{
    for (int c = first; c <= last; ++c)
        if (show.channelFunction[size_t(c)] == function)
            return c;
    return 0;
}

bool isMovementFunction(const QString &function)
{
    return function.startsWith(QLatin1String("pan")) || function.startsWith(QLatin1String("tilt"));
}
