#pragma once
// The one object of the live controls that the keyboard commands and start-up reach: the space bar's
// Strobe All, the Insert key's fog, the Delete key's blackout (the submaster page's toggle, which the
// top bar's button mirrors), the Pause key's master pause, and the live windows start-up shows.
//
// Answers `LiveKeyCommands`: the space bar's Strobe All, the Insert key's fog; and
// `StartupLiveWindowHooks`: the strobe and fog windows in the main edition, which start-up and the
// edition's look (the top bar's switchSoftwareMode) show.
#include "core/HookRegistry.h"
#include "core/LiveKeyCommands.h"
#include "core/StartupHooks.h"
#include <QObject>
#include <QString>

class FogWindows;
class MainState;
class PlaybackCommands;
class SubmasterPage;
class StrobeWindows;

class LiveControls : public QObject, public LiveKeyCommands, public StartupLiveWindowHooks
{
    Q_OBJECT
public:
    LiveControls(HookRegistry &hooks, const MainState &state, StrobeWindows &strobe, FogWindows &fog,
                 QObject *parent);

    void strobeButtonDown() override;
    void strobeButtonUp() override;
    void pressFog() override;
    // The Delete key's blackout: the submaster page's toggle, which both blackout buttons show.
    void cmdBlackOut_Click() override;
    // The Pause key: every playback pauses, or runs again.
    void cmdMasterPause_Click() override;
    // Set once the playbacks and the submaster page are installed; until then both keys do nothing.
    void setPlaybackControls(PlaybackCommands *playbacks, SubmasterPage *page);
    void releaseFog() override;
    // The strobe and fog windows, in the main edition.
    void showLiveWindows() override;

private:
    const MainState &m_state;
    StrobeWindows &m_strobe;
    FogWindows &m_fog;
    PlaybackCommands *m_playbacks = nullptr;
    SubmasterPage *m_page = nullptr;
    HookRegistration m_keys;
    HookRegistration m_startup;
};
