#pragma once
#include <QString>

namespace Trash {
// The console's own trash folder below its data folder.
inline constexpr const char *OwnFolder = "Trash";

// Moves a file or folder to the desktop's trash so it can be brought back; false with the reason.
// A lighting PC often has no usable trash (no desktop, the data folder on a disk of its own): then,
// when dataRoot is given, the file goes into dataRoot/Trash instead (moveToOwnTrash).
bool moveToTrash(const QString &path, QString *error = nullptr, const QString &dataRoot = {});

// Moves a file or folder into dataRoot/Trash, at the place it had below dataRoot (one from elsewhere
// at its bare name), so the operator sees where it came from and can move it back. A name already
// taken there gets " (2)", " (3)" … before its extension. The move is a rename: a file on another
// disk than the data folder is refused with the reason.
bool moveToOwnTrash(const QString &path, const QString &dataRoot, QString *error = nullptr);
} // namespace Trash
