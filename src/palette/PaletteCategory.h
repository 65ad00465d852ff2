#pragma once
// The category names of the palette window: the window category a tab gives currentPaletteCategory,
// and the library categories it hands the preset library. One place names each, and every test of a
// category compares without regard to case: the console has spelled "ShapeShortcuts" two ways, and a
// case-sensitive test of the other spelling never matched.
#include <QString>
#include <QStringView>

namespace PaletteCategory
{
// Window categories (currentPaletteCategory); the eight preset categories are library categories too.
inline const QString Color = QStringLiteral("Color");
inline const QString Gobo = QStringLiteral("Gobo");
inline const QString Shutter = QStringLiteral("Shutter");
inline const QString Beam = QStringLiteral("Beam");
inline const QString Function = QStringLiteral("Function");
inline const QString Rotation = QStringLiteral("Rotation");
inline const QString Speed = QStringLiteral("Speed");
inline const QString Position = QStringLiteral("Position");
inline const QString Groups = QStringLiteral("Groups");
inline const QString MFx = QStringLiteral("m-fx");
inline const QString RgbFx = QStringLiteral("rgb-fx");
inline const QString Faders = QStringLiteral("Faders");
inline const QString JoystickShape = QStringLiteral("Joystick Shape");
inline const QString Matrix = QStringLiteral("Matrix");
inline const QString Video = QStringLiteral("Video");
inline const QString Live = QStringLiteral("Live");
inline const QString User = QStringLiteral("USER");

// Library categories that are no window category.
inline const QString ShapeShortcuts = QStringLiteral("ShapeShortcuts");
inline const QString RgbProfiles = QStringLiteral("RGBProfiles");

// Blanks at either end and letter case do not count.
inline bool same(QStringView a, QStringView b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}
} // namespace PaletteCategory
