#include "matrix/EngineMatrixPlaybacks.h"
#include "engine/PlaybackManager.h"

void EngineMatrixPlaybacks::recieveChaserValueData(int channel, int step, int level, int playback)
{
    m_manager.recieveChaserValueData(channel, step, level, playback);
}

int EngineMatrixPlaybacks::sendChaserValueFromPlayback(int channel, int step, int playback)
{
    return m_manager.sendChaserValueFromPlayback(channel, step, playback);
}

int EngineMatrixPlaybacks::getMaxSteps(int playback) const
{
    return m_manager.getMaxSteps(playback);
}

void EngineMatrixPlaybacks::setMaxStepsValue(int playback, int steps)
{
    m_manager.setMaxStepsValue(playback, steps);
}

void EngineMatrixPlaybacks::setCurrentStep(int playback, int step)
{
    m_manager.setCurrentStep(playback, step);
}

void EngineMatrixPlaybacks::playLoadedSequence(int playback, bool fadeFrom, bool autoMode, bool fromStack)
{
    m_manager.playLoadedSequence(playback, fadeFrom, autoMode, fromStack);
}

void EngineMatrixPlaybacks::stopLoadedSequence(int playback)
{
    m_manager.stopLoadedSequence(playback);
}

void EngineMatrixPlaybacks::StepFoward(int playback)
{
    m_manager.StepFoward(playback);
}

void EngineMatrixPlaybacks::stepBackWards(int playback)
{
    m_manager.stepBackWards(playback);
}

void EngineMatrixPlaybacks::deleteScene(int playback)
{
    m_manager.deleteScene(playback);
}

void EngineMatrixPlaybacks::pressRecord(int playback, bool add)
{
    m_manager.pressRecord(playback, add);
}

bool EngineMatrixPlaybacks::getChaserFlag(int playback) const
{
    return m_manager.getChaserFlag(playback);
}

void EngineMatrixPlaybacks::SendMefadeTimeFromMain(int playback, bool all)
{
    m_manager.SendMefadeTimeFromMain(playback, all);
}

void EngineMatrixPlaybacks::stopAudioMatrix(int playback)
{
    m_manager.stopAudioMatrix(playback);
}

int EngineMatrixPlaybacks::returnCurrentStep(int playback) const
{
    return m_manager.returnCurrentStep(playback);
}

void EngineMatrixPlaybacks::setSceneStringLong(int playback, const QString &command, int step)
{
    m_manager.setSceneStringLong(playback, command, step);
}

void EngineMatrixPlaybacks::updateDisplayData(int playback)
{
    m_manager.updateDisplayData(playback);
}
