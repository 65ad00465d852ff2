#include "attributes/SelectionLights.h"
#include "attributes/FaderChannels.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/SelectedChannels.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommands.h"
#include "platform/Prompter.h"
#include "presets/clsPalettePreset.h"
#include <exception>

namespace
{
// The ranges a fixture's lights-on looks at (its first 36), and those of its lamps (all of them).
constexpr int LightsOnRanges = 36;

class Writer
{
public:
    explicit Writer(Console &console)
        : show(console.showModel()), selection(console.fixtureSelection()), edits(LiveEdits::of(show))
    {
    }

    bool isChannel(int c) const { return c >= 1 && c <= show.channelCount; }

    // The level live, the channel the current playback's, and the playback told; asked before (a
    // fixture's pan and tilt both, before either is written) and never marked as changed by hand.
    void write(int c, int level, bool intoPlayback = true)
    {
        edits.set(c, level,
                  {.ask = LiveEdit::Ask::Nobody, .tell = intoPlayback, .mark = LiveEdit::Mark::Kept});
    }
    bool mayWrite(int c) { return isChannel(c) && edits.mayTake(c); }
    bool ownedHereOrFree(int c) const
    {
        const int16_t owner = show.channelOwner[size_t(c)];
        return owner == 0 || owner == show.currentPlayback;
    }

    // The named ranges of the fixture's value-range table: column k describes the fixture's channel
    // start + k - 2 (the table keeps a channel's ranges one column up), so column 1 describes none.
    template <class Fn> void forEachRange(int fixture, int ranges, Fn &&fn)
    {
        const ClsFixture *type = FaderChannels::typeAt(show, show.fixtureProfileIndex[size_t(fixture)]);
        if (!type)
            return;
        const int start = show.fixtureStartChannel[size_t(fixture)];
        for (int k = 2; k <= type->ChannelsUsed + 1 && k <= ClsFixture::MaxChannels; ++k) {
            const int c = start + k - 2;
            if (!isChannel(c))
                continue;
            for (int r = 1; r <= ranges; ++r) {
                const QString name = type->properties(r, k);
                if (!name.isEmpty())
                    fn(c, name, type->from(r, k));
            }
        }
    }

    ShowModel &show;
    const FixtureSelection &selection;
    LiveEdits &edits;
};

// A range value of the fixture's channel of that kind, or what a missing range gives (below 1).
int32_t rangeValue(clsPalettePreset &library, int fixture, const QString &range, const QString &kind)
{
    return library.returnAValueForAPropertyName(fixture, range, kind);
}

void lightsOn(Writer &w, clsPalettePreset &library, int f, bool forceCenter)
{
    ShowModel &show = w.show;
    const int shutter = show.fixtureShutterChannel[size_t(f)];
    if (shutter > 0 && w.mayWrite(shutter)) {
        int32_t v = rangeValue(library, f, QStringLiteral("Open Shutter"), QStringLiteral("Shutter"));
        if (v < 1)
            v = rangeValue(library, f, QStringLiteral("Open"), QStringLiteral("Shutter"));
        w.write(shutter, v < 1 ? 255 : v);
    }
    const int dimmer = show.fixtureDimmerChannel[size_t(f)];
    if (dimmer > 0 && w.mayWrite(dimmer)) {
        // Unlike the shutter, only a range that gives exactly 0 looks further.
        int32_t v = rangeValue(library, f, QStringLiteral("full on"), QStringLiteral("dimmer"));
        if (v == 0)
            v = rangeValue(library, f, QStringLiteral("100%"), QStringLiteral("dimmer"));
        if (v == 0)
            v = rangeValue(library, f, QStringLiteral("100"), QStringLiteral("dimmer"));
        w.write(dimmer, v <= 0 ? 255 : v);
    }
    const int pan = show.fixturePanChannel[size_t(f)], tilt = show.fixtureTiltChannel[size_t(f)];
    if (w.isChannel(pan) && w.isChannel(tilt) &&
        (forceCenter || (show.channelOwner[size_t(pan)] == 0 && show.channelOwner[size_t(tilt)] == 0)) &&
        w.mayWrite(pan) && w.mayWrite(tilt)) {
        w.write(pan, 128, forceCenter);
        w.write(tilt, 128, forceCenter);
    }
    w.forEachRange(f, LightsOnRanges, [&](int c, const QString &name, int from) {
        const QString lower = name.toLower();
        if (w.ownedHereOrFree(c) && (lower == QLatin1String("init") || lower == QLatin1String("allon")) && w.mayWrite(c))
            w.write(c, from);
    });
}
} // namespace

namespace SelectionLights {

void turnOnLights(Console &console, bool forceCenter)
{
    Writer w(console);
    clsPalettePreset library(console);
    try {
        for (int f = 1; f <= w.show.fixtureCount; ++f)
            if (w.selection.isSelected(f))
                lightsOn(w, library, f, forceCenter);
    } catch (const std::exception &e) {
        console.prompter().message(QStringLiteral("Error in turnOnLights: ") + QString::fromUtf8(e.what()));
    }
}

void setLampValue(Console &console, const QString &rangeName)
{
    Writer w(console);
    for (int f = 1; f <= w.show.fixtureCount; ++f) {
        if (!w.selection.isSelected(f))
            continue;
        w.forEachRange(f, ClsFixture::MaxRanges, [&](int c, const QString &name, int from) {
            if (w.ownedHereOrFree(c) && name.toLower() == rangeName && w.mayWrite(c))
                w.write(c, from);
        });
    }
}

void releaseSelectedChannels(ShowModel &show, const FixtureSelection &selection, PlaybackCommands *manager)
{
    const auto forEachFree = [&](auto &&fn) {
        forEachSelectedChannel(show, selection, [&](int c) {
            if (!show.channelSpotlight[size_t(c)])
                fn(c);
        });
    };
    LiveEdits &edits = LiveEdits::of(show);
    forEachFree([&](int c) {
        const QString function = show.channelFunction[size_t(c)].trimmed();
        const bool position = function == QLatin1String("pan") || function == QLatin1String("tilt");
        edits.set(c, position ? 128 : 0, LiveEdit::letGo());
    });
    if (manager)
        manager->updatePlaybacksColorMixers(show.currentPlayback);
    // No longer owned, once the colour mixers saw the channels as they were.
    constexpr LiveEdit::How unowned{
        .ask = LiveEdit::Ask::Nobody, .owner = 0, .tell = false, .mark = LiveEdit::Mark::Kept};
    forEachFree([&](int c) { edits.touch(c, unowned); });
}

} // namespace SelectionLights
