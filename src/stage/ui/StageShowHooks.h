#pragma once
// What loading, clearing and starting a show ask of the layout window: its simulation timer, its
// icons and the window itself. The fixture list answers as if not open.
// A child of the layout window: installed on the hooks while the window lives (it goes before the
// layout model when the program ends).
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include <QObject>

class FixtureLayout;
class fixture;

class StageShowHooks : public QObject, public ShowLayoutHooks
{
public:
    StageShowHooks(FixtureLayout &layout, fixture &window, HookRegistry &hooks);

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
    HookRegistration m_registration;
};
