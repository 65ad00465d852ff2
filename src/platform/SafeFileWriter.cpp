#include "platform/SafeFileWriter.h"
#include "platform/EngineLock.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{

constexpr int SuffixLength = 6;
// The bytes a file name may have on the file systems the console saves to.
constexpr int LongestName = 255;

QString systemReason(const QString &what, int error)
{
    return what + QStringLiteral(": ") + QString::fromStdString(std::error_code(error, std::generic_category()).message());
}

bool fail(QString *reason, const QString &what, int error)
{
    if (reason)
        *reason = systemReason(what, error);
    errno = error;
    return false;
}

QString randomSuffix()
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < SuffixLength; ++i)
        suffix += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof(Letters) - 1))]);
    return suffix;
}

// A symbolic link is saved through: the file it names gets the new bytes, the link stays.
QString finalTarget(const QString &path)
{
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info = QFileInfo(info.symLinkTarget());
    return info.absoluteFilePath();
}

// The temporary file, created exclusively with the target's permissions (the umask's for a new file)
// and locked, so that a clean-up by another save leaves it alone while this one runs.
// Made under its name and locked at once: the way on a file system that cannot make a file without a
// name (a clean-up running in the moment between may take it, and the save then fails and says so).
int createNamed(const QDir &folder, const QString &stem, QString &temporary, int &error,
                const SafeFileWriter::Calls &calls)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder.filePath(stem + randomSuffix());
        const int fd = calls.open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            error = errno;
            return -1;
        }
        ::flock(fd, LOCK_EX);
        return fd;
    }
    error = EEXIST;
    return -1;
}

// Made without a name, locked, and only then named: no clean-up by another save ever finds it
// unlocked, and a save killed before the name was given leaves nothing behind. -1 with error 0 when
// the file system cannot (the caller makes it under its name instead).
int createUnnamed(const QDir &folder, const QString &stem, QString &temporary, int &error,
                  const SafeFileWriter::Calls &calls)
{
    const int fd = calls.open(QFile::encodeName(folder.absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? 0 : errno;
        return -1;
    }
    ::flock(fd, LOCK_EX);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder.filePath(stem + randomSuffix());
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(temporary).constData(), AT_SYMLINK_FOLLOW) == 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    ::close(fd);
    error = 0;
    return -1;
}

// As much of the target's name as the temporary file's name has room for beside the dot, the marker
// and the suffix. The room is counted in the bytes the name takes on the disk, where an accented
// letter takes two: a name the target may have must never make one its temporary file cannot.
QString namePart(const QString &fileName)
{
    const qsizetype room = LongestName - 1 - qsizetype(std::char_traits<char>::length(SafeFileWriter::TemporaryMarker)) -
                           SuffixLength;
    QString part = fileName;
    while (QFile::encodeName(part).size() > room)
        part.chop(part.size() > 1 && part.back().isLowSurrogate() ? 2 : 1);
    return part;
}

// The temporary file, with the target's permissions (the umask's for a new file), locked from before
// anyone can see it so that a clean-up by another save leaves it alone while this one runs.
int createTemporary(const QString &target, QString &temporary, int &error, const SafeFileWriter::Calls &calls)
{
    const QFileInfo info(target);
    const QString stem = QStringLiteral(".") + namePart(info.fileName()) + QLatin1String(SafeFileWriter::TemporaryMarker);
    int fd = createUnnamed(info.absoluteDir(), stem, temporary, error, calls);
    if (fd < 0 && error == 0)
        fd = createNamed(info.absoluteDir(), stem, temporary, error, calls);
    if (fd < 0)
        return -1;
    struct stat existing {};
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777);
    return fd;
}

bool writeAll(int fd, const QByteArray &bytes, const SafeFileWriter::Calls &calls, int &error)
{
    const char *at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = calls.write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing and names no error can only mean there is no room.
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

// A sync waits for the disk: the engine lock, where this thread holds it, is let go meanwhile, so that
// the frames go on (the bytes are written already; nothing of the engine is read here).
int syncToDisk(int fd, const SafeFileWriter::Calls &calls)
{
    int result = 0;
    int error = 0;
    {
        const EngineLock::SlowWork slow;
        result = calls.fsync(fd);
        error = errno;
    }
    errno = error; // taking the lock back must not change the reason
    return result;
}

// Makes the rename itself durable: without it a power cut right after a save can bring back the old
// name's contents, or neither. File systems that cannot sync a folder say EINVAL: nothing to do there.
int syncFolder(const QString &folder, const SafeFileWriter::Calls &calls)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = syncToDisk(fd, calls) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return result;
}

using Filler = std::function<bool(int fd, int &error)>;

// Creates the temporary file beside target, fills it and syncs it: the descriptor (still open and
// locked) on success, -1 with the reason and nothing left behind on failure.
int writeBeside(const QString &target, const Filler &fill, const SafeFileWriter::Calls &calls,
                QByteArray &temporaryName, QString *reason)
{
    QString temporary;
    int error = 0;
    const int fd = createTemporary(target, temporary, error, calls);
    if (fd < 0) {
        fail(reason, QStringLiteral("cannot create a file in ") + QFileInfo(target).absolutePath(), error);
        return -1;
    }
    temporaryName = QFile::encodeName(temporary);
    const auto abandon = [&](int why) {
        ::unlink(temporaryName.constData());
        ::close(fd);
        fail(reason, QStringLiteral("cannot write ") + target, why);
        return -1;
    };
    if (!fill(fd, error))
        return abandon(error);
    // errno is taken at once: building the message may allocate, and that may change it.
    if (syncToDisk(fd, calls) != 0)
        return abandon(errno);
    return fd;
}

int systemOpen(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

} // namespace

const SafeFileWriter::Calls &SafeFileWriter::systemCalls()
{
    static constexpr Calls System{systemOpen, ::write, ::fsync, ::rename};
    return System;
}

namespace
{

// The whole save: the file beside the target filled, synced, renamed over it, the folder synced.
bool saveFilled(const QString &path, const Filler &fill, QString *reason, const SafeFileWriter::Calls &calls)
{
    const QString target = finalTarget(path);
    const QString folder = QFileInfo(target).absolutePath();
    SafeFileWriter::removeStrayTemporaries(folder);

    QByteArray temporaryName;
    const int fd = writeBeside(target, fill, calls, temporaryName, reason);
    if (fd < 0)
        return false;
    if (calls.rename(temporaryName.constData(), QFile::encodeName(target).constData()) != 0) {
        const int why = errno;
        ::unlink(temporaryName.constData());
        ::close(fd);
        return fail(reason, QStringLiteral("cannot replace ") + target, why);
    }
    ::close(fd);
    if (const int why = syncFolder(folder, calls))
        return fail(reason, QStringLiteral("saved ") + target + QStringLiteral(", but its folder could not be synced"), why);
    return true;
}

} // namespace

bool SafeFileWriter::save(const QString &path, const QByteArray &bytes, QString *reason, const Calls &calls)
{
    // A save touches nothing of the engine: the whole of it, not only its syncs, runs with the lock let
    // go (a busy disk may hold a create or a rename as long as a sync).
    const EngineLock::SlowWork writing;
    return saveFilled(path, [&](int fd, int &error) { return writeAll(fd, bytes, calls, error); }, reason, calls);
}

bool SafeFileWriter::saveFrom(const QString &path, QIODevice &source, QString *reason, const Calls &calls)
{
    const EngineLock::SlowWork writing;
    // A piece at a time: a video clip may be larger than the memory one would like to spend on it.
    constexpr qint64 Piece = 1 << 20;
    QByteArray buffer;
    buffer.resize(Piece);
    const Filler copy = [&](int fd, int &error) {
        for (;;) {
            const qint64 n = source.read(buffer.data(), Piece);
            if (n < 0) {
                error = EIO;
                return false;
            }
            if (n == 0)
                return true;
            if (!writeAll(fd, QByteArray::fromRawData(buffer.constData(), qsizetype(n)), calls, error))
                return false;
        }
    };
    return saveFilled(path, copy, reason, calls);
}

bool SafeFileWriter::isTemporaryName(const QString &fileName)
{
    const int marker = int(std::char_traits<char>::length(TemporaryMarker));
    const int markerAt = int(fileName.size()) - SuffixLength - marker;
    if (!fileName.startsWith(QLatin1Char('.')) || markerAt < 2 ||
        fileName.mid(markerAt, marker) != QLatin1String(TemporaryMarker))
        return false;
    for (const QChar c : fileName.right(SuffixLength)) {
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

int SafeFileWriter::removeStrayTemporaries(const QString &folder)
{
    int removed = 0;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isTemporaryName(name))
            continue;
        const QByteArray file = QFile::encodeName(dir.filePath(name));
        // Only plain files: a link or a folder of that name was not made by a save.
        const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        // A lock held means a save is writing it right now; a file replaced under the name is not this one.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(file.constData(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev &&
            ::unlink(file.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

// --- batches -------------------------------------------------------------------------------------------

SafeFileWriter::Batch::~Batch()
{
    abandon();
}

void SafeFileWriter::Batch::abandon()
{
    for (const Staged &s : m_staged) {
        ::unlink(s.temporary.constData());
        if (s.fd >= 0)
            ::close(s.fd);
    }
    m_staged.clear();
}

bool SafeFileWriter::Batch::stage(const QString &path, const QByteArray &bytes, QString *reason)
{
    const EngineLock::SlowWork writing;
    const QString target = finalTarget(path);
    const QString folder = QFileInfo(target).absolutePath();
    // Cleaned once: the batch's own temporaries there are not to be taken for a killed save's.
    if (!m_folders.contains(folder)) {
        removeStrayTemporaries(folder);
        m_folders << folder;
    }
    QByteArray temporaryName;
    const Calls &calls = m_calls;
    const int fd = writeBeside(target, [&](int out, int &error) { return writeAll(out, bytes, calls, error); }, m_calls,
                               temporaryName, reason);
    if (fd < 0) {
        abandon();
        return false;
    }
    // Kept open, and so locked, until the commit: another save's clean-up in the folder leaves it
    // alone. A very large batch closes those beyond the first KeptOpen (a process may hold only so
    // many files open).
    const bool keep = m_staged.size() < KeptOpen;
    if (!keep)
        ::close(fd);
    m_staged.push_back({target, temporaryName, keep ? fd : -1});
    return true;
}

void SafeFileWriter::Batch::closeStaged(size_t count)
{
    for (size_t i = 0; i < count && i < m_staged.size(); ++i) {
        if (m_staged[i].fd >= 0)
            ::close(m_staged[i].fd);
        m_staged[i].fd = -1;
    }
}

bool SafeFileWriter::Batch::commit(QString *reason)
{
    const EngineLock::SlowWork writing;
    for (size_t i = 0; i < m_staged.size(); ++i) {
        if (m_calls.rename(m_staged[i].temporary.constData(), QFile::encodeName(m_staged[i].target).constData()) == 0)
            continue;
        // Those already renamed stay (each is whole); the rest are given up.
        const int why = errno;
        const QString target = m_staged[i].target;
        closeStaged(i);
        m_staged.erase(m_staged.begin(), m_staged.begin() + qsizetype(i));
        abandon();
        return fail(reason, QStringLiteral("cannot replace ") + target, why);
    }
    closeStaged(m_staged.size());
    m_staged.clear();
    for (const QString &folder : m_folders)
        if (const int why = syncFolder(folder, m_calls))
            return fail(reason, QStringLiteral("saved into ") + folder + QStringLiteral(", but the folder could not be synced"), why);
    return true;
}
