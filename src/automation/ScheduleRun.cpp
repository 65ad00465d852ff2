#include "automation/ScheduleRun.h"
#include "automation/ScheduleClockTexts.h"
#include "automation/ScheduleFile.h"
#include "automation/ScheduleMediaPlayers.h"
#include "automation/ScheduleRunTargets.h"
#include "live/MIDIEngine.h"
#include "platform/ConsoleClock.h"
#include <algorithm>

ScheduleRun::ScheduleRun(ConsoleClock &clock, HookRegistry &hooks, ScheduleRunTargets &targets,
                         MIDIEngine *engine, QObject *parent)
    : QObject(parent), m_clock(clock), m_targets(targets), m_players(hooks.slot<ScheduleMediaPlayers>()),
      m_engine(engine), m_timer(&clock), m_dueTimer(&clock)
{
    setObjectName(QStringLiteral("scheduleRun"));
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &ScheduleRun::Scheduletimer_Timer);
    m_dueTimer.setTimerType(Qt::PreciseTimer);
    m_dueTimer.setSingleShot(true);
    connect(&m_dueTimer, &QTimer::timeout, this, &ScheduleRun::Scheduletimer_Timer);
    if (m_engine) {
        connect(m_engine, &MIDIEngine::timeCodeChanged, this, &ScheduleRun::timeCodeChanged);
        connect(m_engine, &MIDIEngine::timeCodeRateChanged, this, &ScheduleRun::timeCodeRateChanged);
    }
}

ScheduleRun::~ScheduleRun() = default;

// --- the schedule ------------------------------------------------------------------------------------------

bool ScheduleRun::loadScheduleFile(const QString &path, QString *reason)
{
    std::vector<ScheduleRow> loaded;
    // No tick sees a half-loaded schedule: the load is done before the event loop runs again.
    if (!ScheduleFile::load(path, loaded, reason))
        return false;
    m_currentScheduleFile = path;
    m_rows.rows = std::move(loaded);
    m_rows.touch();
    // Marks belong to the rows they were made for.
    clearFired();
    m_rowSel = 0;
    m_mediaHundredths = 0;
    setLabel(MediaTime, QStringLiteral("00:00"));
    setLabel(MediaFraction, QStringLiteral(".00"));
    refreshRowTimes();
    emit rowsChanged();
    return true;
}

void ScheduleRun::resetRows()
{
    m_rows = ScheduleRows{};
    m_rows.touch();
    clearFired();
    m_currentScheduleFile.clear();
    m_rowSel = 0;
    refreshRowTimes();
    emit rowsChanged();
}

void ScheduleRun::startEdited(int row)
{
    refreshRowTimes();
    if (row >= 1 && row <= int(m_rowFired.size()))
        m_rowFired[size_t(row - 1)] = 0;
    armDueTimer(m_clock.monotonicMs());
}

void ScheduleRun::insertEvent(int currentRow)
{
    refreshRowTimes();
    const int at = std::clamp(currentRow, 0, m_rows.count());
    m_rows.insertEvent(currentRow);
    rowInsertedAt(size_t(at));
    refreshRowTimes();
}

bool ScheduleRun::removeEvent(int row)
{
    refreshRowTimes();
    const bool removes = row > 1 && row <= m_rows.count();
    if (!m_rows.removeEvent(row))
        return false;
    if (removes && size_t(row) <= m_rowFired.size()) {
        m_rowFired.erase(m_rowFired.begin() + (row - 1));
        m_rowStartMs.erase(m_rowStartMs.begin() + (row - 1));
    }
    refreshRowTimes();
    return true;
}

int ScheduleRun::dropFiles(const QStringList &paths)
{
    refreshRowTimes();
    std::vector<int> insertedAt;
    const int made = m_rows.dropFiles(paths, &insertedAt);
    for (const int at : insertedAt)
        rowInsertedAt(size_t(at));
    refreshRowTimes();
    return made;
}

// A new row has no mark and no start yet; the rows after it take theirs along.
void ScheduleRun::rowInsertedAt(size_t index)
{
    if (index <= m_rowFired.size())
        m_rowFired.insert(m_rowFired.begin() + qsizetype(index), 0);
    if (index <= m_rowStartMs.size())
        m_rowStartMs.insert(m_rowStartMs.begin() + qsizetype(index), 0);
}

bool ScheduleRun::rowFired(int row) const
{
    return row >= 1 && row <= int(m_rowFired.size()) && m_rowFired[size_t(row - 1)];
}

int64_t ScheduleRun::rowStartMs(int row) const
{
    return row >= 1 && row <= int(m_rowStartMs.size()) ? m_rowStartMs[size_t(row - 1)] : 0;
}

// The per-row arrays follow the rows' count (marks and starts kept by position); the cells are read
// again only when the rows changed, so the tick itself never parses.
void ScheduleRun::refreshRowTimes()
{
    const size_t n = m_rows.rows.size();
    m_rowFired.resize(n, 0);
    m_rowStartMs.resize(n, 0);
    if (m_timesRevision == m_rows.revision && m_rowTimes.size() == n)
        return;
    m_rowTimes.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_rowTimes[i] = ScheduleRowTimes::of(m_rows.rows[i]);
    // An edited start counts from the next tick while the run goes on.
    if (relativetimego)
        parseRowStarts();
    m_timesRevision = m_rows.revision;
}

void ScheduleRun::parseRowStarts()
{
    m_rowStartMs.resize(m_rows.rows.size(), 0);
    for (size_t i = 0; i < m_rows.rows.size(); ++i)
        if (const std::optional<int64_t> ms = ScheduleRowTimes::relativeStartMs(m_rows.rows[i][ScheduleColumn::Start]))
            m_rowStartMs[i] = *ms;
}

void ScheduleRun::clearFired()
{
    std::fill(m_rowFired.begin(), m_rowFired.end(), 0);
}

// --- start and stop ----------------------------------------------------------------------------------------

void ScheduleRun::Command2_Click(int index)
{
    if (index == 0)
        start();
    else
        stop();
    updateTimer();
    emit controlsChanged();
}

void ScheduleRun::startOrStopSteps()
{
    if (myRecordMode)
        cmdRealTimeRecord_Click();
    m_runStartDateMs = m_clock.monotonicMs();
    emit hideEditors();
}

void ScheduleRun::start()
{
    // A start after a pause or a failed row runs again: the tick comes back with it.
    if (!m_timerEnabled)
        pauseSchedule();
    startOrStopSteps();
    setColours(Green, Black, m_pauseColour);
    scheduleRunning = true;
    setLabel(Status, NoEventsActive);
    relativetimego = true;
    refreshRowTimes();
    parseRowStarts();
    m_runStartTick = m_clock.monotonicMs();
    armDueTimer(m_runStartTick);
    tellIdleRows();
}

// A row the run can never find due would wait in silence for the whole show: the start says which.
void ScheduleRun::tellIdleRows()
{
    QStringList idle;
    for (int r = 1; r <= m_rows.count(); ++r)
        if (const std::optional<ScheduleRowTimes::Idle> why = ScheduleRowTimes::idle(m_rows.rows[size_t(r - 1)]))
            idle << QStringLiteral("%1 (%2)").arg(r).arg(why->reason);
    if (!idle.isEmpty())
        m_targets.tell(IdleRowsTold + idle.join(QStringLiteral(", ")));
}

void ScheduleRun::stop()
{
    startOrStopSteps();
    setColours(Red, Black, m_pauseColour);
    myRecordMode = false;
    if (timeCodeOn())
        toggleMidiTimeCode(m_midiDeviceIndex);
    m_recordTriggerName = QStringLiteral("Relative Time");
    relativetimego = false;
    setLabel(RelativeClock, QStringLiteral("00:00:00.00"));
    setLabel(MediaTime, QStringLiteral("00:00"));
    setLabel(MediaFraction, QStringLiteral(".00"));
    setLabel(Status, AllEventsStopped);
    m_players->stop(1);
    m_players->stop(2);
    // Playbacks 8 down to 1 are stopped through the main desk, each made current in turn; the
    // operator's current playback comes back afterwards.
    const int kept = m_targets.currentPlayback();
    clearFired();
    for (int p = 8; p >= 1; --p) {
        m_targets.setCurrentPlayback(p);
        m_targets.stopchase(1, true);
    }
    m_targets.clearMultiCollection();
    m_targets.setCurrentPlayback(kept);
    forgetPausedByStop();
    m_runStartTick = 0;
    m_dueTimer.stop();
    scheduleRunning = false;
}

// A pause that is still held when the run stops keeps its marks, and the resume toggles what they
// name. Playbacks 1 to 8 and both players have just been stopped: toggling them would start them
// again (a stopped playback's timer runs, a stopped player plays its file from the top), so the stop
// leaves them nothing to resume. A playback above 8 that the pause held is still only paused.
void ScheduleRun::forgetPausedByStop()
{
    for (size_t p = 1; p <= 8 && p < m_pausedPlaybacks.size(); ++p)
        m_pausedPlaybacks[p] = 0;
    m_playerPausedBySchedule = {};
}

void ScheduleRun::setColours(int start, int stop, int pause)
{
    m_command2Colour = {start, stop};
    m_pauseColour = pause;
}

// --- pause -------------------------------------------------------------------------------------------------

void ScheduleRun::pauseSchedule()
{
    const int count = std::max(0, m_targets.DocumentCount());
    m_pausedPlaybacks.resize(size_t(count) + 1, 0);
    if (m_timerEnabled) {
        setColours(LightGrey, LightGrey, Red);
        m_timerEnabled = false;
        for (int p = 1; p <= count; ++p)
            if (m_targets.getChaserFlag(p)) {
                m_targets.setPause(p);
                m_pausedPlaybacks[size_t(p)] = 1;
            }
        for (int player = 1; player <= 2; ++player)
            if (m_players->playing(player)) {
                m_players->pause(player);
                m_playerPausedBySchedule[size_t(player - 1)] = true;
            }
    } else {
        setColours(Green, Red, Orange);
        m_timerEnabled = true;
        // Only what the pause paused runs again: a playback the operator paused stays paused.
        for (int p = 1; p <= count; ++p)
            if (m_pausedPlaybacks[size_t(p)]) {
                m_targets.setPause(p);
                m_pausedPlaybacks[size_t(p)] = 0;
            }
        for (int player = 1; player <= 2; ++player)
            if (m_playerPausedBySchedule[size_t(player - 1)]) {
                m_players->resume(player);
                m_playerPausedBySchedule[size_t(player - 1)] = false;
            }
    }
    updateTimer();
    armDueTimer(m_clock.monotonicMs());
    emit controlsChanged();
}

// --- the tick ----------------------------------------------------------------------------------------------

void ScheduleRun::setWindowShown(bool shown)
{
    m_windowShown = shown;
    updateTimer();
    if (shown)
        updateSystemLabels(m_clock.monotonicMs());
}

// The timer runs while it has something to do: a run, time code, recording, or a window showing the
// clocks. A pause or a failed row switches it off until the next resume or start.
void ScheduleRun::updateTimer()
{
    const bool wanted = m_timerEnabled && (relativetimego || timeCodeOn() || myRecordMode || m_windowShown);
    if (wanted && !m_timer.isActive())
        m_timer.start();
    else if (!wanted && m_timer.isActive())
        m_timer.stop();
}

void ScheduleRun::Scheduletimer_Timer()
{
    if (!m_timerEnabled)
        return;
    const int64_t nowMs = m_clock.monotonicMs();
    const bool live = timeCodeOn() || relativetimego;
    if (live) {
        refreshRowTimes();
        m_mediaHundredths = scheduleMediaPlayer == 1 || scheduleMediaPlayer == 2
                                ? ScheduleClockTexts::mediaHundredths(mediaPosition())
                                : m_mediaHundredths;
        tickRows(nowMs);
    }
    // The relative clock counts while a run goes on or recording is on; time code alone has none.
    if (relativetimego || myRecordMode) {
        updateRelativeClock(m_clock.monotonicMs());
        updateMediaDisplay();
        if (relativetimego && m_relativeElapsedMs >= DayMs) {
            m_runStartTick = m_clock.monotonicMs();
            clearFired();
            updateRelativeClock(m_runStartTick);
        }
    }
    if (m_windowShown)
        updateSystemLabels(nowMs);
    armDueTimer(m_clock.monotonicMs());
}

// The tick looks at the rows every 71 ms, so a relative row would start up to a tick after its time:
// the next relative row to come has a timer of its own, and starts at its time after the Start. A row
// due already (one that waits, such as a media row whose players both play) is the tick's. The timer
// is set again only when the next time changed: a tick with nothing new allocates nothing.
void ScheduleRun::armDueTimer(int64_t nowMs)
{
    int64_t next = -1;
    if (m_timerEnabled && relativetimego) {
        const size_t n = std::min({m_rowTimes.size(), m_rowFired.size(), m_rowStartMs.size()});
        for (size_t i = 0; i < n; ++i) {
            const ScheduleRowTimes &t = m_rowTimes[i];
            if (t.trigger != ScheduleRowTimes::Trigger::RelativeTime || !t.hasStart || m_rowFired[i])
                continue;
            const int64_t due = m_runStartTick + m_rowStartMs[i];
            if (due > nowMs && (next < 0 || due < next))
                next = due;
        }
    }
    if (next < 0) {
        m_dueTimer.stop();
        return;
    }
    if (m_dueTimer.isActive() && next == m_dueAt)
        return;
    m_dueAt = next;
    m_dueTimer.start(int(std::min<int64_t>(next - nowMs, DayMs)));
}

void ScheduleRun::tickRows(int64_t nowMs)
{
    // The wall clock is read once a tick, not once a row.
    const QDateTime now = m_clock.now();
    m_tickSecondOfDay = now.time().msecsSinceStartOfDay() / 1000;
    m_tickWeekday = ScheduleClockTexts::weekdayNumber(now.date());
    // A "Loop" row restarts the whole run; the rows are looked at again on the next tick.
    for (int r = 1; r <= int(m_rowTimes.size()); ++r) {
        const ScheduleRowTimes &t = m_rowTimes[size_t(r - 1)];
        if (t.trigger == ScheduleRowTimes::Trigger::Loop) {
            if (nowMs - m_runStartDateMs > DayMs) {
                Command2_Click(1);
                Command2_Click(0);
                return;
            }
            continue;
        }
        if (!due(r, t, nowMs))
            continue;
        const bool playlist = t.trigger == ScheduleRowTimes::Trigger::MediaPlaylist;
        const uint64_t revision = m_rows.revision;
        executeRow(r);
        if (playlist)
            m_mediaEnded = false;
        // A row can stop the run or load other rows: the rest waits for the next tick.
        if (!m_timerEnabled || m_rows.revision != revision || (!relativetimego && !timeCodeOn()))
            return;
    }
}

// Whether row r falls due now. A start that does not read as a time keeps only its own row from
// running; the rows below it are looked at all the same.
bool ScheduleRun::due(int r, const ScheduleRowTimes &t, int64_t nowMs)
{
    using Trigger = ScheduleRowTimes::Trigger;
    const bool fired = m_rowFired[size_t(r - 1)] != 0;
    switch (t.trigger) {
    case Trigger::RelativeTime:
        // Without a run there is no relative clock (time code alone drives the rows then).
        return t.hasStart && !fired && relativetimego && nowMs - m_runStartTick >= m_rowStartMs[size_t(r - 1)];
    case Trigger::SystemDayTime:
    case Trigger::SystemTime: {
        if (!t.hasStart || fired || !t.startReadable || m_tickSecondOfDay < t.startSeconds)
            return false;
        return t.trigger == Trigger::SystemTime || m_tickWeekday == t.day;
    }
    case Trigger::MediaPlaylist:
        if ((scheduleMediaPlayer == 1 || scheduleMediaPlayer == 2) && m_players->ended(scheduleMediaPlayer))
            m_mediaEnded = true;
        return !fired && m_mediaEnded;
    case Trigger::MediaTime: {
        // Row 1 has no row above: it counts as done. The position is compared whole, fraction
        // included, so that a tick jumping over the start still finds it.
        const bool aboveFired = r == 1 || m_rowFired[size_t(r - 2)] != 0;
        if (scheduleMediaPlayer < 1 || scheduleMediaPlayer > 2 || fired || !aboveFired || !t.startReadable)
            return false;
        if (m_mediaHundredths < int64_t(t.startSeconds) * 100 + t.startHundredths)
            return false;
        return t.startMediaFile || m_players->playing(1) != m_players->playing(2);
    }
    case Trigger::MidiTime:
        return timeCodeOn() && m_haveTimeCode && !fired && t.startReadable &&
               (timeCodeSeconds() > t.startSeconds ||
                (timeCodeSeconds() == t.startSeconds && m_timeCode.frames >= t.startHundredths));
    case Trigger::Loop:
    case Trigger::None: return false;
    }
    return false;
}

int64_t ScheduleRun::timeCodeSeconds() const
{
    return int64_t(m_timeCode.hours) * 3600 + m_timeCode.minutes * 60 + m_timeCode.seconds;
}

double ScheduleRun::mediaPosition() const
{
    return scheduleMediaPlayer == 1 || scheduleMediaPlayer == 2 ? m_players->position(scheduleMediaPlayer) : 0.0;
}

void ScheduleRun::updateRelativeClock(int64_t nowMs)
{
    m_relativeElapsedMs = nowMs - m_runStartTick;
    // While time code is on its label shows the time code instead.
    if (!timeCodeOn())
        setLabel(RelativeClock, ScheduleClockTexts::relativeClock(m_relativeElapsedMs));
}

// A position of zero leaves the labels as they were.
void ScheduleRun::updateMediaDisplay()
{
    if (scheduleMediaPlayer == 1 || scheduleMediaPlayer == 2)
        m_mediaHundredths = ScheduleClockTexts::mediaHundredths(mediaPosition());
    if (m_mediaHundredths <= 0)
        return;
    setLabel(MediaTime, ScheduleClockTexts::mediaMinutesSeconds(m_mediaHundredths));
    setLabel(MediaFraction, ScheduleClockTexts::mediaFraction(m_mediaHundredths));
}

void ScheduleRun::updateSystemLabels(int64_t nowMs)
{
    const QDateTime now = m_clock.now();
    setLabel(SystemTime, ScheduleClockTexts::systemTime(now.time(), nowMs));
    setLabel(SystemDay, ScheduleClockTexts::dayName(now.date()));
}

// Labels are written only when their text changes; any change shows the time code's rate once it was
// switched on (Label1_Change).
void ScheduleRun::setLabel(int index, const QString &text)
{
    QString &label = m_labels[size_t(index)];
    if (label == text)
        return;
    label = text;
    emit labelChanged(index);
    if (m_timeFormatPending) {
        m_timeFormatPending = false;
        m_timeFormatShown = true;
        m_timeFormatText = m_timeCodeRate;
        emit controlsChanged();
    }
}
