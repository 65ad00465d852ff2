#include "matrix/EngineMatrixPlaybacks.h"
#include "engine/PlaybackManager.h"

void EngineMatrixPlaybacks::recieveChaserValueData(int channel, int step, int level, int playback)
{
    m_manager.commands().recieveChaserValueData(channel, step, level, playback);
}

int EngineMatrixPlaybacks::sendChaserValueFromPlayback(int channel, int step, int playback)
{
    return m_manager.commands().sendChaserValueFromPlayback(channel, step, playback);
}

int EngineMatrixPlaybacks::getMaxSteps(int playback) const
{
    return m_manager.queries().getMaxSteps(playback);
}

void EngineMatrixPlaybacks::setMaxStepsValue(int playback, int steps)
{
    m_manager.commands().setMaxStepsValue(playback, steps);
}

void EngineMatrixPlaybacks::setCurrentStep(int playback, int step)
{
    m_manager.commands().setCurrentStep(playback, step);
}

void EngineMatrixPlaybacks::playLoadedSequence(int playback, bool fadeFrom, bool autoMode, bool fromStack)
{
    m_manager.commands().playLoadedSequence(playback, fadeFrom, autoMode, fromStack);
}

void EngineMatrixPlaybacks::stopLoadedSequence(int playback)
{
    m_manager.commands().stopLoadedSequence(playback);
}

void EngineMatrixPlaybacks::StepFoward(int playback)
{
    m_manager.commands().StepFoward(playback);
}

void EngineMatrixPlaybacks::stepBackWards(int playback)
{
    m_manager.commands().stepBackWards(playback);
}

void EngineMatrixPlaybacks::deleteScene(int playback)
{
    m_manager.commands().deleteScene(playback);
}

void EngineMatrixPlaybacks::pressRecord(int playback, bool add)
{
    m_manager.commands().pressRecord(playback, add);
}

bool EngineMatrixPlaybacks::getChaserFlag(int playback) const
{
    return m_manager.queries().getChaserFlag(playback);
}

void EngineMatrixPlaybacks::SendMefadeTimeFromMain(int playback, bool all)
{
    m_manager.commands().SendMefadeTimeFromMain(playback, all);
}

void EngineMatrixPlaybacks::stopAudioMatrix(int playback)
{
    m_manager.commands().stopAudioMatrix(playback);
}

int EngineMatrixPlaybacks::returnCurrentStep(int playback) const
{
    return m_manager.queries().returnCurrentStep(playback);
}

void EngineMatrixPlaybacks::setSceneStringLong(int playback, const QString &command, int step)
{
    m_manager.commands().setSceneStringLong(playback, command, step);
}

void EngineMatrixPlaybacks::updateDisplayData(int playback)
{
    m_manager.commands().updateDisplayData(playback);
}
