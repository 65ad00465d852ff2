#pragma once
// Saves that must fail: a full disk, a read-only folder, a path that is a folder, a write or a sync
// that the drive refuses. Where this machine lets the test mount a small tmpfs, the full disk and the
// read-only folder are real; elsewhere the same failures come from injected system calls. Each case
// checks that the save says no, names the system's reason, leaves the old file byte for byte and
// leaves no temporary file behind.
#include "platform/SafeFileWriter.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace saveTrouble
{

// A small tmpfs of our own, when the system lets us mount one.
class SmallDisk
{
public:
    explicit SmallDisk(const char *size = "size=1m")
    {
        m_mounted = m_dir.isValid() &&
                    ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // Fills what is left with a file of its own, then gives leaveFree bytes (whole pages) back.
    void fill(off_t leaveFree = 0) const
    {
        const int fd = ::open(QFile::encodeName(m_dir.filePath(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0644);
        const std::string page(4096, 'x');
        while (fd >= 0 && ::write(fd, page.data(), page.size()) > 0) {
        }
        if (fd >= 0 && leaveFree > 0) {
            const off_t size = ::lseek(fd, 0, SEEK_END);
            ::ftruncate(fd, std::max<off_t>(0, size - leaveFree));
        }
        ::close(fd);
    }
    bool makeReadOnly() const
    {
        return ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// The drive takes the first bytes of each file and then has no room: a short write, then ENOSPC.
inline ssize_t writeUntilFull(int fd, const void *data, size_t size)
{
    constexpr off_t Room = 100;
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at >= Room) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, std::min<size_t>(size, size_t(Room - at)));
}
// Every write goes through, the sync does not (a dying drive, or a full one that told us late).
inline int syncFails(int)
{
    errno = EIO;
    return -1;
}
inline int openReadOnly(const char *, int, mode_t)
{
    errno = EROFS;
    return -1;
}

inline SafeFileWriter::Calls calls(decltype(SafeFileWriter::Calls::open) open = nullptr,
                                   decltype(SafeFileWriter::Calls::write) write = nullptr,
                                   decltype(SafeFileWriter::Calls::fsync) fsync = nullptr)
{
    SafeFileWriter::Calls c = SafeFileWriter::systemCalls();
    if (open)
        c.open = open;
    if (write)
        c.write = write;
    if (fsync)
        c.fsync = fsync;
    return c;
}

// One kind of file the console writes: a good old file to put in place, and its save.
struct Kind {
    std::string name;
    QString fileName;
    QByteArray oldBytes;
    std::function<bool(const QString &path, QString *reason, const SafeFileWriter::Calls &calls)> save;
};

inline QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline void putOld(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QStringList temporaries(const QString &folder)
{
    QStringList found;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.contains(QLatin1String(SafeFileWriter::TemporaryMarker)))
            found << name;
    return found;
}

inline void expectRefused(const Kind &kind, const QString &folder, int error,
                          const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls())
{
    const QString path = QDir(folder).filePath(kind.fileName);
    const std::string systemText = std::strerror(error);
    SCOPED_TRACE(kind.name + " / " + systemText);
    QString reason;
    EXPECT_FALSE(kind.save(path, &reason, calls));
    EXPECT_TRUE(reason.contains(QString::fromStdString(systemText))) << reason.toStdString();
    EXPECT_EQ(bytesOf(path), kind.oldBytes);
    EXPECT_EQ(temporaries(folder), QStringList());
}

// Every failure a save must report, for one kind of file.
inline void checkEveryFailure(const Kind &kind)
{
    QTemporaryDir plain;
    const QString target = QDir(plain.path()).filePath(kind.fileName);
    putOld(target, kind.oldBytes);
    expectRefused(kind, plain.path(), ENOSPC, calls(nullptr, writeUntilFull));
    expectRefused(kind, plain.path(), EIO, calls(nullptr, nullptr, syncFails));
    expectRefused(kind, plain.path(), EROFS, calls(openReadOnly));

    // The target's name is taken by a folder: the folder stays, nothing is written beside it.
    QTemporaryDir other;
    const QString folderPath = QDir(other.path()).filePath(kind.fileName);
    ASSERT_TRUE(QDir().mkpath(folderPath));
    QString reason;
    EXPECT_FALSE(kind.save(folderPath, &reason, SafeFileWriter::systemCalls())) << kind.name;
    EXPECT_FALSE(reason.isEmpty()) << kind.name;
    EXPECT_TRUE(QFileInfo(folderPath).isDir());
    EXPECT_EQ(temporaries(other.path()), QStringList()) << kind.name;

    if (geteuid() != 0) {
        // A folder without write permission (root writes into any folder: it gets a read-only mount below).
        QFile::setPermissions(plain.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        expectRefused(kind, plain.path(), EACCES);
        QFile::setPermissions(plain.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    SmallDisk disk;
    if (!disk.mounted())
        return; // no mounting here: the injected failures above stand in for the real ones
    const QString onDisk = QDir(disk.path()).filePath(kind.fileName);
    putOld(onDisk, kind.oldBytes);
    disk.fill();
    expectRefused(kind, disk.path(), ENOSPC);
    ASSERT_TRUE(QFile::remove(QDir(disk.path()).filePath(QStringLiteral("filler"))));
    if (disk.makeReadOnly())
        expectRefused(kind, disk.path(), EROFS);
}

} // namespace saveTrouble
