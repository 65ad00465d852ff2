/*
 * Turns the system's mount table into a list of writable drive folders and finds the one that
 * holds a given path. The table is read anew at each call, so rootOf() also sees drives mounted
 * since the last one. Its lines are taken in order, because a later mount can cancel an earlier
 * entry.
 */
#include "platform/VolumeList.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>

namespace
{

// The mount table writes a blank, a tab, a line break and a backslash in a name as \ and three
// octal digits.
QString unescaped(const QByteArray &field)
{
    QByteArray plain;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const bool octal = field[i] == '\\' && i + 3 < field.size();
        if (octal && field[i + 1] >= '0' && field[i + 1] <= '3' && field[i + 2] >= '0' && field[i + 2] <= '7'
            && field[i + 3] >= '0' && field[i + 3] <= '7') {
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. The first digit ends at 3 because
            // \377 is 255, the largest byte.
            plain += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            plain += field[i];
        }
    }
    return QFile::decodeName(plain);
}

// File systems that may name a device node as their source and still hold no drive.
bool pseudo(const QByteArray &type)
{
    static const QList<QByteArray> types = {"proc",  "sysfs",   "tmpfs",    "devtmpfs", "ramfs",  "nsfs",
                                            "cgroup", "cgroup2", "overlay", "squashfs", "autofs", "devpts"};
    return types.contains(type);
}

bool systemFolder(const QString &root)
{
    if (root == QLatin1String("/"))
        return true;
    // The added slash keeps a folder such as /devices from counting as part of /dev.
    for (const char *folder : {"/boot", "/proc", "/sys", "/dev"})
        if (root == QLatin1String(folder) || root.startsWith(QLatin1String(folder) + QLatin1Char('/')))
            return true;
    return false;
}

} // namespace

QList<VolumeList::Volume> VolumeList::storageVolumes(const QByteArray &mountTable)
{
    QList<Volume> list;
    for (const QByteArray &line : mountTable.split('\n')) {
        // The fields are device, folder, type and options. They are split before unescaping, so a
        // blank inside a folder name cannot break it in two.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 4)
            continue;
        const QString device = unescaped(fields[0]);
        const QString root = QDir::cleanPath(unescaped(fields[1]));
        // A later mount on the same folder hides the earlier one.
        list.removeIf([&root](const Volume &volume) { return volume.rootPath == root; });
        // These tests come after the removal above, so a mount that is itself rejected still takes
        // the hidden drive off the list.
        if (!device.startsWith(QLatin1String("/dev/")) || pseudo(fields[2])
            || fields[3].split(',').contains(QByteArrayLiteral("ro")) || systemFolder(root))
            continue;
        const QFileInfo folder(root);
        if (!folder.isDir() || !folder.isWritable())
            continue;
        const QStorageInfo storage(root);
        // A volume name is used only when the storage found really starts at this folder; if the
        // label is just the path, the path is shown once.
        const QString label = storage.rootPath() == root ? storage.displayName() : root;
        list.push_back({label == root ? root : root + QStringLiteral(" (") + label + QLatin1Char(')'), root});
    }
    return list;
}

QList<VolumeList::Volume> VolumeList::volumes() const
{
    QFile table(QStringLiteral("/proc/self/mounts"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    return storageVolumes(table.readAll());
}

QString VolumeList::rootOf(const QString &path) const
{
    const QString clean = QDir::cleanPath(path);
    QString best;
    for (const Volume &volume : volumes()) {
        const QString root = QDir::cleanPath(volume.rootPath);
        // The closing slash stops /media/a from claiming /media/ab/show.
        const bool holds = clean == root || clean.startsWith(root.endsWith('/') ? root : root + QLatin1Char('/'));
        // With one drive mounted inside another both roots match, and the longer, inner one wins.
        if (holds && root.size() > best.size())
            best = root;
    }
    // A path on none of the listed volumes, such as one on the system drive, gets the root Qt
    // reports.
    return best.isEmpty() ? QStorageInfo(clean).rootPath() : best;
}
