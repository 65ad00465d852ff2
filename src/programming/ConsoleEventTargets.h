#pragma once
// The step-command executor's targets in the running console: the playbacks by number, the show's
// current playback and shortcut assignments, and the later windows through their hooks
// (ButtonPageHooks, ShortcutWindowPort, SubmasterFaderPort, StepSchedulePort, StepMediaPort).
#include "programming/EventEngineTargets.h"
#include <QString>

class HookRegistry;
class PlaybackCommandRouter;
class PlaybackQueryRouter;
class ShowModel;

class ConsoleEventTargets : public EventEngineTargets
{
public:
    // commands, queries: the playbacks' by-number commands and reads (the fade from the current
    // levels, the chase mode, the sound matrix and the slider are beyond their interfaces).
    ConsoleEventTargets(PlaybackCommandRouter &commands, const PlaybackQueryRouter &queries, ShowModel &show,
                        HookRegistry &hooks, QString dataRoot);

    // A sequence path as a step command holds it. One written on another computer
    // ("C:\...\Sequences\Show\x.ASQ") is found again below this console's own Sequences folder,
    // and so is a name without a folder of its own ("Show\x.ASQ").
    QString localSequencePath(const QString &stored) const;

    void stopLoadedSequence(int playback) override;
    void playLoadedSequence(int playback, bool fadeFrom, bool autoMode, bool fromStack) override;
    void setTimerStatus(int playback) override;
    void clkAddPlaybackControl(int forceNumber) override;
    void loadSequenceInDoc(int playback, const QString &sequenceFile) override;
    void fadeFromCurrent(int playback, int step) override;
    void setChaseMode(int playback, int chaseMode, bool save) override;
    double getSliderValue(int playback) const override;
    void startAudioMatrix(const QString &matrixName, int frontColor, int backColor, int mode, int playback) override;
    int runningPlaybackOf(const QString &sequenceName) const override;
    int currentPlayback() const override;
    void setCurrentPlayback(int playback) override;

    void refreshPageOnly() override;
    QString shortcutToolTip(int index) const override;
    void pressShortcut(int index) override;
    int submasterFaderCount() const override;
    double submasterFaderMaximum(int fader) const override;
    void setSubmasterFader(int fader, double value) override;
    void startSchedule(const QString &scheduleFile) override;
    void showMedia(const QString &mediaFile, const QString &sequenceFile, int fadeTime, const QString &notes) override;

private:
    QString sequenceRoot() const;

    PlaybackCommandRouter &m_commands;
    const PlaybackQueryRouter &m_queries;
    ShowModel &m_show;
    HookRegistry &m_hooks;
    QString m_dataRoot;
};
