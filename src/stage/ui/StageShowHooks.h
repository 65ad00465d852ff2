#pragma once
// What loading, clearing and starting a show ask of the layout window: its simulation timer, its
// icons and the window itself. The fixture list and the visualiser parts answer as if not open.
#include "core/ShowHooks.h"

class FixtureLayout;
class fixture;

class StageShowHooks : public ShowLayoutHooks
{
public:
    StageShowHooks(FixtureLayout &layout, fixture &window) : m_layout(layout), m_window(window) {}

    void setSimulationTimerEnabled(bool enabled) override;
    void unloadFixtureIcon(int fixture) override;
    void unloadLayoutWindow() override;
    void reopenLayoutWindow() override;
    // A show was read: a window that the load closed comes back.
    void showLoaded();

private:
    FixtureLayout &m_layout;
    fixture &m_window;
    bool m_reopenAfterLoad = false;
};
