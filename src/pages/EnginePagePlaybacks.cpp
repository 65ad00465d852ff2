#include "pages/EnginePagePlaybacks.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackQueryRouter.h"
#include "platform/EngineLock.h"
#include "platform/Paths.h"

bool EnginePagePlaybacks::namesFile(const QString &loaded, const QString &fileWithoutExtension)
{
    const QString a = Paths::normalise(loaded);
    const QString b = Paths::normalise(fileWithoutExtension);
    return a.size() == b.size() + 4 && a.startsWith(b) && a.endsWith(QLatin1String(".asq"), Qt::CaseInsensitive);
}

// Each answer is a short engine part of its own: a page is built as window work, with the engine let go
// (a handler that holds it already keeps it).
int EnginePagePlaybacks::runningPlayback(const QString &file) const
{
    const EngineLock::EnginePart engine;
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
    const EngineLock::EnginePart engine;
    for (int i = 1; i <= m_queries.DocumentCount(); ++i) {
        const PlaybackView p = m_queries.playbackAt(i);
        if (p && namesFile(p.sequenceFile(), file))
            return p.number();
    }
    return 0;
}

int EnginePagePlaybacks::priority(int playback) const
{
    const EngineLock::EnginePart engine;
    return m_queries.reportPlayBackPriority(playback);
}

int EnginePagePlaybacks::chaseType(int playback) const
{
    const EngineLock::EnginePart engine;
    return m_queries.returnChaseType(playback);
}

bool EnginePagePlaybacks::fadingOut(int playback) const
{
    const EngineLock::EnginePart engine;
    return m_queries.returnFadeOutStatus(playback);
}

void EnginePagePlaybacks::refreshPlaybackChannels(int playback)
{
    const EngineLock::EnginePart engine;
    m_commands.refreshPlaybackChannels(playback);
}

void EnginePagePlaybacks::clearSequenceInChaser(int playback)
{
    const EngineLock::EnginePart engine;
    m_commands.clearSequenceInChaser(playback);
}

void EnginePagePlaybacks::refreshPlaybackUsingSequence(const QString &name)
{
    const EngineLock::EnginePart engine;
    m_commands.refreshPlaybackUsingSequence(name);
}

void EnginePagePlaybacks::setDimmerValue(int level, int playback, bool fromProportionalMidi)
{
    const EngineLock::EnginePart engine;
    m_commands.setDimmerValue(level, playback, fromProportionalMidi);
}

void EnginePagePlaybacks::setUseSequenceFadetime(int playback, bool use)
{
    const EngineLock::EnginePart engine;
    m_commands.setUseSequenceFadetime(playback, use);
}

void EnginePagePlaybacks::setFadeTimeSliderValue(int playback, int value)
{
    const EngineLock::EnginePart engine;
    m_commands.setFadeTimeSliderValue(playback, value);
}

int EnginePagePlaybacks::getMaxSteps(int playback) const
{
    const EngineLock::EnginePart engine;
    return m_queries.getMaxSteps(playback);
}

int EnginePagePlaybacks::theNextStep(int playback) const
{
    const EngineLock::EnginePart engine;
    return m_queries.theNextStep(playback);
}

void EnginePagePlaybacks::fadeFromCurrentOverride(int playback, int step, float seconds)
{
    const EngineLock::EnginePart engine;
    m_commands.fadeFromCurrentOverride(playback, step, seconds);
}

void EnginePagePlaybacks::setoverRideCrossFadeTimes(int playback, bool on)
{
    const EngineLock::EnginePart engine;
    m_commands.setoverRideCrossFadeTimes(playback, on);
}

void EnginePagePlaybacks::setCurrentCrossfadeTime(int playback, float seconds)
{
    const EngineLock::EnginePart engine;
    m_commands.setCurrentCrossfadeTime(playback, seconds);
}
