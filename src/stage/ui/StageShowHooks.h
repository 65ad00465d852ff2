#pragma once
// What loading, clearing and starting a show ask of the layout window: its simulation timer, its
// icons and the window itself, and the fixture list (unloaded and loaded again around a show load,
// a patch or a removal, so its rows name the fixtures again).
// A child of the layout window: installed on the hooks while the window lives (it goes before the
// layout model when the program ends).
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include "stage/ui/FixtureList.h"
#include <QObject>
#include <QPointer>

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
    void setFixtureList(FixtureList *list) { m_list = list; }
    void unloadFixtureList() override;
    void showFixtureList() override;
    // A show was read: a window that the load closed comes back.
    void showLoaded();

private:
    FixtureLayout &m_layout;
    fixture &m_window;
    QPointer<FixtureList> m_list;
    bool m_reopenAfterLoad = false;
    HookRegistration m_registration;
};
