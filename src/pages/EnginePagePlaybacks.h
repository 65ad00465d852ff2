/*
 * Implements the PagePlaybackView port for the page code by holding two references, one to a
 * router for questions and one to a router for commands. Members that only ask are const, while
 * those that change a playback are not, so a const view can be read but not driven. Both routers
 * are merely declared here; code that calls into them needs their full headers.
 */
#pragma once
// The button pages' questions answered by the playbacks' routers, by playback number.
#include "pages/PagePorts.h"

class PlaybackCommandRouter;
class PlaybackQueryRouter;

class EnginePagePlaybacks : public PagePlaybackView
{
public:
    // Neither router is copied or owned, so both must outlive this object.
    EnginePagePlaybacks(const PlaybackQueryRouter &queries, PlaybackCommandRouter &commands)
        : m_queries(queries), m_commands(commands)
    {
    }
    int runningPlayback(const QString &file) const override;
    int loadedPlayback(const QString &file) const override;
    int priority(int playback) const override;
    int chaseType(int playback) const override;
    bool fadingOut(int playback) const override;
    void refreshPlaybackChannels(int playback) override;
    void clearSequenceInChaser(int playback) override;
    void refreshPlaybackUsingSequence(const QString &name) override;
    void setDimmerValue(int level, int playback, bool fromProportionalMidi) override;
    void setUseSequenceFadetime(int playback, bool use) override;
    void setFadeTimeSliderValue(int playback, int value) override;
    int getMaxSteps(int playback) const override;
    int theNextStep(int playback) const override;
    void fadeFromCurrentOverride(int playback, int step, float seconds) override;
    void setoverRideCrossFadeTimes(int playback, bool on) override;
    void setCurrentCrossfadeTime(int playback, float seconds) override;

    // The loaded file names the button file: folder and base name exactly, extension ".asq" in any case.
    static bool namesFile(const QString &loaded, const QString &fileWithoutExtension);

private:
    const PlaybackQueryRouter &m_queries;
    PlaybackCommandRouter &m_commands;
};
