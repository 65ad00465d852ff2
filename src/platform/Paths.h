#pragma once
// Stored paths may hold "\" and any letter case (they were written on another system):
// normalise on read and find existing names without regard to case.
#include <QString>

namespace Paths {
// "\" becomes "/", runs of "/" become one; a leading drive ("C:") is dropped.
QString normalise(const QString &path);
// The existing file or folder that path names when compared case-insensitively part by part.
// Where a part has no match, that part and the rest stay as written (so a new file lands in the
// existing folder whatever case the caller used); nothing matching gives the normalised path.
QString resolve(const QString &path);
// The same below a folder taken as it stands: relative is always read as relative to base
// (a leading "/" or drive is ignored), and only the parts of relative are matched by case.
QString resolveIn(const QString &base, const QString &relative);
// True when path (normalised) is base or lies below it and does not escape it with "..".
// A relative path is taken relative to base. The comparison is by text: links are not followed.
bool isInside(const QString &base, const QString &path);
} // namespace Paths
