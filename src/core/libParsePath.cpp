#include "core/libParsePath.h"

namespace libParsePath {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

qsizetype firstSeparator(const QString &path)
{
    for (qsizetype i = 0; i < path.size(); ++i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}

qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}

struct PathParts {
    QString drive;
    QString folder;        // with its final separator
    QString folderTrimmed; // without it
    QString fileName;
};

PathParts split(const QString &path)
{
    PathParts parts;
    // Only a drive letter makes a drive: elsewhere a colon is part of a folder or file name here
    // ("Club: Friday"), and taking it for a drive would cut that name and double the folder.
    if (path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].unicode() < 0x80 && path[0].isLetter())
        parts.drive = path.left(2);

    const qsizetype first = firstSeparator(path);
    const qsizetype last = lastSeparator(path);
    if (first < 0) {
        // Without a separator the name follows a two-letter drive.
        parts.fileName = parts.drive.isEmpty() ? path : path.mid(2);
    } else {
        parts.folder = path.mid(first, last - first + 1);
        parts.folderTrimmed = path.mid(first, last - first);
        // A path that ends with a separator names a folder: no file name.
        parts.fileName = path.mid(last + 1);
    }
    return parts;
}

} // namespace

QString parsePath(const QString &path, int32_t part)
{
    const PathParts p = split(path);
    // The last dot from the second character on splits name and extension: ".profile" is a name.
    const qsizetype dot = p.fileName.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot >= 1;
    const QString base = hasExtension ? p.fileName.left(dot) : p.fileName;
    const QString extension = hasExtension ? p.fileName.mid(dot) : QString();

    switch (part) {
    case 1: return p.drive;
    case 2: return p.folder;
    case -2: return p.folderTrimmed;
    case 3: return p.drive + p.folder;
    case -3: return p.drive + p.folderTrimmed;
    case 4: return baseName(path).toString();
    case 5: return extension;
    case -5: return extension.mid(1);
    case 6: return base + extension;
    case 7: return p.drive + p.folder + base;
    default: return {};
    }
}

QStringView baseName(QStringView path)
{
    qsizetype last = path.size() - 1;
    while (last >= 0 && !isSeparator(path[last]))
        --last;
    const bool drive = path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].unicode() < 0x80 && path[0].isLetter();
    const QStringView name = last >= 0 ? path.mid(last + 1) : drive ? path.mid(2) : path;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 1 ? name.left(dot) : name;
}

} // namespace libParsePath
