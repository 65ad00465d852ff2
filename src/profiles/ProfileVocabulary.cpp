/*
 * Holds the editor's fixed lists as tables built on first use, and derives from them the type
 * names, a type's defaults and icon paths. The lists are handed out by reference and live until
 * the program ends; the name list and the defaults are copies. Lookups compare captions exactly,
 * so respelling an entry changes what matches.
 */
#include "profiles/ProfileVocabulary.h"
#include "core/libParsePath.h"

namespace ProfileVocabulary {

const QStringList &channelFunctions()
{
    static const QStringList names = {
        CustomChannelName, "pan", "tilt", "panfine", "tiltfine", "gobo", "gobo1", "gobo2", "gobo3",
        "color", "color1", "color2", "color3", "shutter", "strobe intensity", "strobe rate", "rotating gobo",
        "gobo rotation", "gobo1 rotation", "gobo2 rotation", "gobo3 rotation", "intensity", "dimmer",
        "focus", "zoom", "fog", "haze", "haze fan", "cyan", "magenta", "yellow", "red", "blue", "green",
        "red1", "blue1", "green1", "red2", "blue2", "green2", "red3", "blue3", "green3", "white", "white1",
        "white2", "amber", "uv", "m speed", "color function", "gobo function", "iris", "prism",
        "prism rotate", "effects wheel", "effects rotate", "macros", "control", "diagnostics", "other"};
    return names;
}

const std::vector<FixtureTypeDefaults> &fixtureTypes()
{
    static const std::vector<FixtureTypeDefaults> types = {
        {"Moving Mirror", 16, 190, 170}, {"Moving Yoke", 20, 360, 270}, {"Mini Mac", 20, 360, 270},
        {"Strobe", 40, 0, 0},            {"Color Changer", 20, 0, 0},   {"Par 64", 20, 0, 0},
        {"LED", 40, 0, 0},               {"Fog Machine", 0, 0, 0},      {"Laser", 5, 0, 0},
        {"Effect Light", 100, 0, 0},     {"Other", 0, 0, 0}};
    return types;
}

QStringList fixtureTypeNames()
{
    QStringList names;
    // Same order as the table, so position i here is entry i of fixtureTypes().
    for (const auto &type : fixtureTypes())
        names << type.name;
    return names;
}

std::optional<FixtureTypeDefaults> fixtureTypeDefaults(const QString &type)
{
    for (const auto &entry : fixtureTypes()) {
        // Case counts: "Strobe" gives 40, 0, 0, while "strobe" falls through to nullopt, which
        // stays distinct from the all-zero defaults of "Other".
        if (entry.name == type)
            return entry;
    }
    return std::nullopt;
}

const QStringList &rangeKinds()
{
    static const QStringList kinds = {"color", "text", "bitmap"};
    return kinds;
}

QString defaultIconRelativePath(const QString &type)
{
    // The type is not checked against the list, nor the file for existence.
    return QStringLiteral("\\Fixture Icons\\") + type + QStringLiteral(".BMP");
}

QString iconPathFor(const QString &pictureFile)
{
    return QStringLiteral("\\Fixture Icons\\") + libParsePath::parsePath(pictureFile, 6);
}

} // namespace ProfileVocabulary
