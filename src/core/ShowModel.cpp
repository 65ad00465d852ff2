/*
 * Keeps the tables of the current show at matching lengths and announces changes to them by
 * signals. resizeTables sets the lengths, silently for the constructor, while
 * redimForMoreUniverses checks the count before calling it and signals afterwards. The setters
 * refuse an index out of range or a value already there, then write, then emit, so that listeners
 * read the new state. Direct writes to the patch tables are covered by PatchEdit scopes, which
 * fold them into one signal.
 */
#include "core/ShowModel.h"
#include "core/ShowFileContents.h"
#include "core/ShowTables.h"
#include "platform/Paths.h"
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

// What an empty playback manager answers: no playback has a priority and none has a sequence.
const PlaybackPriorityQueries noPlaybacks;

} // namespace

ShowModel::ShowModel(QObject *parent, HookRegistry *hooks) : QObject(parent)
{
    if (hooks)
        m_playbacks = hooks->slot<PlaybackPriorityQueries>();
    fixtureProfiles.resize(StartFixtureTypeSlots + 1);
    resizeTables(UniverseSize);
}

ShowModel::~ShowModel() = default;

void ShowModel::resizeTables(int32_t n)
{
    // Read before the resize below, which changes channelFunction too; it tells the new channels
    // from the old.
    const size_t oldCount = channelFunction.empty() ? 0 : channelFunction.size() - 1;
    const size_t size = size_t(n) + 1;

    ShowTables::forEach([this, size](const auto &t) { (this->*t.model).resize(size); });
    // The colour display writes one above a colour channel, so a fixture on the last channel
    // needs one colour beyond it.
    channelMixedColour.resize(size + 1);
    // Nine entries per channel, for playback 0 to 8: with 512 channels the last index is 512 * 9 +
    // 8 = 4616, in a vector of 4617. Rows lie channel by channel, so a resize leaves the remaining
    // slopes in place.
    channelFadeSlope.resize(size * 9);
    channelFadeSlopeNegated.resize(size * 9);

    // A channel nothing is patched on reads "none". Every new channel is unpatched, and the last
    // universe is always marked so (with one universe that resets every channel).
    const QString none = QStringLiteral("none");
    // Going from 512 to 1536 channels, this loop covers 513 to 1536 and the next one 1025 to 1536
    // again. Going from 1024 down to 512, this one does nothing and the next resets 1 to 512.
    for (size_t ch = oldCount + 1; ch < size; ++ch)
        channelFunction[ch] = none;
    for (size_t ch = size - UniverseSize; ch < size; ++ch)
        channelFunction[ch] = none;

    spotlightChannels.assign(size, 0);
    channelCount = n;
    // Fewer universes drop the per-fixture entries above n: the fixtures on them are gone too, so
    // nothing walking 1 .. fixtureCount reaches past the tables.
    if (fixtureCount > n)
        fixtureCount = int16_t(n);
}

void ShowModel::redimForMoreUniverses(int32_t n)
{
    if (n < UniverseSize || n % UniverseSize != 0 || n > MaxUniverses * UniverseSize)
        throw std::invalid_argument("the channel count " + std::to_string(n) +
                                    " is not 1 to " + std::to_string(MaxUniverses) + " universes of " +
                                    std::to_string(UniverseSize) + " channels");
    // Taken before the resize, because universeCount() is computed from channelCount.
    // channelsResized goes out even when n is the present count; universeCountChanged needs a real
    // change.
    const int universesBefore = universeCount();
    resizeTables(n);
    emit channelsResized(n);
    if (universeCount() != universesBefore)
        emit universeCountChanged(universeCount());
}

ShowModel::PatchEdit::PatchEdit(ShowModel &show, int fixture) : m_show(show)
{
    // Two scopes for fixture 5 leave 5 here; 5 and then 7 give 0, which stays 0 whatever a further
    // nested scope names.
    int &named = m_show.m_patchEditFixture;
    named = (named == -1 || named == fixture) ? fixture : 0;
    ++m_show.m_openPatchEdits;
}

ShowModel::PatchEdit::~PatchEdit()
{
    if (--m_show.m_openPatchEdits > 0)
        return;
    // Reset before the signal, so that a listener opening a scope of its own starts from none. The
    // signal goes out even if nothing was written.
    const int fixture = m_show.m_patchEditFixture;
    m_show.m_patchEditFixture = -1;
    emit m_show.fixturePatchChanged(fixture);
}

bool ShowModel::setFixturePatch(int fixture, int16_t profileIndex, int16_t startChannel)
{
    if (fixture < 1 || fixture > fixtureCount || size_t(fixture) >= fixtureStartChannel.size())
        return false;
    const size_t f = size_t(fixture);
    if (fixtureProfileIndex[f] == profileIndex && fixtureStartChannel[f] == startChannel)
        return false;
    fixtureProfileIndex[f] = profileIndex;
    fixtureStartChannel[f] = startChannel;
    emit fixturePatchChanged(fixture);
    return true;
}

// Writes only these three tables; the others keep what the slot holds, which removeFixture clears
// when it frees one. Tables for 512 channels take fixtures 1 to 512, and the next call returns 0.
int ShowModel::addFixture(const QString &name, int16_t profileIndex, int16_t startChannel)
{
    const int fixture = fixtureCount + 1;
    if (fixture >= int(fixtureStartChannel.size()) || fixture > INT16_MAX)
        return 0;
    const size_t f = size_t(fixture);
    fixtureName[f] = name;
    fixtureProfileIndex[f] = profileIndex;
    fixtureStartChannel[f] = startChannel;
    fixtureCount = int16_t(fixture);
    emit fixtureAdded(fixture);
    return fixture;
}

// With five fixtures, taking out 2 moves 3 to 5 down to 2 to 4 and clears slot 5. The signal
// carries the number the fixture had, and numbers kept elsewhere for later fixtures are then one
// too high.
bool ShowModel::removeFixture(int fixture)
{
    if (fixture < 1 || fixture > fixtureCount || size_t(fixture) >= fixtureStartChannel.size())
        return false;
    const size_t last = size_t(fixtureCount);
    ShowTables::forEachWith(ShowTables::PerFixture, *this, [fixture, last](auto &table, const auto &) {
        std::move(table.begin() + fixture + 1, table.begin() + ptrdiff_t(last) + 1, table.begin() + fixture);
        table[last] = {};
    });
    --fixtureCount;
    emit fixtureRemoved(fixture);
    return true;
}

bool ShowModel::setFixtureMatrixPlace(int fixture, int32_t column, int32_t row)
{
    if (fixture < 1 || fixture > fixtureCount || size_t(fixture) >= fixtureMatrixRow.size())
        return false;
    const size_t f = size_t(fixture);
    if (fixtureMatrixColumn[f] == column && fixtureMatrixRow[f] == row)
        return false;
    fixtureMatrixColumn[f] = column;
    fixtureMatrixRow[f] = row;
    emit fixturePlaceChanged(fixture);
    return true;
}

bool ShowModel::setFixturePlanPosition(int fixture, int32_t x, int32_t y)
{
    if (fixture < 1 || fixture > fixtureCount || size_t(fixture) >= fixturePositionY.size())
        return false;
    const size_t f = size_t(fixture);
    if (fixturePositionX[f] == x && fixturePositionY[f] == y)
        return false;
    fixturePositionX[f] = x;
    fixturePositionY[f] = y;
    emit fixturePlaceChanged(fixture);
    return true;
}

bool ShowModel::setGroup(int group, const QString &name, const QString &members)
{
    if (group < 1 || group > GroupCount)
        return false;
    const size_t g = size_t(group);
    if (fixtureGroupNames[g] == name && fixtureGroupMembers[g] == members)
        return false;
    fixtureGroupNames[g] = name;
    fixtureGroupMembers[g] = members;
    emit groupChanged(group);
    return true;
}

// Asking can change the answer to the next call. Say playback 3 owns the channel with priority 5
// and playback 1 is current with priority 2: the result is false, but if playback 1 has a sequence
// loaded, 3 becomes current, and a second call compares 3 with itself and returns true. Equal
// priorities count as writable. With no playback manager bound, all priorities are 0, so a channel
// in range is writable and nothing switches.
bool ShowModel::checkPriorities(int32_t theChannel)
{
    if (theChannel < 1 || theChannel > channelCount || size_t(theChannel) >= channelOwner.size())
        return false;
    const PlaybackPriorityQueries &playbacks = m_playbacks.bound() ? *m_playbacks : noPlaybacks;
    const int owner = channelOwner[size_t(theChannel)];
    const int ownerPriority = playbacks.reportPlayBackPriority(owner);
    const int currentPriority = playbacks.reportPlayBackPriority(currentPlayback);
    const bool result = currentPriority >= ownerPriority;
    // The editor follows the playback that holds the channel, but only while it is working on a
    // loaded sequence; the answer above stands either way.
    if (owner > 0 && owner != currentPlayback && !playbacks.getCurrentSequence(currentPlayback).isEmpty())
        currentPlayback = int16_t(owner);
    return result;
}

bool ShowModel::FileExists(const QString &filename)
{
    if (filename.isEmpty())
        return false;
    // Stored names may carry "\" and another letter case than the file on disk.
    QFileInfo info(filename);
    // The name as given is tried first; Paths::resolve is consulted only when that is no regular
    // file.
    if (!info.isFile())
        info = QFileInfo(Paths::resolve(filename));
    return info.isFile();
}

void ShowModel::setOriginalPostionForAllFixtures()
{
    // A pan or tilt channel outside the range, such as 0, leaves the fixture's earlier original
    // value.
    const auto channelOk = [this](int32_t ch) { return ch > 0 && ch <= channelCount; };
    for (int i = 1; i <= fixtureCount && size_t(i) < fixturePanChannel.size(); ++i) {
        const int32_t pan = fixturePanChannel[size_t(i)];
        if (channelOk(pan))
            fixtureOriginalPan[size_t(i)] = channelValues[size_t(pan)];
        const int32_t tilt = fixtureTiltChannel[size_t(i)];
        if (channelOk(tilt))
            fixtureOriginalTilt[size_t(i)] = channelValues[size_t(tilt)];
    }
}

// Checked against the table size and not fixtureCount, so a slot above the last fixture can be
// reset too. No signal is sent.
void ShowModel::resetAreaLimitsForFixture(int fixture)
{
    if (fixture < 1 || size_t(fixture) >= fixtureAreaPanMax.size())
        return;
    fixtureAreaPanMax[size_t(fixture)] = 255;
    fixtureAreaTiltMax[size_t(fixture)] = 255;
    fixtureAreaPanMin[size_t(fixture)] = 0;
    fixtureAreaTiltMin[size_t(fixture)] = 0;
}

void ShowModel::giveUnsetPilotStepsOne()
{
    // Only an exact 0 is replaced; a negative step stays as it is.
    for (int32_t ch = 1; ch <= channelCount && size_t(ch) < channelPilotStep.size(); ++ch)
        if (channelPilotStep[size_t(ch)] == 0)
            channelPilotStep[size_t(ch)] = 1;
}
