#include "stage/ui/StageShowHooks.h"
#include "core/ShowModel.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/FixtureIcon.h"
#include "stage/ui/FixtureList.h"
#include "stage/ui/fixture.h"

StageShowHooks::StageShowHooks(FixtureLayout &layout, fixture &window, HookRegistry &hooks)
    : QObject(&window), m_layout(layout), m_window(window), m_registration(hooks.install<ShowLayoutHooks>(*this))
{
}

void StageShowHooks::setSimulationTimerEnabled(bool enabled)
{
    m_layout.setSimulationEnabled(enabled);
}

void StageShowHooks::unloadFixtureIcon(int f)
{
    // The icon goes with its fixture; the icons are rebuilt from the tables afterwards.
    if (FixtureIconModel *icon = f >= 1 ? m_layout.Flable(f) : nullptr)
        icon->Visible = false;
    if (m_window.icon(f))
        m_window.update();
}

void StageShowHooks::unloadLayoutWindow()
{
    m_reopenAfterLoad = m_reopenAfterLoad || m_window.isVisible();
    m_layout.setSimulationEnabled(false);
    m_window.hide();
}

void StageShowHooks::showLoaded()
{
    // The icons were rebuilt by the patch's analysis of the loaded show; a window the load closed
    // comes back.
    if (!m_reopenAfterLoad)
        return;
    m_reopenAfterLoad = false;
    m_window.show();
}

void StageShowHooks::reopenLayoutWindow()
{
    m_reopenAfterLoad = false;
    m_window.hide();
    m_layout.fixture_layout(1);
    m_window.show();
}

void StageShowHooks::unloadFixtureList()
{
    if (m_list)
        m_list->unloadList();
}

void StageShowHooks::showFixtureList()
{
    if (m_list)
        m_list->loadAndShow();
}
