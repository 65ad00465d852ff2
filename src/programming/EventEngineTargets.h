#pragma once
// Everything the step-command executor (clsEventEngine) acts on: the playbacks by number, the
// current playback, the button page, and the windows of later subsystems (the shortcut window, the
// submaster faders, the scheduler, the video output). ConsoleEventTargets answers it for the
// running console; tests answer it with a recording fake.
#include <QString>

class EventEngineTargets
{
public:
    virtual ~EventEngineTargets() = default;

    // --- the playbacks (the playback manager's members of the same names) ---------------------------
    virtual void stopLoadedSequence(int playback) = 0;
    virtual void playLoadedSequence(int playback, bool fadeFrom, bool autoMode, bool fromStack) = 0;
    // Run and pause of that playback alone.
    virtual void setTimerStatus(int playback) = 0;
    // Makes sure a playback window with this number exists.
    virtual void clkAddPlaybackControl(int forceNumber) = 0;
    // Loads the file into the playback and starts it with a fade from the present output.
    virtual void loadSequenceInDoc(int playback, const QString &sequenceFile) = 0;
    virtual void fadeFromCurrent(int playback, int step) = 0;
    virtual void setChaseMode(int playback, int chaseMode, bool save) = 0;
    // The playback's fade-time slider.
    virtual double getSliderValue(int playback) const = 0;
    virtual void startAudioMatrix(const QString &matrixName, int frontColor, int backColor, int mode,
                                  int playback) = 0;
    // The running playback that has this sequence (named below the Sequences folder) loaded, 0 for none.
    virtual int runningPlaybackOf(const QString &sequenceName) const = 0;
    virtual int currentPlayback() const = 0;
    virtual void setCurrentPlayback(int playback) = 0;

    // --- the button page and the windows of later subsystems -----------------------------------------
    virtual void refreshPageOnly() = 0;
    // The sequence assigned to shortcut button index (1 .. 511), its tool-tip text; empty when none.
    virtual QString shortcutToolTip(int index) const = 0;
    // A press of shortcut button index that did not come from the mouse.
    virtual void pressShortcut(int index) = 0;
    virtual int submasterFaderCount() const = 0;
    virtual double submasterFaderMaximum(int fader) const = 0;
    // Sets the fader's value in percent and runs its change handler.
    virtual void setSubmasterFader(int fader, double value) = 0;
    // Loads the schedule file (an empty name lets the scheduler ask), starts it and shows the scheduler.
    virtual void startSchedule(const QString &scheduleFile) = 0;
    // Puts a picture or video file on the video output for the sequence.
    virtual void showMedia(const QString &mediaFile, const QString &sequenceFile, int fadeTime,
                           const QString &notes) = 0;
};
