#pragma once
// What the channel chase offers the operator: the channel functions every selected fixture has, and
// the named value ranges every fixture selected in the fixture list has on the chosen function; and
// the two lookups a chase makes per fixture (the profile channel of a function, the first DMX value
// of a named range).
//
// The layout's selection decides the function list; the fixture list's rows (row i - 1 is fixture i)
// decide the value lists and the fixtures a chase is written to, as the operator picks them there.
// Profile channels 1 .. 36 are searched everywhere: their ranges are kept one column up (37 at most).
//
// What the chase offers: the functions every selected fixture has, the range names every
// list-selected fixture has, `findProfileChannel`, `findRangeStartValue`, the FX channel list.
#include <QString>
#include <QStringList>
#include <vector>

class ClsFixture;
class FixtureSelection;
class HookRegistry;
class ShowModel;

class ChannelChaseLists
{
public:
    static constexpr int ProfileChannels = 36;

    ChannelChaseLists(ShowModel &show, FixtureSelection &selection, HookRegistry &hooks);

    // The fixture list's selection: the fixtures whose rows are selected, in order.
    std::vector<int> listSelectedFixtures() const;

    // Every function name that each selected fixture has once, in the order of first appearance;
    // selectedCount receives the number of selected fixtures.
    QStringList channelFunctionsOfSelection(int &selectedCount) const;
    // The value-range names (in lower case) that every list-selected fixture has once on its channels
    // of that function, in the order of first appearance.
    QStringList sharedValueNames(const QString &function) const;

    // The first profile channel 1 .. 36 of the fixture's type whose function equals the trimmed name;
    // 0 when none (or the fixture has no type).
    int findProfileChannel(const QString &function, int fixture) const;
    // The first DMX value of the first range of that channel whose name equals the trimmed range name
    // (case ignored); 0 when there is none.
    int findRangeStartValue(int fixture, const QString &rangeName, const QString &function) const;

    // The generator's FX channel list (Combo1): every function name of every fixture type's profile
    // channels 1 .. 36, once each in the order of first appearance, then "RGB" and "CMY" when a type
    // has a "red" or a "cyan" channel.
    static QStringList fxChannelEntries(const ShowModel &show);

    // The names of `collected` that occur exactly `count` times, once each, in the order of first
    // appearance.
    static QStringList namesEveryOneHas(const QStringList &collected, int count);

private:
    const ClsFixture *typeOf(int fixture) const;

    ShowModel &m_show;
    FixtureSelection &m_selection;
    HookRegistry &m_hooks;
};
