#pragma once
// How the preset library reads a name: a stored range name may be a picture path of another system
// ("C:\Gobos\gobo4.bmp"), so a backslash ends a folder, but a slash belongs to the name ("Cyan/Pink"
// is one colour, never a folder and a file). Blanks are the only characters trimmed, as the profile
// files and the preset files pad with blanks.
//
// Each rule takes a view (for the lookups, which compare thousands of names while palettes are
// generated) or a string, which gives a string back.
#include <QString>
#include <QStringView>

namespace PresetNames
{
// Without leading and trailing blanks (other white space stays).
QStringView blankTrimmed(QStringView text);
inline QString blankTrimmed(const QString &text) { return blankTrimmed(QStringView(text)).toString(); }
// What follows the last backslash: "C:\Gobos\gobo4.bmp" gives "gobo4.bmp".
QStringView nameAndExtension(QStringView text);
inline QString nameAndExtension(const QString &text) { return nameAndExtension(QStringView(text)).toString(); }
// The same without the text from its last dot on; a dot in the first place is no extension:
// "CTO 2.9K" gives "CTO 2", "Cyan/Pink" stays.
QStringView baseName(QStringView text);
inline QString baseName(const QString &text) { return baseName(QStringView(text)).toString(); }
// The file-safe form of a name (SafeNameStyle::Preset: "/" becomes "+" ...), blanks trimmed.
QString safeName(const QString &name);
// True when the name holds a character that its file-safe form replaces.
bool changesWhenSafe(QStringView name);
// The name of the file that holds the preset `name`, without ".USF": file-safe, cut at its last dot.
QString fileBaseOf(const QString &name);
} // namespace PresetNames
