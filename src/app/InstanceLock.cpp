#include "app/InstanceLock.h"
#include "platform/Prompter.h"
#include "platform/SafeFileWriter.h"
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::InstanceLock(const QString &dataRoot)
    : m_dataRoot(dataRoot), m_fileName(QDir(dataRoot).filePath(QStringLiteral("calvero.lock"))), m_lock(m_fileName)
{
    // A console runs for hours: only a lock whose process is gone counts as stale, never an old one.
    m_lock.setStaleLockTime(0);
}

InstanceLock::~InstanceLock()
{
    unlock();
}

bool InstanceLock::lockFolder()
{
    if (m_folder >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(m_dataRoot).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true; // no folder to lock: the lock file tells what is wrong
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return !m_heldElsewhere;
    }
    m_heldElsewhere = false;
    m_folder = fd;
    return true;
}

bool InstanceLock::tryLock()
{
    if (m_lock.isLocked())
        return true;
    return lockFolder() && m_lock.tryLock(0);
}

// The process named in the lock file still runs on this computer (one on another computer may).
bool InstanceLock::holderRuns() const
{
    qint64 pid = 0;
    QString host, application;
    if (!m_lock.getLockInfo(&pid, &host, &application))
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Tried rather than guessed: a small file beside the lock, written as every file is.
bool InstanceLock::diskFull(QString *reason) const
{
    const QString probe = QDir(m_dataRoot).filePath(QStringLiteral(".calvero-room-check"));
    if (SafeFileWriter::save(probe, QByteArray(512, ' '))) {
        QFile::remove(probe);
        return false;
    }
    const int error = errno;
    *reason = QString::fromLocal8Bit(std::strerror(error));
    return error == ENOSPC || error == EDQUOT;
}

bool InstanceLock::claim(Prompter &prompter)
{
    if (tryLock())
        return true;
    // Only a lock held by another run means another console: a data folder that cannot hold the
    // lock file must not send the operator looking for a second copy that does not exist.
    if (m_heldElsewhere || (m_lock.error() == QLockFile::LockFailedError && holderRuns())) {
        prompter.message(AlreadyRunning);
        return false;
    }
    if (m_folder >= 0) {
        // A stale lock a crash left, which the lock file could not replace for want of room: taken
        // away (that needs no room) and made anew in its place.
        const bool taken =
            m_lock.error() == QLockFile::LockFailedError && QFile::remove(m_fileName) && m_lock.tryLock(0);
        QString reason;
        const bool full = diskFull(&reason);
        if (full || taken) {
            if (full)
                prompter.message((taken ? StaleLockOnFullDisk : DiskFull).arg(m_fileName, reason), Prompter::Buttons::Ok,
                                 Prompter::Icon::Warning);
            return true;
        }
    }
    prompter.message(CannotLock.arg(m_fileName));
    return false;
}

void InstanceLock::unlock()
{
    m_lock.unlock();
    if (m_folder >= 0) {
        ::close(m_folder);
        m_folder = -1;
    }
}
