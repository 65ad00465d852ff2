#pragma once
// Stored paths may hold "\" and any letter case (they were written on another system):
// normalise on read and find existing names without regard to case.
#include <QString>

namespace Paths {
// "\" becomes "/"; a leading drive ("C:") is dropped.
QString normalise(const QString &path);
// The existing file or folder that path names when compared case-insensitively part by part,
// or the normalised path itself when nothing matches.
QString resolve(const QString &path);
// True when path (normalised) lies inside base and does not escape it with "..".
bool isInside(const QString &base, const QString &path);
} // namespace Paths
