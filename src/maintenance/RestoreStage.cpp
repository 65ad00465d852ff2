/*
 * Copies a backup into a restore's staging folder, compares the copy with what was listed, and
 * works out the steps that swap it in. copyIn has to succeed before plan, which reads the staged
 * tree from disk and itself changes nothing there: it only fills the step list for the journal.
 * While copying, copyFolder and copyEntry call each other down the tree and note what they copied
 * in m_folders and m_files, which check then holds against the staged tree. In planning,
 * planShowFolders runs first and tells planMerge which staged folders move as a whole.
 */
#include "maintenance/RestoreStage.h"
#include "platform/Paths.h"
#include "platform/SafeFileWriter.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <map>
#include <sys/stat.h>

namespace
{

bool present(const QString &path)
{
    // A dangling link also takes up its name, though exists is false for it.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString joined(const QString &folder, const QString &name)
{
    // At the top of the backup the folder is empty, and the result must be "a", not "/a", to stay
    // relative.
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

// Every entry below folder, parents before what they hold.
QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    // System brings in dangling links and special files, so check sees them as well. Without
    // FollowSymlinks, links to folders are listed but not entered.
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.push_back(it.next());
    // A path sorts before every longer path that starts with it, which puts parents first.
    entries.sort();
    return entries;
}

// What the step hook made of a step, as the step's outcome.
RestoreJournal::Outcome outcome(RestoreFault fault, const QString &failure, QString *error)
{
    // error is written for a failure only; a stop carries no reason.
    if (fault == RestoreFault::Fail)
        *error = failure;
    return fault == RestoreFault::Stop   ? RestoreJournal::Outcome::Stopped
           : fault == RestoreFault::Fail ? RestoreJournal::Outcome::Failed
                                         : RestoreJournal::Outcome::Done;
}

} // namespace

// An empty copier falls back to copyFileReplacing. The hook may stay empty, since ask then answers
// None.
RestoreStage::RestoreStage(const RestoreJournal &journal, miscGlobalFunctions::FileCopier copier, RestoreStepHook hook)
    : m_journal(journal), m_copier(copier ? std::move(copier) : miscGlobalFunctions::FileCopier(miscGlobalFunctions::copyFileReplacing)),
      m_hook(std::move(hook))
{
}

RestoreFault RestoreStage::ask(const QString &step, const QString &path) const
{
    return m_hook ? m_hook(step, path) : RestoreFault::None;
}

RestoreJournal::Outcome RestoreStage::copyIn(const QString &backup, QString *error)
{
    // Both parts are made now, because the later moves into kept/ are plain renames that need the
    // folder there.
    if (!QDir().mkpath(m_journal.stagedPath()) || !QDir().mkpath(m_journal.keptPath())) {
        *error = QStringLiteral("Cannot create the folder ") + m_journal.stagePath();
        return RestoreJournal::Outcome::Failed;
    }
    // The empty relative path marks the top of the backup.
    const RestoreJournal::Outcome copied = copyFolder(QDir::cleanPath(backup), QString(), error);
    if (copied != RestoreJournal::Outcome::Done)
        return copied;
    // The reason from check starts with a path below the backup, so the backup's own path goes in
    // front.
    if (!check(error)) {
        *error = QDir::cleanPath(backup) + QLatin1Char('/') + *error;
        return RestoreJournal::Outcome::Failed;
    }
    return outcome(ask(QStringLiteral("staged"), m_journal.stagePath()), QStringLiteral("Cannot use ") + m_journal.stagePath(),
                   error);
}

// Listed by hand: a folder that cannot be listed is a failure here, not a folder with nothing in it.
RestoreJournal::Outcome RestoreStage::copyFolder(const QString &from, const QString &relative, QString *error)
{
    const RestoreFault fault = ask(QStringLiteral("list"), from);
    if (fault == RestoreFault::Stop)
        return RestoreJournal::Outcome::Stopped;
    // A failure asked for by the hook takes the same way out as a folder the system will not open.
    DIR *dir = fault == RestoreFault::Fail ? nullptr : ::opendir(QFile::encodeName(from).constData());
    if (!dir) {
        *error = from + QStringLiteral(" cannot be listed: ")
                 + (fault == RestoreFault::Fail ? QStringLiteral("refused") : systemReason());
        return RestoreJournal::Outcome::Failed;
    }
    QStringList names;
    // readdir returns null both at the end and on an error, and errno alone tells which. It is
    // cleared before each call, as the work in the loop may set it.
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names.push_back(name);
        errno = 0;
    }
    // Kept before closedir, which can overwrite errno.
    const int readError = errno;
    ::closedir(dir);
    if (readError != 0) {
        *error = from + QStringLiteral(" cannot be listed: ") + QString::fromLocal8Bit(std::strerror(readError));
        return RestoreJournal::Outcome::Failed;
    }
    // The order readdir gives depends on the file system; sorting makes the copies and the hook's
    // calls come in a fixed order.
    names.sort();
    // The top is not noted, as its copy is the staged folder itself. Every other folder is made
    // even when it holds nothing, so empty folders are restored too.
    if (!relative.isEmpty()) {
        m_folders.push_back(relative);
        if (!QDir().mkpath(m_journal.stagedPath() + QLatin1Char('/') + relative)) {
            *error = QStringLiteral("Cannot create the folder ") + m_journal.stagedPath() + QLatin1Char('/') + relative;
            return RestoreJournal::Outcome::Failed;
        }
    }
    for (const QString &name : names) {
        const RestoreJournal::Outcome copied = copyEntry(from + QLatin1Char('/') + name, joined(relative, name), error);
        if (copied != RestoreJournal::Outcome::Done)
            return copied;
    }
    return RestoreJournal::Outcome::Done;
}

RestoreJournal::Outcome RestoreStage::copyEntry(const QString &from, const QString &relative, QString *error)
{
    // lstat describes a link itself, where stat would describe its target and the link test below
    // could never be true.
    struct stat status {};
    if (::lstat(QFile::encodeName(from).constData(), &status) != 0) {
        *error = from + QStringLiteral(" cannot be read: ") + systemReason();
        return RestoreJournal::Outcome::Failed;
    }
    if (S_ISLNK(status.st_mode)) {
        *error = from + QStringLiteral(" is a link, which a backup does not hold");
        return RestoreJournal::Outcome::Failed;
    }
    if (S_ISDIR(status.st_mode))
        return copyFolder(from, relative, error);
    if (!S_ISREG(status.st_mode)) {
        *error = from + QStringLiteral(" is neither a file nor a folder");
        return RestoreJournal::Outcome::Failed;
    }
    // What an interrupted save left behind is no file of the show.
    if (SafeFileWriter::isTemporaryName(QFileInfo(from).fileName()))
        return RestoreJournal::Outcome::Done;
    QString why;
    if (!m_copier(from, m_journal.stagedPath() + QLatin1Char('/') + relative, &why)) {
        *error = QStringLiteral("Cannot copy ") + from + QStringLiteral(": ") + why;
        return RestoreJournal::Outcome::Failed;
    }
    // The size is the one read before the copy, so a copy of another length fails in check.
    m_files.emplace_back(relative, qint64(status.st_size));
    return outcome(ask(QStringLiteral("copy"), from), QStringLiteral("Cannot copy ") + from, error);
}

// The inStage tree against the backup's own listing; error names the path below the backup that
// differs. The inStage folders are synced: what the swap renames must be there after a power cut.
bool RestoreStage::check(QString *error) const
{
    const QString inStage = m_journal.stagedPath();
    QStringList folders;
    std::map<QString, qint64> files;
    for (const QString &path : entriesBelow(inStage)) {
        const QFileInfo info(path);
        const QString relative = QDir(inStage).relativeFilePath(path);
        // Anything that is neither a folder nor a plain file gets size -1, which no noted size
        // equals, so it cannot pass as a copied file.
        if (info.isDir() && !info.isSymLink())
            folders.push_back(relative);
        else
            files[relative] = info.isFile() && !info.isSymLink() ? info.size() : -1;
    }
    QStringList listed = m_folders;
    listed.sort();
    for (const QString &folder : listed)
        if (!folders.contains(folder)) {
            *error = folder + QStringLiteral(" was not copied");
            return false;
        }
    for (const auto &[relative, size] : m_files) {
        const auto found = files.find(relative);
        if (found == files.end() || found->second != size) {
            *error = relative + QStringLiteral(" was not copied whole");
            return false;
        }
    }
    // The loops above prove that everything noted is there; the counts find what is there but was
    // not noted, for example 4 staged files against 3 noted ones.
    if (folders.size() != listed.size() || files.size() != m_files.size()) {
        *error = QStringLiteral(" is not what its copy holds");
        return false;
    }
    // The list is sorted with parents first, so reversing it syncs inner folders before those that
    // hold them.
    std::reverse(folders.begin(), folders.end());
    for (const QString &folder : folders)
        RestoreJournal::syncFolder(inStage + QLatin1Char('/') + folder);
    // Ends with the data folder, so that the staging folder's own name lasts as well.
    for (const QString &folder : {inStage, m_journal.keptPath(), m_journal.stagePath(), QFileInfo(m_journal.stagePath()).absolutePath()})
        RestoreJournal::syncFolder(folder);
    return true;
}

// --- the swap ------------------------------------------------------------------------------------------

bool RestoreStage::plan(std::vector<RestoreJournal::Step> &steps, QString *error)
{
    // The plan starts afresh on each call, with kept names counted from 0 again.
    steps.clear();
    m_madeFolders.clear();
    m_kept = 0;
    QStringList whole;
    // The order matters: the first call fills whole, which the second reads, and a refusal by the
    // first ends the planning.
    return planShowFolders(steps, whole, error) && planMerge(whole, steps, error);
}

// The show's sequence and palette folders are the show's own: the backup's replace them whole, and
// what the console holds there and the backup does not is gone with them.
bool RestoreStage::planShowFolders(std::vector<RestoreJournal::Step> &steps, QStringList &whole, QString *error)
{
    // The staging folder lies directly in the data folder, so its parent is the root.
    const QString root = QFileInfo(m_journal.stagePath()).absolutePath();
    for (const QString &kind : {QStringLiteral("Sequences/"), QStringLiteral("Palettes/")}) {
        const QString live = Paths::resolveIn(root, kind + m_journal.show());
        const QString inStage = Paths::resolveIn(m_journal.stagedPath(), kind + m_journal.show());
        if (present(live) && !QFileInfo(live).isDir()) {
            *error = live + QStringLiteral(" is a file where the backup holds a folder");
            return false;
        }
        // Done before looking at the backup's side: if the backup has Sequences for the show but
        // no Palettes, the console's palette folder gets a move aside and nothing in its place.
        if (present(live))
            moveAside(live, steps);
        if (!QFileInfo(inStage).isDir())
            continue;
        // Only the parent is made; the folder itself must not exist, because the rename brings it.
        makeFolders(QFileInfo(live).absolutePath(), steps);
        steps.push_back({RestoreJournal::Step::Kind::PutInPlace, m_journal.relative(inStage), m_journal.relative(live)});
        whole.push_back(inStage);
    }
    return true;
}

bool RestoreStage::planMerge(const QStringList &whole, std::vector<RestoreJournal::Step> &steps, QString *error)
{
    const QString root = QFileInfo(m_journal.stagePath()).absolutePath();
    const QString inStage = m_journal.stagedPath();
    const QString library = Paths::resolveIn(root, FixturesFolder);
    QSet<QString> targets;
    for (const QString &path : entriesBelow(inStage)) {
        // These paths travel with their folder's single rename, so a step of their own would find
        // the source gone.
        if (std::any_of(whole.begin(), whole.end(), [&path](const QString &w) { return Paths::isInside(w, path); }))
            continue;
        const QString relative = QDir(inStage).relativeFilePath(path);
        // Only the first part of the path is compared. A restored folder with a staging name would
        // be deleted by removeLeftovers at a later start, and a file with the journal's name would
        // collide with the journal in use.
        if (relative == RestoreJournal::FileName || RestoreJournal::isStageName(relative.section(QLatin1Char('/'), 0, 0))) {
            *error = QStringLiteral("The backup holds ") + relative + QStringLiteral(", a name the restore keeps for itself");
            return false;
        }
        const QString live = Paths::resolveIn(root, relative);
        const bool folder = QFileInfo(path).isDir();
        // isDir follows links, so a link to a folder counts as a folder here.
        if (present(live) && QFileInfo(live).isDir() != folder) {
            *error = live + (folder ? QStringLiteral(" is a file where the backup holds a folder")
                                    : QStringLiteral(" is a folder where the backup holds a file"));
            return false;
        }
        // Folders are merged: missing ones are made, and what the console holds in the others
        // stays.
        if (folder) {
            makeFolders(live, steps);
            continue;
        }
        // Different staged paths may resolve to one live path; the second move would then meet the
        // file the first had just put there.
        if (targets.contains(live)) {
            *error = QStringLiteral("Two files of the backup would both be ") + live;
            return false;
        }
        targets.insert(live);
        // A file the console already has below FixturesFolder wins over the backup's. The staged
        // copy gets no step and goes with the staging folder.
        if (present(live) && Paths::isInside(library, live))
            continue;
        // Where a live file exists, its folder does too, so only the other case needs folders
        // made.
        if (present(live))
            moveAside(live, steps);
        else
            makeFolders(QFileInfo(live).absolutePath(), steps);
        steps.push_back({RestoreJournal::Step::Kind::PutInPlace, m_journal.relative(path), m_journal.relative(live)});
    }
    return true;
}

// The folders up to live that are not there yet, outermost first.
void RestoreStage::makeFolders(const QString &live, std::vector<RestoreJournal::Step> &steps)
{
    const QString root = QFileInfo(m_journal.stagePath()).absolutePath();
    QStringList missing;
    // Climbs from live until it meets the root, a folder on disk or one already planned.
    // m_madeFolders is needed because planned folders are not on disk yet and would be listed
    // twice. With A there, A/B/C gives A/B, then A/B/C.
    for (QString folder = QDir::cleanPath(live); folder != root && Paths::isInside(root, folder) && !present(folder)
                                                 && !m_madeFolders.contains(folder);
         folder = QFileInfo(folder).absolutePath())
        missing.push_front(folder);
    for (const QString &folder : missing) {
        m_madeFolders.push_back(folder);
        steps.push_back({RestoreJournal::Step::Kind::MakeFolder, m_journal.relative(folder), QString()});
    }
}

void RestoreStage::moveAside(const QString &live, std::vector<RestoreJournal::Step> &steps)
{
    // Numbers keep the kept/ part flat: no folders have to be made in it, files of the same name
    // cannot collide, and each move has a kept name of its own, by which ran recognises it.
    const QString kept = m_journal.keptPath() + QLatin1Char('/') + QString::number(m_kept++);
    steps.push_back({RestoreJournal::Step::Kind::MoveAside, m_journal.relative(live), m_journal.relative(kept)});
}
