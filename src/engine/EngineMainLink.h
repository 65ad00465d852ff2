#pragma once
// The main window's questions to the playback engine, answered by the manager: the playback
// windows in window order, scene names, the step display and the sequence a playback holds.
#include "core/MainPlaybackLink.h"

class PlaybackManager;

class EngineMainLink : public MainPlaybackLink
{
public:
    explicit EngineMainLink(PlaybackManager &manager) : m_manager(manager) {}

    std::vector<Window> playbackWindows() const override;
    void setSceneName(int playback, int step, const QString &name) override;
    void updateDisplayData(int playback) override;
    QString sequenceFile(int playback) const override;

private:
    PlaybackManager &m_manager;
};
