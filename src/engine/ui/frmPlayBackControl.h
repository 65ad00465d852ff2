#pragma once
// The playback window: the heading, the step grid and the run buttons of one playback. It shows the
// Playback and turns clicks into calls on it; everything that matters lives in the Playback.
#include <QWidget>

class Playback;
class QButtonGroup;
class QLabel;
class QPushButton;
class QTableWidget;

class frmPlayBackControl : public QWidget
{
    Q_OBJECT
public:
    explicit frmPlayBackControl(Playback &playback, QWidget *parent = nullptr);

    Playback &playback() const { return m_playback; }
    QString headingText() const;
    QTableWidget *msfgSequenceDetail() const { return m_grid; }

    void cmdGo_Click();
    void cmdPause_Click();
    void cmdClear_Click();
    void cmdFoward_Click();
    void cmdBack_Click();
    void optMode_Click(int index);

    // Refills the step grid from the step memory.
    void displaySequenceData();

private:
    void showState();

    Playback &m_playback;
    QLabel *m_heading;
    QTableWidget *m_grid;
    QPushButton *m_pause;
    QButtonGroup *m_optMode;
};
