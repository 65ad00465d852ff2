#pragma once
// What the matrix editor does to the playbacks: one level into a step and back, the step count,
// the current step, play, stop, step, delete and record, the main desk's times into the steps. The
// playback manager answers (EngineMatrixPlaybacks); tests record the order of the calls.
//
// `MatrixPlaybacks` (the playback calls, answered by `EngineMatrixPlaybacks` over the manager) and
// `MatrixEditorDesk` (the main desk's fade time, override box, clear-all, the properties dialog,
// the addressing window); tests record both.
#include <QString>

class MatrixPlaybacks
{
public:
    virtual ~MatrixPlaybacks() = default;
    // A level lands only where the playback may own the channel.
    virtual void recieveChaserValueData(int channel, int step, int level, int playback) = 0;
    virtual int sendChaserValueFromPlayback(int channel, int step, int playback) = 0;
    virtual int getMaxSteps(int playback) const = 0;
    virtual void setMaxStepsValue(int playback, int steps) = 0;
    virtual void setCurrentStep(int playback, int step) = 0;
    virtual void playLoadedSequence(int playback, bool fadeFrom, bool autoMode, bool fromStack) = 0;
    virtual void stopLoadedSequence(int playback) = 0;
    virtual void StepFoward(int playback) = 0;
    virtual void stepBackWards(int playback) = 0;
    virtual void deleteScene(int playback) = 0;
    virtual void pressRecord(int playback, bool add) = 0;
    // The playback runs.
    virtual bool getChaserFlag(int playback) const = 0;
    virtual void SendMefadeTimeFromMain(int playback, bool all) = 0;
    // The playback's sound-to-matrix drawing ends.
    virtual void stopAudioMatrix(int playback) = 0;
    // The step the playback shows, its command text, and the playback window's step grid shown anew.
    virtual int returnCurrentStep(int playback) const = 0;
    virtual void setSceneStringLong(int playback, const QString &command, int step) = 0;
    virtual void updateDisplayData(int playback) = 0;
};
