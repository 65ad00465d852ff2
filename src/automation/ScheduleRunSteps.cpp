// Stepping through the rows by hand, following MIDI time code, and recording the operator's actions
// into new rows.
#include "automation/ScheduleClockTexts.h"
#include "automation/ScheduleMediaPlayers.h"
#include "automation/ScheduleRun.h"
#include "automation/ScheduleRunTargets.h"
#include "core/ShowFile.h"
#include "live/MIDIEngine.h"
#include "platform/ConsoleClock.h"
#include <algorithm>

// --- stepping ----------------------------------------------------------------------------------------------

void ScheduleRun::callTheTrigger(int clickArg, int Direction)
{
    // Beats leave the schedule alone: it never follows the music.
    if (clickArg != -1)
        return;
    refreshRowTimes();
    const int next = m_rowSel + Direction;
    int target = 1;
    if (next <= m_rows.count()) {
        target = next;
        for (int r : {target, target + 1})
            if (r >= 1 && r <= int(m_rowFired.size()))
                m_rowFired[size_t(r - 1)] = 0;
    }
    // Row 0 is the grid's header: nothing to do.
    if (target < 1 || target > m_rows.count())
        return;
    if (ShowFile::trimBlanks(m_rows.cell(target, ScheduleColumn::EventType)) == QLatin1String("Restart Relative Time"))
        target = 1;
    const QString trigger = m_rows.cell(target, ScheduleColumn::Trigger);
    if (trigger == QLatin1String("Relative Time")) {
        // The clock jumps to the row's start; the tick runs it, and the rows after it in their time.
        if (relativetimego)
            m_runStartTick = m_clock.monotonicMs() - rowStartMs(target);
        else
            executeRow(target);
    } else if (trigger == QLatin1String("Manual") || trigger == QLatin1String("Media Playlist") ||
               trigger == QLatin1String("System Day/Time")) {
        executeRow(target);
    } else if (trigger == QLatin1String("Media Time")) {
        if (scheduleMediaPlayer == 1 || scheduleMediaPlayer == 2) {
            const QString start = ShowFile::trimBlanks(m_rows.cell(target, ScheduleColumn::Start));
            const double seconds = double(ScheduleRowTimes::leadingNumber(start.left(2))) * 3600 +
                                   double(ScheduleRowTimes::leadingNumber(start.left(5).right(2))) * 60 +
                                   double(ScheduleRowTimes::leadingNumber(start.right(5).left(2)));
            m_players->setPosition(scheduleMediaPlayer, seconds);
        }
    }
}

// --- MIDI time code ----------------------------------------------------------------------------------------

// One input serves the notes and the time code: switching time code off stops following it and
// leaves the input open, so the notes that drive the pages still arrive.
void ScheduleRun::toggleMidiTimeCode(int deviceIndex)
{
    clearFired();
    if (timeCodeOn() && m_midiDeviceIndex == deviceIndex) {
        m_midiDeviceIndex = -1;
        m_timeFormatShown = false;
        m_timeFormatPending = false;
        m_haveTimeCode = false;
        m_relativeCaption = RelativeTimeCaption;
        m_relativeTip = RelativeTimeTip;
    } else {
        // One device gives the time code: the one before is switched off first.
        if (timeCodeOn())
            toggleMidiTimeCode(m_midiDeviceIndex);
        m_midiDeviceIndex = deviceIndex;
        m_timeFormatPending = true;
        if (m_engine)
            m_timeCodeRate = m_engine->midiTimeCodeRate;
        m_haveTimeCode = false;
        m_relativeCaption = TimeCodeCaption;
        m_relativeTip = TimeCodeTip;
        // A device that does not open switches time code off again, once.
        if (!m_engine || !m_engine->openMidiIn(deviceIndex)) {
            m_targets.tell(QStringLiteral("MIDI time code: the MIDI input could not be opened"));
            m_midiDeviceIndex = -1;
            m_timeFormatPending = false;
            m_relativeCaption = RelativeTimeCaption;
            m_relativeTip = RelativeTimeTip;
        }
    }
    updateTimer();
    emit controlsChanged();
}

// "hh:mm:ss.ff", read once per change into numbers that the tick compares.
void ScheduleRun::timeCodeChanged(const QString &text)
{
    if (!timeCodeOn())
        return;
    const auto number = [&text](int at) {
        return at + 1 < text.size() && text[at].isDigit() && text[at + 1].isDigit()
                   ? text[at].digitValue() * 10 + text[at + 1].digitValue()
                   : -1;
    };
    const int h = number(0), m = number(3), s = number(6), f = number(9);
    if (text.size() != 11 || h < 0 || m < 0 || s < 0 || f < 0)
        return;
    m_timeCode.hours = h;
    m_timeCode.minutes = m;
    m_timeCode.seconds = s;
    m_timeCode.frames = f;
    m_haveTimeCode = true;
    setLabel(RelativeClock, text);
}

// A rate that comes after the label was shown is shown as it comes.
void ScheduleRun::timeCodeRateChanged(const QString &rate)
{
    m_timeCodeRate = rate;
    if (m_timeFormatShown && m_timeFormatText != rate) {
        m_timeFormatText = rate;
        emit controlsChanged();
    }
}

// --- recording ---------------------------------------------------------------------------------------------

void ScheduleRun::cmdRealTimeRecord_Click()
{
    if (myRecordMode) {
        myRecordMode = false;
    } else {
        myRecordMode = true;
        // The relative clock starts again from zero; a running schedule shares it.
        m_runStartTick = m_clock.monotonicMs();
    }
    updateTimer();
    emit controlsChanged();
}

// The player whose time a media-time stamp reads: the one the schedule used last, else the one that
// plays.
int ScheduleRun::recordingPlayer() const
{
    if (scheduleMediaPlayer == 1 || scheduleMediaPlayer == 2)
        return scheduleMediaPlayer;
    return m_players->playing(2) && !m_players->playing(1) ? 2 : 1;
}

// The stamp is read at the moment of the event, not at the last tick.
QString ScheduleRun::recordStartText()
{
    if (m_recordTriggerName == QLatin1String("Relative Time"))
        m_recordStartText = timeCodeOn() ? label(RelativeClock)
                                         : ScheduleClockTexts::relativeClock(m_clock.monotonicMs() - m_runStartTick);
    else if (m_recordTriggerName == QLatin1String("Media Time")) {
        const int64_t hundredths = ScheduleClockTexts::mediaHundredths(m_players->position(recordingPlayer()));
        m_recordStartText = QStringLiteral("00:") + ScheduleClockTexts::mediaMinutesSeconds(hundredths) +
                            ScheduleClockTexts::mediaFraction(hundredths);
    }
    return m_recordStartText;
}

void ScheduleRun::recordEvent(const QString &filename, const QString &State, int playback)
{
    if (!myRecordMode)
        return;
    const QString start = recordStartText();
    const QString playbackText = QString::number(playback > 0 ? playback : m_targets.currentPlayback());
    // The event goes into an empty last row: a loaded schedule's last row is kept, not written over.
    if (m_rows.rows.empty() || m_rows.rows.back() != ScheduleRow{})
        m_rows.rows.emplace_back();
    ScheduleRow &row = m_rows.rows.back();
    const auto tail = [&] {
        row[ScheduleColumn::Trigger] = m_recordTriggerName;
        row[ScheduleColumn::Start] = start;
        row[ScheduleColumn::Playback] = playbackText;
    };
    static const QLatin1String playbackEvents[] = {QLatin1String("Stop Playback"), QLatin1String("Pause Playback"),
                                                   QLatin1String("Blackout Playback"), QLatin1String("Restore Blackout")};
    static const QLatin1String strobeEvents[] = {QLatin1String("Strobe All"), QLatin1String("Strobe All Off"),
                                                 QLatin1String("Strobe Chase Off"), QLatin1String("Strobe Chase On")};
    const auto among = [&State](const auto &names) {
        return std::any_of(std::begin(names), std::end(names), [&State](QLatin1String n) { return State == n; });
    };
    if (State == QLatin1String("Sequence") || State == QLatin1String("Sequence Button")) {
        row[ScheduleColumn::EventType] = QStringLiteral("Sequence Button");
        row[ScheduleColumn::EventToExecute] = filename;
        tail();
    } else if (State == QLatin1String("Start Media File")) {
        row[ScheduleColumn::EventType] = State;
        row[ScheduleColumn::EventToExecute] = filename;
        row[ScheduleColumn::Trigger] = QStringLiteral("Relative Time");
        // What follows is stamped with the time of the media.
        m_recordTriggerName = QStringLiteral("Media Time");
        row[ScheduleColumn::Start] = start;
        row[ScheduleColumn::Playback] = playbackText;
    } else if (among(playbackEvents)) {
        row[ScheduleColumn::EventType] = State;
        row[ScheduleColumn::EventToExecute] = filename;
        tail();
    } else if (among(strobeEvents)) {
        row[ScheduleColumn::EventType] = State;
        row[ScheduleColumn::EventToExecute].clear();
        tail();
    }
    // Every report leaves an empty last row for the next one, even one that wrote nothing.
    if (m_rows.rows.back() != ScheduleRow{})
        m_rows.rows.emplace_back();
    m_rows.touch();
    m_rows.scheduleChanged = true;
    refreshRowTimes();
    emit rowsChanged();
    emit rowSelected(m_rows.count());
}
