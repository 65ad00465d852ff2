/*
 * Reads a file through a table of system calls: open, fstat, checks on kind and size, then reads
 * up to the size fstat gave. On each failure bytes is left empty and the reason goes to error. The
 * descriptor closes itself on return.
 */
#include "platform/FileReader.h"
#include "platform/EngineLock.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The system's open takes variable arguments, so its address does not fit the two-argument pointer
// in Calls.
int systemOpen(const char *path, int flags)
{
    return ::open(path, flags);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// Closes the descriptor when the read is over, whichever way it ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
} // namespace

const FileReader::Calls &FileReader::systemCalls()
{
    static const Calls calls{systemOpen, ::fstat, ::read};
    return calls;
}

bool FileReader::readWhole(const QString &path, QByteArray &bytes, QString *error, qint64 limit, const Calls &calls)
{
    bytes.clear();
    const QString shown = QDir::toNativeSeparators(path);
    // The disk is waited for with the engine let go (inside a handler; nothing elsewhere).
    const EngineLock::SlowWork waitForTheDisk;
    // Non-blocking: opening a named pipe with no writer must not wait for one.
    const Descriptor file{calls.open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        return fail(error, systemReason(errno));
    struct stat status {};
    if (calls.fstat(file.fd, &status) != 0)
        return fail(error, systemReason(errno));
    if (S_ISDIR(status.st_mode))
        return fail(error, QStringLiteral("%1: %2").arg(shown, systemReason(EISDIR)));
    if (!S_ISREG(status.st_mode))
        return fail(error, QStringLiteral("%1 is not a file").arg(shown));
    const qint64 size = status.st_size;
    // A limit of 10 lets 10 bytes pass and refuses 11; with a negative limit only the fixed cap of
    // 1073741823 bytes holds.
    if ((limit >= 0 && size > limit) || size > qint64(INT32_MAX) / 2)
        return fail(error, QStringLiteral("%1 is too large (%2 bytes)").arg(shown).arg(size));
    bytes.resize(size);
    qint64 done = 0;
    while (done < size) {
        // One read may give less than asked: after 60 of 100 bytes the next asks for 40, placed at
        // offset 60.
        const ssize_t got = calls.read(file.fd, bytes.data() + done, size_t(size - done));
        // A signal came before any byte did: the same read is made again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            bytes.clear();
            return fail(error, systemReason(errno));
        }
        // The file ended before the size fstat gave; the check after the loop makes this an error.
        if (got == 0)
            break;
        done += got;
    }
    if (done != size) {
        bytes.clear();
        return fail(error, QStringLiteral("Read only %1 of %2 bytes").arg(done).arg(size));
    }
    return true;
}
