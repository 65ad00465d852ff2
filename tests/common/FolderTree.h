#pragma once
// A folder as a map: every file below it by its relative path with its bytes, every folder by its
// relative path and a "/" (no bytes), links by their path and target. Two maps are equal exactly when
// the folders hold the same things byte for byte.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <map>
#include <string>

inline std::map<std::string, std::string> folderTree(const QString &folder, const QStringList &leftOut = {})
{
    std::map<std::string, std::string> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        if (leftOut.contains(relative.section(QLatin1Char('/'), 0, 0)))
            continue;
        const QFileInfo info(path);
        if (info.isSymLink()) {
            tree[relative.toStdString()] = "-> " + info.symLinkTarget().toStdString();
        } else if (info.isDir()) {
            tree[relative.toStdString() + "/"] = {};
        } else {
            QFile file(path);
            tree[relative.toStdString()] = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<unreadable>";
        }
    }
    return tree;
}
