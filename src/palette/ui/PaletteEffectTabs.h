#pragma once
// The tabs of the palette window whose panels later subsystems build (reached through
// PaletteHooks.h): M FX (the shape panel), RGB FX (the RGB effect panel), Joystick (the pan and
// tilt pad), Matrix (the presets lying in the show's palette folder and the matrix editor) and Media
// (the media panel). Each click marks its tab, clears the panel and has its panel loaded.
//
// A child of the palette window.
#include "palette/ui/PaletteWindow.h"
#include <QObject>

class Console;
class FixtureSelection;
class HookRegistry;
class PalettePresetTabs;
class PaletteTabBar;

class PaletteEffectTabs : public QObject
{
    Q_OBJECT
public:
    using Tab = PaletteWindow::Tab;

    // The console is asked only for the show's palette folder.
    PaletteEffectTabs(PaletteWindow &window, PaletteTabBar &tabBar, PalettePresetTabs &presetTabs,
                      const Console &console, HookRegistry &hooks, FixtureSelection &selection);

    // The clicks of M FX (cmdMovements) and RGB FX (cmdRGB).
    void openEffectTab(Tab t);
    void cmdMisc1_Click(); // the Joystick tab: the pan and tilt pad
    void cmdMisc2_Click(); // the Matrix tab
    void cmdMisc3_Click(); // the Media tab

private:
    PaletteWindow &m_window;
    PaletteTabBar &m_tabBar;
    PalettePresetTabs &m_presetTabs;
    const Console &m_console;
    HookRegistry &m_hooks;
    FixtureSelection &m_selection;
};
