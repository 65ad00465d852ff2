#pragma once
// The drives a backup can go to: mounted volumes that are ready and writable, without the system's
// own root. The system list is the default; tests hand over folders of their own as volumes.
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
    // The volumes in mount order (QStorageInfo::mountedVolumes()).
    virtual QList<Volume> volumes() const;
    // The root of the volume that holds path (the longest matching mount root of volumes()), or the
    // system's root of it when no listed volume holds it.
    QString rootOf(const QString &path) const;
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
