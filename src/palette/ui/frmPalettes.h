#pragma once
// The control palette window: two rows of category tabs, the panel that the tab shown fills, the row
// of attribute wheels and the bottom row of five buttons. This frame holds the window's state for
// every panel hung into it (PaletteState), places itself and its page, and routes a tab's click to
// that tab's class: the tab bar (PaletteTabBar), the preset tabs (PalettePresetTabs), Groups
// (PaletteGroupTab), M FX, RGB FX, Joystick, Matrix and Media (PaletteEffectTabs), Faders
// (PaletteFadersTab) and LIVE! (PaletteLiveTab). The wheel row (PaletteWheelRow), the panel's bars
// (PaletteScrollBars) and the mouse wheel (PaletteMouseWheel) are parts of their own too. The panels
// themselves belong to later subsystems and are reached through PaletteHooks.h, so a tab whose panel
// is not built shows an empty panel.
//
// Every control hung into the window stands on its page, inside a scroll area that fills the window:
// at the window's own size the page is the window's size and shows everything without bars; a
// window put smaller over the others keeps the page at its own size and scrolls it.
//
// One long-lived window: made at start-up, shown and hidden, never unloaded before the program ends.
#include "palette/PaletteState.h"
#include "palette/ui/PaletteFadersTab.h"
#include "palette/ui/PaletteMouseWheel.h"
#include "palette/ui/PalettePanelMenus.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PalettePresetTabs.h"
#include "palette/ui/PaletteScrollBars.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWindow.h"
#include "platform/Twips.h"
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class Console;
class ButtonPlus;
class Main;
class PaletteEffectTabs;
class PaletteGroupTab;
class PaletteLiveTab;
class PaletteWheelRow;
class PresetArrangement;
class QLabel;
class QMenu;
class QScrollArea;
class QScrollBar;
class clsPalettePreset;

class frmPalettes : public QWidget, public PaletteWindow
{
    Q_OBJECT
public:
    frmPalettes(Console &console, Main &main, QWidget *parent = nullptr);
    ~frmPalettes() override;

    QWidget &widget() override { return *this; }
    Console &console() const override { return m_console; }
    // The main window the palette belongs to (the windows of earlier subsystems hang below it).
    Main &mainWindow() const { return m_main; }
    PaletteState &state() override { return m_state; }
    const PaletteState &state() const override { return m_state; }
    // The window's own preset library (made on first use): its folders, palette generation and the
    // category of the tab shown.
    clsPalettePreset &myPaletteCls() override;

    // --- the frame -------------------------------------------------------------------------------------
    void Form_Load();      // once; later calls do nothing
    bool loaded() const { return m_loaded; }
    void Form_Unload();
    void changeTODualView();
    // Width and height of the page the controls stand on in twips (the window's, unless it stands
    // smaller than its own size); the bottom edge of the window.
    double widthTwips() const override { return Twips::fromPixels(m_page->width()); }
    double heightTwips() const override { return Twips::fromPixels(m_page->height()); }
    double bottomTwips() const { return Twips::fromPixels(y() + height()); }
    void setSizeTwips(double width, double height);
    void moveTwips(double left, double top) { move(Twips::toPixels(left), Twips::toPixels(top)); }
    double topTwips() const { return Twips::fromPixels(y()); }

    // --- tabs ------------------------------------------------------------------------------------------
    PaletteTabBar &tabBar() const override { return *m_tabBar; }
    PalettePresetTabs &presetTabs() const { return *m_presetTabs; }
    PaletteFadersTab &fadersTab() const { return *m_fadersTab; }
    bool isTabActive(Tab t) const override { return m_tabBar->isTabActive(t); }
    // The click of tab t, the way other windows open a tab too.
    void openTab(Tab t) override;
    void cmdColor_Click() { openTab(cmdColor); }
    void cmdGobo_Click() { openTab(cmdGobo); }
    void cmdGroups_Click() override { openTab(cmdGroups); }
    void cmdMovements_Click() { openTab(cmdMovements); }
    void cmdRGB_Click() { openTab(cmdRGB); }
    void cmdUser_Click() { openTab(cmdUser); }   // the Faders tab
    void cmdMisc1_Click() { openTab(cmdMisc1); } // the Joystick tab: the pan and tilt pad
    void cmdMisc2_Click() { openTab(cmdMisc2); } // the Matrix tab
    void cmdMisc3_Click() override { openTab(cmdMisc3); } // the Media tab
    void cmdMisc4_Click() override { openTab(cmdMisc4); } // the LIVE! tab
    // After a show was loaded, cleared or its palettes generated: its tab captions, the Color tab
    // (nothing before the window is loaded).
    void showColorTabOfShow() override;
    void refreshButtons() override;
    void clearPresetPanel() override;

    // --- the preset panel ------------------------------------------------------------------------------
    PalettePresetPanel &presetPanel() const override { return *m_presetPanel; }
    PaletteGroupTab &groupTab() const override { return *m_groupTab; }
    PaletteLiveTab &liveTab() const override { return *m_liveTab; }
    PalettePanelMenus &panelMenus() const { return *m_panelMenus; }
    PresetArrangement &arrangement() const override { return *m_arrangement; }
    QMenu *panelMenu(const QString &name) const override { return m_panelMenus->menu(name); }
    void popupPanelMenu(const QString &name) override { m_panelMenus->popup(name); }
    void loadPresetPanel(bool flag) override { m_presetPanel->loadPresetPanel(flag); }
    void drawPresetButtonLabels() { m_presetPanel->drawPresetButtonLabels(); }
    void updateCurrentActivePalettePreset() { m_presetPanel->updateCurrentActivePalettePreset(); }
    QString getpaletteCurrentlyActive() const { return m_state.currentPaletteCategory; }
    int getLastSelectedFixture() const;
    void updateMacroDisplay() {}
    void clkAddPreset_Click() override { m_presetTabs->clkAddPreset_Click(); }
    ButtonPlus *releaseToInitButton() const override;

    // --- the fader panel and the attribute wheels ------------------------------------------------------
    void updateDMXValueDisplay(bool firstTime) { m_fadersTab->updateDMXValueDisplay(firstTime); }
    PaletteWheelRow &wheelRow() const override { return *m_wheelRow; }

    // The mouse-wheel hook's entry: keys, signed rotation (120 per notch), desktop x and y.
    Q_INVOKABLE void mouseWheel(int MouseKeys, int Rotation, int /*Xpos*/, int /*Ypos*/)
    {
        m_mouseWheel->routeNotch(MouseKeys, Rotation);
    }
    PaletteMouseWheel &mouseWheelRouter() const { return *m_mouseWheel; }
    void updateSequences_Click() override;

    // --- a failure seen on a timer path: told once, without a box --------------------------------------
    void noticeOnce(const QString &key, const QString &text);
    QString noticeText() const;

    QScrollBar *VScroll1() const override { return m_scrollBars->VScroll1(); }
    QScrollBar *HScroll1() const override { return m_scrollBars->HScroll1(); }
    void fitScrollBars() override { m_scrollBars->fitScrollBars(); }
    QWidget *button(int which) const override; // the bottom row: PaletteLayout::BottomButton

    // The page the controls stand on, and the scroll area in the window that shows it.
    QWidget *page() const { return m_page; }
    QScrollArea *pageArea() const { return m_pageArea; }
    // Sizes the page to the window, no smaller than the window's own frame where the window placement
    // put it smaller over the other windows.
    void fitPage();

protected:
    void childEvent(QChildEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildPage();
    QSize pageSize() const;
    void buildBottomRow();
    void layoutBottomRow();
    void Form_Resize();
    void raiseFrame() override;

    Console &m_console;
    Main &m_main;
    QScrollArea *m_pageArea = nullptr;
    QWidget *m_page = nullptr;
    PaletteState m_state;
    bool m_loaded = false;
    // The page gave up the vertical bar's room across (pageSize): its bottom row and wheels were laid
    // out again for that width, and are again once it has its own width back.
    bool m_pageNarrowed = false;
    std::array<QWidget *, 5> m_bottom{};
    PaletteWheelRow *m_wheelRow = nullptr;
    PaletteScrollBars *m_scrollBars = nullptr;
    QLabel *m_notice = nullptr;
    PaletteTabBar *m_tabBar = nullptr;
    PalettePresetPanel *m_presetPanel = nullptr;
    PalettePresetTabs *m_presetTabs = nullptr;
    PaletteFadersTab *m_fadersTab = nullptr;
    PaletteEffectTabs *m_effectTabs = nullptr;
    PaletteMouseWheel *m_mouseWheel = nullptr;
    PaletteGroupTab *m_groupTab = nullptr;
    PaletteLiveTab *m_liveTab = nullptr;
    PalettePanelMenus *m_panelMenus = nullptr;
    PresetArrangement *m_arrangement = nullptr;
    std::unique_ptr<clsPalettePreset> m_myPaletteCls;
    std::vector<QString> m_noticed;
};
