/*
 * Declares the adapter through which button presses and the control wing reach the playback engine
 * by playback number. It keeps no playback state of its own: each call is answered from the
 * routers or the show model at that moment, so a result can be out of date after the next command.
 */
#pragma once
// The presses' playback requests answered by the playbacks' routers: the by-number reads and commands,
// and the show model for the current playback.
#include "triggers/TriggerPlaybacks.h"

class PlaybackCommandRouter;
class PlaybackQueryRouter;
class ShowModel;

class EngineTriggerPlaybacks : public TriggerPlaybacks
{
public:
    // Only references are kept, so both routers and the show model must outlive this object.
    EngineTriggerPlaybacks(const PlaybackQueryRouter &queries, PlaybackCommandRouter &commands, ShowModel &show)
        : m_queries(queries), m_commands(commands), m_show(show)
    {
    }
    // Doc 0 asks for any free playback; the result is the playback's number, or 0 when there is
    // none.
    int loadSequenceInDoc(int doc, const QString &path, bool noFade, bool crossFade, int dimmer) override;
    int documentCount() const override;
    void clkAddPlaybackControl(int number) override;
    int reportPlayBackPriority(int playback) const override;
    void setPlaybackPriority(int playback, int priority, bool refresh) override;
    void fadeOutSequence(int playback) override;
    void hidePlayback(int playback) override;
    void stopLoadedSequence(int playback) override;
    int returnChaseType(int playback) const override;
    void setChaseMode(int playback, int mode, bool keep) override;
    void setPause(int playback) override;
    void fadeFromCurrentOverride(int playback, int step, float crossFadeTime) override;
    void stepBackWards(int playback) override;
    void StepFoward(int playback) override;
    void playLoadedSequence(int playback) override;
    void increaseFadeTimeSliderValue(int playback) override;
    void decreaseFadeTimeSliderValue(int playback) override;
    void wingGo(int playback) override;
    int getMaxSteps(int playback) const override;
    QString getSceneName(int playback, int step) const override;
    int returnCurrentStep(int playback) const override;
    void setCurrentPlayback(int playback) override;
    // Spares playbacks of priority 10 or higher.
    void clearUnlockedPlaybacks() override;

private:
    // Called only for a load into doc 0, before the load itself.
    void addHiddenPlaybackWhenNoneIsFree();
    const PlaybackQueryRouter &m_queries;
    PlaybackCommandRouter &m_commands;
    ShowModel &m_show;
};
