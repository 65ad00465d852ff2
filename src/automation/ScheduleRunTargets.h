#pragma once
// What the schedule run does to the rest of the console: the playbacks, the main desk's stop and OFF,
// the multi buttons and faces of the button page, and the status line. The console's answer is
// built with the Scheduler's windows (the main desk is a window); tests record the calls.
#include <QString>

class ScheduleRunTargets
{
public:
    virtual ~ScheduleRunTargets() = default;
    virtual int currentPlayback() const = 0;
    virtual void setCurrentPlayback(int playback) = 0;
    // The playbacks that exist are numbered 1 .. DocumentCount.
    virtual int DocumentCount() const = 0;
    // The playback runs.
    virtual bool getChaserFlag(int playback) const = 0;
    // Toggles the playback between running and paused (setPause(p, False)).
    virtual void setPause(int playback) = 0;
    // Toggles it the way a "Pause Playback" row does (setTimerStatus(p, False)).
    virtual void setTimerStatus(int playback) = 0;
    virtual void stopLoadedSequence(int playback) = 0;
    virtual void blackOutPlaybacks(int playback, bool state, bool allPlaybacks) = 0;
    // Loads the sequence file into the playback and starts it with a fade from the present output.
    virtual void playSequence(int playback, const QString &path) = 0;
    // The main desk: stopchase(button, fromChase) on the current playback; its OFF pressed with the
    // right mouse button, which never stops a schedule.
    virtual void stopchase(int button, bool fromChase) = 0;
    virtual void offWithRightButton() = 0;
    // The page's multi buttons released; a multi-button file read and each of its sequences started.
    virtual void clearMultiCollection() = 0;
    virtual void startMulti(const QString &path) = 0;
    // The faces of the current page's buttons drawn again.
    virtual void refreshPageOnly() = 0;
    // The folder sequence and multi-button rows name their files in.
    virtual QString sequencesFolder() const = 0;
    // Tells the operator without a box (the status line).
    virtual void tell(const QString &text) = 0;
};
