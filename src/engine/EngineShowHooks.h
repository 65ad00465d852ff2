#pragma once
// What the show file's load, clear and resize ask of the playback engine, answered by the manager.
// A child of the manager: installed on the hooks while it lives.
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include <QObject>

class PlaybackManager;

class EngineShowHooks : public QObject, public ShowPlaybackHooks
{
public:
    EngineShowHooks(PlaybackManager &manager, HookRegistry &hooks);

    void setFrameClockEnabled(bool on) override;
    void resizeMyArrays() override;
    void refreshShortcuts(int thePlaybackNumber, bool allPlaybacks) override;
    void clkAddPlaybackControl(int forceNumber, bool fromMain, bool makeVisible, bool livePlayback) override;
    bool getChaserFlag(int playback) const override;
    void clearSequenceInChaser(int playback) override;
    void hidePlayback(int playback) override;

private:
    PlaybackManager &m_manager;
    HookRegistration m_registration;
};
