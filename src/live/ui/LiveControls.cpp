#include "live/ui/LiveControls.h"
#include "live/StrobeController.h"
#include "live/ui/StrobeWindows.h"

LiveControls::LiveControls(HookRegistry &hooks, StrobeWindows &strobe, QObject *parent)
    : QObject(parent), m_strobe(strobe), m_keys(hooks.install<LiveKeyCommands>(*this)),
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

void LiveControls::showLiveWindows()
{
    m_strobe.showStrobeWindow();
}
