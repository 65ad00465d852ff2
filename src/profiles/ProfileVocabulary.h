#pragma once
// The profile editor's fixed lists: the channel function names (the console's vocabulary of channel
// classes, matched exactly everywhere), the fixture types with their default beam angle, pan and
// tilt range, and the kinds of range name.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct FixtureTypeDefaults
{
    QString name;
    int beamAngle = 0;
    int panRange = 0;
    int tiltRange = 0;
};

namespace ProfileVocabulary {

// Entry 1 of the channel functions: opens the free-text box instead of naming a function.
inline const QString CustomChannelName = QStringLiteral("Custom Channel Name");

// The 60 entries of the channel function list, in order.
const QStringList &channelFunctions();
// The 11 fixture types, in order.
const std::vector<FixtureTypeDefaults> &fixtureTypes();
QStringList fixtureTypeNames();
// The defaults of a type named exactly so; nothing for any other caption.
std::optional<FixtureTypeDefaults> fixtureTypeDefaults(const QString &type);
// "color", "text", "bitmap".
const QStringList &rangeKinds();

// The default icon of a type, relative to the images folder: "\Fixture Icons\<type>.BMP".
QString defaultIconRelativePath(const QString &type);
// "\Fixture Icons\" followed by a picture's file name and extension.
QString iconPathFor(const QString &pictureFile);

} // namespace ProfileVocabulary
