/*
 * Answers, for a frame, which channels a playback owns, which colour groups it touches, which
 * fixtures have fine pan and tilt and what class a channel has, all derived from the show model.
 * The owner, colour and fine tables are built on request and trusted until invalidate(); outside a
 * frame they are checked again at every request. A check compares the model with copies of the
 * inputs kept from the last build, so an unchanged show costs a comparison and no rebuild. Colour
 * groups rest on the owner table through its generation number. Mixed colours are written back
 * into the model, those of unowned groups once the playbacks have ticked.
 */
#include "engine/PlaybackFrameIndex.h"
#include "core/ClsFixture.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include <algorithm>
#include <cmath>

// The new frame number lets the first refreshChannelClasses() of this frame read the functions
// again, while dropping the valid flags makes the other tables check the model once.
void PlaybackFrameIndex::beginFrame()
{
    m_inFrame = true;
    ++m_frame;
    invalidate();
}

// However many playbacks asked during the frame, the unowned groups are drawn once, with the
// factor of the last request and the levels as they stand now.
void PlaybackFrameIndex::playbacksTicked()
{
    if (!m_anyonePending)
        return;
    m_anyonePending = false;
    for (const int32_t g : colourGroupsForAnyone())
        drawColour(m_groups[size_t(g)], m_anyoneFactor);
}

void PlaybackFrameIndex::endFrame()
{
    // The pending draw comes first, while the frame's tables still hold. The flags set during the
    // frame must then be dropped, or requests outside it would go on trusting them.
    playbacksTicked();
    m_inFrame = false;
    invalidate();
}

void PlaybackFrameIndex::drawColoursForAnyone(double factor)
{
    if (m_inFrame) {
        m_anyonePending = true;
        m_anyoneFactor = factor;
        return;
    }
    for (const int32_t g : colourGroupsForAnyone())
        drawColour(m_groups[size_t(g)], factor);
}

// Packs the three components with the first in the lowest byte. A Cmy level is inverted first:
// level 55 at factor 0.5 gives 200 * 0.5 = 100, and three such channels give 100 + 25600 + 6553600
// = 6579300. Nothing is clamped, so a component has to stay within 0 to 255 to keep out of its
// neighbour's byte.
void PlaybackFrameIndex::drawColour(const ColourGroup &g, double factor)
{
    const int32_t *values = m_show.channelValues.data();
    int component[3];
    for (int k = 0; k < 3; ++k) {
        const int ch = g.channel[size_t(k)];
        // A missing channel reads as level 0, which the inversion turns into 255 for a Cmy group.
        const double level = ch ? values[ch] : 0;
        const double shown = g.kind == ColourKind::Cmy ? std::fabs(255 - level) : level;
        component[k] = int(roundHalfEven(shown * factor));
    }
    storeColour(g.colourIndex, component[0] + 256 * component[1] + 65536 * component[2]);
}

// The whole packed colour goes to every entry the group has, not one component each; index 0 means
// no entry.
void PlaybackFrameIndex::storeColour(const std::array<int32_t, 3> &colourIndex, int colour)
{
    for (const int32_t i : colourIndex)
        if (i > 0)
            m_show.channelMixedColour[size_t(i)] = colour;
}

// Drops the trust, not the contents: the next request compares first and may keep the tables. The
// channel classes have their own test, by size and frame number.
void PlaybackFrameIndex::invalidate()
{
    m_ownersValid = m_coloursValid = m_fineValid = false;
}

void PlaybackFrameIndex::patchChanged()
{
    invalidate();
    // Clearing the built flags forces a rebuild even where the kept copies would still match. The
    // owner table needs no such flag, being compared in full by value.
    m_groupsBuilt = false;
    m_fineBuilt = false;
    // Emptied, not freed: the next request rebuilds them in the same storage.
    m_patched.clear();
    m_panOrTilt.clear();
}

// --- channel classes ----------------------------------------------------------------------------------

bool PlaybackFrameIndex::classesFresh() const
{
    // Channels count from 1 and entry 0 is spare, so an emptied table is stale even for a show
    // without channels.
    return m_patched.size() == size_t(m_show.channelCount) + 1;
}

void PlaybackFrameIndex::refreshChannelClasses()
{
    // Many playbacks start a transition on the same tick: the patch is read once for all of them.
    if (m_inFrame && m_classesFrame == m_frame && classesFresh())
        return;
    // Outside a frame the mark is a number no frame reaches, so the next call inside one reads the
    // functions again.
    m_classesFrame = m_inFrame ? m_frame : UINT64_MAX;
    const size_t size = size_t(m_show.channelCount) + 1;
    // Classes and seen texts are reset together: with the old texts kept, the loop below would
    // skip channels whose class was just zeroed.
    if (!classesFresh()) {
        m_patched.assign(size, 0);
        m_panOrTilt.assign(size, 0);
        m_functionsSeen.assign(size, m_unseen);
    }
    const QLatin1String none("none"), pan("pan"), tilt("tilt");
    const size_t named = std::min(size, m_show.channelFunction.size());
    for (size_t c = 1; c < named; ++c) {
        const QString &function = m_show.channelFunction[c];
        QString &seen = m_functionsSeen[c];
        // The copy kept shares the text: the same characters at the same place are the same function
        // (a changed text is a new one, or a copy of it made on the write), and no name is compared.
        if (function.constData() == seen.constData() && function.size() == seen.size())
            continue;
        m_patched[c] = function != none;
        // A prefix is enough, so a function that continues after "pan" or "tilt" counts too; the
        // match is case-sensitive.
        m_panOrTilt[c] = function.startsWith(pan) || function.startsWith(tilt);
        // Holding the copy also keeps its characters allocated, so a different text can't turn up
        // at the same address and pass for this one.
        seen = function;
    }
    // Channels past the end of the function table get no class. With 10 channels and a table of 8
    // entries, 1 to 7 are classified above and 8 to 10 are cleared here.
    for (size_t c = std::max<size_t>(named, 1); c < size; ++c) {
        m_patched[c] = m_panOrTilt[c] = 0;
        m_functionsSeen[c] = m_unseen;
    }
}

// Indexed by channel number. Only a changed size triggers a refresh here; a changed function text
// shows after refreshChannelClasses() has been called.
const uint8_t *PlaybackFrameIndex::patched()
{
    if (!classesFresh())
        refreshChannelClasses();
    return m_patched.data();
}

const uint8_t *PlaybackFrameIndex::panOrTilt()
{
    if (!classesFresh())
        refreshChannelClasses();
    return m_panOrTilt.data();
}

// --- buckets by playback number ---------------------------------------------------------------------------

std::vector<int32_t> &PlaybackFrameIndex::bucket(std::vector<std::vector<int32_t>> &buckets,
                                                 std::vector<int32_t> &used, int number)
{
    if (size_t(number) >= buckets.size())
        buckets.resize(size_t(number) + 1);
    std::vector<int32_t> &b = buckets[size_t(number)];
    // An empty bucket marks a number not yet listed as used, so the caller has to push into the
    // bucket before asking for it again. The reference lasts until the outer vector next grows.
    if (b.empty())
        used.push_back(number);
    return b;
}

// Touches just the buckets that were filled, and they keep their storage for the next build.
void PlaybackFrameIndex::clearBuckets(std::vector<std::vector<int32_t>> &buckets, std::vector<int32_t> &used)
{
    for (int32_t number : used)
        buckets[size_t(number)].clear();
    used.clear();
}

void PlaybackFrameIndex::buildOwners()
{
    m_ownersValid = m_inFrame;
    const int count = std::min<int>(m_show.channelCount, int(m_show.channelOwner.size()) - 1);
    // Returning here leaves the generation unchanged, which lets the colour groups built on these
    // owners stand as well.
    if (count == m_ownedCount && m_show.channelOwner.values() == m_ownerSeen)
        return;
    clearBuckets(m_owned, m_ownedUsed);
    const int16_t *owner = m_show.channelOwner.data();
    // Owners 2, 0, 2, 5 on channels 1 to 4 give playback 2 the channels 1 and 3 and playback 5
    // channel 4; channel 2 is in no bucket. Channels stay in ascending order.
    for (int c = 1; c <= count; ++c)
        if (owner[c] > 0)
            bucket(m_owned, m_ownedUsed, owner[c]).push_back(c);
    m_ownedCount = count;
    m_ownerSeen = m_show.channelOwner.values(); // same size: the copy reuses its storage
    ++m_ownersGeneration;
}

const std::vector<int32_t> &PlaybackFrameIndex::ownedBy(int number)
{
    if (!m_ownersValid)
        buildOwners();
    if (number <= 0 || size_t(number) >= m_owned.size())
        return m_none;
    return m_owned[size_t(number)];
}

// --- colour-mixing fixtures ---------------------------------------------------------------------------------

namespace {

// The fixtures the colour groups are built from: 1 .. this.
int colourFixtureCount(const ShowModel &s)
{
    return std::max(0, std::min<int>(s.fixtureCount, int(s.fixtureStartChannel.size()) - 1));
}

// Fixtures 1 .. count of a fixture table against the copy kept of them (kept[0] is fixture 1).
bool sameFixtures(const std::vector<int16_t> &table, const std::vector<int16_t> &kept, int count)
{
    if (kept.size() != size_t(count))
        return false;
    // The zero case comes first because an empty table has no fixture 1 to start from.
    return count == 0 || (size_t(count) < table.size() && std::equal(kept.begin(), kept.end(), table.begin() + 1));
}

// Keeps fixtures 1 .. count of a fixture table in the storage of the copy (allocating only when the
// fixtures grew).
void keepFixtures(const std::vector<int16_t> &table, std::vector<int16_t> &kept, int count)
{
    // A table shorter than count leaves a shorter copy, so the next sameFixtures() fails on size
    // and leads to a rebuild.
    count = std::clamp(count, 0, std::max(0, int(table.size()) - 1));
    kept.assign(table.begin() + (count ? 1 : 0), table.begin() + (count ? 1 + count : 0));
}

const ClsFixture *typeOf(const ShowModel &s, int fixture)
{
    const int p = s.fixtureProfileIndex[size_t(fixture)];
    if (p < 1 || size_t(p) >= s.fixtureProfiles.size())
        return nullptr;
    return s.fixtureProfiles[size_t(p)].get();
}

} // namespace

// Also prepares the rebuild: it brings the owner generation up to date and fills m_rolesNow, which
// buildColours() keeps as the state its groups were made from.
bool PlaybackFrameIndex::coloursStillStand()
{
    if (!m_ownersValid)
        buildOwners();
    const ShowModel &s = m_show;
    m_rolesNow.resize(s.fixtureProfiles.size());
    for (size_t p = 0; p < s.fixtureProfiles.size(); ++p) {
        const ClsFixture *t = s.fixtureProfiles[p].get();
        ColourRoles &r = m_rolesNow[p];
        // The entry still holds the previous call's roles; a slot without a type has to compare as
        // blank.
        r = ColourRoles();
        if (!t)
            continue;
        r.type = t;
        r.channels = {t->redChannel,    t->greenChannel,  t->blueChannel,   t->redChannel1,  t->greenChannel1,
                      t->blueChannel1,  t->redChannel2,   t->greenChannel2, t->blueChannel2, t->redChannel3,
                      t->greenChannel3, t->blueChannel3,  t->cyanChannel,   t->magentaChannel, t->YellowChannel};
        r.kinds = {t->rgbFixture, t->rgbMulti, t->cmyFixture};
    }
    const int fixtures = colourFixtureCount(s);
    return m_groupsBuilt && m_groupsOwners == m_ownersGeneration && m_groupsChannels == s.channelCount &&
           m_groupsColours == int(s.channelMixedColour.size()) && m_groupsFixtures == fixtures &&
           sameFixtures(s.fixtureStartChannel, m_groupsStart, fixtures) &&
           sameFixtures(s.fixtureProfileIndex, m_groupsType, fixtures) && m_groupsRoles == m_rolesNow;
}

// One colour group of a fixture from its role channels (numbered from its start channel), filed
// for anyone or under the playbacks that own its channels.
void PlaybackFrameIndex::addColourGroup(ColourKind kind, int start, int r, int g, int b)
{
    const ShowModel &s = m_show;
    const int channels = s.channelCount;
    const int colours = int(s.channelMixedColour.size());
    // A role channel of 0 is no channel: it would address the neighbouring fixture.
    ColourGroup group{kind, {0, 0, 0}, {0, 0, 0}, false};
    const int roles[3] = {r, g, b};
    bool any = false;
    for (int k = 0; k < 3; ++k) {
        if (roles[k] < 1)
            continue;
        // The colour entry lies one above the channel: start 10 with role 1 reads channel 10 and
        // writes colour entry 11. Each is bounded by its own table, and a group without a valid
        // channel is dropped.
        const int absolute = start - 1 + roles[k];
        if (absolute >= 1 && absolute <= channels)
            group.channel[size_t(k)] = absolute;
        if (start + roles[k] < colours)
            group.colourIndex[size_t(k)] = start + roles[k];
        any = any || group.channel[size_t(k)] != 0;
    }
    if (!any)
        return;
    // The first channel alone decides: an Rgb group whose red is unowned is for anyone, even if a
    // playback owns its green or blue. Cell and Cmy groups are filed by owner only.
    group.anyoneTakes = kind == ColourKind::Rgb && group.channel[0] != 0 && s.channelOwner[size_t(group.channel[0])] == 0;
    const int index = int(m_groups.size());
    m_groups.push_back(group);
    if (group.anyoneTakes) {
        m_groupsForAnyone.push_back(index);
        return;
    }
    // Files the group once per distinct owner: owners 3, 3, 7 put it under 3 and under 7. The last
    // channel needs no comparison with seen[2], which is still unset.
    int seen[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        const int ch = group.channel[size_t(k)];
        const int owner = ch ? s.channelOwner[size_t(ch)] : 0;
        if (owner <= 0 || owner == seen[0] || owner == seen[1])
            continue;
        seen[k] = owner;
        bucket(m_groupsByOwner, m_groupsUsed, owner).push_back(index);
    }
}

void PlaybackFrameIndex::buildColours()
{
    if (coloursStillStand()) {
        m_coloursValid = m_inFrame;
        return;
    }
    m_groups.clear();
    m_groupsForAnyone.clear();
    clearBuckets(m_groupsByOwner, m_groupsUsed);
    const ShowModel &s = m_show;
    const int channels = s.channelCount;
    const int colours = int(s.channelMixedColour.size());
    const int fixtures = colourFixtureCount(s);
    for (int f = 1; f <= fixtures; ++f) {
        const ClsFixture *t = typeOf(s, f);
        const int start = s.fixtureStartChannel[size_t(f)];
        if (!t || start < 1)
            continue;
        if (t->rgbFixture)
            addColourGroup(ColourKind::Rgb, start, t->redChannel, t->greenChannel, t->blueChannel);
        if (t->rgbMulti) {
            // A cell without a red channel is not a cell.
            if (t->redChannel1 != 0)
                addColourGroup(ColourKind::Cell, start, t->redChannel1, t->greenChannel1, t->blueChannel1);
            if (t->redChannel2 != 0)
                addColourGroup(ColourKind::Cell, start, t->redChannel2, t->greenChannel2, t->blueChannel2);
            if (t->redChannel3 != 0)
                addColourGroup(ColourKind::Cell, start, t->redChannel3, t->greenChannel3, t->blueChannel3);
        }
        if (t->cmyFixture)
            addColourGroup(ColourKind::Cmy, start, t->cyanChannel, t->magentaChannel, t->YellowChannel);
    }
    m_coloursValid = m_inFrame;
    // Copies into the kept storage: they allocate only when the show grew.
    m_groupsBuilt = true;
    m_groupsOwners = m_ownersGeneration;
    m_groupsChannels = channels;
    m_groupsColours = colours;
    m_groupsFixtures = fixtures;
    keepFixtures(s.fixtureStartChannel, m_groupsStart, fixtures);
    keepFixtures(s.fixtureProfileIndex, m_groupsType, fixtures);
    m_groupsRoles = m_rolesNow;
}

// The numbers given by colourGroupsOf() and colourGroupsForAnyone() index this vector, so they are
// good only until the groups are next rebuilt.
const std::vector<PlaybackFrameIndex::ColourGroup> &PlaybackFrameIndex::colourGroups()
{
    if (!m_coloursValid)
        buildColours();
    return m_groups;
}

const std::vector<int32_t> &PlaybackFrameIndex::colourGroupsOf(int number)
{
    if (!m_coloursValid)
        buildColours();
    if (number <= 0 || size_t(number) >= m_groupsByOwner.size())
        return m_none;
    return m_groupsByOwner[size_t(number)];
}

const std::vector<int32_t> &PlaybackFrameIndex::colourGroupsForAnyone()
{
    if (!m_coloursValid)
        buildColours();
    return m_groupsForAnyone;
}

// --- fine pan and tilt --------------------------------------------------------------------------------------

int PlaybackFrameIndex::fineFixtureCount() const
{
    const ShowModel &s = m_show;
    return std::max(0, std::min<int>({s.fixtureCount, int(s.fixturePanFineChannel.size()) - 1,
                                      int(s.fixtureTiltFineChannel.size()) - 1}));
}

namespace {

// Turns a channel outside the show into 0, the mark for no channel, so the builder and the
// comparison treat bad numbers alike.
int validChannel(const ShowModel &s, int c)
{
    return c >= 1 && c <= s.channelCount ? c : 0;
}

} // namespace

bool PlaybackFrameIndex::fineStillStands() const
{
    const ShowModel &s = m_show;
    const int fixtures = fineFixtureCount();
    if (!m_fineBuilt || m_fineChannels != s.channelCount || m_fineFixtures != fixtures ||
        !sameFixtures(s.fixturePanFineChannel, m_finePanSeen, fixtures) ||
        !sameFixtures(s.fixtureTiltFineChannel, m_fineTiltSeen, fixtures))
        return false;
    // Only the fixtures with both fine channels read their coarse channels.
    for (size_t i = 0; i < m_fine.size(); ++i) {
        const size_t f = size_t(m_fineOf[i]);
        // The fixture count is bounded by the fine tables alone, so the coarse tables need their
        // own size check before they are read.
        if (f >= s.fixturePanChannel.size() || f >= s.fixtureTiltChannel.size() ||
            m_fine[i].pan != validChannel(s, s.fixturePanChannel[f]) ||
            m_fine[i].tilt != validChannel(s, s.fixtureTiltChannel[f]))
            return false;
    }
    return true;
}

void PlaybackFrameIndex::buildFine()
{
    m_fineValid = m_inFrame;
    if (fineStillStands())
        return;
    m_fine.clear();
    m_fineOf.clear();
    const ShowModel &s = m_show;
    const int fixtures = fineFixtureCount();
    for (int f = 1; f <= fixtures; ++f) {
        const int panFine = validChannel(s, s.fixturePanFineChannel[size_t(f)]);
        const int tiltFine = validChannel(s, s.fixtureTiltFineChannel[size_t(f)]);
        // Both fine channels are required, while a missing coarse channel is kept as 0. m_fine and
        // m_fineOf grow together, so the same position names the fixture in both.
        if (!panFine || !tiltFine)
            continue;
        m_fine.push_back({validChannel(s, s.fixturePanChannel[size_t(f)]), panFine,
                          validChannel(s, s.fixtureTiltChannel[size_t(f)]), tiltFine});
        m_fineOf.push_back(f);
    }
    // Copies into the kept storage: they allocate only when the show grew.
    m_fineBuilt = true;
    m_fineChannels = s.channelCount;
    m_fineFixtures = fixtures;
    keepFixtures(s.fixturePanFineChannel, m_finePanSeen, fixtures);
    keepFixtures(s.fixtureTiltFineChannel, m_fineTiltSeen, fixtures);
}

const std::vector<PlaybackFrameIndex::FineFixture> &PlaybackFrameIndex::fineFixtures()
{
    if (!m_fineValid)
        buildFine();
    return m_fine;
}
