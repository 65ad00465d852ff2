#pragma once
// What the show file's load, clear and resize ask of the playback engine, answered by the manager.
#include "core/ShowHooks.h"

class PlaybackManager;

class EngineShowHooks : public ShowPlaybackHooks
{
public:
    explicit EngineShowHooks(PlaybackManager &manager) : m_manager(manager) {}

    void setFrameClockEnabled(bool on) override;
    void resizeMyArrays() override;
    void refreshShortcuts(int thePlaybackNumber, bool allPlaybacks) override;
    void clkAddPlaybackControl(int forceNumber, bool fromMain, bool makeVisible, bool livePlayback) override;
    bool getChaserFlag(int playback) const override;
    void clearSequenceInChaser(int playback) override;
    void hidePlayback(int playback) override;

private:
    PlaybackManager &m_manager;
};
