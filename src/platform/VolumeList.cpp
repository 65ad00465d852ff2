#include "platform/VolumeList.h"
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

QList<VolumeList::Volume> VolumeList::volumes() const
{
    QList<Volume> list;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady() || storage.isReadOnly() || storage.isRoot())
            continue;
        const QString root = storage.rootPath();
        // Pseudo file systems (/proc, /sys, /run …) are mounted writable too but hold no drive, and
        // the boot partitions are the system's own.
        if (!QFileInfo(root).isWritable() || !storage.device().startsWith('/') || root.startsWith(QLatin1String("/boot")))
            continue;
        const QString label = storage.displayName();
        list.push_back({label == root ? root : root + QStringLiteral(" (") + label + QLatin1Char(')'), root});
    }
    return list;
}

QString VolumeList::rootOf(const QString &path) const
{
    const QString clean = QDir::cleanPath(path);
    QString best;
    for (const Volume &volume : volumes()) {
        const QString root = QDir::cleanPath(volume.rootPath);
        const bool holds = clean == root || clean.startsWith(root.endsWith('/') ? root : root + QLatin1Char('/'));
        if (holds && root.size() > best.size())
            best = root;
    }
    return best.isEmpty() ? QStorageInfo(clean).rootPath() : best;
}
