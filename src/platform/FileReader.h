#pragma once
// The one way the console reads a whole file: only a plain file (a named pipe would hold the reader in
// the open until someone writes to it, a device such as /dev/zero would never end), no more bytes than
// the file had when it was opened, and a short read told as an error.
//
// A read from a handler lets the engine lock go while it waits for the disk (EngineLock::SlowWork): a
// cold cache, a slow USB stick or a busy disk then holds the reader only, never the light. The caller
// parses and applies the bytes afterwards, holding the lock again.
#include <QByteArray>
#include <QString>
#include <sys/stat.h>
#include <sys/types.h>

class FileReader
{
public:
    // The system calls a read makes. Tests hand in calls that are slow or fail the way a dying drive
    // fails; everyone else uses the system's own.
    struct Calls {
        int (*open)(const char *path, int flags);
        int (*fstat)(int fd, struct stat *status);
        ssize_t (*read)(int fd, void *data, size_t size);
    };
    static const Calls &systemCalls();

    // The whole file at path into bytes; false with the reason in error (when given). A file larger
    // than limit bytes (when limit >= 0) is refused before anything is read.
    static bool readWhole(const QString &path, QByteArray &bytes, QString *error = nullptr, qint64 limit = -1,
                          const Calls &calls = systemCalls());
};
