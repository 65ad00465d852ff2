#include "platform/Trash.h"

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
    if (file.moveToTrash())
        return true;
    if (error) {
        const QString reason = file.errorString();
        *error = reason.isEmpty() ? QStringLiteral("cannot move %1 to the trash").arg(path) : reason;
    }
    return false;
}

} // namespace Trash
