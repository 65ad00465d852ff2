/*
 * Moves a file or folder to the desktop's trash and, when that fails and a data root is given,
 * renames it into a trash folder below that root. The second way runs only after the first has
 * failed, and its own reason then replaces the system's. Both look for the outcome on disk paths,
 * so a name is chosen and its parent folders are made before the rename.
 */
#include "platform/Trash.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Trash {

namespace {

bool present(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows a symbolic link, so a link whose target is gone counts as present only
    // through the second test.
    return info.exists() || info.isSymLink();
}

// The system's trash. Without a usable trash folder Qt may report success and leave the file in
// "./files" of the working folder: that is no trash, so the file goes back and the move is refused.
bool moveToSystemTrash(const QString &path, QString *error)
{
    QFile file(path);
    if (file.moveToTrash()) {
        // After a move Qt sets fileName() to the new place of the file; a relative path there
        // marks the misplaced case.
        if (QFileInfo(file.fileName()).isAbsolute())
            return true;
        const QString misplaced = QFileInfo(file.fileName()).absoluteFilePath();
        QFile::rename(misplaced, path);
        QFile::remove(QFileInfo(QStringLiteral("info/") + QFileInfo(misplaced).fileName() + QStringLiteral(".trashinfo"))
                          .absoluteFilePath());
        // rmdir removes only an empty folder, so a "files" or "info" folder that holds anything
        // else stays.
        QDir().rmdir(QStringLiteral("files"));
        QDir().rmdir(QStringLiteral("info"));
        if (error)
            *error = QStringLiteral("no trash folder can be used for %1").arg(path);
        return false;
    }
    if (error) {
        const QString reason = file.errorString();
        *error = reason.isEmpty() ? QStringLiteral("cannot move %1 to the trash").arg(path) : reason;
    }
    return false;
}

// target, or the first of "name (2).ext", "name (3).ext" … that is free.
QString freeName(const QString &target, bool folder)
{
    if (!present(target))
        return target;
    const QFileInfo info(target);
    // Only the last extension counts: "a.tar.gz" becomes "a.tar (2).gz". A folder has none, so
    // "v1.2" becomes "v1.2 (2)" and not "v1 (2).2".
    const QString suffix = folder || info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.fileName().chopped(suffix.size());
    for (int n = 2;; ++n) {
        const QString candidate = info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix));
        if (!present(candidate))
            return candidate;
    }
}

} // namespace

bool moveToOwnTrash(const QString &path, const QString &dataRoot, QString *error)
{
    const QString source = QFileInfo(path).absoluteFilePath();
    const QString root = QFileInfo(dataRoot).absoluteFilePath();
    const QString trash = QDir(root).filePath(QLatin1String(OwnFolder));
    if (Paths::isInside(trash, source)) {
        if (error)
            *error = QStringLiteral("%1 is in the trash folder already").arg(path);
        return false;
    }
    // With the root /data, /data/shows/a.txt goes to shows/a.txt below the trash folder, while
    // /home/a.txt goes in as a.txt.
    const QString below = Paths::isInside(root, source) ? QDir(root).relativeFilePath(source) : QFileInfo(source).fileName();
    const QString target = freeName(QDir(trash).filePath(below), QFileInfo(source).isDir());
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot make the trash folder %1").arg(QFileInfo(target).absolutePath());
        return false;
    }
    // rename would replace an existing file at the target without a word, which is why freeName()
    // picks the target first.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0) {
        if (error)
            *error = QStringLiteral("cannot move %1 into the trash folder %2: %3")
                         .arg(path, trash, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool moveToTrash(const QString &path, QString *error, const QString &dataRoot)
{
    if (!present(path)) {
        if (error)
            *error = QStringLiteral("%1 does not exist").arg(path);
        return false;
    }
    QString systemError;
    if (moveToSystemTrash(path, &systemError))
        return true;
    if (dataRoot.isEmpty()) {
        if (error)
            *error = systemError;
        return false;
    }
    return moveToOwnTrash(path, dataRoot, error);
}

} // namespace Trash
