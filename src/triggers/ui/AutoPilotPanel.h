#pragma once
// The AutoPilot panel's controls inside the pages window's frame frmDmxPilot: Start/Stop, the Time
// and Beats mode buttons, the minutes and beats boxes with their up-down buttons, and the list of
// entries with its menu ("Delete Event", "Insert Event"). The state is the AutoPilot's; the panel
// shows it again whenever it changes and turns clicks into the AutoPilot's handlers.
#include <QObject>

class AutoPilot;
class ButtonPlus;
class QAction;
class QFrame;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;

class AutoPilotPanel : public QObject
{
    Q_OBJECT
public:
    AutoPilotPanel(AutoPilot &autoPilot, QFrame &frame);

    ButtonPlus *cmdStart = nullptr;
    ButtonPlus *cmdTime = nullptr;
    ButtonPlus *cmdBeats = nullptr;
    QLineEdit *txtTime = nullptr;
    QLineEdit *txtBeats = nullptr;
    QToolButton *UdTime[2] = {nullptr, nullptr}; // up, down
    QToolButton *UdBeat[2] = {nullptr, nullptr};
    QListWidget *lstSequences = nullptr;
    QMenu *clkAutoPilotMenu = nullptr;
    QAction *clkDeleteAutoEvent = nullptr;
    QAction *clkInsertAutoEvent = nullptr;

    // Shows the AutoPilot's state.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *numberBox(QFrame &frame, const QString &name, QToolButton *(&upDown)[2], bool time);

    AutoPilot &m_autoPilot;
};
