/*
 * Answers the main window's calls by passing them to the manager's registry, commands and queries,
 * holding no state of its own beyond the manager reference.
 */
#include "engine/EngineMainLink.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"

std::vector<MainPlaybackLink::Window> EngineMainLink::playbackWindows() const
{
    std::vector<Window> windows;
    // The registry counts from 1 to DocumentCount() inclusive; the number handed out is the
    // playback's own myPlaybackNumber, which need not equal this position.
    for (int i = 1; i <= m_manager.registry().DocumentCount(); ++i) {
        const Playback *p = m_manager.registry().playbackAt(i);
        // The caption the window shows: its own, else the heading it was made with.
        const QString caption = p->caption().isEmpty() ? p->originalHeading : p->caption();
        windows.push_back({p->myPlaybackNumber, caption, p->isVisible()});
    }
    return windows;
}

void EngineMainLink::setSceneName(int playback, int step, const QString &name)
{
    m_manager.commands().setSceneName(playback, step, name);
}

void EngineMainLink::updateDisplayData(int playback)
{
    m_manager.commands().updateDisplayData(playback);
}

QString EngineMainLink::sequenceFile(int playback) const
{
    return m_manager.queries().getCurrentSequence(playback);
}
