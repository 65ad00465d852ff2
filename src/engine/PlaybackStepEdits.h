#pragma once
// The step data the editors and the manager read and write one value at a time (levels, scene names,
// step commands, times, the wait-for-GO flag), and the undo snapshots of the levels. Owned by its
// Playback (Playback::stepEdits()).
#include <QString>

class Playback;
class clsUndoElements;

class PlaybackStepEdits
{
public:
    explicit PlaybackStepEdits(Playback &playback) : m_playback(playback) {}

    bool returnCurrentAutoGO() const;
    QString getSceneStringLong(int stepNumber) const;
    void setSceneStringLong(const QString &theString, int stepNumber);
    void setAllFadeValues(int txtIndex);
    int addUndo();
    void clearUndo();
    int undo();
    int returnValueOfStep1(int theChannel) const;
    void setSceneNameForPlayback(int stepNumber, const QString &scenename);
    QString getSceneNameForPlayback(int stepNumber) const;
    // Writes one level into a step when the ownership test allows it and the level is 0 .. 255;
    // a step past the end makes the sequence that long, whether the level is written or not.
    void updateChaserValue(int channel, int step, int value, int playback);
    // A live write reached a playback loaded from a file: the run takes its channels again.
    void markAlteredLive();
    int sendChaserValue(int channel, int step, int playback) const;
    int getChaserValueTotal(int channel, int playback, int startStep) const;
    void setWaitForGO(bool theValue);
    void giveMeFadeTimes(int forStep, float &fadeUp, float &fadeDown, float &delayDown, float &delayUp,
                         float &follow) const;
    void setMyFadeTimes(int forStep, float fadeUp, float fadeDown, float delayDown, float delayUp, float follow);
    // A change to the steps (a command, a time, a name, a scene) waits to be saved: the exit offers
    // the save, as it does for a recorded scene.
    void markStepsEdited();

private:
    friend class Playback;
    bool growForWrite(int step);
    void restoreSnapshot(const clsUndoElements &snapshot);
    Playback &m_playback;
};
