#include "stage/LayoutSimulation.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "platform/FolderListingScope.h"
#include "platform/Paths.h"
#include "stage/FixtureIconModel.h"
#include "stage/IconLiveState.h"
#include "stage/LayoutPlan.h"
#include <algorithm>
#include <limits>
#include <utility>

namespace {
bool channelInRange(const ShowModel &show, int32_t channel)
{
    return channel >= 1 && channel <= show.channelCount && size_t(channel) < show.channelValues.size();
}

// A range name taken as a colour number; false when it is none (the range then changes nothing).
bool colourNumber(const QString &text, int32_t &colour)
{
    const auto whole = NumberText::wholeNumberRounded<int32_t>(text);
    if (whole)
        colour = *whole;
    return whole.has_value();
}

const QString Dimmer = QStringLiteral("dimmer");
const QString Color = QStringLiteral("color");
const QString StrobeIntensity = QStringLiteral("strobe intensity");
const QString Gobo = QStringLiteral("gobo");
} // namespace

int32_t LayoutSimulation::mixedColour(const ShowModel &show, int32_t channel)
{
    if (channel < 1 || size_t(channel) >= show.channelMixedColour.size())
        return 0;
    return show.channelMixedColour[size_t(channel)];
}

void LayoutSimulation::paintMatrixCell(int fixture, int32_t start, int32_t redChannel)
{
    m_layout.paintLayerMatrixCell(m_layout.matrixColumnOf(fixture) - 1, m_layout.matrixRowOf(fixture) - 1,
                                  mixedColour(m_layout.show(), start + redChannel), m_layout.selection().isSelected(fixture));
}

void LayoutSimulation::paintMatrixLayer()
{
    const ShowModel &show = m_layout.show();
    for (int i = 1; i <= show.fixtureCount; ++i) {
        const int32_t s = size_t(i) < show.fixtureStartChannel.size() ? show.fixtureStartChannel[size_t(i)] : 0;
        const ClsFixture *profile = m_layout.profileOf(i);
        if (profile && s > 0 && m_layout.isMatrixFixture(i) && m_layout.matrixNameOf(i) == m_layout.currentFixtureLayer())
            paintMatrixCell(i, s, profile->redChannel);
    }
}

bool LayoutSimulation::shutterVerdict(int fixture, bool &hasShutter)
{
    const ShowModel &show = m_layout.show();
    const int32_t shutter = size_t(fixture) < show.fixtureShutterChannel.size()
                                ? show.fixtureShutterChannel[size_t(fixture)]
                                : 0;
    // A shutter channel outside the frame (a stale patch) counts as none.
    hasShutter = shutter > 0 && channelInRange(show, shutter);
    const bool open = !hasShutter || show.channelValues[size_t(shutter)] > 0;
    if (size_t(fixture) >= m_layout.shutterOpen.size())
        m_layout.shutterOpen.resize(size_t(fixture) + 1, 0);
    m_layout.shutterOpen[size_t(fixture)] = open;
    showShutter(fixture, open ? -1 : 0);
    return open;
}

void LayoutSimulation::showShutter(int fixture, int8_t state)
{
    int8_t &shown = m_shownShutter[size_t(fixture)];
    if (shown == state)
        return;
    m_layout.Flable(fixture)->setShutterState(state);
    shown = state;
}

void LayoutSimulation::forgetShownShutters()
{
    std::fill(m_shownShutter.begin(), m_shownShutter.end(), UnknownShutter);
}

void LayoutSimulation::lookChanged(IconLiveState &live, int fixture)
{
    if (!live.takeChange(fixture))
        m_layout.Flable(fixture)->lookChanged();
}

void LayoutSimulation::simulateChannel(IconLiveState &live, int fixture, int32_t v, const ChannelLook &look,
                                       bool &rangeNameRead, bool hasShutter, bool open)
{
    if (look.kind == Kind::Other) {
        // Nothing to show; only whether the type names ranges at all counts (see tick()).
        rangeNameRead = rangeNameRead || look.namesRanges;
        return;
    }
    if (look.kind == Kind::Dimmer && live.showLevel(fixture, int16_t(std::clamp(v, 0, 255))))
        lookChanged(live, fixture);
    // The last range that holds the level decides the gobo; its picture was looked up on the disk when
    // the type's looks were read, never here on the frame.
    const Range *gobo = nullptr;
    for (const Range &r : look.ranges) {
        rangeNameRead = true;
        if (!(r.from <= v && v <= r.too))
            continue;
        if (look.kind == Kind::Colour || look.kind == Kind::Dimmer) {
            if (hasShutter && !open)
                showShutter(fixture, 0);
            else if (r.isColour && live.showColour(fixture, r.colour))
                lookChanged(live, fixture);
            break; // the first range that holds the level decides the colour
        }
        gobo = &r;
    }
    // The icon is told only when the range shown changes (or the icon is new).
    if (!gobo)
        return;
    FixtureIconModel &icon = *m_layout.Flable(fixture);
    if (size_t(fixture) >= m_shownGobo.size())
        m_shownGobo.resize(size_t(fixture) + 1);
    if (gobo->name == m_shownGobo[size_t(fixture)] && !icon.goboPath().isEmpty())
        return;
    m_shownGobo[size_t(fixture)] = gobo->name;
    icon.changeGobo(gobo->picture, gobo->pictureFile);
    m_shownShutter[size_t(fixture)] = UnknownShutter; // the picture's visibility was set again
}

void LayoutSimulation::readChannelLook(const ClsFixture &profile, int profileChannel, ChannelLook &look) const
{
    const QString name = profile.Channel_prop(profileChannel).trimmed();
    if (name == Dimmer)
        look.kind = Kind::Dimmer;
    else if (name == Color || name == StrobeIntensity)
        look.kind = Kind::Colour;
    else if (name == Gobo)
        look.kind = Kind::Gobo;
    const int table = profileChannel + 1; // where the reader puts the ranges of this channel
    for (int j = 1; j <= ClsFixture::MaxRanges; ++j) {
        const QString rn = profile.properties(j, table);
        if (rn.trimmed().isEmpty())
            break;
        look.namesRanges = true;
        if (look.kind == Kind::Other)
            break;
        Range r;
        r.from = profile.from(j, table);
        r.too = profile.too(j, table);
        r.isColour = colourNumber(rn, r.colour);
        r.name = rn;
        if (look.kind == Kind::Gobo) {
            r.picture = Paths::resolveIn(m_layout.programFolder(), QStringLiteral("images/") + rn);
            r.pictureFile = FixtureIconModel::goboFile(r.picture);
        }
        look.ranges.push_back(std::move(r));
    }
}

const std::vector<LayoutSimulation::ChannelLook> &LayoutSimulation::looksOf(int slot, const ClsFixture &profile)
{
    if (size_t(slot) >= m_kinds.size())
        m_kinds.resize(size_t(slot) + 1);
    ProfileKinds &known = m_kinds[size_t(slot)];
    if (known.profile != &profile) {
        known.profile = &profile;
        known.channels.assign(size_t(ClsFixture::MaxChannels) + 1, ChannelLook());
        // The gobo ranges' pictures are found in one listing of the images folder, however many a
        // type names that are not there (each a search by case).
        const FolderListingScope listing;
        for (int k = 1; k <= ClsFixture::MaxChannels; ++k)
            readChannelLook(profile, k, known.channels[size_t(k)]);
    }
    return known.channels;
}

void LayoutSimulation::forgetProfiles()
{
    m_kinds.clear();
    forgetShownShutters();
}

QString LayoutSimulation::tick()
{
    ShowModel &show = m_layout.show();
    IconLiveState &live = m_layout.liveState();
    const int icons = std::min(m_layout.flableCount(), live.count());
    bool rangeNameRead = false;
    const int n = std::max<int>(show.fixtureCount, 0);
    // Grows only when the show does; the new entries are given to their icons on this tick.
    if (m_shownShutter.size() < size_t(n) + 1)
        m_shownShutter.resize(size_t(n) + 1, UnknownShutter);
    // The tables are bounded once for the whole pass: a fixture past the end of one has no profile
    // or start channel and is skipped, as is one without them; the others still follow the output.
    const int end = int(std::min({size_t(n) + 1, show.fixtureProfileIndex.size(), show.fixtureStartChannel.size()}));
    const int32_t lastChannel = std::min<int32_t>(show.channelCount, int32_t(show.channelValues.size()) - 1);
    const int32_t *values = show.channelValues.data();
    const int32_t *last = show.simulationLastValues.data();
    const auto lastCount = int32_t(show.simulationLastValues.size());
    const ChannelLook nothing;
    for (int i = 1; i < end; ++i) {
        const int p = show.fixtureProfileIndex[size_t(i)];
        const int32_t s = show.fixtureStartChannel[size_t(i)];
        if (p <= 0 || s <= 0)
            continue;
        const ClsFixture *profile = size_t(p) < show.fixtureProfiles.size() ? show.fixtureProfiles[size_t(p)].get() : nullptr;
        if (m_layout.isMatrixFixture(i)) {
            if (m_layout.matrixNameOf(i) == m_layout.currentFixtureLayer())
                paintMatrixCell(i, s, profile ? profile->redChannel : 0);
            continue;
        }
        if (i >= icons) {
            if (!rangeNameRead)
                return QStringLiteral("no icon for fixture %1").arg(i);
            continue;
        }
        if (!profile)
            continue;
        if (size_t(i) < show.fixtureColourFromMixer.size() && show.fixtureColourFromMixer[size_t(i)]) {
            const int32_t first = profile->rgbFixture ? profile->redChannel : profile->cmyFixture ? profile->cyanChannel : -1;
            if (first >= 0 && live.showColour(i, mixedColour(show, s + first)))
                lookChanged(live, i);
        }
        const std::vector<ChannelLook> &looks = looksOf(p, *profile);
        // The fixture's channels lie side by side from its start: those in the frame are compared
        // with the copy of the last step, and only the changed ones looked at.
        const int32_t to = std::min<int32_t>(s + profile->ChannelsUsed - 1, lastChannel);
        // The shutter's verdict is the same for every channel of the fixture in one pass: taken once,
        // on its first changed channel.
        bool verdictTaken = false, hasShutter = false, open = true;
        for (int32_t channel = s; channel <= to; ++channel) {
            const int32_t v = values[channel];
            if (channel < lastCount && v == last[channel])
                continue;
            if (!verdictTaken) {
                open = shutterVerdict(i, hasShutter);
                verdictTaken = true;
            }
            const int k = channel - s + 1;
            simulateChannel(live, i, v, k <= ClsFixture::MaxChannels ? looks[size_t(k)] : nothing, rangeNameRead,
                            hasShutter, open);
        }
    }
    show.simulationLastValues.resize(show.channelValues.size());
    std::copy(show.channelValues.begin(), show.channelValues.end(), show.simulationLastValues.begin());
    if (m_layout.planMouseDown)
        ++m_layout.planHoldTicks;
    return {};
}
