#pragma once
// The one way the console writes a file. The bytes go to a temporary file beside the target
// (".<name>.calvero-save-XXXXXX"), every write and the sync are checked, the temporary file is synced
// and renamed over the target, and then the folder is synced, so that a full disk, a read-only
// folder, a crash or a power cut right after the save leaves either the old file or the new one,
// never a piece of either. A failure gives the system's reason and leaves the old file untouched.
//
// A save killed half way leaves its temporary file behind; the next save into the same folder
// removes such files (only files with that name pattern, and only when no running save holds them:
// a save locks its temporary file before it gives it a name, and a batch holds its staged files
// open and locked until its commit).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <vector>

class QIODevice;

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

    // The same with the bytes read from source to its end, a piece at a time (a large file copied in).
    // A read error fails the save like a write error; the old file stays.
    static bool saveFrom(const QString &path, QIODevice &source, QString *reason = nullptr,
                         const Calls &calls = systemCalls());

    // True for the name of a temporary file a save makes (".<name>.calvero-save-" and six letters).
    static bool isTemporaryName(const QString &fileName);
    // Removes the temporary files that interrupted saves left in folder; returns how many went.
    static int removeStrayTemporaries(const QString &folder);

    // Several files that must change together (a show copied over another): every new file is
    // written beside its target and synced first, and only when all of them are whole does any
    // replace its old file. A batch given up (a failed stage, or destroyed without commit) leaves
    // every target as it was and removes its temporary files.
    class Batch
    {
    public:
        explicit Batch(const Calls &calls = systemCalls()) : m_calls(calls) {}
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

        // Writes bytes beside path and syncs them; nothing is replaced yet. False with the reason
        // (as save gives it).
        bool stage(const QString &path, const QByteArray &bytes, QString *reason = nullptr);
        // Renames every staged file over its target, in the order staged, then syncs their folders.
        bool commit(QString *reason = nullptr);
        // Gives the batch up: its temporary files go, every target stays as it was.
        void abandon();
        int staged() const { return int(m_staged.size()); }

    private:
        struct Staged {
            QString target;
            QByteArray temporary;
            int fd = -1; // open and locked until the commit, or -1
        };
        static constexpr size_t KeptOpen = 256;
        void closeStaged(size_t count);

        const Calls m_calls; // a copy: a batch may be given calls made for it alone
        std::vector<Staged> m_staged;
        QStringList m_folders; // folders written into (cleaned once, synced at the end)
    };
};
