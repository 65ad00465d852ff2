#pragma once
// The console's window helpers, whose state is the console's and no one else's: the mouse-wheel hook,
// the scroll-bar colour hook, the task-bar stand-in and the monitors with their handles. A child of
// the console, made with the main window (Main); windows of any subsystem reach it with
// WindowHelpers::of(console).
#include "core/ui/clsHideBar.h"
#include "core/ui/clsMonitors.h"
#include "core/ui/hookModule.h"
#include <QObject>

class Console;
class WheelHookFilter;

class WindowHelpers : public QObject
{
    Q_OBJECT
public:
    explicit WindowHelpers(QObject *parent = nullptr);
    // The console's helpers (made with its main window; made here when a test has no main window).
    static WindowHelpers &of(Console &console);

    WheelHookFilter &wheelHooks() const { return *m_wheelHooks; }
    hookModule &colourHook() { return m_colourHook; }
    clsHideBar &hideBar() { return m_hideBar; }
    clsMonitors &monitors() { return m_monitors; }

private:
    WheelHookFilter *m_wheelHooks; // a child
    hookModule m_colourHook;
    clsHideBar m_hideBar;
    clsMonitors m_monitors;
};
