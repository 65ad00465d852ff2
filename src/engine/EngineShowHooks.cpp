/*
 * Forwards the show file's hook calls to the playback manager, changes going to its commands and
 * the chaser question to its queries; the frame clock switch goes to the manager itself.
 */
#include "engine/EngineShowHooks.h"
#include "engine/PlaybackManager.h"

// m_registration is initialised last, so the manager reference is already bound when the hooks
// first learn of this object.
EngineShowHooks::EngineShowHooks(PlaybackManager &manager, HookRegistry &hooks)
    : QObject(&manager), m_manager(manager), m_registration(hooks.install<ShowPlaybackHooks>(*this))
{
}

void EngineShowHooks::setFrameClockEnabled(bool on)
{
    m_manager.setFrameClockEnabled(on);
}

void EngineShowHooks::resizeMyArrays()
{
    m_manager.commands().resizeMyArrays();
}

void EngineShowHooks::refreshShortcuts(int thePlaybackNumber, bool allPlaybacks)
{
    m_manager.commands().refreshShortcuts(thePlaybackNumber, allPlaybacks);
}

void EngineShowHooks::clkAddPlaybackControl(int forceNumber, bool fromMain, bool makeVisible, bool livePlayback)
{
    m_manager.commands().clkAddPlaybackControl(forceNumber, fromMain, makeVisible, livePlayback);
}

bool EngineShowHooks::getChaserFlag(int playback) const
{
    return m_manager.queries().getChaserFlag(playback);
}

void EngineShowHooks::clearSequenceInChaser(int playback)
{
    m_manager.commands().clearSequenceInChaser(playback);
}

void EngineShowHooks::hidePlayback(int playback)
{
    m_manager.commands().hidePlayback(playback);
}
