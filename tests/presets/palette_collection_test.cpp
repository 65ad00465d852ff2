// Which range names become palettes, in which category and in which order.
#include "PresetRig.h"

namespace
{

using Generated = clsPalettePreset::Generated;

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromUtf8(n);
    return out;
}

std::vector<Range> ranges(std::initializer_list<const char *> list)
{
    std::vector<Range> out;
    int from = 0;
    for (const char *n : list) {
        out.push_back({QString::fromUtf8(n), from, from + 9});
        from += 10;
    }
    return out;
}

class PaletteCollection : public PresetRig
{
protected:
    QStringList collected(Generated g) const { return library->propertyCollection(g).items(); }
};

TEST_F(PaletteCollection, NamesComeOnceInTheOrderFirstMet)
{
    addType(1, {{QStringLiteral("color"), ranges({"Amber", "Lime", ""})}, {QStringLiteral("color1"), ranges({"Cyan", "lime"})}});
    addType(2, {{QStringLiteral("color"), ranges({"Lime", "Pink", "   "})}});
    library->addPropertiesToCollection();
    EXPECT_EQ(collected(Generated::Color), names({"Amber", "Lime", "Cyan", "Pink"}));

    // A trailing blank makes another name; a second run gives the same collections.
    addType(3, {{QStringLiteral("color2"), ranges({"Lime ", "AMBER"})}});
    library->addPropertiesToCollection();
    library->addPropertiesToCollection();
    EXPECT_EQ(collected(Generated::Color), names({"Amber", "Lime", "Cyan", "Pink", "Lime "}));
}

TEST_F(PaletteCollection, EveryCategoryTakesItsRolesInItsOrder)
{
    // Type 1 is a "Par 64": its dimmer is its colour channel too.
    addType(1, {{QStringLiteral("dimmer"), ranges({"Full"})}}, QStringLiteral("Par 64"));
    addType(2, {{QStringLiteral("iris"), ranges({"Iris open"})},
                {QStringLiteral("dimmer"), ranges({"Dim A", "Dim B"})},
                {QStringLiteral("focus"), ranges({"Near", "Far"})},
                {QStringLiteral("gobo rotation"), ranges({"Spin"})},
                {QStringLiteral("prism rotate"), ranges({"Turn"})},
                {QStringLiteral("control"), ranges({"Reset"})},
                {QStringLiteral("gobo function"), ranges({"Shake"})},
                {QStringLiteral("speed"), ranges({"Slow speed"})},
                {QStringLiteral("strobe rate"), ranges({"Strobe"})},
                {QStringLiteral("gobo1"), ranges({"Open"})}});
    addType(3, {{QStringLiteral("m speed"), ranges({"Fast speed"})},
                {QStringLiteral("color function"), ranges({"Rainbow"})},
                {QStringLiteral("effect rotate"), ranges({"Whirl"})},
                {QStringLiteral("shutter"), ranges({"Open", "Closed"})},
                {QStringLiteral("gobo"), ranges({"Dots"})}});
    library->addPropertiesToCollection();
    EXPECT_EQ(collected(Generated::Color), names({"Full"}));
    EXPECT_EQ(collected(Generated::Gobo), names({"Open", "Dots"}));
    EXPECT_EQ(collected(Generated::Shutter), names({"Strobe", "Open", "Closed"}));
    // Focus and dimmer range by range, type by type; then the iris of every type.
    EXPECT_EQ(collected(Generated::Beam), names({"Full", "Near", "Dim A", "Far", "Dim B", "Iris open"}));
    // Role by role over all types: control before the colour function before the gobo function.
    EXPECT_EQ(collected(Generated::Function), names({"Reset", "Rainbow", "Shake"}));
    EXPECT_EQ(collected(Generated::Rotation), names({"Spin", "Turn", "Whirl"}));
    // Only "m speed" plays the speed role.
    EXPECT_EQ(collected(Generated::Speed), names({"Fast speed"}));
}

TEST_F(PaletteCollection, AnEmptyShowEmptiesEveryCollection)
{
    addType(1, {{QStringLiteral("color"), ranges({"Red"})}, {QStringLiteral("m speed"), ranges({"Fast"})}});
    library->addPropertiesToCollection();
    ASSERT_EQ(collected(Generated::Speed), names({"Fast"}));
    show().fixtureProfileCount = 0;
    library->addPropertiesToCollection();
    for (Generated g : {Generated::Color, Generated::Gobo, Generated::Shutter, Generated::Beam, Generated::Function,
                        Generated::Rotation, Generated::Speed})
        EXPECT_EQ(library->propertyCollection(g).count(), 0) << int(g);
}

} // namespace
