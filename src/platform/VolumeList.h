#pragma once
// The drives a backup can go to: the storage the system has mounted (block devices, removable media
// among them) that is ready and writable, without the system's own root and boot partitions. The
// pseudo file systems (proc, tmpfs, cgroup, namespaces, an overlay without a device …) hold no drive
// and are never offered. The system's mount table is the default; tests hand over a table or
// folders of their own as volumes.
#include <QByteArray>
#include <QList>
#include <QString>

class VolumeList
{
public:
    struct Volume {
        QString name;     // what the drive button shows
        QString rootPath; // the mount root: a backup goes to <rootPath>/CalveroBackup
    };

    virtual ~VolumeList() = default;
    // The storage volumes of the system's mount table (/proc/self/mounts), in mount order.
    virtual QList<Volume> volumes() const;
    // The root of the volume that holds path (the longest matching mount root of volumes()), or the
    // system's root of it when no listed volume holds it.
    QString rootOf(const QString &path) const;

    // The storage volumes of a mount table as /proc/self/mounts gives it (device, mount point, type,
    // options, one mount a line, blanks in names as \040): mounted from a device node, of no pseudo
    // file system, read-write, a writable folder, not the system's root or its boot, proc, sys or
    // dev folders; a mount point mounted over again counts once, as its last mount.
    static QList<Volume> storageVolumes(const QByteArray &mountTable);
};

// A fixed list, for tests and for a console told where its sticks are.
class FixedVolumeList : public VolumeList
{
public:
    explicit FixedVolumeList(QList<Volume> volumes) : m_volumes(std::move(volumes)) {}
    QList<Volume> volumes() const override { return m_volumes; }

private:
    QList<Volume> m_volumes;
};
