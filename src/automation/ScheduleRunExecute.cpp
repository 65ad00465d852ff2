// The execution of one schedule row: what its event type says, on the playback its playback cell
// names, then the selection moved to it and the page's faces drawn again.
#include "automation/ScheduleMediaPlayers.h"
#include "automation/ScheduleRun.h"
#include "automation/ScheduleRunTargets.h"
#include "core/ShowFile.h"
#include "platform/Paths.h"
#include <QFileInfo>
#include <algorithm>

namespace {
QString cellOf(const ScheduleRows &rows, int r, int column)
{
    return ShowFile::trimBlanks(rows.cell(r, column));
}
} // namespace

void ScheduleRun::executeRow(int row)
{
    const int r = std::max(1, row);
    if (r > m_rows.count())
        return;
    refreshRowTimes();
    emit rowSelected(r);
    QString problem;
    if (!readPlayback(r, &problem)) {
        failRow(r, problem);
        return;
    }
    doEvent(r, cellOf(m_rows, r, ScheduleColumn::EventType));
    sequenceOrMulti(r);
    setRowSel(r);
    m_targets.refreshPageOnly();
}

// The playback cell: "All Playbacks" acts on all; a whole number 1 .. 32767 becomes the current
// playback; an empty cell, "All Chasers" and "N/A" play on playback 1. Anything else is the row's
// error.
bool ScheduleRun::readPlayback(int r, QString *problem)
{
    const QString cell = m_rows.cell(r, ScheduleColumn::Playback);
    if (cell == QLatin1String("All Playbacks")) {
        m_rowPlayback = m_targets.currentPlayback();
        m_rowAllPlaybacks = true;
        return true;
    }
    const QString text = ShowFile::trimBlanks(cell);
    if (text.isEmpty() || text == QLatin1String("All Chasers") || text == QLatin1String("N/A")) {
        m_rowPlayback = 1;
        return true;
    }
    bool number = false;
    const int playback = text.toInt(&number);
    if (!number || playback < 1 || playback > 32767) {
        *problem = QStringLiteral("the playback \"%1\" of row %2 is no playback number").arg(text).arg(r);
        return false;
    }
    m_rowPlayback = playback;
    m_targets.setCurrentPlayback(playback);
    m_rowAllPlaybacks = false;
    return true;
}

// The row's message is told once, without a box, as the run stops; the window and its rows stay.
void ScheduleRun::failRow(int r, const QString &problem)
{
    const QString message = ExecuteFailed + QLatin1Char(' ') + problem;
    m_timerEnabled = false;
    relativetimego = false;
    scheduleRunning = false;
    setColours(Red, Black, m_pauseColour);
    setLabel(Status, message);
    setRowSel(r);
    updateTimer();
    emit controlsChanged();
    m_targets.tell(message);
}

void ScheduleRun::markAndShow(int r, bool show)
{
    if (r <= int(m_rowFired.size()))
        m_rowFired[size_t(r - 1)] = -1;
    if (show)
        setLabel(Status, QStringLiteral("Event %1 Active").arg(r));
}

// Playbacks 8 down to 1, or the row's own.
void ScheduleRun::forPlaybacks(void (ScheduleRunTargets::*action)(int))
{
    if (m_rowAllPlaybacks)
        for (int p = 8; p >= 1; --p)
            (m_targets.*action)(p);
    else
        (m_targets.*action)(m_rowPlayback);
}

void ScheduleRun::doEvent(int r, const QString &type)
{
    if (type == QLatin1String("Start Media File")) {
        startMediaFile(r);
    } else if (type == QLatin1String("Load Schedule")) {
        loadScheduleRow(r);
    } else if (type == QLatin1String("Stop Playback")) {
        forPlaybacks(&ScheduleRunTargets::stopLoadedSequence);
        markAndShow(r, true);
    } else if (type == QLatin1String("Pause Playback")) {
        forPlaybacks(&ScheduleRunTargets::setTimerStatus);
        markAndShow(r, true);
    } else if (type == QLatin1String("Blackout Playback") || type == QLatin1String("Restore Blackout")) {
        const bool blackout = type == QLatin1String("Blackout Playback");
        m_targets.blackOutPlaybacks(m_rowAllPlaybacks ? 1 : m_rowPlayback, blackout, m_rowAllPlaybacks);
        markAndShow(r, true);
    } else if (type == QLatin1String("Stop All Playbacks")) {
        for (int p = 1; p <= 8; ++p) {
            m_targets.setCurrentPlayback(p);
            m_targets.stopchase(1, true);
        }
        markAndShow(r, true);
    } else if (type == QLatin1String("Pause All Playbacks")) {
        m_targets.offWithRightButton();
        markAndShow(r, true);
    } else if (type == QLatin1String("Restart Relative Time")) {
        relativetimego = false;
        clearFired();
        Command2_Click(0);
        setLabel(Status, QStringLiteral("Event %1 Active").arg(r));
    } else if (type != QLatin1String("Sequence Button") && type != QLatin1String("Multi Button")) {
        // "Set Volume Level", and rows with nothing to do (an empty type, "Loop", the strobe rows of a
        // recording): marked, so that a due row is not offered again on every tick.
        markAndShow(r, false);
    }
}

// Window 1 takes the file unless it plays; then window 2, unless that plays too: then the row waits
// and is offered again on the next tick. A file no player can take is told and the row marked.
void ScheduleRun::startMediaFile(int r)
{
    const QString file = cellOf(m_rows, r, ScheduleColumn::EventToExecute);
    const bool playing1 = m_players->playing(1), playing2 = m_players->playing(2);
    if (playing1 && playing2)
        return;
    const int player = playing1 ? 2 : 1;
    if (!m_players->play(player, file)) {
        markAndShow(r, false);
        m_targets.tell(QStringLiteral("Event %1: the media file cannot be played: %2").arg(r).arg(file));
        return;
    }
    scheduleMediaPlayer = player;
    m_mediaEnded = false;
    // Window 1 taken while window 2 plays leaves the status as it was.
    markAndShow(r, !playing2);
}

// Another schedule takes the place of this one and starts from its beginning.
void ScheduleRun::loadScheduleRow(int r)
{
    const QString path = Paths::resolve(cellOf(m_rows, r, ScheduleColumn::EventToExecute));
    QString reason;
    if (path.isEmpty() || !QFileInfo(path).isFile() || !loadScheduleFile(path, &reason)) {
        markAndShow(r, false);
        m_targets.tell(QStringLiteral("Event %1: the schedule cannot be loaded: %2 %3").arg(r).arg(path, reason));
        return;
    }
    Command2_Click(1);
    relativetimego = false;
    clearFired();
    Command2_Click(0);
    setLabel(Status, QStringLiteral("Event %1 Active").arg(r));
}

// Sequence and multi rows name their file below the Sequences folder; a name that leaves it (an
// absolute path, "..") is refused. A file that is not there marks the row and starts nothing.
void ScheduleRun::sequenceOrMulti(int r)
{
    if (r > m_rows.count())
        return;
    const QString type = cellOf(m_rows, r, ScheduleColumn::EventType);
    const bool sequence = type == QLatin1String("Sequence Button");
    if (!sequence && type != QLatin1String("Multi Button"))
        return;
    const QString name = cellOf(m_rows, r, ScheduleColumn::EventToExecute);
    const QString folder = m_targets.sequencesFolder();
    const bool absolute = name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
                          (name.size() > 1 && name[1] == QLatin1Char(':'));
    if (absolute || !Paths::isInside(folder, Paths::normalise(name))) {
        markAndShow(r, false);
        m_targets.tell(QStringLiteral("Event %1: \"%2\" lies outside the Sequences folder").arg(r).arg(name));
        return;
    }
    const QString path = Paths::resolveIn(folder, name);
    if (name.isEmpty() || !QFileInfo(path).isFile()) {
        markAndShow(r, false);
        return;
    }
    if (sequence) {
        m_targets.setCurrentPlayback(m_rowPlayback);
        m_targets.playSequence(m_rowPlayback, path);
    } else {
        m_targets.clearMultiCollection();
        m_targets.startMulti(path);
    }
    markAndShow(r, true);
}

void ScheduleRun::setRowSel(int row)
{
    m_rowSel = row;
}
