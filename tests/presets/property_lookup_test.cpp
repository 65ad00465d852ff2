// Channels and levels of a patched fixture by the names its type gives them. Each lookup has its own
// rule for names; one table over one profile shows them side by side.
#include "PresetRig.h"
#include <functional>

namespace
{

// Pins down how the palette library turns a fixture number, a channel name and a range name into
// channels and levels. The set-up builds one type of 37 channels with duplicate names, capitals,
// dots and a path, and patches eight fixtures of it. Besides their return values, the lookups
// leave results in lookupValue, lookupChannel and lookupFixtureList of the shared library object,
// so the tests reset these before relying on them. The first test runs a table of single lookups,
// the second follows the list across several calls.
class PropertyLookup : public PresetRig
{
protected:
    static constexpr int Start3 = 81; // fixture k starts at (k - 1) x 40 + 1

    void SetUp() override
    {
        PresetRig::SetUp();
        // The vector counts from 0 and the lookups from 1, so channels[32] is position 33 and
        // channels[36] position 37. These two lie beyond the limits that the table below tests.
        std::vector<Channel> channels(37);
        channels[0] = {QStringLiteral("dimmer"), {}};
        channels[1] = {QStringLiteral("Shutter"), {{QStringLiteral("Open"), 8, 15}}};
        // "Blue" occurs twice here and once more in the second "color" at position 20. The
        // expected 40 to 49 shows that the first channel and its first range win.
        channels[2] = {QStringLiteral("color"),
                       {{QStringLiteral("Blue"), 40, 49}, {QStringLiteral("Cyan+Pink"), 50, 59}, {QStringLiteral("Blue"), 60, 69}}};
        channels[3] = {QStringLiteral("m speed"), {{QStringLiteral("Fast 1.5x"), 0, 127}}};
        channels[4] = {QStringLiteral("gobo"), {{QStringLiteral("C:\\Gobos\\gobo4.bmp"), 10, 19}}};
        channels[5] = {QStringLiteral("effect"), {{QStringLiteral("Slow"), 0, 99}, {QStringLiteral("Fast"), 100, 199}}};
        channels[19] = {QStringLiteral("color"), {{QStringLiteral("Blue"), 200, 209}}};
        channels[32] = {QStringLiteral("iris"), {{QStringLiteral("Open"), 0, 9}}};
        channels[36] = {QStringLiteral("zoom"), {{QStringLiteral("Wide"), 0, 9}}};
        // Unused positions get a real name, so that no channel is left with an empty one.
        for (int c = 1; c <= 37; ++c)
            if (channels[size_t(c - 1)].function.isEmpty())
                channels[size_t(c - 1)].function = QStringLiteral("none");
        addType(1, channels);
        for (int k = 1; k <= 8; ++k)
            patch(QStringLiteral("Spot %1").arg(k), 1, (k - 1) * 40 + 1);
    }
};

TEST_F(PropertyLookup, EachLookupKeepsItsOwnRuleForNames)
{
    clsPalettePreset &p = *library;
    // The lookup is the argument, so it has finished before the body reads the two fields it set.
    // "49 from 40 at 83" means 49 returned, 40 in lookupValue and channel 81 + 3 - 1 = 83 in
    // lookupChannel.
    const auto value = [&p](int32_t result) {
        return QStringLiteral("%1 from %2 at %3").arg(result).arg(p.lookupValue).arg(p.lookupChannel);
    };
    // The range starts as 1..2, values no "color" range has, so a lookup that finds nothing shows
    // by leaving them. A hit leaves lookupValue at the 111 set by the loop, while a miss sets it
    // to -9999999.
    const auto minMax = [&p](const QString &name) {
        clsMinMax range;
        range.min = 1;
        range.MAX = 2;
        p.returnMaxandMinValuesForAPropertyName(3, name, QStringLiteral("color"), range);
        return QStringLiteral("%1..%2 value %3").arg(range.min).arg(range.MAX).arg(p.lookupValue);
    };
    // Each row holds its call as a function, because the call must run only after the loop has
    // reset the library's fields. Stored range names are compared by their base name in
    // returnAValueForAPropertyName: "Fast 1.5x" is found as "Fast 1" and the gobo path as "gobo4",
    // while the variant ending in Too wants the whole name. A channel the type lacks still sets
    // lookupChannel, to 81 + 0 - 1 = 80, whereas an unknown fixture leaves it at 222.
    const struct {
        const char *what;
        std::function<QString()> run;
        QString expected;
    } rows[] = {
        {"a channel by a name in capitals with blanks", [&] { return QString::number(p.returnAChannelForAPropertyName(QStringLiteral(" DIMMER "), 1)); }, QStringLiteral("1")},
        {"a stored name with capitals", [&] { return QString::number(p.returnAChannelForAPropertyName(QStringLiteral("shutter"), 1)); }, QStringLiteral("2")},
        {"a name twice: the lower position", [&] { return QString::number(p.returnAChannelForAPropertyName(QStringLiteral("color"), 1)); }, QStringLiteral("3")},
        {"position 33 by name", [&] { return QString::number(p.returnAChannelForAPropertyName(QStringLiteral("iris"), 1)); }, QStringLiteral("33")},
        {"position 37 is never found", [&] { return QString::number(p.returnAChannelForAPropertyName(QStringLiteral("zoom"), 1)); }, QStringLiteral("0")},
        {"absolute channel, argument lower-cased", [&] { return QString::number(p.returnAChannelNumberForAChannelName(QStringLiteral("COLOR"), 3)); }, QString::number(Start3 + 2)},
        {"absolute channel of a stored name with capitals", [&] { return QString::number(p.returnAChannelNumberForAChannelName(QStringLiteral("Shutter"), 3)); }, QStringLiteral("0")},
        {"absolute channel, argument not trimmed", [&] { return QString::number(p.returnAChannelNumberForAChannelName(QStringLiteral("color "), 3)); }, QStringLiteral("0")},
        {"absolute channel stops at position 32", [&] { return QString::number(p.returnAChannelNumberForAChannelName(QStringLiteral("iris"), 3)); }, QStringLiteral("0")},
        {"a range: its end, its start kept", [&] { return value(p.returnAValueForAPropertyName(3, QStringLiteral("Blue"), QStringLiteral("color"))); }, QStringLiteral("49 from 40 at 83")},
        {"a range by a name with blanks and capitals", [&] { return value(p.returnAValueForAPropertyName(3, QStringLiteral(" blue "), QStringLiteral("COLOR"))); }, QStringLiteral("49 from 40 at 83")},
        {"a range by its file-safe name", [&] { return value(p.returnAValueForAPropertyName(3, QStringLiteral("Cyan/Pink"), QStringLiteral("color"))); }, QStringLiteral("59 from 50 at 83")},
        {"a range by its base name", [&] { return value(p.returnAValueForAPropertyName(3, QStringLiteral("Fast 1"), QStringLiteral("m speed"))); }, QStringLiteral("127 from 0 at 84")},
        {"a range by its whole name", [&] { return value(p.returnAValueForAPropertyName(3, QStringLiteral("Fast 1.5x"), QStringLiteral("m speed"))); }, QStringLiteral("-9999999 from -9999999 at 84")},
        {"a picture's range by its file name", [&] { return value(p.returnAValueForAPropertyName(3, QStringLiteral("gobo4"), QStringLiteral("gobo"))); }, QStringLiteral("19 from 10 at 85")},
        {"a blank name finds nothing", [&] { return value(p.returnAValueForAPropertyName(3, QStringLiteral("  "), QStringLiteral("color"))); }, QStringLiteral("-9999999 from -9999999 at 83")},
        {"a channel the type lacks", [&] { return value(p.returnAValueForAPropertyName(3, QStringLiteral("Blue"), QStringLiteral("strobe"))); }, QStringLiteral("-9999999 from -9999999 at 80")},
        {"the whole stored name, its end kept", [&] { return value(p.returnAValueForAPropertyNameToo(3, QStringLiteral("FAST 1.5X"), QStringLiteral("m speed"))); }, QStringLiteral("127 from 127 at 84")},
        {"the level range by name", [&] { return minMax(QStringLiteral("Cyan+Pink")); }, QStringLiteral("50..59 value 111")},
        {"the level range has no file-safe form", [&] { return minMax(QStringLiteral("Cyan/Pink")); }, QStringLiteral("1..2 value -9999999")},
        {"the range that starts at a level", [&] { return p.returnAPropertiesNameForAValue(100, 3, Start3 + 5); }, QStringLiteral("Fast")},
        {"the range that starts at 0", [&] { return p.returnAPropertiesNameForAValue(0, 3, Start3 + 5); }, QStringLiteral("Slow")},
        {"a level beyond every range", [&] { return p.returnAPropertiesNameForAValue(200, 3, Start3 + 5); }, QString()},
        {"a fixture the show lacks", [&] { return value(p.returnAValueForAPropertyName(9, QStringLiteral("Blue"), QStringLiteral("color"))); }, QStringLiteral("-9999999 from -9999999 at 222")},
    };
    for (const auto &row : rows) {
        // Both fields outlive a call, so without fresh marker values a row could pass on what the
        // row before it left behind.
        p.lookupValue = 111;
        p.lookupChannel = 222;
        EXPECT_EQ(row.run(), row.expected) << row.what;
    }
}

// A lookup that finds its range appends the fixture number and a comma; a miss appends nothing.
// Both the value lookup and the level range lookup write to the same list.
TEST_F(PropertyLookup, TheFixtureListGrowsWithEveryRangeFound)
{
    // The lookups only append here, so the list has to start empty for the exact comparison at the
    // end.
    library->lookupFixtureList.clear();
    library->returnAValueForAPropertyName(3, QStringLiteral("Blue"), QStringLiteral("color"));
    // No "color" range is called "Amber", so 5 must not appear in the list.
    library->returnAValueForAPropertyName(5, QStringLiteral("Amber"), QStringLiteral("color"));
    clsMinMax range;
    // The type stores this channel as "Shutter"; the lower-case name still finds it and adds the
    // 8.
    library->returnMaxandMinValuesForAPropertyName(8, QStringLiteral("Open"), QStringLiteral("shutter"), range);
    EXPECT_EQ(library->lookupFixtureList, QStringLiteral("3,8,"));
}

} // namespace
