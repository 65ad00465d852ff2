/*
 * Renames a settings file within its own folder, to a name built from the time passed in and not
 * yet in use.
 */
#include "app/RuzIniAside.h"
#include <QFile>
#include <QFileInfo>

namespace RuzIniAside {

QString moveAside(const QString &ruzIni, const QDateTime &now, QString *error)
{
    QFile file(ruzIni);
    if (!file.exists())
        return {};
    const QString base = ruzIni + QStringLiteral(".bad-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    // QFile::rename refuses to overwrite, so a target created since the check ends here as a
    // failure.
    if (!file.rename(target)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return QFileInfo(target).fileName();
}

} // namespace RuzIniAside
