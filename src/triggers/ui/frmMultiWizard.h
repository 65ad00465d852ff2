#pragma once
// "Multi Button Wizard": names and saves a multi button of the current page. In its usual mode the
// buttons running on the pages become the multi; in "Multi From all Playbacks" mode (the main desk's
// save-multi) every visible playback is saved as a sequence and those become the multi, the whole
// look of the moment. Modeless: the operator keeps pressing buttons while it is open.
#include <QWidget>

class AutoPilot;
class ButtonPresses;
class Console;
class QLabel;
class QLineEdit;
class ButtonPlus;

class frmMultiWizard : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Placeholder = QStringLiteral("Enter Multi Button Name Here");
    static inline const QString EnterName = QStringLiteral("Enter Name for Multi Button");
    static inline const QString AllPlaybacksMode = QStringLiteral("multiPlaybackMode");

    frmMultiWizard(Console &console, ButtonPresses &presses, AutoPilot &autoPilot, QWidget *parent = nullptr);

    // Only the pressed-buttons mode shows steps 1 and 2; other steps change nothing.
    void recieveStateChange(int theNewState);
    // A mode that is not empty switches to the all-playbacks texts; "" changes nothing.
    void setWizardMode(const QString &themode);
    const QString &mode() const { return m_mode; }
    int step() const { return m_step; }

    void cmdNext_Click();
    void cmdBack_Click() { close(); }

    QLabel *lblTitle = nullptr;
    QLabel *lblInstuctions = nullptr;
    QLineEdit *txtFileName = nullptr;
    ButtonPlus *cmdNext = nullptr;
    ButtonPlus *cmdBack = nullptr;

private:
    bool nameAccepted(const QString &name);
    void saveFromAllPlaybacks(const QString &name);

    Console &m_console;
    ButtonPresses &m_presses;
    AutoPilot &m_autoPilot;
    int m_step = 0;
    QString m_mode;
};
