#include "SourcePaths.h"
#include "platform/DataRoot.h"

#include "platform/Paths.h"
#include "platform/SafeFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

namespace {

const QLatin1String DataDirOption("--data-dir");

// Links in the shipped tree could point back up it; no real data tree is this deep.
constexpr int MaxSeedDepth = 32;

QString fromArguments(const QStringList &arguments)
{
    QString dir;
    // The first entry is the program; the last --data-dir given wins, as with most programs.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == DataDirOption && i + 1 < arguments.size())
            dir = arguments.at(++i);
        else if (arg.startsWith(DataDirOption + QLatin1Char('=')))
            dir = arg.mid(DataDirOption.size() + 1);
    }
    return dir;
}

bool fail(QString *error, const QString &text)
{
    if (error && error->isEmpty())
        *error = text;
    return false;
}

struct Seeding {
    QString root;
    QString *error;
    QStringList *unplaced;
    bool failed(const QString &target, const QString &text, const QString &why)
    {
        if (unplaced)
            *unplaced << QDir(root).relativeFilePath(target) + QStringLiteral(" (") + why + QLatin1Char(')');
        return fail(error, text);
    }
};

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A shipped file to copy in, or a folder that could not be made, and what became of it (text
// empty: copied).
struct SeedCopy {
    QString from, target;
    QString text, why;
    bool copy = true;
};

// One shipped file, whole or not at all.
void seedFile(SeedCopy &copy)
{
    QFile source(copy.from);
    if (!source.open(QIODevice::ReadOnly)) {
        copy.text = QStringLiteral("cannot read %1: %2").arg(copy.from, source.errorString());
        copy.why = source.errorString();
        return;
    }
    const QByteArray bytes = source.readAll();
    if (bytes.size() != source.size()) {
        copy.text = QStringLiteral("cannot read %1").arg(copy.from);
        copy.why = QStringLiteral("read only part of it");
        return;
    }
    QString reason;
    if (!SafeFileWriter::save(copy.target, bytes, &reason)) {
        const int why = errno;
        copy.text = reason;
        copy.why = systemText(why);
    }
}

// The folders are filled side by side: each copy syncs its file and folder, and the file system
// joins syncs that wait together, where one after the other they took most of a first start's time.
// The files of one folder are copied one after the other: a save clears stray temporary files from
// its folder, and must not meet another's temporary file in the moment before it is locked.
void seedFiles(std::vector<SeedCopy> &copies)
{
    std::vector<std::vector<size_t>> folders;
    QHash<QString, size_t> folderOf;
    for (size_t i = 0; i < copies.size(); ++i) {
        if (!copies[i].copy)
            continue;
        const QString folder = QFileInfo(copies[i].target).path();
        const auto known = folderOf.constFind(folder);
        if (known == folderOf.constEnd()) {
            folderOf.insert(folder, folders.size());
            folders.push_back({i});
        } else {
            folders[*known].push_back(i);
        }
    }
    const size_t workers = std::min<size_t>(folders.size(), 8);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t f = next++; f < folders.size(); f = next++)
            for (size_t i : folders[f])
                seedFile(copies[i]);
    };
    std::vector<std::thread> threads;
    for (size_t t = 1; t < workers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
}

// Finds what from has and to lacks: folders are made at once, files listed for copying, failures
// listed in their place. Carries on past a failure so one bad file does not keep the rest of the
// starter data away.
bool seed(const QString &from, const QString &to, int depth, Seeding &s, std::vector<SeedCopy> &copies)
{
    QString *error = s.error;
    if (depth > MaxSeedDepth)
        return fail(error, QStringLiteral("%1: folders nested too deep").arg(from));
    bool ok = true;
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        const QFileInfo targetInfo(target);
        if (entry.isDir()) {
            if (targetInfo.exists() && !targetInfo.isDir()) {
                copies.push_back({{}, target, QStringLiteral("%1 is a file, not a folder").arg(target),
                                  QStringLiteral("a file is in the way"), false});
            } else if (!QDir().mkpath(target)) {
                const int why = errno;
                copies.push_back({{}, target, QStringLiteral("cannot create %1").arg(target), systemText(why), false});
            } else {
                ok = seed(entry.filePath(), target, depth + 1, s, copies) && ok;
            }
            continue;
        }
        if (targetInfo.exists() || targetInfo.isSymLink())
            continue;
        // Written as every file is: new files get the user's own permissions, not the installed copy's.
        copies.push_back({entry.filePath(), target, {}, {}, true});
    }
    return ok;
}

// Every failure is reported, in the order of the walk.
bool seedAll(const QString &from, const QString &to, Seeding &s)
{
    std::vector<SeedCopy> copies;
    bool ok = seed(from, to, 0, s, copies);
    seedFiles(copies);
    for (const SeedCopy &copy : copies)
        if (!copy.text.isEmpty())
            ok = s.failed(copy.target, copy.text, copy.why);
    return ok;
}

} // namespace

DataRoot::DataRoot(QString dir) : m_dir(std::move(dir)) {}

QString DataRoot::locate(const QStringList &arguments)
{
    QString dir = fromArguments(arguments);
    if (dir.isEmpty())
        dir = qEnvironmentVariable("CALVERO_HOME");
    if (dir.isEmpty()) {
        // ~/.local/share unless XDG_DATA_HOME moves it.
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (dir.isEmpty())
            dir = QDir::homePath() + QStringLiteral("/.local/share");
        dir += QStringLiteral("/calvero");
    }
    return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

QString DataRoot::shippedDataDir()
{
    if (QCoreApplication::instance()) {
        const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                                  + QStringLiteral("/../share/calvero/data"));
        if (QFileInfo(installed).isDir())
            return installed;
    }
    return QStringLiteral(CALVERO_SOURCE_DATA_DIR);
}

bool DataRoot::ensure(const QString &shippedDir, QString *error, QStringList *unplaced) const
{
    if (m_dir.isEmpty())
        return fail(error, QStringLiteral("no data folder given"));
    if (!QDir().mkpath(m_dir))
        return fail(error, QStringLiteral("cannot create %1").arg(m_dir));
    if (shippedDir.isEmpty() || !QFileInfo(shippedDir).isDir())
        return true;
    if (QFileInfo(shippedDir).canonicalFilePath() == QFileInfo(m_dir).canonicalFilePath())
        return true;
    Seeding s{m_dir, error, unplaced};
    return seedAll(shippedDir, m_dir, s);
}

QString DataRoot::filePath(const QString &relative) const
{
    return Paths::resolveIn(m_dir, relative);
}
