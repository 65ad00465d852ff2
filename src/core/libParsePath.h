#pragma once
// Splits a path into drive, folder, base name and extension. "\" and "/" both separate folders,
// so stored Windows paths and our own paths split alike; the drive is a leading letter and ":"
// ("C:") and is empty for a path without one (a colon elsewhere belongs to a name).
#include <QString>
#include <QStringView>
#include <cstdint>

namespace libParsePath {

// part: 1 drive, 2 folder ("\dir\sub\"), -2 folder without its final separator, 3 drive and
// folder, -3 the same without the final separator, 4 base name, 5 extension with its dot, -5
// without it, 6 base name and extension, 7 the path without its extension; anything else: empty.
// The folder starts at the first separator: for "dir\file.txt" it is "\".
QString parsePath(const QString &path, int32_t part);
// Part 4, the base name, as a view into path: for what runs on every tick and may not allocate.
QStringView baseName(QStringView path);

} // namespace libParsePath
