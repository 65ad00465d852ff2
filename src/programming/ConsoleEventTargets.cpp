/*
 * Carries out step commands by passing each one on to the part of the console that owns the
 * matter. Playback commands go to the command router, reads to the query router, the current
 * playback and shortcut table to the show, and the rest to ports fetched from the hook registry at
 * each call. The logic of its own lies in sequence paths, which are translated to this console's
 * Sequences folder before loading or comparing.
 */
#include "programming/ConsoleEventTargets.h"
#include "core/HookRegistry.h"
#include "core/ShowModel.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackQueryRouter.h"
#include "platform/Paths.h"
#include "programming/StepCommandPorts.h"
#include <QDir>
#include <QFileInfo>

// The four references are kept, not copied, so their objects must outlive this one.
ConsoleEventTargets::ConsoleEventTargets(PlaybackCommandRouter &commands, const PlaybackQueryRouter &queries,
                                         ShowModel &show, HookRegistry &hooks, QString dataRoot)
    : m_commands(commands), m_queries(queries), m_show(show), m_hooks(hooks), m_dataRoot(std::move(dataRoot))
{
}

QString ConsoleEventTargets::sequenceRoot() const
{
    return QDir(m_dataRoot).filePath(QStringLiteral("Sequences"));
}

QString ConsoleEventTargets::localSequencePath(const QString &stored) const
{
    const QString path = Paths::normalise(stored);
    if (path.isEmpty())
        return path;
    // The colon test catches a drive path such as "C:\...", which Qt takes for a relative path on
    // systems without drive letters.
    if (QDir::isRelativePath(path) && !stored.contains(QLatin1Char(':')))
        return Paths::resolveIn(sequenceRoot(), path); // named below the Sequences folder
    // A full path that exists here is kept as it is; only a missing one is looked for below the
    // local folder.
    if (QFileInfo::exists(Paths::resolve(path)))
        return path;
    const QString folder = QStringLiteral("/Sequences/");
    // The last "/Sequences/" counts, in either case of letters. In "C:/Data/Sequences/Show/x.ASQ"
    // it is found at 7 and has 11 characters, so the rest from 18 on, "Show/x.ASQ", is put below
    // the local root. Without such a folder the path is returned unchanged.
    const qsizetype at = path.lastIndexOf(folder, -1, Qt::CaseInsensitive);
    if (at < 0)
        return path;
    return Paths::resolveIn(sequenceRoot(), path.mid(at + folder.size()));
}

void ConsoleEventTargets::stopLoadedSequence(int playback)
{
    m_commands.stopLoadedSequence(playback);
}

void ConsoleEventTargets::playLoadedSequence(int playback, bool fadeFrom, bool autoMode, bool fromStack)
{
    m_commands.playLoadedSequence(playback, fadeFrom, autoMode, fromStack);
}

void ConsoleEventTargets::setTimerStatus(int playback)
{
    m_commands.setTimerStatus(playback, false);
}

void ConsoleEventTargets::clkAddPlaybackControl(int forceNumber)
{
    m_commands.clkAddPlaybackControl(forceNumber, false, false, false);
}

void ConsoleEventTargets::loadSequenceInDoc(int playback, const QString &sequenceFile)
{
    int doc = playback;
    // The stored path is translated here, so a step written on another computer loads the local
    // copy.
    m_commands.loadSequenceInDoc(doc, localSequencePath(sequenceFile), false, false, 0);
}

void ConsoleEventTargets::fadeFromCurrent(int playback, int step)
{
    m_commands.fadeFromCurrent(playback, step);
}

void ConsoleEventTargets::setChaseMode(int playback, int chaseMode, bool save)
{
    m_commands.setChaseMode(playback, chaseMode, save);
}

double ConsoleEventTargets::getSliderValue(int playback) const
{
    return m_queries.getSliderValue(playback);
}

void ConsoleEventTargets::startAudioMatrix(const QString &matrixName, int frontColor, int backColor, int mode,
                                           int playback)
{
    m_commands.startAudioMatrix(matrixName, frontColor, backColor, mode, playback);
}

int ConsoleEventTargets::runningPlaybackOf(const QString &sequenceName) const
{
    // Both sides are resolved to full paths before they are compared. Playbacks count from 1, so 0
    // can stand for "not running"; if several run the same sequence, the first one found is
    // returned.
    const QString wanted = Paths::resolveIn(sequenceRoot(), sequenceName);
    for (int i = 1; i <= m_queries.DocumentCount(); ++i) {
        const PlaybackView p = m_queries.playbackAt(i);
        if (p && p.running() && !p.sequenceFile().isEmpty() && Paths::resolve(p.sequenceFile()) == wanted)
            return p.number();
    }
    return 0;
}

int ConsoleEventTargets::currentPlayback() const
{
    return m_show.currentPlayback;
}

void ConsoleEventTargets::setCurrentPlayback(int playback)
{
    // The show keeps this number in 16 bits, so playback must not exceed 32767.
    m_show.setCurrentPlayback(int16_t(playback));
}

void ConsoleEventTargets::refreshPageOnly()
{
    m_hooks.get<ButtonPageHooks>().refreshPageOnly();
}

QString ConsoleEventTargets::shortcutToolTip(int index) const
{
    // Button i of the shortcut window shows entry i + 1 of the table (entry 1 is its hidden template's).
    const auto &files = m_show.sequenceShortcutFiles;
    // Button 1 reads entry 2, so a table of 3 entries serves button 1 only; other indexes give an
    // empty text.
    return index >= 1 && size_t(index) + 1 < files.size() ? files[size_t(index) + 1].trimmed() : QString();
}

void ConsoleEventTargets::pressShortcut(int index)
{
    // NotFromMouse tells the window's press handler that this press comes from a command.
    m_hooks.get<ShortcutWindowPort>().ShortcutCommand_MouseDown(index, 1, 0, ShortcutWindowPort::NotFromMouse, 0);
}

int ConsoleEventTargets::submasterFaderCount() const
{
    return m_hooks.get<SubmasterFaderPort>().faderCount();
}

double ConsoleEventTargets::submasterFaderMaximum(int fader) const
{
    return m_hooks.get<SubmasterFaderPort>().faderMaximum(fader);
}

void ConsoleEventTargets::setSubmasterFader(int fader, double value)
{
    m_hooks.get<SubmasterFaderPort>().setFaderValue(fader, value);
}

void ConsoleEventTargets::startSchedule(const QString &scheduleFile)
{
    m_hooks.get<StepSchedulePort>().startSchedule(scheduleFile);
}

void ConsoleEventTargets::showMedia(const QString &mediaFile, const QString &sequenceFile, int fadeTime,
                                   const QString &notes)
{
    m_hooks.get<StepMediaPort>().setFileName(mediaFile, sequenceFile, fadeTime, notes);
}
