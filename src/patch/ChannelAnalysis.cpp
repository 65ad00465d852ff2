/*
 * Derives per-fixture facts from the patch tables: start channel and type, then pan, tilt, dimmer,
 * fog, shutter and gobo channels, colour mixing, and which channels fade out. Each method finds
 * the fixture's type, takes its run of channels and compares their function names. Results go back
 * into the shared show model, where channel 0 means not found. findlightclass sets the start
 * channel and type the others read, so its place in the call order matters. Fixtures, channels and
 * types count from 1.
 */
#include "patch/ChannelAnalysis.h"
#include "core/ClsFixture.h"
#include "core/ShowModel.h"
#include "platform/Prompter.h"
#include <QStringView>
#include <algorithm>
#include <memory>

namespace
{

const QString SubscriptOutOfRange = QStringLiteral("Subscript out of range");

// Only the first argument is trimmed; callers pass the second already trimmed.
bool trimmedEquals(const QString &a, QStringView b)
{
    return QStringView(a).trimmed() == b;
}

bool isOneOf(QStringView name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// Any name beginning with "dimmer" counts, such as "dimmer 2", but "intensity" must match whole,
// so "strobe intensity" does not count here.
bool isDimmerName(QStringView name)
{
    return name.left(6) == QLatin1String("dimmer") || name == QLatin1String("intensity");
}

} // namespace

// Tests the number against the two tables that typeOf and channelRun index; other tables need
// their own check in the caller.
bool ChannelAnalysis::isFixture(int f) const
{
    return f >= 1 && size_t(f) < m_show.fixtureStartChannel.size() && size_t(f) < m_show.fixtureProfileIndex.size();
}

// Gives null for a bad fixture number or a type index outside the table, including 0. An empty
// slot in range is filled with a blank type that stays in the show, so later callers get the same
// object.
ClsFixture *ChannelAnalysis::typeOf(int f) const
{
    if (!isFixture(f))
        return nullptr;
    const int p = m_show.fixtureProfileIndex[size_t(f)];
    if (p < 1 || size_t(p) >= m_show.fixtureProfiles.size())
        return nullptr;
    auto &slot = m_show.fixtureProfiles[size_t(p)];
    if (!slot)
        slot = std::make_shared<ClsFixture>();
    return slot.get();
}

// Start 101 with 16 channels gives 101 to 116. A type with no channels succeeds with last one
// below first, so loops over the run do nothing. Both ends are filled in even when the result is
// false, and some callers clamp them instead of stopping.
bool ChannelAnalysis::channelRun(int f, const ClsFixture &type, int &first, int &last) const
{
    first = m_show.fixtureStartChannel[size_t(f)];
    last = first + type.ChannelsUsed - 1;
    if (type.ChannelsUsed <= 0)
        return true;
    return first >= 1 && last <= m_show.channelCount && size_t(last) < m_show.channelFunction.size();
}

// Finds the dimmer, fog and fan channels of all fixtures and marks which fixture each used channel
// belongs to.
void ChannelAnalysis::getFixtureDimmersandFoggers()
{
    ShowModel::PatchEdit edit(m_show);
    ShowModel &s = edit.tables();
    for (int f = 1; f <= s.fixtureCount; ++f) {
        if (!isFixture(f) || size_t(f) >= s.fixtureFanChannel.size())
            break;
        // Cleared first, so a channel found under an earlier patch does not survive when the type
        // no longer has one.
        s.fixtureDimmerChannel[size_t(f)] = 0;
        s.fixtureFogChannel[size_t(f)] = 0;
        s.fixtureFanChannel[size_t(f)] = 0;
        const ClsFixture *type = typeOf(f);
        int first = 0, last = 0;
        if (!type || !channelRun(f, *type, first, last)) {
            // The fixtures after this one keep what they had.
            m_prompter.message(QStringLiteral("error in getDimmersandFoggers: ") + SubscriptOutOfRange);
            return;
        }
        for (int c = first; c <= last; ++c) {
            const QString &n = s.channelFunction[size_t(c)];
            // A later match replaces an earlier one: "dimmer" on channel 5 and "strobe intensity"
            // on 9 leave 9.
            if (QStringView(n).left(6) == QLatin1String("dimmer") || n == QLatin1String("intensity") ||
                n == QLatin1String("strobe intensity"))
                s.fixtureDimmerChannel[size_t(f)] = int16_t(c);
            if (n == QLatin1String("haze") || n == QLatin1String("fog"))
                s.fixtureFogChannel[size_t(f)] = int16_t(c);
            if (n == QLatin1String("haze fan"))
                s.fixtureFanChannel[size_t(f)] = int16_t(c);
            // Channels named "none" keep the owner they had.
            if (n != QLatin1String("none"))
                s.channelFixture[size_t(c)] = int16_t(f);
        }
    }
}

// The four channels are zeroed before the type is looked up, so after a failure they read as
// absent rather than stale. Names must match exactly, and the last of several equal names wins.
void ChannelAnalysis::findPanandTilt(int f)
{
    ShowModel::PatchEdit edit(m_show, f);
    ShowModel &s = edit.tables();
    if (!isFixture(f) || size_t(f) >= s.fixtureTiltFineChannel.size())
        return;
    s.fixturePanChannel[size_t(f)] = 0;
    s.fixturePanFineChannel[size_t(f)] = 0;
    s.fixtureTiltChannel[size_t(f)] = 0;
    s.fixtureTiltFineChannel[size_t(f)] = 0;
    const ClsFixture *type = typeOf(f);
    int first = 0, last = 0;
    if (!type || !channelRun(f, *type, first, last)) {
        m_prompter.message(QStringLiteral("Error in FindPanAndTilt:") + SubscriptOutOfRange + QStringLiteral("Main"));
        return;
    }
    for (int c = first; c <= last; ++c) {
        const QString &n = s.channelFunction[size_t(c)];
        if (n == QLatin1String("pan"))
            s.fixturePanChannel[size_t(f)] = int16_t(c);
        else if (n == QLatin1String("panfine"))
            s.fixturePanFineChannel[size_t(f)] = int16_t(c);
        else if (n == QLatin1String("tilt"))
            s.fixtureTiltChannel[size_t(f)] = int16_t(c);
        else if (n == QLatin1String("tiltfine"))
            s.fixtureTiltFineChannel[size_t(f)] = int16_t(c);
    }
}

// Suits a single fixture: without an index the channel names are searched directly.
void ChannelAnalysis::findlightclass(int f)
{
    findlightclass(f, nullptr);
}

// The highest channel that is both patched and present in the name table. An empty table gives -1,
// so loops starting at 1 do not run.
int ChannelAnalysis::namedChannels() const
{
    return std::min<int>(m_show.channelCount, int(m_show.channelFixtureName.size()) - 1);
}

// Lets a pass over many fixtures look names up instead of searching all channels for each one.
// Keys are trimmed, blank names are left out, and each list is in ascending order, like the direct
// search.
ChannelAnalysis::ChannelsByName ChannelAnalysis::channelsByName() const
{
    ChannelsByName byName;
    const int channels = namedChannels();
    for (int c = 1; c <= channels; ++c) {
        const QStringView name = QStringView(m_show.channelFixtureName[size_t(c)]).trimmed();
        if (!name.isEmpty())
            byName[name.toString()].push_back(c);
    }
    return byName;
}

// Finds the fixture's channels by its name and takes start and type from them. The index must
// match the current channel names; this method does not change those, so one index serves a whole
// pass.
void ChannelAnalysis::findlightclass(int f, const ChannelsByName *byName)
{
    ShowModel::PatchEdit edit(m_show, f);
    ShowModel &s = edit.tables();
    if (!isFixture(f) || size_t(f) >= s.fixtureName.size())
        return;
    // The icon carries the fixture's name as the icon rebuild gave it: trimmed.
    const QStringView m = QStringView(s.fixtureName[size_t(f)]).trimmed();
    const int types = std::min<int>(s.fixtureProfileCount, int(s.fixtureProfiles.size()) - 1);
    // Runs for each matching channel in ascending order, so with matches on 20 and 40 the start
    // ends at 40. A profile name that matches no type leaves the type index alone.
    auto take = [&](int c) {
        s.fixtureStartChannel[size_t(f)] = int16_t(c);
        const QStringView profile = QStringView(s.channelProfileName[size_t(c)]).trimmed();
        for (int j = 1; j <= types; ++j)
            if (s.fixtureProfiles[size_t(j)] && trimmedEquals(s.fixtureProfiles[size_t(j)]->Name, profile))
                s.fixtureProfileIndex[size_t(f)] = int16_t(j);
    };
    if (!m.isEmpty() && byName) {
        const auto named = byName->constFind(m.toString());
        if (named != byName->constEnd())
            for (int c : *named)
                take(c);
    } else if (!m.isEmpty()) {
        const int channels = namedChannels();
        for (int c = 1; c <= channels; ++c)
            if (trimmedEquals(s.channelFixtureName[size_t(c)], m))
                take(c);
    }
    // A fixture still without a type gets type 1 and the operator is told, so the later steps have
    // a type to work with. With no types at all, index 0 stays.
    if (s.fixtureProfileCount >= 1 && s.fixtureProfileIndex[size_t(f)] == 0) {
        s.fixtureProfileIndex[size_t(f)] = 1;
        m_prompter.message(QStringLiteral("Show File May Be Corrupt! Fixture:") + s.fixtureName[size_t(f)]);
    }
}

// One plain red, green, blue, cyan, magenta or yellow channel is enough, and the search stops
// there. Numbered names such as "red1" do not count. A type with no channels leaves the flag as it
// was.
void ChannelAnalysis::findifcolormixer(int f)
{
    ShowModel &s = m_show;
    const ClsFixture *type = typeOf(f);
    int first = 0, last = 0;
    if (!type || size_t(f) >= s.fixtureColourFromMixer.size())
        return;
    channelRun(f, *type, first, last);
    first = std::max(first, 1);
    last = std::min<int>(last, s.channelCount);
    for (int c = first; c <= last; ++c) {
        const QStringView n = QStringView(s.channelFunction[size_t(c)]).trimmed();
        const bool mixes = isOneOf(n, {"red", "green", "blue", "cyan", "magenta", "yellow"});
        s.fixtureColourFromMixer[size_t(f)] = mixes;
        if (mixes)
            return;
    }
}

// Finds the shutter and gobo rotation channels and decides which channels fade out: the colours
// where the type has no dimmer, otherwise the dimmer.
void ChannelAnalysis::findIfBeamHasShutter(int f)
{
    ShowModel::PatchEdit edit(m_show, f);
    ShowModel &s = edit.tables();
    if (!isFixture(f) || size_t(f) >= s.fixtureGoboRotationChannel.size())
        return;
    s.fixtureShutterChannel[size_t(f)] = 0;
    s.fixtureGoboRotationChannel[size_t(f)] = 0;
    // Asked before the type check because it also reports a missing type; the return below can
    // then stay silent.
    const bool d = fixtureHasDimmer(f);
    const ClsFixture *type = typeOf(f);
    if (!type)
        return;
    int first = 0, last = 0;
    channelRun(f, *type, first, last);
    first = std::max(first, 1);
    last = std::min<int>(last, s.channelCount);
    bool colourFound = false;
    for (int c = first; c <= last; ++c) {
        const QStringView n = QStringView(s.channelFunction[size_t(c)]).trimmed();
        if (n == QLatin1String("shutter"))
            s.fixtureShutterChannel[size_t(f)] = c;
        if (isOneOf(n, {"rotating gobo", "gobospin", "gobo rotation", "goborot"}))
            s.fixtureGoboRotationChannel[size_t(f)] = c;
        // With a dimmer in the type the colour channels keep the flag they had: the dimmer fades.
        if (isOneOf(n, {"red", "green", "blue", "red1", "green1", "blue1", "red2", "green2", "blue2", "red3",
                        "green3", "blue3"})) {
            if (!d) {
                s.channelFadeOut[size_t(c)] = true;
                colourFound = true;
            }
        } else if (isOneOf(n, {"white", "white1", "white2", "amber"})) {
            // White and amber fade too, but do not count as colour found, so a fixture with only
            // these still has its dimmer-named channels checked below.
            if (!d)
                s.channelFadeOut[size_t(c)] = true;
        } else if (!isOneOf(n, {"cyan", "magenta", "yellow"})) {
            // This also clears channels named as dimmers, so the second pass has to come after
            // this loop.
            s.channelFadeOut[size_t(c)] = false;
        }
    }
    if (colourFound)
        return;
    // Reached with a dimmer in the type or without red, green or blue. For "dimmer" on 1 and "red"
    // on 2 with a dimmer in the type, channel 1 is cleared above and set here, while 2 keeps its
    // flag.
    for (int c = first; c <= last; ++c)
        if (isDimmerName(QStringView(s.channelFunction[size_t(c)]).trimmed()))
            s.channelFadeOut[size_t(c)] = true;
}

// A missing type is reported and then counts as having no dimmer.
bool ChannelAnalysis::fixtureHasDimmer(int f)
{
    const ClsFixture *type = typeOf(f);
    if (!type) {
        m_prompter.message(QStringLiteral("Error Finding Dimmer Channel: ") + SubscriptOutOfRange);
        return false;
    }
    return type->dimmmerChannel > 0;
}

void ChannelAnalysis::findSyncChannels()
{
    ShowModel &s = m_show;
    const int channels = std::min<int>(s.channelCount, int(s.channelSyncSource.size()) - 1);
    for (int i = 1; i <= channels; ++i) {
        // A source below 1 or beyond the last channel names no master, so that channel is passed
        // over.
        const int src = s.channelSyncSource[size_t(i)];
        if (src < 1 || src > channels)
            continue;
        if (s.channelSynced[size_t(i)])
            s.channelSyncMaster[size_t(src)] = true;
        else if (src < channels)
            s.channelSyncMaster[size_t(src)] = false;
    }
}

// findlightclass goes first because it may change the start channel and type from which the other
// three work.
void ChannelAnalysis::analyseRebuiltFixture(int f)
{
    findlightclass(f);
    findifcolormixer(f);
    findIfBeamHasShutter(f);
    findPanandTilt(f);
}

// The same steps in the same order for a range, both ends included, sharing one name index.
void ChannelAnalysis::analyseRebuiltFixtures(int first, int last)
{
    const ChannelsByName byName = channelsByName();
    for (int f = first; f <= last; ++f) {
        findlightclass(f, &byName);
        findifcolormixer(f);
        findIfBeamHasShutter(f);
        findPanandTilt(f);
    }
}

void ChannelAnalysis::analyseLoadedFixture(int f)
{
    findPanandTilt(f);
    findIfBeamHasShutter(f);
    findifcolormixer(f);
    findlightclass(f);
    // Repeated because findlightclass may have changed the start channel or type since the first
    // search.
    findPanandTilt(f);
}

// Brings the whole show up to date in passes: sync masters, start and type of each fixture, the
// facts that depend on them, then dimmers and foggers, and finally the types themselves.
void ChannelAnalysis::refreshLoadedFixtureTypes()
{
    ShowModel::PatchEdit edit(m_show);
    ShowModel &s = edit.tables();
    findSyncChannels();
    // The count is capped by the shutter table, so a shorter table is not overrun.
    const int fixtures = std::min<int>(s.fixtureCount, int(s.fixtureShutterChannel.size()) - 1);
    const ChannelsByName byName = channelsByName();
    for (int i = 1; i <= fixtures; ++i) {
        s.fixtureShutterChannel[size_t(i)] = 0;
        findlightclass(i, &byName);
    }
    for (int i = 1; i <= fixtures; ++i) {
        findPanandTilt(i);
        findIfBeamHasShutter(i);
        s.resetAreaLimitsForFixture(i);
        findifcolormixer(i);
    }
    getFixtureDimmersandFoggers();
    for (size_t t = 1; t < s.fixtureProfiles.size(); ++t) {
        // Empty slots get a blank type, so the call below has an object for every index from 1 up.
        if (!s.fixtureProfiles[t])
            s.fixtureProfiles[t] = std::make_shared<ClsFixture>();
        s.fixtureProfiles[t]->findColorGoboDimmerChannels();
    }
}
