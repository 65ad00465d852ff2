#pragma once
// The control palette window as the parts hung into it see it (the tab bar and each tab's class, the
// wheel row, the scroll bars, the preset panel, the panel's menus, the arrangement of the preset
// buttons): its tabs, its state, its size and bars, and the other parts. frmPalettes answers it, so
// no part includes the window.
#include <QString>

class ButtonPlus;
class Console;
class PaletteGroupTab;
class PaletteLiveTab;
class PalettePresetPanel;
class PaletteState;
class PaletteTabBar;
class PaletteWheelRow;
class PresetArrangement;
class QMenu;
class QScrollBar;
class QWidget;
class clsPalettePreset;

class PaletteWindow
{
public:
    enum Tab {
        cmdColor, cmdGobo, cmdShutter, cmdBeam, cmdFunction, cmdRotation, cmdSpeed, cmdPosition,
        cmdGroups, cmdMovements, cmdRGB, cmdUser, cmdMisc1, cmdMisc2, cmdMisc3, cmdMisc4, TabCount
    };
    static constexpr int IdleTabColour = 0x404040;
    static constexpr int ActiveTabColour = 255;
    // The control wing's key of tab t is TabKeyBase + t; the Faders tab's is TabKeyBase + cmdUser.
    static constexpr int TabKeyBase = 16;

    // The window itself: the parts' parent, where the panel's menus are children.
    virtual QWidget &widget() = 0;
    virtual Console &console() const = 0;
    virtual PaletteState &state() = 0;
    virtual const PaletteState &state() const = 0;
    // The window's own preset library (made on first use).
    virtual clsPalettePreset &myPaletteCls() = 0;

    // Width and height of the page the controls stand on (the window's own size) in twips; the
    // panel's scroll bars.
    virtual double widthTwips() const = 0;
    virtual double heightTwips() const = 0;
    virtual QScrollBar *VScroll1() const = 0;
    virtual QScrollBar *HScroll1() const = 0;
    // Shows, places and ranges the two bars for the panel's present content.
    virtual void fitScrollBars() = 0;
    // The frame (tabs, wheel row, bottom row, bars) raised over the panel's content, which scrolls
    // under it.
    virtual void raiseFrame() = 0;

    // --- tabs ----------------------------------------------------------------------------------------
    virtual PaletteTabBar &tabBar() const = 0;
    virtual bool isTabActive(Tab t) const = 0;
    // The click of tab t: the tab's own class fills the panel.
    virtual void openTab(Tab t) = 0;
    virtual void cmdGroups_Click() = 0;
    virtual void cmdMisc3_Click() = 0; // the Media tab
    virtual void cmdMisc4_Click() = 0; // the LIVE! tab
    virtual void showColorTabOfShow() = 0;
    virtual void refreshButtons() = 0;

    // --- the panel -----------------------------------------------------------------------------------
    virtual PalettePresetPanel &presetPanel() const = 0;
    virtual PaletteGroupTab &groupTab() const = 0;
    virtual PaletteLiveTab &liveTab() const = 0;
    virtual PresetArrangement &arrangement() const = 0;
    virtual void clearPresetPanel() = 0;
    virtual void loadPresetPanel(bool flag) = 0;
    virtual void clkAddPreset_Click() = 0;
    virtual void updateSequences_Click() = 0;
    // A menu of the panel by its name (nullptr: none), and that menu opened at the pointer.
    virtual QMenu *panelMenu(const QString &name) const = 0;
    virtual void popupPanelMenu(const QString &name) = 0;

    // --- the wheels and the bottom row ----------------------------------------------------------------
    virtual PaletteWheelRow &wheelRow() const = 0;
    virtual QWidget *button(int which) const = 0; // the bottom row: PaletteLayout::BottomButton
    virtual ButtonPlus *releaseToInitButton() const = 0;

protected:
    ~PaletteWindow() = default;
};
