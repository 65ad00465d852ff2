/*
 * Saves, reads back and carries out the step list of a restore, as renames and new folders below
 * one data folder. swap runs the steps in list order and undo takes them back from the last; both
 * ask ran, which looks at the disk, so no progress has to be recorded. At start-up repairAtStart
 * has parse check the saved text, finish complete or reverse the swap according to its phase, and
 * removeLeftovers clear up once no journal file stands. The staging folder goes before the
 * journal, which is the record that names it.
 */
#include "maintenance/RestoreJournal.h"
#include "platform/FileReader.h"
#include "platform/Paths.h"
#include "platform/SafeFileWriter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcRestore, "calvero.maintenance.restore")

namespace
{

// These words are part of the file format: parse refuses a journal saved with other ones.
const QByteArray MakeFolderWord = "mkdir";
const QByteArray MoveAsideWord = "aside";
const QByteArray PutInPlaceWord = "place";
// The folders an older console moved a show's own folders aside into while it restored.
const QString OldAsideSuffix = QStringLiteral(".restoring");

// A name taken by anything, a link to nowhere included.
bool present(const QString &path)
{
    // exists follows a link to its target and is false for a dangling one, hence the second test.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool renamePath(const QString &from, const QString &to, QString *error)
{
    // rename replaces an existing file without asking, so the callers look at the target first.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = QStringLiteral("Cannot move %1 to %2: %3").arg(from, to, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

QByteArray encoded(const QString &path)
{
    // Spaces and line breaks must not survive, since parse splits on them: "Sequences/My Show"
    // becomes "Sequences/My%20Show".
    return QUrl::toPercentEncoding(path, "/");
}

// A path a journal may name: relative, below the data folder, without a part that climbs or stays.
bool plainRelative(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'))
        || path.contains(QChar(0)))
        return false;
    // split keeps empty parts, so "a//b" and "a/" are refused along with "a/../b".
    for (const QString &part : path.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

bool below(const QString &folder, const QString &path)
{
    // The added slash keeps "Restore-abcdef2/x" from counting as below "Restore-abcdef"; a folder
    // is not below itself either.
    return path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

RestoreJournal::RestoreJournal(QString dataRoot, QString show, QString stage)
    : m_root(std::move(dataRoot)), m_show(std::move(show)), m_stage(std::move(stage))
{
}

RestoreJournal RestoreJournal::begin(const QString &dataRoot, const QString &show)
{
    // isStageName must accept whatever is drawn from here, or checkPaths would refuse the journal
    // when it is read back.
    const QByteArray letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name;
    // Only a free name is chosen; nothing is created yet, so the journal can be saved before the
    // folder exists.
    do {
        name = QStringLiteral("Restore-");
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(letters.size()))]);
    } while (present(QDir(dataRoot).filePath(name)));
    return RestoreJournal(dataRoot, show, name);
}

void RestoreJournal::syncFolder(const QString &folder)
{
    // O_DIRECTORY makes the open fail for anything but a folder. The sync is an attempt only:
    // callers get no result.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool RestoreJournal::isStageName(const QString &name)
{
    // 14 is the 8 characters of "Restore-" plus the 6 drawn ones.
    if (name.size() != 14 || !name.startsWith(QLatin1String("Restore-")))
        return false;
    // isLetterOrNumber accepts letters of every script, so the range is cut to ASCII first.
    for (const QChar c : name.mid(8))
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    return true;
}

QString RestoreJournal::path(const QString &relative) const
{
    return m_root + QLatin1Char('/') + relative;
}

QString RestoreJournal::relative(const QString &absolute) const
{
    // A path outside the data folder comes out with "..", which checkPaths refuses.
    return QDir(m_root).relativeFilePath(absolute);
}

QByteArray RestoreJournal::bytes() const
{
    // Heading, show, stage and phase keep this order because parse finds them by line index; the
    // steps follow from the fifth line on, in the order they must run.
    QByteArray text = Heading + '\n';
    text += "show " + encoded(m_show) + '\n';
    text += "stage " + encoded(m_stage) + '\n';
    text += QByteArray("phase ")
            + (m_phase == Phase::Staging ? "staging" : m_phase == Phase::Swapping ? "swapping" : "done") + '\n';
    for (const Step &step : m_steps) {
        // A folder step has one path and the others have two, for example "mkdir Sequences" and
        // "aside Palettes/A Restore-abc123/kept/0". parse tells them apart by word and count.
        if (step.kind == Step::Kind::MakeFolder)
            text += MakeFolderWord + ' ' + encoded(step.from) + '\n';
        else
            text += (step.kind == Step::Kind::MoveAside ? MoveAsideWord : PutInPlaceWord) + ' ' + encoded(step.from)
                    + ' ' + encoded(step.to) + '\n';
    }
    return text;
}

std::optional<RestoreJournal> RestoreJournal::parse(const QString &dataRoot, const QByteArray &bytes, QString *error)
{
    QList<QByteArray> lines = bytes.split('\n');
    // bytes ends with a line break, which split turns into one empty last element. Just that one
    // is dropped; a further blank line fails as no step.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Gives the decoded rest of a line if it starts with the word and a space, and nothing if the
    // line is absent or starts otherwise, so short input needs no check beforehand.
    const auto field = [&lines](int index, const char *word) -> std::optional<QString> {
        if (index >= lines.size() || !lines[index].startsWith(QByteArray(word) + ' '))
            return std::nullopt;
        return QUrl::fromPercentEncoding(lines[index].mid(qsizetype(std::strlen(word)) + 1));
    };
    const std::optional<QString> show = field(1, "show"), stage = field(2, "stage"), phase = field(3, "phase");
    // Same order as the Phase enumerators, because the index found here is cast to Phase below:
    // "swapping" is 1, Phase::Swapping.
    const QStringList phases = {QStringLiteral("staging"), QStringLiteral("swapping"), QStringLiteral("done")};
    // The size test stands first: empty input leaves no line, and lines[0] would then be out of
    // range.
    if (lines.size() < 4 || lines[0] != Heading || !show || !stage || !phase || !phases.contains(*phase)) {
        *error = QStringLiteral("it is no restore journal");
        return std::nullopt;
    }
    RestoreJournal journal(dataRoot, *show, *stage);
    journal.m_phase = Phase(phases.indexOf(*phase));
    for (qsizetype i = 4; i < lines.size(); ++i) {
        // Encoded paths hold no space, so a valid step splits into exactly two or three words.
        const QList<QByteArray> words = lines[i].split(' ');
        const bool pair = words.size() == 3 && (words[0] == MoveAsideWord || words[0] == PutInPlaceWord);
        if (!pair && !(words.size() == 2 && words[0] == MakeFolderWord)) {
            *error = QStringLiteral("line %1 is no step").arg(i + 1);
            return std::nullopt;
        }
        const Step::Kind kind = !pair ? Step::Kind::MakeFolder
                                      : words[0] == MoveAsideWord ? Step::Kind::MoveAside : Step::Kind::PutInPlace;
        journal.m_steps.push_back(
            {kind, QUrl::fromPercentEncoding(words[1]), pair ? QUrl::fromPercentEncoding(words[2]) : QString()});
    }
    // Nothing is handed out before the paths pass, so finish never acts on steps that were read
    // but not checked.
    if (!journal.checkPaths(error))
        return std::nullopt;
    return journal;
}

// Each step may name only what a restore of its own makes: the data folder's paths outside the
// staging folder, the staged ones in its new/ part, the kept ones in its kept/ part.
bool RestoreJournal::checkPaths(QString *error) const
{
    // Checked even when there are no steps, because removeStage deletes the folder of this name
    // with all it holds.
    if (!isStageName(m_stage)) {
        *error = QStringLiteral("it names no staging folder");
        return false;
    }
    const QString stagedPart = m_stage + QLatin1Char('/') + StagedPart, kept = m_stage + QLatin1Char('/') + KeptPart;
    for (const Step &step : m_steps) {
        const bool plain = plainRelative(step.from) && (step.kind == Step::Kind::MakeFolder || plainRelative(step.to));
        // The end of the step that lies among the data folder's own files: the target when putting
        // in place, the source otherwise.
        const QString outside = step.kind == Step::Kind::PutInPlace ? step.to : step.from;
        // No step may touch the staging folder or the journal file itself, since swap and undo
        // depend on both staying where they are.
        bool fits = plain && !below(m_stage, outside) && outside != m_stage && outside != FileName;
        if (step.kind == Step::Kind::MoveAside)
            fits = fits && below(kept, step.to);
        if (step.kind == Step::Kind::PutInPlace)
            fits = fits && below(stagedPart, step.from);
        if (!fits) {
            *error = QStringLiteral("it names a path it may not: ") + step.from + QLatin1Char(' ') + step.to;
            return false;
        }
    }
    return true;
}

bool RestoreJournal::save(QString *error) const
{
    return SafeFileWriter::save(path(FileName), bytes(), error);
}

bool RestoreJournal::remove(QString *error) const
{
    // A journal that is already gone counts as removed; only one that still stands is a failure.
    if (!QFile::remove(path(FileName)) && present(path(FileName))) {
        *error = QStringLiteral("Cannot remove ") + path(FileName);
        return false;
    }
    syncFolder(m_root);
    return true;
}

bool RestoreJournal::removeStage(QString *error) const
{
    // The folder may never have been made, if the restore ended right after its journal was first
    // saved. That is success here.
    if (present(stagePath()) && !QDir(stagePath()).removeRecursively()) {
        *error = QStringLiteral("Cannot remove ") + stagePath();
        return false;
    }
    syncFolder(m_root);
    return true;
}

// Looks at the disk on each call, so the answer also holds after a restart, and changes as soon as
// run or takeBack has done its rename.
bool RestoreJournal::ran(const Step &step) const
{
    switch (step.kind) {
    case Step::Kind::MakeFolder:
        return QFileInfo(path(step.from)).isDir();
    case Step::Kind::MoveAside:
        return present(path(step.to));
    case Step::Kind::PutInPlace:
        // The staged source is asked, not the target: something else may have been written at the
        // target since.
        return !present(path(step.from));
    }
    return false;
}

bool RestoreJournal::run(const Step &step, QString *error) const
{
    if (step.kind == Step::Kind::MakeFolder) {
        // mkdir makes one level only, so the steps must list a parent before its child.
        if (QDir().mkdir(path(step.from)))
            return true;
        *error = QStringLiteral("Cannot create the folder ") + path(step.from);
        return false;
    }
    // Nothing the console holds is ever replaced by a rename: what stood there went aside first.
    // Whatever stands where this restore moved a file aside came after the restore was interrupted
    // (a console that ran on): the restore's own file takes its place.
    const QString target = path(step.to);
    if (present(target)) {
        // With "aside A kept/0" in the list, whatever stands at A when the new A is to go in is
        // removed, because the original is in kept/0. Without such a step the target belongs to
        // someone else, and the step fails.
        const bool movedAside = step.kind == Step::Kind::PutInPlace
                                && std::any_of(m_steps.begin(), m_steps.end(), [&step](const Step &s) {
                                       return s.kind == Step::Kind::MoveAside && s.from == step.to;
                                   });
        const QFileInfo there(target);
        // isDir is also true for a link to a folder. Such a link is removed as a file, so that
        // what it points to stays.
        if (!movedAside || !(there.isDir() && !there.isSymLink() ? QDir(target).removeRecursively() : QFile::remove(target))) {
            *error = target + QStringLiteral(" is in the way");
            return false;
        }
    }
    return renamePath(path(step.from), target, error);
}

bool RestoreJournal::takeBack(const Step &step, QString *error) const
{
    if (step.kind == Step::Kind::MakeFolder) {
        // rmdir takes only an empty folder: one that has been given other contents stays and is
        // reported.
        if (QDir().rmdir(path(step.from)))
            return true;
        *error = QStringLiteral("Cannot remove the folder ") + path(step.from);
        return false;
    }
    // The rename back must not replace a file. In undo the new file has normally left this path by
    // now, as its step comes later in the list and is taken back earlier.
    if (present(path(step.from))) {
        *error = path(step.from) + QStringLiteral(" is in the way");
        return false;
    }
    return renamePath(path(step.to), path(step.from), error);
}

RestoreJournal::Outcome RestoreJournal::swap(const RestoreStepHook &hook, QString *error) const
{
    // Gathered as a set and synced after the loop, so a folder with many renames is synced once.
    QSet<QString> folders;
    Outcome outcome = Outcome::Done;
    for (const Step &step : m_steps) {
        if (ran(step))
            continue;
        if (!run(step, error)) {
            outcome = Outcome::Failed;
            break;
        }
        // A rename changes the folders at both ends; a folder step has no second end.
        for (const QString &end : {step.from, step.to})
            if (!end.isEmpty())
                folders.insert(QFileInfo(path(end)).absolutePath());
        const QString name = step.kind == Step::Kind::MakeFolder ? QStringLiteral("mkdir")
                             : step.kind == Step::Kind::MoveAside ? QStringLiteral("aside")
                                                                   : QStringLiteral("place");
        const RestoreFault fault = hook ? hook(name, path(step.kind == Step::Kind::MoveAside ? step.from : step.to))
                                        : RestoreFault::None;
        // Returns without syncing or taking back, which leaves the disk as a kill at this point
        // would.
        if (fault == RestoreFault::Stop)
            return Outcome::Stopped;
        // The step itself has already run here; undo finds that through ran and takes it back too.
        if (fault == RestoreFault::Fail) {
            *error = QStringLiteral("Cannot move ") + path(step.kind == Step::Kind::PutInPlace ? step.to : step.from);
            outcome = Outcome::Failed;
            break;
        }
    }
    for (const QString &folder : std::as_const(folders))
        syncFolder(folder);
    return outcome;
}

QStringList RestoreJournal::undo() const
{
    QStringList failed;
    QSet<QString> folders;
    // The order must be reversed: a new file has to leave its place before the old one returns
    // there, and a made folder has to be emptied before rmdir can take it.
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
        if (!ran(*it))
            continue;
        QString error;
        // One failure does not end the loop, so as much as possible is put back and the caller
        // gets every reason.
        if (!takeBack(*it, &error))
            failed.push_back(error);
        folders.insert(QFileInfo(path(it->from)).absolutePath());
    }
    for (const QString &folder : std::as_const(folders))
        syncFolder(folder);
    return failed;
}

// --- at start-up -----------------------------------------------------------------------------------

QString RestoreJournal::finish()
{
    const QString show = QStringLiteral("A restore of the show \"%1\" was interrupted").arg(m_show);
    QString told, error;
    // No step has run in this phase, so removing the staging folder is all there is to do.
    if (m_phase == Phase::Staging) {
        // Phase::Done skips swap and goes to the last branch, where just the clearing up is left.
        told = show + QStringLiteral(" while it copied the backup: the show is as it was before.");
    } else if (m_phase == Phase::Swapping && swap({}, &error) != Outcome::Done) {
        const QStringList notBack = undo();
        // Returning here leaves the journal and the kept copies on disk; they are what a later
        // attempt works from.
        if (!notBack.isEmpty())
            return show + QStringLiteral(" and can neither be finished (") + error
                   + QStringLiteral(") nor taken back: ") + notBack.join(QStringLiteral("; "))
                   + QStringLiteral(". The journal ") + path(FileName) + QStringLiteral(" and ") + stagePath()
                   + QStringLiteral(" are kept for the next start.");
        told = show + QStringLiteral(" and could not be finished (") + error
               + QStringLiteral("): it was taken back, the show is as it was before.");
    } else {
        // Done must be saved before the staging folder goes. If the kept copies were deleted while
        // the file still said "swapping", ran would take each move aside as not run, and the next
        // start would move the restored files away.
        m_phase = Phase::Done;
        if (!save(&error))
            return show + QStringLiteral("; it was finished, but its journal cannot be written: ") + error;
        told = show + QStringLiteral(": it was finished at this start, the show is as the backup holds it.");
    }
    // If the staging folder cannot be removed, remove is not called, so the journal stays and the
    // next start comes through here again.
    if (!removeStage(&error) || !remove(&error))
        told += QLatin1Char(' ') + error;
    return told;
}

QStringList RestoreJournal::removeLeftovers(const QString &dataRoot)
{
    QStringList told;
    const QDir root(dataRoot);
    // Goes by the name alone, so it may run only when no journal needs one of these folders.
    for (const QString &name : root.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (isStageName(name) && QDir(root.filePath(name)).removeRecursively())
            told.push_back(QStringLiteral("removed ") + root.filePath(name));
    for (const QString &kind : {QStringLiteral("Sequences"), QStringLiteral("Palettes")}) {
        const QDir folder(Paths::resolveIn(dataRoot, kind));
        for (const QString &name : folder.entryList({QLatin1Char('*') + OldAsideSuffix}, QDir::Dirs | QDir::Hidden)) {
            const QString aside = folder.filePath(name);
            // "Show.restoring" belongs at "Show".
            const QString place = aside.left(aside.size() - OldAsideSuffix.size());
            QString error;
            // With the place empty, the folder aside is the only copy and goes back. If that
            // rename fails, the place is still empty and the second test keeps the copy from being
            // deleted.
            if (!present(place) && renamePath(aside, place, &error))
                told.push_back(QStringLiteral("put back ") + place);
            else if (present(place) && QDir(aside).removeRecursively())
                told.push_back(QStringLiteral("removed ") + aside);
        }
    }
    if (!told.isEmpty())
        syncFolder(dataRoot);
    return told;
}

QString RestoreJournal::repairAtStart(const QString &dataRoot)
{
    const QString file = QDir(dataRoot).filePath(FileName);
    QString told;
    if (present(file)) {
        QByteArray bytes;
        QString error;
        std::optional<RestoreJournal> journal;
        // error is filled by whichever of the two fails, the reading or the parsing.
        if (FileReader::readWhole(file, bytes, &error))
            journal = parse(dataRoot, bytes, &error);
        // Returns before removeLeftovers, which would delete the staging folder this journal may
        // still describe.
        if (!journal) {
            told = QStringLiteral("A restore was interrupted, and its journal %1 cannot be used (%2): nothing was "
                                  "changed, the journal and its folders are kept.")
                       .arg(file, error);
            qCWarning(lcRestore).noquote() << told;
            return told;
        }
        told = journal->finish();
        // A journal that still stands means finish could not end its work, and the staging folder
        // may hold the only old copies. The clearing up waits for a later start.
        if (present(file)) {
            qCWarning(lcRestore).noquote() << told;
            return told;
        }
    }
    const QStringList leftovers = removeLeftovers(dataRoot);
    if (!leftovers.isEmpty())
        told += (told.isEmpty() ? QString() : QStringLiteral(" "))
                + QStringLiteral("What interrupted restores left was cleared up: ") + leftovers.join(QStringLiteral(", "))
                + QLatin1Char('.');
    if (!told.isEmpty())
        qCWarning(lcRestore).noquote() << told;
    return told;
}
