#pragma once
// The playback window: the heading, the step grid and the run buttons of one playback. It shows the
// Playback and turns clicks into calls on it; everything that matters lives in the Playback.
#include <QWidget>
#include <memory>

class Playback;
class clsScrolling;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSlider;
class QTableWidget;

class frmPlayBackControl : public QWidget
{
    Q_OBJECT
public:
    explicit frmPlayBackControl(Playback &playback, QWidget *parent = nullptr);
    ~frmPlayBackControl() override;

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
    bool keyPreview() const { return m_keyPreview; }

    void cmdGo_Click();
    void cmdPause_Click();
    void cmdClear_Click();
    void cmdFoward_Click();
    void cmdBack_Click();
    void optMode_Click(int index);
    void cmbBeatSync_Click();
    void vsliderFadeTime_Scroll(int value);
    // A click on the step grid: the scene-name column opens the name box over the clicked row.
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

    // Refills the step grid from the step memory.
    void displaySequenceData();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showState();
    QLayout *buildTempoRow();
    QLayout *buildShortcutRow();

    Playback &m_playback;
    QLabel *m_heading;
    QTableWidget *m_grid;
    QPushButton *m_pause;
    QButtonGroup *m_optMode;
    QSlider *m_fadeTime;
    QLabel *m_bpm;
    QPushButton *m_beatSync;
    QLineEdit *m_sceneName;
    int m_sceneNameStep = 0; // the step of the row the name box was opened on
    bool m_keyPreview = true;
    QFrame *m_shortcuts;
    QScrollBar *m_vScroll;
    QScrollBar *m_hScroll;
    // Made on the first scroll: ending a scrolling object also ends the program's scroll-bar hook.
    std::unique_ptr<clsScrolling> m_scrolling;
};
