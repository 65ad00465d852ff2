#pragma once
// The control palette window: two rows of category tabs, the panel that the tab shown fills, the row
// of attribute wheels and the bottom row of five buttons. This frame holds the window's state for
// every panel hung into it (PaletteState) and routes a tab's click to that tab's class: the tab bar
// (PaletteTabBar), the preset tabs (PalettePresetTabs), Groups (PaletteGroupTab), the effect and
// media tabs (PaletteEffectTabs), Faders (PaletteFadersTab) and LIVE! (PaletteLiveTab). The panels
// themselves belong to later subsystems and are reached through PaletteHooks.h, so a tab whose panel
// is not built shows an empty panel.
//
// Every control hung into the window stands on its page, inside a scroll area that fills the window:
// at the window's own size the page is the window's size and shows everything without bars; a
// window put smaller over the others keeps the page at its own size and scrolls it.
//
// One long-lived window: made at start-up, shown and hidden, never unloaded before the program ends.
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include "palette/PaletteLayout.h"
#include "palette/PaletteState.h"
#include "palette/ui/PaletteWindow.h"
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class Console;
class ButtonPlus;
class Main;
class PaletteEffectTabs;
class PaletteFadersTab;
class PaletteGroupTab;
class PaletteLiveTab;
class PalettePanelMenus;
class PalettePresetPanel;
class PalettePresetTabs;
class PaletteTabBar;
class PaletteWheelRow;
class PresetArrangement;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QScrollBar;
class clsPalettePreset;
class clsScrolling;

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
    double widthTwips() const override;
    double heightTwips() const override;
    double bottomTwips() const;
    void setSizeTwips(double width, double height);
    void moveTwips(double left, double top);
    double topTwips() const;

    // --- tabs ------------------------------------------------------------------------------------------
    PaletteTabBar &tabBar() const override { return *m_tabBar; }
    PalettePresetTabs &presetTabs() const { return *m_presetTabs; }
    PaletteFadersTab &fadersTab() const { return *m_fadersTab; }
    bool isTabActive(Tab t) const override;
    // The click of tab t, the way other windows open a tab too.
    void openTab(Tab t) override;
    void cmdColor_Click() { openTab(cmdColor); }
    void cmdGobo_Click() { openTab(cmdGobo); }
    void cmdShutter_Click() { openTab(cmdShutter); }
    void cmdBeam_Click() { openTab(cmdBeam); }
    void cmdFunction_Click() { openTab(cmdFunction); }
    void cmdRotation_Click() { openTab(cmdRotation); }
    void cmdSpeed_Click() { openTab(cmdSpeed); }
    void cmdPosition_Click() { openTab(cmdPosition); }
    void cmdGroups_Click() override;
    void cmdMovements_Click() { openTab(cmdMovements); }
    void cmdRGB_Click() { openTab(cmdRGB); }
    void cmdUser_Click() { openTab(cmdUser); }   // the Faders tab
    void cmdMisc1_Click() { openTab(cmdMisc1); } // the Joystick tab: the pan and tilt pad
    void cmdMisc2_Click() { openTab(cmdMisc2); } // the Matrix tab
    void cmdMisc3_Click() override { openTab(cmdMisc3); } // the Media tab
    void cmdMisc4_Click() override; // the LIVE! tab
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
    QMenu *panelMenu(const QString &name) const override;
    void popupPanelMenu(const QString &name) override;
    void loadPresetPanel(bool flag) override;
    void drawPresetButtonLabels();
    void updateCurrentActivePalettePreset();
    QString getpaletteCurrentlyActive() const { return m_state.currentPaletteCategory; }
    int getLastSelectedFixture() const;
    void updateMacroDisplay() {}
    void clkAddPreset_Click() override;
    ButtonPlus *releaseToInitButton() const override;

    // --- the fader panel and the attribute wheels ------------------------------------------------------
    void updateDMXValueDisplay(bool firstTime);
    PaletteWheelRow &wheelRow() const override { return *m_wheelRow; }

    // The mouse-wheel hook's entry: keys, signed rotation (120 per notch), desktop x and y.
    Q_INVOKABLE void mouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    void updateSequences_Click() override;

    // --- a failure seen on a timer path: told once, without a box --------------------------------------
    void noticeOnce(const QString &key, const QString &text);
    QString noticeText() const;

    QScrollBar *VScroll1() const override { return m_vScroll; }
    QScrollBar *HScroll1() const override { return m_hScroll; }
    QWidget *button(int which) const; // the bottom row: PaletteLayout::BottomButton

    // The page the controls stand on, and the scroll area in the window that shows it.
    QWidget *page() const { return m_page; }
    QScrollArea *pageArea() const { return m_pageArea; }
    // Sizes the page to the window, no smaller than the window's own frame where the window placement
    // put it smaller over the other windows.
    void fitPage();

signals:
    // A notch of the mouse wheel over a shape size slider or the level slider (name as the control's).
    void sliderNotched(const QString &name, int rotation);

protected:
    void childEvent(QChildEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildPage();
    QSize pageSize() const;
    // A move or press on the bare page (a point on the page).
    void pageMouseMove(QMouseEvent *event, const QPoint &at);
    bool pageMousePress(QMouseEvent *event, const QPoint &at);
    void buildBottomRow();
    void layoutBottomRow();
    void Form_Resize();
    void fitScrollBars() override;
    void fitBar(QScrollBar *bar, const PaletteLayout::ScrollBar &fit);
    PaletteLayout::ScrollInput scrollInput() const;
    void raiseFrame();
    void VScroll1_Change();
    void HScroll1_Change();
    bool routeToControl(QWidget *control, int MouseKeys, int Rotation, bool &usedUp);
    bool containsLocalPoint(const QWidget *control) const;

    Console &m_console;
    Main &m_main;
    QScrollArea *m_pageArea = nullptr;
    QWidget *m_page = nullptr;
    bool m_wheelTaken = false; // the last wheel turn went to a control: the page does not scroll with it
    PaletteState m_state;
    bool m_loaded = false;
    // The page gave up the vertical bar's room across (pageSize): its bottom row and wheels were laid
    // out again for that width, and are again once it has its own width back.
    bool m_pageNarrowed = false;
    std::array<QWidget *, 5> m_bottom{};
    PaletteWheelRow *m_wheelRow = nullptr;
    QScrollBar *m_vScroll = nullptr;
    QScrollBar *m_hScroll = nullptr;
    QLabel *m_notice = nullptr;
    PaletteTabBar *m_tabBar = nullptr;
    PalettePresetPanel *m_presetPanel = nullptr;
    PalettePresetTabs *m_presetTabs = nullptr;
    PaletteFadersTab *m_fadersTab = nullptr;
    PaletteEffectTabs *m_effectTabs = nullptr;
    PaletteGroupTab *m_groupTab = nullptr;
    PaletteLiveTab *m_liveTab = nullptr;
    PalettePanelMenus *m_panelMenus = nullptr;
    PresetArrangement *m_arrangement = nullptr;
    std::unique_ptr<clsScrolling> m_scrolling;
    std::unique_ptr<clsPalettePreset> m_myPaletteCls;
    std::vector<QString> m_noticed;
};
