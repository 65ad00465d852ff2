#include "maintenance/ShowBackup.h"
#include "core/Console.h"
#include "core/ShowFile.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "platform/EngineLock.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

struct ShowBackup::Step {
    QString text;   // the working box's text before the step, empty: unchanged
    QString source; // below the data root
    QString target; // below the backup's show folder
    bool tree;      // a folder tree, else one file
};

namespace
{

QString failureLine(const QString &source, const QString &target, const QString &error)
{
    return QStringLiteral("Not Fully Backed Up Trying to continue Backup: Source:") + source + QStringLiteral("  Path:")
           + target + QLatin1Char(' ') + error;
}

// A stored entry as a path below its folder, or nothing when it would leave that folder or names
// no file (a bare extension).
std::optional<QString> entryBelow(const QString &base, const QString &entry)
{
    QString relative = Paths::normalise(entry);
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    if (libParsePath::parsePath(relative, 6).size() <= 4 || !Paths::isInside(base, relative))
        return std::nullopt;
    return relative;
}

} // namespace

ShowBackup::ShowBackup(Console &console) : QObject(&console), m_console(console) {}

QString ShowBackup::root(const QString &relative) const
{
    return m_console.dataRoot().filePath(relative);
}

QString ShowBackup::showName() const
{
    return libParsePath::parsePath(m_console.showModel().showFilePath, 4);
}

bool ShowBackup::copyFile(const QString &from, const QString &to, QString *error) const
{
    if (!QFileInfo(from).isFile()) {
        *error = QStringLiteral("File not found");
        return false;
    }
    return m_copier ? m_copier(from, to, error) : miscGlobalFunctions::copyFileReplacing(from, to, error);
}

QStringList ShowBackup::copyTree(const QString &from, const QString &to) const
{
    return miscGlobalFunctions::copyFolderTree(from, to, m_copier);
}

// --- quick backup ----------------------------------------------------------------------------------

bool ShowBackup::quickBackup(bool showResult)
{
    const ShowModel &model = m_console.showModel();
    const QString target = root(QStringLiteral("Backup/") + showName());
    QDir().mkpath(target + QStringLiteral("/Sequences"));
    QDir().mkpath(target + QStringLiteral("/Configurations"));

    const QString showFile = libParsePath::parsePath(model.showFilePath, 6);
    QString error;
    const bool copied =
        copyFile(Paths::resolveIn(root(QStringLiteral("Configurations")), showFile),
                 target + QStringLiteral("/Configurations/") + showFile, &error)
        && copyFile(m_console.dataRoot().ruzIni(), target + QStringLiteral("/ruz.ini"), &error);
    if (!copied) {
        m_console.prompter().message(QStringLiteral("Error during back up process. ") + error
                                     + QStringLiteral(" backUpConfiguration"));
        return false;
    }
    QStringList skipped;
    const QStringList failed = quickCopyEntries(target, skipped);
    if (failed.isEmpty() && skipped.isEmpty()) {
        if (!showResult)
            m_console.prompter().message(QuickSuccess);
        return true;
    }
    QString text = QStringLiteral("The backup is incomplete.");
    if (!failed.isEmpty())
        text += QStringLiteral("\nThese files could not be copied:\n") + failed.join(QLatin1Char('\n'));
    if (!skipped.isEmpty())
        text += QStringLiteral("\nThese entries name no file inside their folder and were skipped:\n")
                + skipped.join(QLatin1Char('\n'));
    m_console.prompter().message(text);
    return false;
}

QStringList ShowBackup::quickCopyEntries(const QString &target, QStringList &skipped) const
{
    const ShowModel &model = m_console.showModel();
    const std::pair<QString, const std::vector<QString> *> lists[] = {
        {QStringLiteral("Sequences"), &model.sequenceShortcutFiles},
        {QStringLiteral("Configurations"), &model.dmxPilotShortcutFiles}};
    QStringList failed;
    for (int32_t i = 1; i <= model.channelCount; ++i) {
        for (const auto &[folder, entries] : lists) {
            const QString entry = size_t(i) < entries->size() ? (*entries)[i].trimmed() : QString();
            if (entry.isEmpty())
                continue;
            const QString base = root(folder);
            const std::optional<QString> relative = entryBelow(base, entry);
            if (!relative) {
                skipped.push_back(folder + QLatin1Char('\\') + entry);
                continue;
            }
            const QString to = target + QLatin1Char('/') + folder + QLatin1Char('/') + *relative;
            QDir().mkpath(QFileInfo(to).absolutePath());
            QString error;
            if (!copyFile(Paths::resolveIn(base, *relative), to, &error))
                failed.push_back(folder + QLatin1Char('/') + *relative + QStringLiteral(": ") + error);
        }
    }
    return failed;
}

// --- full backup -----------------------------------------------------------------------------------

bool ShowBackup::newBackUpConfiguration(const QString &thePath)
{
    emit workingStarted();
    const QString backupRoot = QDir(thePath).filePath(BackupFolder);
    const QString show = showName();
    const QString final = backupRoot + QLatin1Char('/') + show;
    // The new backup is built apart and stays until it is whole, the old one is moved apart while
    // they change places: in folders of their own beside the backup folder, where no other show's
    // backup can stand (a show may well be called "Lounge.old").
    const QString stage = backupRoot + QStringLiteral(".new/") + show;
    const QString old = backupRoot + QStringLiteral(".old/") + show;
    emit workingText(DeletingText);
    QStringList failures;
    const bool named = !show.isEmpty() && show != QLatin1String(".") && show != QLatin1String("..");
    if (!named)
        failures.push_back(failureLine(QString(), final, QStringLiteral("No show is loaded")));
    else if (!QDir().mkpath(backupRoot) || (QDir(stage).exists() && !QDir(stage).removeRecursively())
             || !QDir().mkpath(stage))
        failures.push_back(failureLine(QString(), stage, QStringLiteral("Cannot create the folder")));
    else
        failures = fullBackupSteps(stage);
    if (failures.isEmpty() && !swapIn(stage, final, old))
        failures.push_back(failureLine(stage, final, QStringLiteral("Cannot put the new backup in place")));
    if (!failures.isEmpty() && named)
        QDir(stage).removeRecursively();
    // Only when empty: another show's backup may be on its way there.
    QDir().rmdir(backupRoot + QStringLiteral(".new"));
    QDir().rmdir(backupRoot + QStringLiteral(".old"));
    finishWorking(failures.isEmpty() ? FullSuccess
                                     : QStringLiteral("The backup is incomplete and was not kept; an earlier backup "
                                                      "of this show is unchanged.\n")
                                           + failures.join(QLatin1Char('\n')));
    return failures.isEmpty();
}

QStringList ShowBackup::fullBackupSteps(const QString &stage)
{
    const QString show = showName();
    const QString sequences = QStringLiteral("Sequences/") + show;
    const QString palettes = QStringLiteral("Palettes/") + show;
    const QString showFile = QStringLiteral("Configurations/") + show + QStringLiteral(".ACF");
    const std::vector<Step> steps = {
        {{}, QStringLiteral("ruz.ini"), QStringLiteral("ruz.ini"), false},
        {SequencesText, sequences, sequences, true},
        {{}, showFile, showFile, false},
        {PalettesText, palettes, palettes, true},
        {{}, QStringLiteral("Shapes"), QStringLiteral("Shapes"), true},
        {{}, QStringLiteral("RGB"), QStringLiteral("RGB"), true},
        {ImagesText, QStringLiteral("Images/RGB"), QStringLiteral("Images/RGB"), true},
        {{}, QStringLiteral("Images/Fixture Icons"), QStringLiteral("Images/Fixture Icons"), true},
        // The fixture library, the operator's own profiles with it: a show restored on a spare
        // machine needs its fixtures' profiles there to patch and edit more of them.
        {{}, FixturesFolder, FixturesFolder, true},
    };
    QStringList failures;
    for (const Step &step : steps) {
        if (!step.text.isEmpty())
            emit workingText(step.text);
        const QString failure = runStep(step, stage);
        if (!failure.isEmpty())
            failures.push_back(failure);
    }
    return failures;
}

QString ShowBackup::runStep(const Step &step, const QString &stage) const
{
    const QString source = root(step.source);
    const QString target = stage + QLatin1Char('/') + step.target;
    if (step.tree) {
        if (!QDir().mkpath(target))
            return failureLine(source, target, QStringLiteral("Cannot create the folder"));
        const QStringList failed = copyTree(source, target);
        return failed.isEmpty() ? QString() : failureLine(source, target, failed.join(QStringLiteral("; ")));
    }
    QString error;
    QDir().mkpath(QFileInfo(target).absolutePath());
    return copyFile(source, target, &error) ? QString() : failureLine(source, target, error);
}

bool ShowBackup::swapIn(const QString &stage, const QString &final, const QString &old) const
{
    if (QDir(old).exists() && !QDir(old).removeRecursively())
        return false;
    const bool hadOld = QDir(final).exists();
    if (hadOld && (!QDir().mkpath(QFileInfo(old).absolutePath()) || !QDir().rename(final, old)))
        return false;
    if (!QDir().rename(stage, final)) {
        if (hadOld)
            QDir().rename(old, final);
        return false;
    }
    QDir(old).removeRecursively();
    return true;
}

void ShowBackup::finishWorking(const QString &message)
{
    emit workingFinished();
    m_console.prompter().message(message);
}

// --- restore ---------------------------------------------------------------------------------------

std::optional<QString> ShowBackup::restoreShowName(const QString &driveRoot, const QString &folder)
{
    const QString relative = QDir(QDir::cleanPath(driveRoot)).relativeFilePath(QDir::cleanPath(folder));
    if (relative.isEmpty() || relative == QLatin1String(".") || relative.startsWith(QLatin1String(".."))
        || QDir::isAbsolutePath(relative))
        return std::nullopt;
    const QString path = QLatin1Char('/') + relative;
    QString parent = libParsePath::parsePath(path, 2);
    parent.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!RestoreRoots.contains(parent))
        return std::nullopt;
    return libParsePath::parsePath(path, 6);
}

bool ShowBackup::restoreBackup(const QString &showFolder)
{
    const QString show = QFileInfo(QDir::cleanPath(showFolder)).fileName();
    emit workingStarted();
    QString error;
    if (!restoreInto(showFolder, show, &error)) {
        emit workingFinished();
        m_console.prompter().message(QStringLiteral("Error Finding Backup Files : Restore : ") + error);
        return false;
    }
    emit workingFinished();
    const QString showFile = Paths::resolveIn(root(QStringLiteral("Configurations")), show + QStringLiteral(".ACF"));
    if (QFileInfo(showFile).isFile())
        if (ShowFileFlows *flows = m_console.find<ShowFileFlows>())
            flows->loadTheConfiguration(false, showFile);
    return true;
}

// What a restore changed outside the show's own folders, so that a failed one can take it back: the
// files it replaced (with a copy of each as it was), the files it added and the folders it made.
struct ShowBackup::RestoreJournal {
    QTemporaryDir kept;
    std::vector<std::pair<QString, QString>> replaced; // the file, its copy in kept
    QStringList added;
    QStringList madeFolders;

    explicit RestoreJournal(const QString &keptTemplate) : kept(keptTemplate) {}
    // Puts everything back; what could not be put back.
    QStringList undo() const
    {
        QStringList failed;
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
            QString error;
            if (!miscGlobalFunctions::copyFileReplacing(it->second, it->first, &error))
                failed.push_back(it->first + QStringLiteral(": ") + error);
        }
        for (const QString &file : added)
            QFile::remove(file);
        for (const QString &folder : madeFolders)
            QDir(folder).removeRecursively();
        return failed;
    }
};

bool ShowBackup::restoreInto(const QString &showFolder, const QString &show, QString *error)
{
    // All of it is the disk's (the checks, the walk over the backup, the folders moved aside, the
    // copies kept and put back) and none of it the engine's: the frames go on meanwhile.
    const EngineLock::SlowWork onTheDisk;
    if (show.isEmpty() || !QDir(showFolder).exists()) {
        *error = QStringLiteral("Path not found: ") + showFolder;
        return false;
    }
    // A folder that leads back (by a link) to this console's folder or above it is no backup: the
    // show's folders moved aside below would be gone from it too.
    const QString from = QDir(showFolder).canonicalPath();
    const QString dataRoot = QDir(m_console.dataRoot().path()).canonicalPath();
    if (from.isEmpty() || dataRoot.isEmpty() || Paths::isInside(from, dataRoot)) {
        *error = QStringLiteral("The folder holds the program's own folder: ") + showFolder;
        return false;
    }
    // The folder's name is the show's. A folder without that show's file (renamed after the backup,
    // or no backup at all) would empty the show's folders on this console and restore nothing to them.
    const QString showFile = QStringLiteral("Configurations/") + show + QStringLiteral(".ACF");
    if (!QFileInfo(Paths::resolveIn(showFolder, showFile)).isFile()) {
        *error = QStringLiteral("The backup holds no show file ") + showFile + QStringLiteral(": ") + showFolder;
        return false;
    }
    // A show file that will not load must not take the place of one that does.
    ShowFileContents scratch;
    QString reason;
    if (!ShowFile::read(Paths::resolveIn(showFolder, showFile), scratch, &reason)) {
        *error = QStringLiteral("The backup's show file cannot be read: ") + reason;
        return false;
    }
    // The copies of the files the restore replaces are kept on the same drive until it succeeded.
    RestoreJournal journal(root(QStringLiteral("Restore-XXXXXX")));
    if (!journal.kept.isValid()) {
        *error = QStringLiteral("Cannot create a folder in ") + m_console.dataRoot().path();
        return false;
    }
    // The show's own folders go aside, so that a failed copy can give them back.
    struct Aside {
        QString folder;
        bool existed;
    };
    std::vector<Aside> asides;
    auto putBack = [&asides] {
        for (const Aside &aside : asides) {
            QDir(aside.folder).removeRecursively();
            if (aside.existed)
                QDir().rename(aside.folder + QStringLiteral(".restoring"), aside.folder);
        }
    };
    for (const QString &relative : {QStringLiteral("Sequences/") + show, QStringLiteral("Palettes/") + show}) {
        const QString folder = root(relative);
        const QString aside = folder + QStringLiteral(".restoring");
        const bool existed = QDir(folder).exists();
        if (existed && ((QDir(aside).exists() && !QDir(aside).removeRecursively()) || !QDir().rename(folder, aside))) {
            putBack();
            *error = QStringLiteral("Cannot move aside ") + folder;
            return false;
        }
        asides.push_back({folder, existed});
    }
    const QStringList failed = restoreCopy(showFolder, journal);
    if (!failed.isEmpty()) {
        // The folders the copy made go first: a show folder put back afterwards must stay.
        const QStringList notPutBack = journal.undo();
        putBack();
        *error = QStringLiteral("Cannot copy ") + failed.join(QStringLiteral("; "));
        if (!notPutBack.isEmpty())
            *error += QStringLiteral("\nThese files could not be put back as they were: ")
                      + notPutBack.join(QStringLiteral("; "));
        return false;
    }
    for (const Aside &aside : asides)
        QDir(aside.folder + QStringLiteral(".restoring")).removeRecursively();
    return true;
}

// The backup goes back over the data root, replacing what it holds, except in the fixture library:
// a profile this machine has already is this machine's (maybe edited since, maybe used by its own
// shows) and stays; the backup adds the profiles the machine lacks.
QStringList ShowBackup::restoreCopy(const QString &showFolder, RestoreJournal &journal) const
{
    const QString dataRoot = m_console.dataRoot().path();
    const QString library = Paths::resolveIn(dataRoot, FixturesFolder);
    QDirIterator folders(showFolder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                         QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        const QString target = Paths::resolveIn(dataRoot, QDir(showFolder).relativeFilePath(folders.next()));
        if (!QFileInfo::exists(target))
            journal.madeFolders.push_back(target);
    }
    const miscGlobalFunctions::FileCopier copy =
        m_copier ? m_copier : miscGlobalFunctions::FileCopier(miscGlobalFunctions::copyFileReplacing);
    return miscGlobalFunctions::copyFolderTree(
        showFolder, dataRoot, [&library, &copy, &journal](const QString &from, const QString &to, QString *error) {
            if (Paths::isInside(library, to) && QFileInfo::exists(to))
                return true;
            if (QFileInfo(to).isFile()) {
                const QString kept = journal.kept.filePath(QString::number(journal.replaced.size()));
                if (!miscGlobalFunctions::copyFileReplacing(to, kept, error))
                    return false;
                journal.replaced.emplace_back(to, kept);
            } else {
                journal.added.push_back(to);
            }
            return copy(from, to, error);
        });
}
