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
#include <QFile>
#include <QFileInfo>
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
    const RestoreJournal::Outcome outcome = restoreInto(showFolder, show, &error);
    emit workingFinished();
    // Stopped dead, as a console killed there would be: the next start finishes it or takes it back.
    if (outcome == RestoreJournal::Outcome::Stopped)
        return false;
    if (outcome == RestoreJournal::Outcome::Failed) {
        m_console.prompter().message(QStringLiteral("Error Finding Backup Files : Restore : ") + error);
        return false;
    }
    const QString showFile = Paths::resolveIn(root(QStringLiteral("Configurations")), show + QStringLiteral(".ACF"));
    if (QFileInfo(showFile).isFile())
        if (ShowFileFlows *flows = m_console.find<ShowFileFlows>())
            flows->loadTheConfiguration(false, showFile);
    return true;
}

RestoreFault ShowBackup::fault(const QString &step, const QString &path) const
{
    return m_stepHook ? m_stepHook(step, path) : RestoreFault::None;
}

// The checks that need no copy: a backup refused here has touched nothing.
bool ShowBackup::restorable(const QString &showFolder, const QString &show, QString *error) const
{
    if (show.isEmpty() || !QDir(showFolder).exists()) {
        *error = QStringLiteral("Path not found: ") + showFolder;
        return false;
    }
    // A folder that leads back (by a link) to this console's folder or above it is no backup: the
    // restore would stage the console's own folder into itself.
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
    return true;
}

RestoreJournal::Outcome ShowBackup::restoreInto(const QString &showFolder, const QString &show, QString *error)
{
    // All of it is the disk's (the checks, the walk over the backup, the copies and the renames) and
    // none of it the engine's: the frames go on meanwhile.
    const EngineLock::SlowWork onTheDisk;
    if (!restorable(showFolder, show, error))
        return RestoreJournal::Outcome::Failed;
    // The journal first: from here on a crash leaves nothing the next start cannot clear away.
    RestoreJournal journal = RestoreJournal::begin(m_console.dataRoot().path(), show);
    if (!journal.save(error))
        return RestoreJournal::Outcome::Failed;
    const RestoreFault written = fault(QStringLiteral("journal"), root(RestoreJournal::FileName));
    if (written == RestoreFault::Stop)
        return RestoreJournal::Outcome::Stopped;
    RestoreStage stage(journal, m_copier, m_stepHook);
    RestoreJournal::Outcome copied = RestoreJournal::Outcome::Failed;
    if (written == RestoreFault::Fail)
        *error = QStringLiteral("Cannot write ") + root(RestoreJournal::FileName);
    else
        copied = stage.copyIn(showFolder, error);
    std::vector<RestoreJournal::Step> steps;
    if (copied == RestoreJournal::Outcome::Done && !stage.plan(steps, error))
        copied = RestoreJournal::Outcome::Failed;
    if (copied != RestoreJournal::Outcome::Done)
        return copied == RestoreJournal::Outcome::Stopped ? copied : giveUp(journal, error);
    journal.setSteps(std::move(steps));
    journal.setPhase(RestoreJournal::Phase::Swapping);
    if (!journal.save(error))
        return giveUp(journal, error);
    return putInPlace(journal, error);
}

// The swap, once the journal lists it; then the staging folder with the kept copies goes, and the
// journal last.
RestoreJournal::Outcome ShowBackup::putInPlace(RestoreJournal &journal, QString *error)
{
    RestoreJournal::Outcome swapped = RestoreJournal::Outcome::Done;
    switch (fault(QStringLiteral("commit"), root(RestoreJournal::FileName))) {
    case RestoreFault::Stop:
        return RestoreJournal::Outcome::Stopped;
    case RestoreFault::Fail:
        *error = QStringLiteral("Cannot write ") + root(RestoreJournal::FileName);
        swapped = RestoreJournal::Outcome::Failed;
        break;
    case RestoreFault::None:
        swapped = journal.swap(m_stepHook, error);
        break;
    }
    if (swapped == RestoreJournal::Outcome::Stopped)
        return swapped;
    if (swapped == RestoreJournal::Outcome::Failed) {
        const QStringList notPutBack = journal.undo();
        if (notPutBack.isEmpty())
            return giveUp(journal, error);
        *error += QStringLiteral("\nThese could not be put back as they were: ") + notPutBack.join(QStringLiteral("; "))
                  + QStringLiteral("\nThe next start tries again.");
        return RestoreJournal::Outcome::Failed;
    }
    journal.setPhase(RestoreJournal::Phase::Done);
    // Until the journal says so, the kept copies tell which steps ran: they stay for the next start.
    QString cleanup;
    if (!journal.save(&cleanup))
        return RestoreJournal::Outcome::Done;
    if (fault(QStringLiteral("swapped"), root(RestoreJournal::FileName)) == RestoreFault::Stop)
        return RestoreJournal::Outcome::Stopped;
    if (!journal.removeStage(&cleanup))
        return RestoreJournal::Outcome::Done;
    if (fault(QStringLiteral("cleaned"), journal.stagePath()) == RestoreFault::Stop)
        return RestoreJournal::Outcome::Stopped;
    journal.remove(&cleanup);
    return RestoreJournal::Outcome::Done;
}

// A restore given up before or after its swap ran back: nothing of the show was changed, and the
// staging folder and the journal go (the journal last, so that a crash between leaves it to the
// next start).
RestoreJournal::Outcome ShowBackup::giveUp(const RestoreJournal &journal, QString *error) const
{
    QString cleanup;
    if (journal.removeStage(&cleanup))
        journal.remove(&cleanup);
    if (!cleanup.isEmpty())
        *error += QStringLiteral("\n") + cleanup;
    return RestoreJournal::Outcome::Failed;
}
