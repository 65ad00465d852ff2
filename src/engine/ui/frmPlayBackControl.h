#pragma once
// The playback window: the heading, the step grid and the run buttons of one playback, its menus,
// its blackout button, its four views and its panel of sequence shortcuts. It shows the Playback
// and turns clicks into calls on it; everything that matters lives in the Playback.
//
// The controls stand on one body at their natural size, and the window shows as much of it as its
// view leaves room for (the micro view shows the heading and the run buttons).
#include "core/DisplayThrottle.h"
#include "engine/PlaybackWindowSettings.h"
#include "engine/ui/PlaybackWindowLinks.h"
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class Playback;
class PlaybackRunPanel;
class clsScrolling;
class QButtonGroup;
class QFrame;
class QLabel;
class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QSlider;
class QTableWidget;

class frmPlayBackControl : public QWidget
{
    Q_OBJECT
public:
    // links: the manager window's (nullptr: no settings kept, the main window's commands do nothing).
    explicit frmPlayBackControl(Playback &playback, QWidget *parent = nullptr, PlaybackWindowLinks *links = nullptr);
    ~frmPlayBackControl() override;

    QSize sizeHint() const override;
    // The smallest size at which every control shows whole (the step grid scrolls its rows); a
    // smaller window shows the top left part of its controls.
    QSize smallestWholeSize() const;

    Playback &playback() const { return m_playback; }
    QString headingText() const;
    QTableWidget *msfgSequenceDetail() const { return m_grid; }
    QSlider *vsliderFadeTime() const { return m_fadeTime; }
    QLabel *lblBPM() const { return m_bpm; }
    QPushButton *cmbBeatSync() const { return m_beatSync; }
    QLineEdit *txtSceneName() const { return m_sceneName; }
    // The sequence shortcut buttons (tagged "Shortcut") are placed on this frame; VScroll1 scrolls them.
    QFrame *frmShorstcuts() const { return m_shortcuts; }
    QScrollBar *VScroll1() const { return m_vScroll; }
    QScrollBar *HScroll1() const { return m_hScroll; }
    QPushButton *cmdBlackOut() const { return m_blackOut; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QMenu *clkMenu() const { return m_menu; }
    QMenu *clkRemoteMenu() const { return m_remoteMenu; }
    QMenu *clkButtonMenu() const { return m_buttonMenu; }
    QMenu *clkshowPlaybacks() const { return m_playbackList; }
    // The priority menu's item of a level 1 .. 10.
    QAction *priorityItem(int level) const { return m_priorityItems[size_t(level)]; }
    // The shortcut panel's buttons 1 .. n (element 0 is the template's place: null).
    const std::vector<QPushButton *> &cmdShortcut() const { return m_shortcutButtons; }
    // The window's place and size as the settings keep them (twips): its sub-window's when it has one.
    QRect geometryTwips() const;

    void cmdGo_Click();
    void cmdPause_Click();
    void cmdClear_Click();
    void cmdFoward_Click();
    void cmdBack_Click();
    void optMode_Click(int index);
    void cmbBeatSync_Click();
    void vsliderFadeTime_Scroll(int value);
    // A click on the step grid (row 0 is step 1): column 1 opens the name box over the clicked row,
    // the time and link columns 2 .. 7 the keypad, column 8 the step-command editor.
    void msfgSequenceDetail_Click(int row, int column);
    void txtSceneName_GotFocus();
    void txtSceneName_LostFocus();
    void txtSceneName_KeyUp(int keyCode);
    void VScroll1_Change();
    // Fits VScroll1's range (twips) to how far the shortcut buttons reach below their frame.
    void fitShortcutScroll();
    // Record into the current step, and record and add a step: the playback's programming half.
    void cmdRecordScene_Click();
    void cmdRecordAndAddScene_Click();
    void cmdBlackOut_Click();

    // --- the window's menus -----------------------------------------------------------------------
    void clkLoadSeqence_Click();
    void clkStartnewSequence_Click();
    void clkSaveChangesToSequence_Click();
    void clkNamePlayback_Click();
    void clkClosePlaybackControl_Click();
    void clkExitProgram_Click();
    void clkReleaseChannels_Click();
    // A priority item: the playback takes the level and the item its tick.
    void clkPriority_Click(int level);
    void clkAddPlaybackControl_Click();
    void clkView_Click(); // fills the list of loaded playbacks
    void mlstPlayback_Click(int playbackNumber);
    void clkShowMain_Click();
    void clkAutoArrange1_Click();
    void clkAutoArrange2_Click();
    void clkShowShortcuts_Click();
    void clkDisplaySequence_Click();
    void clkDefaultView_Click() { setViewMode(1); }
    void clkCompactView_Click() { setViewMode(3); }
    void clkMicroViewMode_Click() { setViewMode(4); }
    // 1 default, 2 step list, 3 compact, 4 micro; the window takes the view at once.
    void setViewMode(int mode);
    void applyViewMode();
    void saveWindowSettings();

    // --- the shortcut panel -----------------------------------------------------------------------
    void loadShortcutsOnFrame();
    void cmdShortcut_MouseDown(int index, Qt::MouseButton button);
    void cmdShortcut_MouseUp(int index, Qt::MouseButton button);
    void clkDeleteSequenceFile_Click();
    void clkRenameSequenceFile_Click();
    void clkMoveShortcut_Click();

    // The window became the active one: its playback is the current playback, and it alone wears
    // the active colour.
    void Form_Activate();

    // Refills the step grid from the step memory.
    void displaySequenceData();

    // On the screen: shown, and neither its sub-window nor the window holding it minimised. What a
    // running playback changed inside a frame (stateChanged(true)) reaches the window only then, at
    // most once per display frame, and at once when it comes back on the screen.
    bool onScreen() const;

signals:
    // The window menu's "Cascade" (0) and "Tile" (1): the manager window arranges its windows.
    void arrangeRequested(int mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void openSceneNameBox(int row, int step);
    void buildMenus();
    static void fitToCaption(QPushButton *button);
    QMenu *buildMainMenu();
    QMenu *buildEditMenu();
    QMenu *buildViewMenu();
    QMenu *buildPriorityMenu();
    void buildPopupMenus();
    QAction *addItem(QMenu *menu, const QString &text, const char *name, void (frmPlayBackControl::*handler)());
    void showMenuChecks();
    void showBlackOutColour();
    void showShortcutButtons();
    void colourShortcutButtons();
    void placeShortcutButtons();
    bool shortcutEvent(QPushButton *button, QEvent *event);
    void beatSyncRightButton(bool pressed);
    PlaybackWindowSettings::View view() const;
    QWidget *frameWindow();
    const QWidget *frameWindow() const;
    void showState();
    void playbackStateChanged(bool ofAFrame);
    void showWaitingState();
    QLayout *buildCommandRow();
    void buildStepGrid();
    QLayout *buildTempoRow();
    QLayout *buildShortcutRow();

    Playback &m_playback;
    PlaybackWindowLinks m_noLinks;
    PlaybackWindowLinks &m_links;
    QWidget *m_body;
    QMenuBar *m_menuBar = nullptr;
    QMenu *m_menu = nullptr, *m_remoteMenu = nullptr, *m_buttonMenu = nullptr, *m_playbackList = nullptr;
    std::array<QAction *, 11> m_priorityItems{};
    std::array<QAction *, 4> m_viewItems{}; // by PlaybackWindowSettings::View
    QAction *m_showShortcutsItem = nullptr;
    QPushButton *m_blackOut = nullptr;
    int m_blackOutShown = -1;
    std::vector<QPushButton *> m_shortcutButtons{nullptr};
    int m_rightClickedShortcut = 0;
    QLabel *m_heading;
    QTableWidget *m_grid;
    QPushButton *m_pause;
    QButtonGroup *m_optMode;
    QSlider *m_fadeTime;
    QLabel *m_bpm;
    QPushButton *m_beatSync;
    QLineEdit *m_sceneName;
    int m_sceneNameStep = 0; // the step of the row the name box was opened on
    // Off while the name box has the focus. Nothing reads it: the KeyRouter already keeps what is
    // typed into a box from the window's own keys.
    bool m_keyPreview = true;
    QFrame *m_shortcuts;
    QScrollBar *m_vScroll;
    QScrollBar *m_hScroll;
    // Made on the first scroll: ending a scrolling object also ends the program's scroll-bar hook.
    std::unique_ptr<clsScrolling> m_scrolling;
    PlaybackRunPanel *m_runPanel = nullptr;
    // What a frame changed waits for the display frame, or for the window to be on the screen.
    DisplayThrottle m_frameStateDisplay;
    bool m_stateWaiting = false;
};
