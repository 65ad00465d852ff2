#pragma once
// One console per data root: a lock file in the root, held for the whole run and let go on every way
// out (a crashed run leaves a file whose process is gone, which the next start takes over). Beside
// it the run holds a lock on the data folder itself, which needs no room on the disk and goes with
// the process: so a full disk, where the lock file cannot be renewed, is told apart from a console
// that runs, and the console starts (saying so) instead of sending the operator after a second copy.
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

    // %1 the lock file, %2 the system's reason.
    static inline const QString DiskFull = QStringLiteral(
        "The data disk is full: the lock file %1 cannot be written (%2). Calvero starts, but nothing can be "
        "saved until there is room on the disk again.");

    static inline const QString StaleLockOnFullDisk = QStringLiteral(
        "The data disk is full (%2): Calvero took over the lock file %1 that an earlier run left behind. "
        "Nothing can be saved until there is room on the disk again.");

    explicit InstanceLock(const QString &dataRoot);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // True when this run now holds the lock (or held it already).
    bool tryLock();
    // tryLock, and when another run holds it, tells the operator so. A lock file that cannot be
    // written for want of room (a stale one included) is told, and the run goes on on the folder lock.
    bool claim(Prompter &prompter);
    void unlock();
    bool isLocked() const { return m_lock.isLocked(); }
    QString fileName() const { return m_fileName; }

private:
    bool lockFolder();
    bool holderRuns() const;
    bool diskFull(QString *reason) const;

    QString m_dataRoot;
    QString m_fileName;
    QLockFile m_lock;
    int m_folder = -1;           // the data folder, locked while open
    bool m_heldElsewhere = false; // another process holds the folder
};
