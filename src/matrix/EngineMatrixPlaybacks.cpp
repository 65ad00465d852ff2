/*
 * Passes the matrix editor's playback requests on, arguments unchanged, to one of two objects: the
 * const readers ask m_queries, everything else goes to m_commands. Nothing is checked, stored or
 * converted on the way, so playback, channel and step numbers arrive exactly as the editor gave
 * them, and any range rule has to be kept by the caller or the receiver.
 */
#include "matrix/EngineMatrixPlaybacks.h"
#include "engine/PlaybackCommandRouter.h"

void EngineMatrixPlaybacks::recieveChaserValueData(int channel, int step, int level, int playback)
{
    m_commands.recieveChaserValueData(channel, step, level, playback);
}

int EngineMatrixPlaybacks::sendChaserValueFromPlayback(int channel, int step, int playback)
{
    // Returns a value yet goes through the command side, so unlike the readers this method is not
    // const.
    return m_commands.sendChaserValueFromPlayback(channel, step, playback);
}

int EngineMatrixPlaybacks::getMaxSteps(int playback) const
{
    // Asked anew on each call; no step count is kept here that could go stale after
    // setMaxStepsValue().
    return m_queries.getMaxSteps(playback);
}

void EngineMatrixPlaybacks::setMaxStepsValue(int playback, int steps)
{
    m_commands.setMaxStepsValue(playback, steps);
}

void EngineMatrixPlaybacks::setCurrentStep(int playback, int step)
{
    m_commands.setCurrentStep(playback, step);
}

void EngineMatrixPlaybacks::playLoadedSequence(int playback, bool fadeFrom, bool autoMode, bool fromStack)
{
    m_commands.playLoadedSequence(playback, fadeFrom, autoMode, fromStack);
}

void EngineMatrixPlaybacks::stopLoadedSequence(int playback)
{
    m_commands.stopLoadedSequence(playback);
}

void EngineMatrixPlaybacks::StepFoward(int playback)
{
    m_commands.StepFoward(playback);
}

void EngineMatrixPlaybacks::stepBackWards(int playback)
{
    m_commands.stepBackWards(playback);
}

void EngineMatrixPlaybacks::deleteScene(int playback)
{
    m_commands.deleteScene(playback);
}

void EngineMatrixPlaybacks::pressRecord(int playback, bool add)
{
    m_commands.pressRecord(playback, add);
}

bool EngineMatrixPlaybacks::getChaserFlag(int playback) const
{
    return m_queries.getChaserFlag(playback);
}

void EngineMatrixPlaybacks::SendMefadeTimeFromMain(int playback, bool all)
{
    m_commands.SendMefadeTimeFromMain(playback, all);
}

void EngineMatrixPlaybacks::stopAudioMatrix(int playback)
{
    m_commands.stopAudioMatrix(playback);
}

int EngineMatrixPlaybacks::returnCurrentStep(int playback) const
{
    // Like the step count, the current step is read through and not remembered from
    // setCurrentStep().
    return m_queries.returnCurrentStep(playback);
}

void EngineMatrixPlaybacks::setSceneStringLong(int playback, const QString &command, int step)
{
    m_commands.setSceneStringLong(playback, command, step);
}

void EngineMatrixPlaybacks::updateDisplayData(int playback)
{
    m_commands.updateDisplayData(playback);
}
