#include "pages/EnginePagePlaybacks.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackQueryRouter.h"
#include "platform/Paths.h"

bool EnginePagePlaybacks::namesFile(const QString &loaded, const QString &fileWithoutExtension)
{
    const QString a = Paths::normalise(loaded);
    const QString b = Paths::normalise(fileWithoutExtension);
    return a.size() == b.size() + 4 && a.startsWith(b) && a.endsWith(QLatin1String(".asq"), Qt::CaseInsensitive);
}

int EnginePagePlaybacks::runningPlayback(const QString &file) const
{
    for (int i = 1; i <= m_queries.DocumentCount(); ++i) {
        const PlaybackView p = m_queries.playbackAt(i);
        if (!p || !namesFile(p.currentSequence(false), file))
            continue;
        const int number = p.number();
        if (m_queries.getChaserFlag(number))
            return number;
        // A cue list waiting for GO between its steps runs too, once it has run since it was loaded.
        // Merely holding the file (the playback it was recorded and saved on, or loaded into and not
        // started) is no run of the button: its press must not stop that playback.
        if (p.ranSinceLoad() && (m_queries.getCurrentAutoGo(number) || m_queries.returnGoMode(number)))
            return number;
    }
    return 0;
}

int EnginePagePlaybacks::loadedPlayback(const QString &file) const
{
    for (int i = 1; i <= m_queries.DocumentCount(); ++i) {
        const PlaybackView p = m_queries.playbackAt(i);
        if (p && namesFile(p.sequenceFile(), file))
            return p.number();
    }
    return 0;
}

int EnginePagePlaybacks::priority(int playback) const
{
    return m_queries.reportPlayBackPriority(playback);
}

int EnginePagePlaybacks::chaseType(int playback) const
{
    return m_queries.returnChaseType(playback);
}

bool EnginePagePlaybacks::fadingOut(int playback) const
{
    return m_queries.returnFadeOutStatus(playback);
}

void EnginePagePlaybacks::refreshPlaybackChannels(int playback)
{
    m_commands.refreshPlaybackChannels(playback);
}

void EnginePagePlaybacks::clearSequenceInChaser(int playback)
{
    m_commands.clearSequenceInChaser(playback);
}

void EnginePagePlaybacks::refreshPlaybackUsingSequence(const QString &name)
{
    m_commands.refreshPlaybackUsingSequence(name);
}

void EnginePagePlaybacks::setDimmerValue(int level, int playback, bool fromProportionalMidi)
{
    m_commands.setDimmerValue(level, playback, fromProportionalMidi);
}

void EnginePagePlaybacks::setUseSequenceFadetime(int playback, bool use)
{
    m_commands.setUseSequenceFadetime(playback, use);
}

void EnginePagePlaybacks::setFadeTimeSliderValue(int playback, int value)
{
    m_commands.setFadeTimeSliderValue(playback, value);
}

int EnginePagePlaybacks::getMaxSteps(int playback) const
{
    return m_queries.getMaxSteps(playback);
}

int EnginePagePlaybacks::theNextStep(int playback) const
{
    return m_queries.theNextStep(playback);
}

void EnginePagePlaybacks::fadeFromCurrentOverride(int playback, int step, float seconds)
{
    m_commands.fadeFromCurrentOverride(playback, step, seconds);
}

void EnginePagePlaybacks::setoverRideCrossFadeTimes(int playback, bool on)
{
    m_commands.setoverRideCrossFadeTimes(playback, on);
}

void EnginePagePlaybacks::setCurrentCrossfadeTime(int playback, float seconds)
{
    m_commands.setCurrentCrossfadeTime(playback, seconds);
}
