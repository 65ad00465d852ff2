/*
 * Finds the real file behind a path whose letter case or separators may differ from the disk.
 * Paths are normalised as text and tried as they stand; only when that fails are they walked part
 * by part, each part matched against its folder's entries. The inside check compares text alone
 * and does not ask the disk.
 */
#include "platform/Paths.h"
#include "platform/EngineLock.h"
#include "platform/FolderListingScope.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

bool hasDrive(const QString &path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter()
           && path.at(0).unicode() < 0x80;
}

// A look at the disk waits for it (a cold cache, a slow stick) with the engine let go, as a read does.
bool existsOnDisk(const QString &path)
{
    // It has a name so that it lives until the check is done; an unnamed object would end on this
    // line.
    const EngineLock::SlowWork waitForTheDisk;
    return QFileInfo::exists(path);
}

// The entry of folder whose name equals part without regard to case; the exact name wins.
QString matchEntry(const QString &folder, const QString &part)
{
    // With no folder yet the part is relative; without the "." the check would look in "/".
    const QString dir = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (existsOnDisk(dir + QLatin1Char('/') + part))
        return part;
    const QStringList entries = FolderListingScope::entries(dir);
    for (const QString &entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

QString join(const QString &folder, const QString &part)
{
    if (folder.isEmpty())
        return part;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + part;
    return folder + QLatin1Char('/') + part;
}

// Walks the parts below start, matching each by case while the folders exist.
QString resolveParts(QString current, const QStringList &parts)
{
    bool matching = true;
    for (const QString &part : parts) {
        // Splitting "/a/b" gives an empty first part; the start handed in already holds the "/".
        if (part.isEmpty())
            continue;
        if (matching && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString found = matchEntry(current, part);
            if (found.isEmpty()) {
                // From the first miss the remaining parts are joined without a look at the disk:
                // "/Shows/New/x.acf" with only "/shows" there gives "/shows/New/x.acf".
                matching = false;
                current = join(current, part);
                continue;
            }
            current = join(current, found);
            continue;
        }
        current = join(current, part);
    }
    return current;
}

} // namespace

namespace Paths {

QString normalise(const QString &path)
{
    QString out = hasDrive(path) ? path.mid(2) : path;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // One pass is not enough: "////" becomes "//" and only then "/".
    while (out.contains(QLatin1String("//")))
        out.replace(QLatin1String("//"), QLatin1String("/"));
    return out;
}

QString resolve(const QString &path)
{
    const QString normal = normalise(path);
    if (normal.isEmpty() || existsOnDisk(normal))
        return normal;
    const bool absolute = normal.startsWith(QLatin1Char('/'));
    return resolveParts(absolute ? QStringLiteral("/") : QString(), normal.split(QLatin1Char('/')));
}

QString resolveIn(const QString &base, const QString &relative)
{
    QString rel = normalise(relative);
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    if (rel.isEmpty())
        return base;
    const QString direct = join(base, rel);
    if (existsOnDisk(direct))
        return direct;
    return resolveParts(base, rel.split(QLatin1Char('/')));
}

bool isInside(const QString &base, const QString &path)
{
    const QString root = QDir::cleanPath(normalise(base));
    if (root.isEmpty())
        return false;
    QString target = normalise(path);
    if (!target.startsWith(QLatin1Char('/')))
        target = join(root, target);
    // Cleaning before the comparison folds the "..": base "/shows" with "../x" gives "/x", which
    // is outside.
    target = QDir::cleanPath(target);
    if (target == root)
        return true;
    // The closing "/" keeps "/shows2/a" from counting as inside "/shows"; a root of "/" already
    // has it.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return target.startsWith(prefix);
}

} // namespace Paths
