#pragma once
// The Faders tab of the palette window: a fader for each channel of the selected fixtures (the
// panel is the attributes' PaletteFaderPanel, taken once so the frame tick refreshes its values
// without a lookup), with the wheel row hidden and the wing's first fader bank lit.
//
// A child of the palette window.
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include <QObject>

class MidiLamps;
class PaletteTabBar;
class PaletteWindow;
class ShowModel;

class PaletteFadersTab : public QObject
{
    Q_OBJECT
public:
    PaletteFadersTab(PaletteWindow &window, PaletteTabBar &tabBar, ShowModel &show, HookRegistry &hooks,
                     MidiLamps &lamps);

    // The click of the Faders tab.
    void cmdUser_Click();
    // The faders' values shown again while the tab is shown (every frame that asks for it).
    void updateDMXValueDisplay(bool firstTime);
    // Hides the create-new button of the preset panel (the fader panel shows none of it).
    void hidePresetTemplates();
    PaletteFaderPanel &faders() const { return *m_faders; }

private:
    PaletteWindow &m_window;
    PaletteTabBar &m_tabBar;
    ShowModel &m_show;
    HookRegistry &m_hooks;
    MidiLamps &m_lamps;
    HookSlot<PaletteFaderPanel> m_faders;
};
