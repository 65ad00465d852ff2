/*
 * Links the wheels to channels purely by comparing function names, in both directions: levels of
 * the selected fixtures to the wheels, and wheel movements to the channels. namesFor gives a tab's
 * names; the other functions take names as arguments and keep no state between calls. Both writing
 * functions find their channels through forEachWheelChannel and write through LiveEdits with the
 * same WheelWrite rule, so they reach the same channels and differ only in the level written.
 */
#include "attributes/AttributeWheels.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/SelectedChannels.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include <algorithm>

namespace
{
using Row = std::array<const char *, AttributeWheels::Count>;

// Wheels 0 to 10 of each tab; an empty name serves nothing.
constexpr Row TabNames[] = {
    {"red", "green", "blue", "color", "color1", "white", "white1", "amber", "", "pan", "tilt"},
    {"gobo", "gobo1", "gobo2", "focus", "zoom", "gobo rotation", "gobo1 rotation", "gobo2 rotation", "", "pan", "tilt"},
    {"shutter", "strobe rate", "strobe intensity", "focus", "zoom", "dimmer", "", "", "", "pan", "tilt"},
    {"dimmer", "prism", "prism rotate", "focus", "zoom", "iris", "frost", "effects wheel", "", "pan", "tilt"},
    {"control", "color function", "", "focus", "zoom", "", "", "", "", "pan", "tilt"},
    {"prism rotate", "effects rotate", "rotating gobo", "focus", "zoom", "gobo rotation", "gobo1 rotation",
     "gobo2 rotation", "", "pan", "tilt"},
    {"mspeed", "", "", "focus", "zoom", "", "", "", "", "pan", "tilt"},
    {"bright", "contrast", "Hue", "Satur", "Rate", "width", "height", "clear", "", "pan", "tilt"},
};

bool sameTrimmed(QStringView a, QStringView b)
{
    // Blanks around a name are ignored, but case counts: "Hue" does not match "hue".
    return a.trimmed() == b.trimmed();
}

// Every channel of the property on a selected fixture, in channel order. A channel whose fixture
// number names no patched fixture (an unpatched "none" channel, a stale entry) is no fixture's and
// is passed over.
template <class Write>
void forEachWheelChannel(const ShowModel &show, const FixtureSelection &selection, const QString &name,
                         const QString &alternative, Write &&write)
{
    const QStringView wanted = QStringView(name).trimmed(), other = QStringView(alternative).trimmed();
    for (int c = 1; c <= show.channelCount; ++c) {
        const QStringView function = QStringView(show.channelFunction[size_t(c)]).trimmed();
        // The empty test must come first: a wheel without a name or an alternative passes an empty
        // string, which would otherwise match every channel that has no function.
        if (function.isEmpty() || (function != wanted && function != other))
            continue;
        const int fixture = show.channelFixture[size_t(c)];
        // The range is checked before the selection is asked, so isSelected gets only numbers from
        // 1 to fixtureCount.
        if (fixture < 1 || fixture > show.fixtureCount || !selection.isSelected(fixture))
            continue;
        write(c);
    }
}

// The wheels' own rule: no priority asked, the channel's owner followed (or the channel given to the
// current playback), that playback told, nothing marked as changed by hand.
constexpr LiveEdit::How WheelWrite{.ask = LiveEdit::Ask::FollowOwner, .mark = LiveEdit::Mark::Kept};
} // namespace

namespace AttributeWheels {

Names namesFor(Tab tab)
{
    Names n;
    // The tab's enum value is the row index, so the rows of TabNames must stay in the order of
    // Tab.
    const Row &row = TabNames[int(tab)];
    for (int i = 0; i < Count; ++i)
        n.names[size_t(i)] = QLatin1String(row[size_t(i)]);
    // Only wheels 0 to 2 get a second name, pairing red with cyan, green with magenta and blue
    // with yellow; the other alternatives stay empty and match nothing.
    if (tab == Tab::Color) {
        n.alternatives[0] = QStringLiteral("cyan");
        n.alternatives[1] = QStringLiteral("magenta");
        n.alternatives[2] = QStringLiteral("yellow");
    }
    return n;
}

std::optional<int> mediaStartValue(int wheel)
{
    if (wheel == 8 || wheel < 0 || wheel >= Count)
        return std::nullopt;
    // Wheels 5 and 6, width and height on the Media tab, start at full; the others start at
    // mid-range.
    return wheel == 5 || wheel == 6 ? 255 : 128;
}

Setup valuesFromSelection(const ShowModel &show, const FixtureSelection &selection, const NameRow &names,
                          const NameRow &alternatives)
{
    Setup setup;
    forEachSelectedChannel(show, selection, [&](int c) {
        const QStringView function = QStringView(show.channelFunction[size_t(c)]).trimmed();
        if (function.isEmpty())
            return;
        // The search does not stop at a match, so a name carried by several wheels fills them all,
        // and a later channel overwrites an earlier one. The showAlternative flag is shared by the
        // whole row: red followed by cyan leaves it true.
        for (int e = 0; e < Count; ++e) {
            if (sameTrimmed(names[size_t(e)], function)) {
                setup.values[size_t(e)] = show.channelValues[size_t(c)];
                setup.showAlternative = false;
            }
            if (sameTrimmed(alternatives[size_t(e)], function)) {
                setup.values[size_t(e)] = show.channelValues[size_t(c)];
                setup.showAlternative = true;
            }
        }
    });
    return setup;
}

int steppedValue(int value, double offset, double lastOffset)
{
    // The distance dragged does not matter, only its direction: from 100, a move of 1 or of 40
    // upwards gives 101. At 255 an upward move falls through both tests and returns 255 unchanged,
    // as does an offset equal to the last one.
    if (offset < lastOffset && value + 1 < 256)
        return value + 1;
    if (offset > lastOffset && value - 1 >= 0)
        return value - 1;
    return value;
}

void applyWheelValue(LiveEdits &edits, const FixtureSelection &selection, const QString &name,
                     const QString &alternative, int value)
{
    forEachWheelChannel(edits.show(), selection, name, alternative,
                        [&](int c) { edits.set(c, value, WheelWrite); });
}

void setSelectedFixturesValue(LiveEdits &edits, const FixtureSelection &selection, const QString &name,
                              const QString &alternative, int direction)
{
    const ShowModel &show = edits.show();
    int k = 0;
    forEachWheelChannel(show, selection, name, alternative, [&](int c) {
        // Counted before use and across all selected fixtures, so k is 1 for the first match.
        // Three channels at 100 become 102, 103 and 104 going up, or 98, 97 and 96 going down.
        ++k;
        const int old = show.channelValues[size_t(c)];
        edits.set(c, direction < 1 ? std::max(old - 1 - k, 0) : std::min(old + 1 + k, 255), WheelWrite);
    });
}

} // namespace AttributeWheels
