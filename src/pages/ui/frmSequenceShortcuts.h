#pragma once
// The pages window "Sequence Shortcuts": the row of page buttons, the 300 button slots of the page
// shown, and the strip of bottom tools (the tap panel and the AutoPilot panel). It sits directly
// below the top bar's place, 62.5 % or 84 % of the screen high, and keeps its display choices in
// ruz.ini. Its state and rules are SequencePages'; the window shows them and turns clicks into calls.
#include "pages/PageFrameSettings.h"
#include "pages/ShownPage.h"
#include "pages/ui/PagesWindowPlace.h"
#include "platform/ConsoleTimer.h"
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class ConsoleClock;
class MainState;
class PageButton;
class QAction;
class QMenu;
class Prompter;
class QFrame;
class QLabel;
class QRadioButton;
class QScrollBar;
class QSlider;
class QToolButton;
class SequenceButtonFace;
class SequencePages;
class StatePictures;

class frmSequenceShortcuts : public QWidget, private PageCovers
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Sequence Shortcuts");

    // clock: the console's, whose held timers hold the button timer (none: an ordinary timer).
    frmSequenceShortcuts(SequencePages &model, MainState &state, Prompter &prompter, const QString &dataRoot,
                         const ConsoleClock *clock = nullptr, QWidget *parent = nullptr);
    ~frmSequenceShortcuts() override;

    // Where the screen and the top bar are (default: the window's screen, no top bar, no dual view).
    void setPlace(std::unique_ptr<PagesWindowPlace> place);

    void Form_Load();
    bool isLoaded() const { return m_loaded; }
    // Hidden by a show load or clear; reopenAfterLoad shows it again when it was open.
    void unloadForm();
    void reopenAfterLoad();

    void sizeForm();
    // Top = the bottom of the top bar's place (unless dual view).
    void placeBelowTopBar();
    double roomTwips() const;
    // The height the choice (expanded or not) gets in the room below the window's top, never less
    // than the least that shows a row of buttons between the page tabs and the bottom tools: outer,
    // in twips.
    double fittedOuterHeightTwips(bool expanded) const;
    double leastClientHeightTwips() const;
    void showExpandIcons();
    void layoutBottomTools();
    void keepGroupsAboveBottomTools();
    void loadBackImage();
    void setBackgroundPicture(bool operatorPicture);
    bool backgroundOverride = false;

    void cmdShowHideBottom_Click();
    void cmdSizeUpDown_Click();
    void cmdSettings_Click();
    void cmdTap_Click();
    void optAll_Click(int index);

    // Outer size in twips (what the console's rules measure).
    double outerWidthTwips() const;
    double outerHeightTwips() const;

    // The controls, for the operator's clicks and the tests.
    PageButton *cmdPages(int index) const;
    int cmdPagesCount() const { return int(m_pageButtons.size()); }
    SequenceButtonFace *cmdSequence(int index) const;
    QFrame *frmTapSync = nullptr;
    QFrame *frmDmxPilot = nullptr;
    PageButton *cmdSettings = nullptr;
    PageButton *cmdTap = nullptr;
    QRadioButton *optAll[2] = {nullptr, nullptr};
    QToolButton *cmdShowHideBottom = nullptr;
    QToolButton *cmdSizeUpDown = nullptr;
    QLabel *lblNewButton = nullptr;
    QWidget *frmPages = nullptr;
    QFrame *Shape1 = nullptr;
    // The ten button groups' controls (element 0 unused), hidden until the groups fill them.
    std::vector<QFrame *> shpGroup, shpHighLightSequence;
    std::vector<QSlider *> sldrDimmer;
    std::vector<QLabel *> lblMaster;
    std::vector<PageButton *> cmdFaderMode;
    // The hold timer, 100 ms, enabled by the load.
    ConsoleTimer buttonTimer;
    // Buttons and groups stored on a larger screen may lie beyond this window's edges: the page
    // scrolls (their stored places stay as they are). Shown only while something lies beyond.
    QScrollBar *VScroll1 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    // How far the page is scrolled, in pixels.
    QPoint pageScroll() const { return m_scroll; }
    // The window's grand master, mirrored to the submaster page.
    QSlider *sldrGrandMaster = nullptr;
    // The page's group menu: "Delete Group", "Edit Group Name ", "Edit Group Color".
    QMenu *clkButtonGroup = nullptr;
    QAction *clkDeleteGroup = nullptr;
    // The user-mode lock's switch of "Delete Group".
    bool deleteGroupAllowed = true;
    QAction *clkEditGroupName = nullptr;
    QAction *clkEditGroupColor = nullptr;
    // Flashes the "New Button Area" while a new button waits there.
    QTimer flashTimer;

    // The page mouse in twips (Button 1 left, 2 right; Shift 1, Ctrl 2, Alt 4), as the events call it.
    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void Form_MouseUp(int button, int shift, double x, double y);
    // "Move Button Position": the selected button follows the pointer (also the long press).
    void clkMoveButton_Click();
    // The top bar's create-group command (a menu entry stands in for it).
    void addButtonGroup();
    void sldrGrandMaster_Scroll();

signals:
    // A right click on page button index (1 ..): currentPage is that page; the page menu pops up.
    void pageMenuRequested(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildGroupMenu();
    void connectGroups();
    void layoutGroups();
    void showHighlight(int group);
    void showFader(int group);
    void setMoveMode(bool on, QPointF corner);
    void setGroupControlsEnabled(bool enabled);
    void setFlashing(bool on);
    void openGroupMenu();
    void buildBottomTools();
    void createButtonSlots();
    void createGroupControls();
    void rebuildPageRow();
    void syncButtons();
    void buildPageScroll();
    // The scroll bars' ranges from the page's buttons and groups and the room between the page row
    // and the bottom tools.
    void updatePageScroll();
    void applyPageScroll();
    void placeNewButtonArea();
    void placeVisiblePage();
    QRect pageContentPixels() const;
    // The window's mouse point in the page's twips (scroll included).
    QPointF pagePointTwips(QPointF windowPixels) const;
    std::vector<QRectF> pageUnderOtherWindows() const override;
    void setOuterSizeTwips(double width, double height);
    bool operatorLocked() const;
    QSizeF screenSize() const;

    SequencePages &m_model;
    MainState &m_state;
    Prompter &m_prompter;
    QString m_dataRoot;
    PageFrameSettings m_settings;
    std::unique_ptr<StatePictures> m_pictures;
    std::vector<PageButton *> m_pageButtons;
    std::vector<SequenceButtonFace *> m_faces; // 0 .. 300
    QPixmap m_operatorPicture;
    bool m_showOperatorPicture = false;
    QSizeF m_outerTwips;
    bool m_loaded = false;
    std::unique_ptr<PagesWindowPlace> m_place = std::make_unique<PagesWindowPlace>();
    bool m_reopen = false;
    bool m_pointerHidden = false;
    bool m_flashLit = false;
    QPoint m_scroll;
    int m_bottomToolsTop = 0; // window pixels: the top of the tools along the bottom edge
    QRect m_visibleArea;      // window pixels: the page shown between the tabs, the bottom tools and the bars
    bool m_updatingScroll = false;
};
