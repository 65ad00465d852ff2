#include "triggers/EngineTriggerPlaybacks.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"

// When no playback is free the manager would add a visible one: a button's playback is made here,
// hidden, before the load takes it.
void EngineTriggerPlaybacks::addHiddenPlaybackWhenNoneIsFree()
{
    for (int i = 1; i <= m_manager.registry().DocumentCount(); ++i) {
        const Playback *p = m_manager.registry().playbackAt(i);
        if (p && !p->getTimerStatus() && p->returnCurrentSequence(false).isEmpty())
            return;
    }
    m_manager.commands().clkAddPlaybackControl(m_manager.registry().DocumentCount() + 1, false, false, false);
}

int EngineTriggerPlaybacks::loadSequenceInDoc(int doc, const QString &path, bool noFade, bool crossFade, int dimmer)
{
    if (doc == 0)
        addHiddenPlaybackWhenNoneIsFree();
    int number = doc;
    m_manager.commands().loadSequenceInDoc(number, path, noFade, crossFade, dimmer);
    return m_manager.registry().findPlayback(number) ? number : 0;
}

int EngineTriggerPlaybacks::documentCount() const
{
    return m_manager.registry().DocumentCount();
}

void EngineTriggerPlaybacks::clkAddPlaybackControl(int number)
{
    m_manager.commands().clkAddPlaybackControl(number, false, false, false);
}

int EngineTriggerPlaybacks::reportPlayBackPriority(int playback) const
{
    return m_manager.queries().reportPlayBackPriority(playback);
}

void EngineTriggerPlaybacks::setPlaybackPriority(int playback, int priority, bool refresh)
{
    m_manager.commands().setPlaybackPriority(playback, priority, refresh ? 1 : 0);
}

void EngineTriggerPlaybacks::fadeOutSequence(int playback)
{
    m_manager.commands().fadeOutSequence(playback);
}

void EngineTriggerPlaybacks::hidePlayback(int playback)
{
    m_manager.commands().hidePlayback(playback);
}

void EngineTriggerPlaybacks::stopLoadedSequence(int playback)
{
    m_manager.commands().stopLoadedSequence(playback);
}

int EngineTriggerPlaybacks::returnChaseType(int playback) const
{
    return m_manager.queries().returnChaseType(playback);
}

void EngineTriggerPlaybacks::setChaseMode(int playback, int mode, bool keep)
{
    m_manager.commands().setChaseMode(playback, mode, keep);
}

void EngineTriggerPlaybacks::setPause(int playback)
{
    m_manager.commands().setPause(playback, false);
}

void EngineTriggerPlaybacks::fadeFromCurrentOverride(int playback, int step, float crossFadeTime)
{
    m_manager.commands().fadeFromCurrentOverride(playback, step, crossFadeTime);
}

void EngineTriggerPlaybacks::stepBackWards(int playback)
{
    m_manager.commands().stepBackWards(playback);
}

void EngineTriggerPlaybacks::StepFoward(int playback)
{
    m_manager.commands().StepFoward(playback);
}

void EngineTriggerPlaybacks::playLoadedSequence(int playback)
{
    // GO with the auto trigger, as the up-arrow key on a button asks.
    m_manager.commands().playLoadedSequence(playback, false, true, false);
}

int EngineTriggerPlaybacks::getMaxSteps(int playback) const
{
    return m_manager.queries().getMaxSteps(playback);
}

QString EngineTriggerPlaybacks::getSceneName(int playback, int step) const
{
    return m_manager.queries().getSceneName(playback, step);
}

int EngineTriggerPlaybacks::returnCurrentStep(int playback) const
{
    return m_manager.queries().returnCurrentStep(playback);
}

void EngineTriggerPlaybacks::setCurrentPlayback(int playback)
{
    if (playback > 0)
        m_manager.show().setCurrentPlayback(int16_t(playback));
}

void EngineTriggerPlaybacks::clearUnlockedPlaybacks()
{
    for (int i = 1; i <= m_manager.registry().DocumentCount(); ++i) {
        const Playback *p = m_manager.registry().playbackAt(i);
        if (!p || m_manager.queries().reportPlayBackPriority(p->myPlaybackNumber) >= 10)
            continue;
        const int number = p->myPlaybackNumber;
        m_manager.commands().clearSequenceInChaser(number);
        m_manager.commands().hidePlayback(number);
    }
}

void EngineTriggerPlaybacks::increaseFadeTimeSliderValue(int playback)
{
    m_manager.commands().increaseFadeTimeSliderValue(playback);
}

void EngineTriggerPlaybacks::decreaseFadeTimeSliderValue(int playback)
{
    m_manager.commands().decreaseFadeTimeSliderValue(playback);
}

void EngineTriggerPlaybacks::wingGo(int playback)
{
    if (playback > 0)
        m_manager.commands().playLoadedSequence(playback, false, false, false);
}
