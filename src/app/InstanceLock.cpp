#include "app/InstanceLock.h"
#include "platform/Prompter.h"
#include <QDir>

InstanceLock::InstanceLock(const QString &dataRoot)
    : m_fileName(QDir(dataRoot).filePath(QStringLiteral("calvero.lock"))), m_lock(m_fileName)
{
    // A console runs for hours: only a lock whose process is gone counts as stale, never an old one.
    m_lock.setStaleLockTime(0);
}

bool InstanceLock::tryLock()
{
    return m_lock.isLocked() || m_lock.tryLock(0);
}

bool InstanceLock::claim(Prompter &prompter)
{
    if (tryLock())
        return true;
    // Only a lock held by another run means another console: a data folder that cannot hold the
    // lock file must not send the operator looking for a second copy that does not exist.
    if (m_lock.error() == QLockFile::LockFailedError)
        prompter.message(AlreadyRunning);
    else
        prompter.message(CannotLock.arg(m_fileName));
    return false;
}

void InstanceLock::unlock()
{
    m_lock.unlock();
}
