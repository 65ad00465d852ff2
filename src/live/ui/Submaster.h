#pragma once
// The playback submaster panel ("Playback Sub-Master Panel"): a column per playback with its fader,
// "Menu" and "GO!", the level, the playback's number and name, in a scrolling area, under a menu
// bar: "Menu" pops up the current playback window's own menu, "SequenceList" lists the sequences
// on the shortcut buttons (choosing one changes nothing). It shows the SubmasterPanel; closing
// only hides it, its columns stay.
#include <QWidget>
#include <vector>

class ButtonPlus;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class SubmasterMenuLinks;
class SubmasterPanel;
class VSlider;
class WindowPositionStore;

class Submaster : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Playback Sub-Master Panel");

    Submaster(SubmasterPanel &panel, WindowPositionStore &positions, SubmasterMenuLinks &links,
              QWidget *parent = nullptr);

    struct ColumnControls {
        QFrame *shpPlayBackground = nullptr;
        VSlider *VSlider1 = nullptr;
        ButtonPlus *cmdPlayPause = nullptr;
        ButtonPlus *cmdGo = nullptr;
        QLabel *Chmastelabel = nullptr;
        QLabel *Label1 = nullptr;
        QLabel *chasernamelbl = nullptr;
    };
    // The controls of playback n's column (null members when there is none).
    ColumnControls columnControls(int n) const;

    QMenuBar *menuBar() const { return m_menuBar; }
    QAction *clkMenu() const { return m_clkMenu; }
    QMenu *clkSequenceList() const { return m_clkSequenceList; }
    // The menu bar's "Menu": the current playback window's menu over this window.
    void clkMenu_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMenuBar();
    void fillSequenceList();
    void addColumn(int n);
    void showColumn(int n);

    SubmasterPanel &m_panel;
    WindowPositionStore &m_positions;
    SubmasterMenuLinks &m_links;
    QMenuBar *m_menuBar = nullptr;
    QAction *m_clkMenu = nullptr;
    QMenu *m_clkSequenceList = nullptr;
    QScrollArea *m_scroll;
    QWidget *m_content;
    std::vector<ColumnControls> m_columns;
    bool m_showing = false;
};
