/*
 * Tests and rewrites the per-channel entries of the show's tables. Which tables are touched is
 * decided by their Carried and Released marks in ShowTables, so moving, clearing and releasing
 * work from one list, and the writers need an open PatchEdit.
 */
#include "patch/PatchedChannels.h"
#include "core/ShowModel.h"
#include "core/ShowFileContents.h"
#include "core/ShowTables.h"

namespace PatchedChannels {

bool channelsAreFree(const ShowModel &show, int first, int last)
{
    // The bounds come first because the loop indexes the table unchecked.
    if (first > last || first < 1 || last > show.channelCount || size_t(last) >= show.channelFunction.size())
        return false;
    for (int c = first; c <= last; ++c)
        if (show.channelFunction[size_t(c)] != QLatin1String("none"))
            return false;
    return true;
}

void copyFixtureSettings(ShowModel::PatchEdit &edit, int from, int to)
{
    ShowTables::forEachWith(ShowTables::Carried, edit.tables(),
                            [f = size_t(from), t = size_t(to)](auto &table, const auto &) { table[t] = table[f]; });
}

void clearChannel(ShowModel::PatchEdit &edit, int channel)
{
    // Each table supplies its own cleared value, so text and number tables share this line.
    ShowTables::forEachWith(ShowTables::Carried, edit.tables(),
                            [c = size_t(channel)](auto &table, const auto &t) { table[c] = t.cleared; });
}

void releaseChannel(ShowModel::PatchEdit &edit, int channel)
{
    ShowTables::forEachWith(ShowTables::Carried | ShowTables::Released, edit.tables(),
                            [c = size_t(channel)](auto &table, const auto &t) { table[c] = t.cleared; });
}

} // namespace PatchedChannels
