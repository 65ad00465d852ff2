#pragma once
// The one way the console writes a file. The bytes go to a temporary file beside the target
// (".<name>.calvero-save-XXXXXX"), every write and the sync are checked, the temporary file is synced
// and renamed over the target, and then the folder is synced, so that a full disk, a read-only
// folder, a crash or a power cut right after the save leaves either the old file or the new one,
// never a piece of either. A failure gives the system's reason and leaves the old file untouched.
//
// A save killed half way leaves its temporary file behind; the next save into the same folder
// removes such files (only files with that name pattern, and only when no running save holds them).
#include <QByteArray>
#include <QString>
#include <sys/types.h>

class SafeFileWriter
{
public:
    // The system calls a save makes. Tests hand in calls that fail the way a full disk or a dying
    // drive fails; everyone else uses the system's own.
    struct Calls {
        int (*open)(const char *path, int flags, mode_t mode);
        ssize_t (*write)(int fd, const void *data, size_t size);
        int (*fsync)(int fd);
        int (*rename)(const char *from, const char *to);
    };
    static const Calls &systemCalls();

    static constexpr const char *TemporaryMarker = ".calvero-save-";

    // Writes bytes as the whole file at path. On failure reason (when given) names the system's
    // reason and what was being done; the old file, if any, is byte for byte as it was, and errno holds the
    // system's error number.
    static bool save(const QString &path, const QByteArray &bytes, QString *reason = nullptr,
                     const Calls &calls = systemCalls());

    // True for the name of a temporary file a save makes (".<name>.calvero-save-" and six letters).
    static bool isTemporaryName(const QString &fileName);
    // Removes the temporary files that interrupted saves left in folder; returns how many went.
    static int removeStrayTemporaries(const QString &folder);
};
