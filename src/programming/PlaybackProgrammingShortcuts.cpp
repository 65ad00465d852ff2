// The shortcut panel of a playback window: a button for every sequence file meant for the
// playback (the shortcut window's list, the pages' buttons, the show's folder), coloured by
// whether it runs; a left release on one loads its file into the playback it names.
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackHost.h"
#include "engine/SequenceFile.h"
#include "platform/Paths.h"
#include "programming/PlaybackProgramming.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace
{

constexpr int HighestShortcut = 511; // the shortcut window's buttons
const QString Pattern = QStringLiteral("*.ASQ");

// The target playback a sequence names, 1 when it names none that can exist.
int targetOf(const SequenceFile &file)
{
    const double v = file.targetPlaybackValue();
    return v <= 0 || v >= 32000 ? 1 : int(roundHalfEven(v));
}

bool readSequence(const QString &path, SequenceFile &file, QString *error)
{
    return SequenceFile::read(Paths::resolve(path), file, error);
}

} // namespace

QString PlaybackProgramming::belowSequenceRoot(const QString &path) const
{
    return QDir(folders().sequenceRoot()).relativeFilePath(Paths::resolve(path)).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

int PlaybackProgramming::checkPlaybackNumber(const QString &fileToCheck) const
{
    // The extension test is exact: a file ending in ".asq" is listed by the folder but gets no button.
    if (fileToCheck.isEmpty() || fileToCheck == Pattern || !fileToCheck.endsWith(QLatin1String(".ASQ")) ||
        !ShowModel::FileExists(fileToCheck))
        return 0;
    SequenceFile file;
    return readSequence(fileToCheck, file, nullptr) ? targetOf(file) : 0;
}

void PlaybackProgramming::loadShortcutsOnFrame(Playback &p)
{
    const QString root = folders().sequenceRoot();
    const auto meantForMe = [&](const QString &relative) {
        return checkPlaybackNumber(Paths::resolveIn(root, relative)) == p.myPlaybackNumber;
    };
    QStringList assigned;
    for (size_t j = 1; j <= HighestShortcut && j < m_show.sequenceShortcutFiles.size(); ++j)
        if (!m_show.sequenceShortcutFiles[j].isEmpty())
            assigned << m_show.sequenceShortcutFiles[j];
    QStringList files;
    const auto add = [&](const QString &relative) {
        if (!files.contains(relative) && meantForMe(relative))
            files << relative;
    };
    for (const QString &relative : assigned)
        add(relative);
    // A file the shortcut window holds has its button from there already.
    const auto addUnassigned = [&](const QString &relative) {
        if (!assigned.contains(relative))
            add(relative);
    };
    for (const QString &relative : m_pages->pageSequenceFiles())
        addUnassigned(relative);
    const QString show = folders().showFolder();
    if (QFileInfo(show).isDir()) {
        const QString prefix = show == root ? QString() : belowSequenceRoot(show) + QLatin1Char('\\');
        for (const QString &name : QDir(show).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
            addUnassigned(prefix + name);
    }
    p.setShortcutFiles(files);
    refreshPlaybackStatusOnShortcuts(p);
}

void PlaybackProgramming::checkActivePlaybacks(Playback &p, const QString &theSequence)
{
    // Compared below the Sequences folder: a playback may hold the same file under another spelling
    // of its path.
    bool running = false;
    for (int i = 1; i <= m_queries.DocumentCount() && !running; ++i) {
        const PlaybackView q = m_queries.playbackAt(i);
        running =
            q.running() && !q.sequenceFile().isEmpty() && belowSequenceRoot(q.sequenceFile()) == theSequence;
    }
    p.setRunningShortcut(running ? theSequence : QString());
}

void PlaybackProgramming::refreshPlaybackStatusOnShortcuts(Playback &p)
{
    if (p.theSequenceFilename.size() <= 5) {
        p.setRunningShortcut({});
        return;
    }
    checkActivePlaybacks(p, belowSequenceRoot(p.theSequenceFilename));
}

void PlaybackProgramming::cmdShortcut_MouseUp(Playback &p, const QString &relativeName)
{
    loadSequenceFromShortcut(Paths::resolveIn(folders().sequenceRoot(), relativeName));
    SchedulerHooks &scheduler = *m_host.hooks().scheduler;
    if (scheduler.myRecordMode())
        scheduler.recordEvent(relativeName, QStringLiteral("Sequence"));
    refreshPlaybackStatusOnShortcuts(p);
}

bool PlaybackProgramming::checkForShortcut(Playback &p, const QString &shortcutName, bool playIfFound)
{
    if (!p.shortcutFiles.contains(shortcutName))
        return false;
    if (playIfFound)
        cmdShortcut_MouseUp(p, shortcutName);
    return true;
}

// The file goes to the playback it names, which becomes the playback the editors work on.
int PlaybackProgramming::loadSequenceFromShortcut(const QString &path)
{
    if (path.isEmpty() || path.endsWith(Pattern) || !ShowModel::FileExists(path))
        return 0;
    SequenceFile file;
    QString error;
    if (!readSequence(path, file, &error)) {
        m_host.reportFailure(QStringLiteral("Error loadind Sequence ") + error);
        return 0;
    }
    const int named = targetOf(file);
    // getMyEventCollection: the view of the first playback carrying the number.
    const int target =
        m_queries.getMyEventCollection(named) ? named : std::clamp(named, 1, m_queries.DocumentCount() + 1);
    m_commands.clkAddPlaybackControl(target, false, false, false);
    m_commands.setUseSequenceFadetime(target, file.useSequenceFadeTime != 0);
    m_commands.setUseMotionfade(target, file.useMotionfade != 0);
    int doc = target;
    m_commands.loadSequenceInDoc(doc, Paths::resolve(path), false, false, 100);
    m_show.setCurrentPlayback(int16_t(target));
    return target;
}
