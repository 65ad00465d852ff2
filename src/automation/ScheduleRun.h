#pragma once
// The schedule and its run: the rows the Scheduler window edits, and the run that makes them happen
// on their own. A child of the console, so a schedule started from a timeline button, a step command
// or the window goes on whether the window is shown or not.
//
// The tick (every 71 ms) finds each row's trigger due or not: relative time since the start, time of
// day, weekday and time, the position of the media the schedule plays, the end of that media, MIDI
// time code, or the daily "Loop" restart. A due row is executed (executeRow) and marked, so it runs
// once per run; the next relative row to come also has a timer of its own, so it starts at its time
// after the Start rather than on the tick after it. The run can be paused and resumed, stepped row
// by row, made to follow MIDI time code, and can record what the operator does into new rows. A
// start names, on the status line, the rows no tick can ever find due.
//
// Nothing here opens a box: the tick, the steps and the callers from other windows tell failures on
// the status line. What the window shows (labels, button colours, captions) is kept here and told
// by signals.
//
// The rows and their run, a child of the console so a schedule runs on with its window closed.
// Start and stop (`Command2_Click`), `pauseSchedule`, the 71 ms tick (`Scheduletimer_Timer`, on the
// console's clock, running only while a run, time code, recording or the shown window needs it),
// the due test of every trigger over `ScheduleRowTimes` (each row's cells read once per change, so
// the tick parses and allocates nothing per row), the clock labels (`ScheduleClockTexts`),
// `executeRow` (`ScheduleRunExecute.cpp`), stepping, MIDI time code and recording
// (`ScheduleRunSteps.cpp`); the row commands and dropped files, each row keeping its mark and start
// while rows move during a run. Failures go to the status line, never into a box. It never touches
// `ShowModel::sequenceChanged`.
#include "automation/ScheduleRowTimes.h"
#include "automation/ScheduleRows.h"
#include "core/HookRegistry.h"
#include "live/MidiTimeCode.h"
#include "platform/ConsoleTimer.h"
#include <QObject>
#include <QPointer>
#include <array>
#include <vector>

class ConsoleClock;
class MIDIEngine;
class ScheduleMediaPlayers;
class ScheduleRunTargets;

class ScheduleRun : public QObject
{
    Q_OBJECT
public:
    static constexpr int TickMs = 71;
    static constexpr int64_t DayMs = 86'400'000;
    static constexpr int Green = 65280, Red = 255, Black = 0, LightGrey = 14737632, Orange = 33023;
    static inline const QString NoEventsActive = QStringLiteral("No Events Active");
    static inline const QString AllEventsStopped = QStringLiteral("All Events Stopped");
    static inline const QString ExecuteFailed = QStringLiteral("Execute Event:  Problem found in schedule");
    static inline const QString RelativeTimeCaption = QStringLiteral("Relative Time:");
    static inline const QString RelativeTimeTip = QStringLiteral("Time From the start of 'play'");
    static inline const QString TimeCodeCaption = QStringLiteral("MTC/SMPTE:");
    static inline const QString TimeCodeTip = QStringLiteral("MIDI TIME CODE");
    static inline const QString NotApplicable = QStringLiteral("Not Apllicable");
    // Told at a start, followed by the rows the run will never find due, each with its reason.
    static inline const QString IdleRowsTold = QStringLiteral("Rows that will not run on their own: ");

    // The value labels Label1(0) … Label1(5).
    enum Label : int { SystemTime = 0, SystemDay = 1, RelativeClock = 2, Status = 3, MediaTime = 4, MediaFraction = 5 };
    static constexpr int LabelCount = 6;

    // engine: the MIDI input time code comes from (nullptr: none).
    ScheduleRun(ConsoleClock &clock, HookRegistry &hooks, ScheduleRunTargets &targets, MIDIEngine *engine,
                QObject *parent = nullptr);
    ~ScheduleRun() override;

    // --- the schedule ---------------------------------------------------------------------------------
    ScheduleRows &rows() { return m_rows; }
    const ScheduleRows &rows() const { return m_rows; }
    const QString &currentScheduleFile() const { return m_currentScheduleFile; }
    // Reads the schedule file over the rows. False with the reason, the rows as they were.
    bool loadScheduleFile(const QString &path, QString *reason = nullptr);
    // A fresh schedule of one empty row, as a new window shows.
    void resetRows();
    // The start of a row was edited: it may run again.
    void startEdited(int row);
    // The row commands of the Edit menu and dropped files (ScheduleRows' own), each row keeping its
    // mark and its start: a run goes on while the operator edits, and a row that ran does not run
    // again, nor is one still to come passed over, because rows moved around it.
    void insertEvent(int currentRow);
    bool removeEvent(int row);
    int dropFiles(const QStringList &paths);

    // --- the run --------------------------------------------------------------------------------------
    bool relativetimego = false;
    bool scheduleRunning = false;
    bool myRecordMode = false;
    // 0 starts, 1 stops.
    void Command2_Click(int index);
    // Pauses a running schedule, or resumes a paused one.
    void pauseSchedule();
    bool paused() const { return !m_timerEnabled; }
    // One tick of Scheduletimer (the timer calls it; tests call it by hand).
    void Scheduletimer_Timer();
    // Does what row r says (r below 1 is row 1).
    void executeRow(int row);
    bool rowFired(int row) const;
    int64_t rowStartMs(int row) const;
    int64_t relativeElapsedMs() const { return m_relativeElapsedMs; }
    // 1 or 2: the media player the schedule started a file in last; 0 until then.
    int scheduleMediaPlayer = 0;

    // --- stepping and time code ------------------------------------------------------------------------
    // clickArg -1 is a step by the operator (Direction 1 forward, -1 back); anything else is a beat,
    // which never steps the schedule.
    void callTheTrigger(int clickArg, int Direction);
    void StepFoward_Click() { callTheTrigger(-1, 1); }
    void StepPrevious_Click() { callTheTrigger(-1, -1); }
    // The selection's end row: the last row executed, or the row the operator picked.
    int rowSel() const { return m_rowSel; }
    void setRowSel(int row);
    // Time code from entry deviceIndex of the MIDI device menu on, or off when it is on.
    void toggleMidiTimeCode(int deviceIndex);
    bool timeCodeOn() const { return m_midiDeviceIndex >= 0; }
    int midiDeviceIndex() const { return m_midiDeviceIndex; }
    // The time code and its rate as the MIDI engine publishes them.
    void timeCodeChanged(const QString &text);
    void timeCodeRateChanged(const QString &rate);

    // --- recording --------------------------------------------------------------------------------------
    void cmdRealTimeRecord_Click();
    // The row's playback: the one given, or the current playback when none (0) is given.
    void recordEvent(const QString &filename, const QString &State, int playback = 0);
    const QString &recordTriggerName() const { return m_recordTriggerName; }

    // --- what the window shows -----------------------------------------------------------------------
    const QString &label(int index) const { return m_labels[size_t(index)]; }
    int command2Colour(int index) const { return m_command2Colour[size_t(index & 1)]; }
    int pauseColour() const { return m_pauseColour; }
    const QString &relativeCaption() const { return m_relativeCaption; }
    const QString &relativeCaptionTip() const { return m_relativeTip; }
    bool gridEnabled() const { return !timeCodeOn(); }
    bool timeFormatShown() const { return m_timeFormatShown; }
    const QString &timeFormatText() const { return m_timeFormatText; }
    // The window is shown: the system time and day are kept only then.
    void setWindowShown(bool shown);
    bool timerActive() const { return m_timer.isActive(); }

signals:
    void labelChanged(int index);
    // Colours, captions, the time-code entry, recording or the grid's enabled state changed.
    void controlsChanged();
    // The rows were replaced or grew (a load, a recorded event).
    void rowsChanged();
    // The selection moved to a row (and the grid shows it at its top).
    void rowSelected(int row);
    // The cell editors are to be hidden (a start or stop).
    void hideEditors();

private:
    void start();
    void tellIdleRows();
    void stop();
    void startOrStopSteps();
    void forgetPausedByStop();
    void setLabel(int index, const QString &text);
    void setColours(int start, int stop, int pause);
    void clearFired();
    void rowInsertedAt(size_t index);
    void parseRowStarts();
    void refreshRowTimes();
    void tickRows(int64_t nowMs);
    void armDueTimer(int64_t nowMs);
    bool due(int r, const ScheduleRowTimes &t, int64_t nowMs);
    void updateRelativeClock(int64_t nowMs);
    void updateMediaDisplay();
    void updateSystemLabels(int64_t nowMs);
    void updateTimer();
    int64_t timeCodeSeconds() const;
    double mediaPosition() const;
    int recordingPlayer() const;
    QString recordStartText();

    // executeRow's parts.
    bool readPlayback(int r, QString *problem);
    void doEvent(int r, const QString &type);
    void startMediaFile(int r);
    void loadScheduleRow(int r);
    void sequenceOrMulti(int r);
    void markAndShow(int r, bool show);
    void forPlaybacks(void (ScheduleRunTargets::*action)(int));
    void failRow(int r, const QString &problem);

    ConsoleClock &m_clock;
    ScheduleRunTargets &m_targets;
    HookSlot<ScheduleMediaPlayers> m_players;
    QPointer<MIDIEngine> m_engine;

    ScheduleRows m_rows;
    QString m_currentScheduleFile;
    // Per row (index r - 1): the relative start, the mark of a row executed, the cells read once.
    std::vector<int64_t> m_rowStartMs;
    std::vector<char> m_rowFired;
    std::vector<ScheduleRowTimes> m_rowTimes;
    uint64_t m_timesRevision = ~uint64_t(0);

    ConsoleTimer m_timer;
    ConsoleTimer m_dueTimer; // the next relative row's own time
    int64_t m_dueAt = 0;
    bool m_timerEnabled = true;
    bool m_windowShown = false;
    int64_t m_runStartTick = 0;
    int64_t m_runStartDateMs = 0;
    int64_t m_relativeElapsedMs = 0;
    int m_tickSecondOfDay = 0;
    int m_tickWeekday = 0;
    int m_rowSel = 0;
    bool m_mediaEnded = false;
    int64_t m_mediaHundredths = 0;

    std::vector<char> m_pausedPlaybacks;
    std::array<bool, 2> m_playerPausedBySchedule{};

    int m_rowPlayback = 1;
    bool m_rowAllPlaybacks = false;

    int m_midiDeviceIndex = -1;
    bool m_haveTimeCode = false;
    MidiTimeCode::Reading m_timeCode;
    QString m_timeCodeText;
    QString m_timeCodeRate;
    bool m_timeFormatPending = false;
    bool m_timeFormatShown = false;
    QString m_timeFormatText;

    QString m_recordTriggerName = QStringLiteral("Relative Time");
    QString m_recordStartText;

    std::array<QString, LabelCount> m_labels;
    std::array<int, 2> m_command2Colour{Black, Black};
    int m_pauseColour = Orange;
    QString m_relativeCaption = RelativeTimeCaption;
    QString m_relativeTip = RelativeTimeTip;
};
