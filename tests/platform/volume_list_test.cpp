// The backup's drive list from a mount table: storage only, never the system's pseudo file systems.
#include "platform/VolumeList.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

TEST(VolumeList, AMountTableOffersItsStorageMountsOnly)
{
    QTemporaryDir media;
    // Each mount point below the temporary folder exists except not-there, so the others missing
    // from the result were dropped for what the table says of them, not for want of a folder.
    for (const char *folder : {"stick", "my disk", "netns", "shm", "overlay", "cd", "proc", "cgroup", "later"})
        ASSERT_TRUE(QDir(media.path()).mkpath(QString::fromLatin1(folder)));
    const QByteArray at = QFile::encodeName(media.path());
    // Mount tables write a space inside a path as \040, so my\040disk has to come back as "my
    // disk".
    const QByteArray table =
        "/dev/sda1 / ext4 rw,relatime 0 0\n"
        "/dev/sda2 /boot vfat rw 0 0\n"
        "proc " + at + "/proc proc rw,nosuid 0 0\n"
        "cgroup2 " + at + "/cgroup cgroup2 rw 0 0\n"
        "nsfs " + at + "/netns nsfs rw 0 0\n"
        "tmpfs " + at + "/shm tmpfs rw 0 0\n"
        "overlay " + at + "/overlay overlay rw,lowerdir=/a 0 0\n"
        "/dev/sr0 " + at + "/cd iso9660 ro 0 0\n"
        "/dev/sdb1 " + at + "/stick vfat rw,nosuid 0 0\n"
        "/dev/sdc1 " + at + "/my\\040disk ext4 rw 0 0\n"
        "/dev/sdd1 " + at + "/later ext4 rw 0 0\n"
        "tmpfs " + at + "/later tmpfs rw 0 0\n"      // mounted over the disk: hides it
        "/dev/sde1 " + at + "/not-there ext4 rw 0 0\n" // no folder to write to
        "garbage\n";

    QStringList roots;
    // Relative paths take the temporary folder's changing name out of the comparison; a wrongly
    // offered / or /boot would still show, as a path starting with "..".
    for (const VolumeList::Volume &volume : VolumeList::storageVolumes(table))
        roots.push_back(QDir(media.path()).relativeFilePath(volume.rootPath));

    // The order counts too: stick comes before my disk, as in the table.
    EXPECT_EQ(roots, (QStringList{QStringLiteral("stick"), QStringLiteral("my disk")}));
}

} // namespace
