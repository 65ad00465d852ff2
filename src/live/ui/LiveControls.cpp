#include "live/ui/LiveControls.h"
#include "engine/PlaybackCommands.h"
#include "live/SubmasterPage.h"
#include "core/Edition.h"
#include "live/FogControl.h"
#include "live/StrobeController.h"
#include "live/ui/FogWindows.h"
#include "live/ui/StrobeWindows.h"

LiveControls::LiveControls(HookRegistry &hooks, const MainState &state, StrobeWindows &strobe,
                           FogWindows &fog, QObject *parent)
    : QObject(parent), m_state(state), m_strobe(strobe), m_fog(fog), m_keys(hooks.install<LiveKeyCommands>(*this)),
      m_startup(hooks.install<StartupLiveWindowHooks>(*this))
{
    setObjectName(QStringLiteral("liveControls"));
}

void LiveControls::strobeButtonDown()
{
    m_strobe.controller().spaceBarDown();
}

void LiveControls::strobeButtonUp()
{
    m_strobe.controller().spaceBarUp();
}

void LiveControls::pressFog()
{
    m_fog.control().cmdFogIt_MouseDown();
}

void LiveControls::releaseFog()
{
    m_fog.control().cmdFogIt_MouseUp();
}

void LiveControls::showLiveWindows()
{
    // The start-up show's load applies the edition's look before start-up has placed and shown the
    // main window: the row these windows take below it is not there yet, and start-up shows them
    // once it is (they stood at the top of the screen, which pages started expanded then covered).
    if (editionOf(m_state) != Edition::Calvero || !m_strobe.mainWindowShown())
        return;
    m_strobe.showStrobeWindow();
    m_fog.showFogWindow();
}

void LiveControls::setPlaybackControls(PlaybackCommands *playbacks, SubmasterPage *page)
{
    m_playbacks = playbacks;
    m_page = page;
}

void LiveControls::cmdBlackOut_Click()
{
    if (m_page)
        m_page->cmdBlackOut_Click();
}

void LiveControls::cmdMasterPause_Click()
{
    if (m_playbacks)
        m_playbacks->setPause(0, true);
}
