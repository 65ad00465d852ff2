/*
 * Carries out a rename in two steps: a start method stores the context, and ok() later acts on it.
 * The console's dialogMode holds either the sequence mode word or the fixture's old name, so it
 * both selects the branch and tells okFixture what to look for. A refusal shows its message and
 * returns false with that context intact, so another entry can be tried. Sequence names pass the
 * path and clash checks before a file is moved, and the signals go out only after a name has
 * changed.
 */
#include "core/NameEntryActions.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Blanks only: a tab or line break in a name is the operator's own.
QString trimBlanks(const QString &text)
{
    qsizetype first = 0, last = text.size();
    // In a text of blanks only, first runs up to last, the second loop does nothing and the result
    // is empty.
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// An index outside the table reads as an empty name, so callers can pass a channel or fixture
// number without checking it first.
QString at(const std::vector<QString> &table, int index)
{
    return index >= 0 && size_t(index) < table.size() ? table[size_t(index)] : QString();
}

// The sequence's preset events: the same path with ".UQF" for its extension, found in any case.
QString presetEventsOf(const QString &sequencePath)
{
    const QFileInfo info(sequencePath);
    // completeBaseName drops only the last extension: "Show.v2.ASQ" leads to "Show.v2.UQF".
    return Paths::resolveIn(info.absolutePath(), info.completeBaseName() + QStringLiteral(".UQF"));
}

} // namespace

NameEntryActions::NameEntryActions(Console &console, QObject *parent) : QObject(parent), m_console(console) {}

std::optional<QString> NameEntryActions::startFixtureRename()
{
    const FixtureSelection &selection = FixtureSelection::of(m_console);
    if (selection.selectedFixture <= 0)
        return std::nullopt;
    MainState &state = m_console.mainState();
    const int start = selection.selectedFixtureStartChannel;
    state.dialogMode = at(m_console.showModel().channelFixtureName, start);
    // Carries the start channel over to okFixture, which writes the new name at this index of
    // channelFixtureName.
    state.selectedShortcut = start;
    return state.dialogMode;
}

QString NameEntryActions::startSequenceRename(const QString &originalName)
{
    m_console.mainState().dialogMode = SequenceModeWord;
    m_originalName = originalName;
    // Cuts the four characters of the extension, so "Chase.ASQ" gives "Chase". The floor of 0
    // matters for shorter names, because left() returns the whole text for a negative count.
    return originalName.left(qMax<qsizetype>(0, originalName.size() - 4));
}

bool NameEntryActions::ok(const QString &entry)
{
    if (m_console.mainState().dialogMode == SequenceModeWord)
        return okSequence(entry);
    return okFixture(entry);
}

bool NameEntryActions::refuse(const QString &text)
{
    m_console.prompter().message(text);
    return false;
}

bool NameEntryActions::okFixture(const QString &entry)
{
    ShowModel &show = m_console.showModel();
    MainState &state = m_console.mainState();
    const QString name = trimBlanks(entry);
    for (int i = 1; i <= show.fixtureCount; ++i)
        if (at(show.fixtureName, i) == name)
            return refuse(DuplicateNameText);
    // An entry of blanks only renames nothing, but the window still closes.
    if (!name.isEmpty()) {
        // The old name has to be read before dialogMode is cleared below. Both sides of the later
        // comparisons are trimmed, so padding in a stored name does not hide a match.
        const QString old = trimBlanks(state.dialogMode);
        const int start = FixtureSelection::of(m_console).selectedFixtureStartChannel;
        const int slot = state.selectedShortcut;
        // start comes from the present selection, slot from the moment the window opened. If the
        // selection has moved to a fixture with another name, the channel table is left alone.
        if (trimBlanks(at(show.channelFixtureName, start)) == old && slot >= 0
            && size_t(slot) < show.channelFixtureName.size())
            show.channelFixtureName[size_t(slot)] = name;
        for (int i = 1; i <= show.fixtureCount && size_t(i) < show.fixtureName.size(); ++i) {
            if (trimBlanks(show.fixtureName[size_t(i)]) != old)
                continue;
            show.fixtureName[size_t(i)] = name;
            emit fixtureRenamed(i, name);
            // Only the first fixture with the old name is renamed and announced.
            break;
        }
    }
    state.dialogMode.clear();
    show.showChanged = true;
    return true;
}

bool NameEntryActions::okSequence(const QString &entry)
{
    const QString base = m_console.dataRoot().filePath(QStringLiteral("Sequences"));
    // The extension is added to whatever was typed, so "Chase" becomes "Chase.ASQ" and "Chase.ASQ"
    // becomes "Chase.ASQ.ASQ". cleanPath folds any ".." before the inside check.
    const QString typed = QDir::cleanPath(Paths::normalise(entry) + QStringLiteral(".ASQ"));
    // A blank entry needs its own test, since the added extension would turn it into the name
    // ".ASQ".
    if (entry.trimmed().isEmpty() || !Paths::isInside(base, typed)
        || !Paths::isInside(base, Paths::normalise(m_originalName)))
        return refuse(OutsideText.arg(entry));
    const QString from = Paths::resolveIn(base, Paths::normalise(m_originalName));
    // The folders are found in any case; the new file name is taken as typed.
    const QFileInfo typedInfo(typed);
    // QFileInfo::path() gives "." for a bare file name; an empty relative path is passed on
    // instead.
    const QString folder = Paths::resolveIn(base, typedInfo.path() == QLatin1String(".") ? QString() : typedInfo.path());
    const QString to = QDir(folder).filePath(typedInfo.fileName());
    // A missing folder is refused rather than created.
    if (!QFileInfo(folder).isDir())
        return refuse(NoFolderText.arg(entry));
    if (clashes(from, to))
        return refuse(TargetExistsText.arg(entry));
    return moveSequence(from, to);
}

// True when the new name (or its preset events) would meet another file. A change of letter case
// only meets the sequence itself and is no clash.
bool NameEntryActions::clashes(const QString &from, const QString &to) const
{
    const QString existing = Paths::resolveIn(QFileInfo(to).absolutePath(), QFileInfo(to).fileName());
    if (QFileInfo::exists(existing) && QFileInfo(existing) != QFileInfo(from))
        return true;
    const QString fromEvents = presetEventsOf(from);
    const QString toEvents = presetEventsOf(to);
    // A .UQF at the target blocks the rename only when this sequence has preset events of its own
    // to move.
    return QFileInfo::exists(fromEvents) && QFileInfo::exists(toEvents) && QFileInfo(toEvents) != QFileInfo(fromEvents);
}

bool NameEntryActions::moveSequence(const QString &from, const QString &to)
{
    const QString fromEvents = presetEventsOf(from);
    const QFileInfo toInfo(to);
    // Built from the typed name instead of through presetEventsOf, so the moved file takes the new
    // spelling and not that of a file found in another case.
    const QString toEvents = toInfo.absolutePath() + QLatin1Char('/') + toInfo.completeBaseName() + QStringLiteral(".UQF");
    // Noted before anything moves, since preset events are optional and a sequence without them is
    // renamed alone.
    const bool withEvents = QFileInfo::exists(fromEvents);
    // QFile::rename never replaces an existing file.
    QFile sequence(from);
    if (!sequence.rename(to))
        return refuse(RenameFailedText.arg(sequence.errorString()));
    if (withEvents) {
        QFile events(fromEvents);
        if (!events.rename(toEvents)) {
            const QString why = events.errorString();
            QFile(to).rename(from); // both stay as they were
            return refuse(RenameFailedText.arg(why));
        }
    }
    // Reached only when every file is in its new place, so listeners can open the new path.
    m_console.hooks().get<ShowPlaybackHooks>().refreshShortcuts(1, true);
    emit sequenceRenamed(from, to);
    return true;
}
