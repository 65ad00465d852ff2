/*
 * Passes the triggers' playback requests on to the playback routers: reads go to the query router,
 * actions to the command router, and the choice of current playback to the show model. Most
 * methods only fill in the fixed flags that a trigger's request needs. Loading, clearing and
 * choosing the current playback add rules of their own. Playbacks are walked by position from 1 to
 * DocumentCount, but the commands take the playback's number.
 */
#include "triggers/EngineTriggerPlaybacks.h"
#include "core/ShowModel.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackQueryRouter.h"

// When no playback is free the manager would add a visible one: a button's playback is made here,
// hidden, before the load takes it.
void EngineTriggerPlaybacks::addHiddenPlaybackWhenNoneIsFree()
{
    // A playback is free when it is not running and has no current sequence; one such playback is
    // enough, and nothing is added. Otherwise, with 4 playbacks, the new one gets number 5.
    for (int i = 1; i <= m_queries.DocumentCount(); ++i) {
        const PlaybackView p = m_queries.playbackAt(i);
        if (p && !p.running() && p.currentSequence(false).isEmpty())
            return;
    }
    m_commands.clkAddPlaybackControl(m_queries.DocumentCount() + 1, false, false, false);
}

int EngineTriggerPlaybacks::loadSequenceInDoc(int doc, const QString &path, bool noFade, bool crossFade, int dimmer)
{
    // Doc 0 leaves the choice of playback open, so a free one has to exist before the load is
    // asked for.
    if (doc == 0)
        addHiddenPlaybackWhenNoneIsFree();
    int number = doc;
    m_commands.loadSequenceInDoc(number, path, noFade, crossFade, dimmer);
    // The check uses number as it stands after the load, not doc; callers get 0 when no playback
    // carries it.
    return m_queries.playbackNumbered(number) ? number : 0;
}

int EngineTriggerPlaybacks::documentCount() const
{
    return m_queries.DocumentCount();
}

void EngineTriggerPlaybacks::clkAddPlaybackControl(int number)
{
    m_commands.clkAddPlaybackControl(number, false, false, false);
}

int EngineTriggerPlaybacks::reportPlayBackPriority(int playback) const
{
    return m_queries.reportPlayBackPriority(playback);
}

void EngineTriggerPlaybacks::setPlaybackPriority(int playback, int priority, bool refresh)
{
    m_commands.setPlaybackPriority(playback, priority, refresh ? 1 : 0);
}

void EngineTriggerPlaybacks::fadeOutSequence(int playback)
{
    m_commands.fadeOutSequence(playback);
}

void EngineTriggerPlaybacks::hidePlayback(int playback)
{
    m_commands.hidePlayback(playback);
}

void EngineTriggerPlaybacks::stopLoadedSequence(int playback)
{
    m_commands.stopLoadedSequence(playback);
}

int EngineTriggerPlaybacks::returnChaseType(int playback) const
{
    return m_queries.returnChaseType(playback);
}

void EngineTriggerPlaybacks::setChaseMode(int playback, int mode, bool keep)
{
    m_commands.setChaseMode(playback, mode, keep);
}

void EngineTriggerPlaybacks::setPause(int playback)
{
    m_commands.setPause(playback, false);
}

void EngineTriggerPlaybacks::fadeFromCurrentOverride(int playback, int step, float crossFadeTime)
{
    m_commands.fadeFromCurrentOverride(playback, step, crossFadeTime);
}

void EngineTriggerPlaybacks::stepBackWards(int playback)
{
    m_commands.stepBackWards(playback);
}

void EngineTriggerPlaybacks::StepFoward(int playback)
{
    m_commands.StepFoward(playback);
}

void EngineTriggerPlaybacks::playLoadedSequence(int playback)
{
    // GO with the auto trigger, as the up-arrow key on a button asks.
    m_commands.playLoadedSequence(playback, false, true, false);
}

int EngineTriggerPlaybacks::getMaxSteps(int playback) const
{
    return m_queries.getMaxSteps(playback);
}

QString EngineTriggerPlaybacks::getSceneName(int playback, int step) const
{
    return m_queries.getSceneName(playback, step);
}

int EngineTriggerPlaybacks::returnCurrentStep(int playback) const
{
    return m_queries.returnCurrentStep(playback);
}

void EngineTriggerPlaybacks::setCurrentPlayback(int playback)
{
    // Zero or a negative number leaves the current playback as it was. The show model is given 16
    // bits, so numbers must stay within 32767.
    if (playback > 0)
        m_show.setCurrentPlayback(int16_t(playback));
}

void EngineTriggerPlaybacks::clearUnlockedPlaybacks()
{
    for (int i = 1; i <= m_queries.DocumentCount(); ++i) {
        const PlaybackView p = m_queries.playbackAt(i);
        // Priority 10 and above protects a playback: one at 9 is cleared and hidden, one at 10 is
        // left alone.
        if (!p || m_queries.reportPlayBackPriority(p.number()) >= 10)
            continue;
        // Taken once before the commands run, so that both address the same playback whatever
        // clearing does to the view.
        const int number = p.number();
        m_commands.clearSequenceInChaser(number);
        m_commands.hidePlayback(number);
    }
}

void EngineTriggerPlaybacks::increaseFadeTimeSliderValue(int playback)
{
    m_commands.increaseFadeTimeSliderValue(playback);
}

void EngineTriggerPlaybacks::decreaseFadeTimeSliderValue(int playback)
{
    m_commands.decreaseFadeTimeSliderValue(playback);
}

void EngineTriggerPlaybacks::wingGo(int playback)
{
    // Differs from playLoadedSequence in leaving the auto trigger flag false, and ignores numbers
    // below 1.
    if (playback > 0)
        m_commands.playLoadedSequence(playback, false, false, false);
}
