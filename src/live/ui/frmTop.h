#pragma once
// The top bar (frmTop): a frameless window across the top of the primary screen with the two mode
// buttons, the ten menu buttons, the view buttons, the seven page commands, the blackout that mirrors
// the submaster page's, master pause and the clock. Its commands call what the main window's menus
// call; programming and playback mode show and place the console's windows (one monitor, or dual
// view across two). Twips map to pixels at 15 a pixel.
//
// Frameless, across the top of the primary screen; `frmTopModes.cpp` holds its modes and the window
// arrangement; its load opens MIDI, its unload closes it; answers through `TopBarAnswers`:
// `ShowTopBarHooks`, `StartupDualModeHooks`, `PaletteTopBar`, `PageTopBarPort`, `TopBarMidiPort`,
// `PatchLaterHooks`; gives the button pages their place, `TopBarPagesPlace`. Programming mode: the
// palette and the fixture layout below the bar, the main window below them, the fixture list
// hidden; playback mode: the button pages below the bar, over the main window, which keeps its place
// under the palette, and the submaster page below them. The first switch of either mode maximises
// the playback manager behind the others. Placing windows needs X11 (xcb, or XWayland with
// `QT_QPA_PLATFORM=xcb`): Wayland does not let a program put its windows. The window placement
// keeps every other window below the bar (`setTopBar`).
#include "live/TopBarClock.h"
#include "live/TopBarLayout.h"
#include "live/TopBarViews.h"
#include <QWidget>
#include <array>
#include <memory>

class ButtonPlus;
class Console;
class Main;
class QLabel;
class QMenu;
class SubmasterPage;

class frmTop : public QWidget, public TopBarViews::Host
{
    Q_OBJECT
public:
    static constexpr int ActiveModeColour = 255;
    static constexpr int IdleModeColour = 0x808080;
    static inline const QString ProductWebsite = QStringLiteral("https://calvero.example.org/");
    static inline const QString HelpFile = QStringLiteral("/Calvero Help/help.htm");

    frmTop(Console &console, Main &main, QWidget *parent = nullptr);
    ~frmTop() override;

    // Form_Load: the layout for the screen (S and V in twips; none: the primary screen), the view
    // buttons, MIDI opened. Form_Unload closes MIDI.
    void Form_Load(double screenWidth = 0, double screenHeight = 0);
    void Form_Unload();
    bool isLoaded() const { return m_loaded; }
    const TopBarLayout &layout() const { return *m_layout; }
    // Top + Height in twips (0 until loaded).
    double bottomTwips() const;

    // --- modes and windows ---------------------------------------------------------------------------
    void cmdProgramingMode_Click() override;
    void cmdPlaybackMode_Click();
    bool programingMode() const override { return m_programingMode; }
    bool getDualMode() const;
    bool dualViewMode() const { return m_dualViewMode; }
    void switchSoftwareMode();
    void layoutPageButtons();
    void hidePageButtons();

    // --- commands -------------------------------------------------------------------------------------
    void cmdTop_Click(int index);
    void cmdTop_MouseDown(int index, int button);
    void cmdBlackOut_Click();
    void cmdMasterPause_Click();
    void cmdButtonWizard_Click();
    void cmdClealAll_Click();
    void cmdReleasePage_Click();
    void cmdCreateButtonGroup_Click();
    void cmdResetPage_Click();
    void cmdButtonMode_Click();
    void setGroupButtonText(const QString &text);
    void setButtonModeCaption(const QString &text);
    // Shows the blackout state the submaster page's button shows (white: off).
    void mirrorBlackOut(int colour);
    void showTime();

    TopBarViews &views() { return *m_views; }
    void popUpViewMenu() override;
    // The submaster page whose blackout the bar mirrors (none: the bar toggles the main blackout).
    void setSubmasterPage(SubmasterPage *page);

    // The controls.
    ButtonPlus *cmdPlaybackMode, *cmdProgramingMode, *cmdBlackOut;
    std::array<ButtonPlus *, TopBarLayout::MenuCount> cmdTop{};
    std::array<ButtonPlus *, TopBarViews::ButtonCount> cmdLayers{};
    // Clear All, Release Page, Group Buttons, Reset Page, Default Mode, Button Wizard, Master Pause.
    std::array<ButtonPlus *, TopBarLayout::PageButtonCount> pageButtons{};
    QLabel *lblDateTime;
    QMenu *clkPatchMenu, *clkHelp, *ClkLayerMenu;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The maximised playback manager behind the mode's windows again.
    void putManagerBehind();
    // The layout for the screen and [InterfaceType] "oneConsole" as they are now.
    void layOut(double screenWidth = 0, double screenHeight = 0);
    void buildControls();
    void buildMenus();
    void connectControls();
    void placeControls();
    void showViewButtons();
    void triggerMainEntry(const QString &menu, const QString &text) const;
    void arrangeWindows();
    void arrangeOneMonitor();
    void arrangeDualView();
    void placePlaybackWindows();
    void placePlaybackWindowsOnce();

    Console &m_console;
    Main &m_main;
    std::unique_ptr<TopBarLayout> m_layout;
    TopBarViews *m_views;
    TopBarClock m_clock;
    SubmasterPage *m_page = nullptr;
    bool m_loaded = false;
    bool m_programingMode = false;
    bool m_dualViewMode = false;
};
