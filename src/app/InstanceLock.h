#pragma once
// One console per data root: a lock file in the root, held for the whole run and let go on every way
// out (a crashed run leaves a file whose process is gone, which the next start takes over).
#include <QLockFile>
#include <QString>

class Prompter;

class InstanceLock
{
public:
    static inline const QString AlreadyRunning = QStringLiteral(
        "Another instance of Calvero is Already running, please close it first to open this program.");

    static inline const QString CannotLock = QStringLiteral(
        "Calvero cannot start: the lock file %1 cannot be created. Please check the data folder.");

    explicit InstanceLock(const QString &dataRoot);

    // True when this run now holds the lock (or held it already).
    bool tryLock();
    // tryLock, and when another run holds it, tells the operator so.
    bool claim(Prompter &prompter);
    void unlock();
    bool isLocked() const { return m_lock.isLocked(); }
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
    QLockFile m_lock;
};
