#pragma once
// The grand master window ("Grand Master"): the dimmer fader, the function list, the fade time
// (seconds and hundredths), the Fade Out / Cancel / Fade Up button and "   Selected Fixtures Only".
// It shows a GrandMaster; closing asks first (not while the console is ending, which closes it
// without a question), and a right click on its ground pops up the main window's "Groups" menu.
#include <QWidget>

class Console;
class GrandMaster;
class Prompter;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QSpinBox;
class VSlider;
class WindowPositionStore;

class MasterFader : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Grand Master");
    static inline const QString CloseQuestion = QStringLiteral(
        "Are you sure you want Close The Grand Master and Set all Dimmer channels to there previous State");

    MasterFader(const Console &console, GrandMaster &master, Prompter &prompter, WindowPositionStore &positions,
                QMenu *groups, QWidget *parent = nullptr);

    VSlider *sldrDimmer() const { return m_fader; }
    QComboBox *Combo1() const { return m_function; }
    QSpinBox *seconds() const { return m_seconds; }
    QSpinBox *hundredths() const { return m_hundredths; }
    QPushButton *cmdFadeOut() const { return m_button; }
    QCheckBox *chkUseGroups() const { return m_useGroups; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showMaster();
    void savePosition();

    const Console &m_console;
    GrandMaster &m_master;
    Prompter &m_prompter;
    WindowPositionStore &m_positions;
    QMenu *m_groups;
    VSlider *m_fader;
    QComboBox *m_function;
    QSpinBox *m_seconds;
    QSpinBox *m_hundredths;
    QPushButton *m_button;
    QCheckBox *m_useGroups;
    bool m_showing = false;
};
