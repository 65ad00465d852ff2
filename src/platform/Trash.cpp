#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Trash {

bool moveToTrash(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (error)
            *error = QStringLiteral("%1 does not exist").arg(path);
        return false;
    }
    QFile file(path);
    if (file.moveToTrash()) {
        // Without a usable trash folder Qt may report success and leave the file in "./files" of the
        // working folder: that is no trash, so the file goes back and the move is refused.
        if (QFileInfo(file.fileName()).isAbsolute())
            return true;
        const QString misplaced = QFileInfo(file.fileName()).absoluteFilePath();
        QFile::rename(misplaced, path);
        QFile::remove(QFileInfo(QStringLiteral("info/") + QFileInfo(misplaced).fileName() + QStringLiteral(".trashinfo"))
                          .absoluteFilePath());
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

} // namespace Trash
