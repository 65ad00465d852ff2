/*
 * Lets the matrix editor work against the MatrixPlaybacks interface while the requests end up at
 * the engine's playbacks. The object holds no state of its own beyond two references, one for
 * reading and one for commanding, and every override is a single forwarded call.
 */
#pragma once
// The matrix editor's playback requests answered by the playbacks' faces, by playback number.
#include "matrix/MatrixPlaybacks.h"

// Declarations are enough here because only references are held; the definitions are needed where
// the calls are made.
class PlaybackCommandRouter;
class PlaybackQueries;

class EngineMatrixPlaybacks : public MatrixPlaybacks
{
public:
    EngineMatrixPlaybacks(const PlaybackQueries &queries, PlaybackCommandRouter &commands)
        : m_queries(queries), m_commands(commands)
    {
    }
    void recieveChaserValueData(int channel, int step, int level, int playback) override;
    int sendChaserValueFromPlayback(int channel, int step, int playback) override;
    int getMaxSteps(int playback) const override;
    void setMaxStepsValue(int playback, int steps) override;
    void setCurrentStep(int playback, int step) override;
    void playLoadedSequence(int playback, bool fadeFrom, bool autoMode, bool fromStack) override;
    void stopLoadedSequence(int playback) override;
    void StepFoward(int playback) override;
    void stepBackWards(int playback) override;
    void deleteScene(int playback) override;
    void pressRecord(int playback, bool add) override;
    bool getChaserFlag(int playback) const override;
    void SendMefadeTimeFromMain(int playback, bool all) override;
    void stopAudioMatrix(int playback) override;
    int returnCurrentStep(int playback) const override;
    void setSceneStringLong(int playback, const QString &command, int step) override;
    void updateDisplayData(int playback) override;

private:
    // Neither object is owned: both must outlive this one, and being references they cannot be
    // exchanged after construction.
    const PlaybackQueries &m_queries;
    PlaybackCommandRouter &m_commands;
};
