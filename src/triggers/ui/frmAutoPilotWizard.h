#pragma once
// "Auto Pilot Wizard": three steps to an AutoPilot button. Step 1 chooses minutes or beats between
// presses (every change goes at once to the pages window's AutoPilot panel, which the recording and
// the file read); step 2 collects the buttons pressed on the pages, in order; step 3 names and saves
// the list as a ".ATO" of the current page. Closing the wizard ends the collecting, so later presses
// never land in a list nobody saves.
#include <QPointer>
#include <QWidget>

class AutoPilot;
class ButtonPlus;
class ButtonPresses;
class Prompter;
class QLabel;
class QLineEdit;
class QSpinBox;

class frmAutoPilotWizard : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Placeholder = QStringLiteral("Enter Auto Pilot Button Name Here");
    static inline const QString EnterName = QStringLiteral("Enter Name for Auto Pilot Button");

    frmAutoPilotWizard(AutoPilot &autoPilot, ButtonPresses &presses, Prompter &prompter, QWidget *parent = nullptr);
    ~frmAutoPilotWizard() override;

    int step() const { return m_step; }
    void cmdNext_Click();
    void cmdBack_Click();
    // Both flip the choice between minutes and beats.
    void cmdTime_Click() { flipMode(); }
    void cmdBeats_Click() { flipMode(); }
    bool beatsChosen() const { return m_beatsColour == ActiveColour; }

    QLabel *lblInstuctions = nullptr;
    QLineEdit *txtTime = nullptr;
    QLineEdit *txtBeats = nullptr;
    QSpinBox *UdTime = nullptr;
    QSpinBox *UdBeat = nullptr;
    ButtonPlus *cmdTime = nullptr;
    ButtonPlus *cmdBeats = nullptr;
    QLineEdit *txtFileName = nullptr;
    ButtonPlus *cmdNext = nullptr;
    ButtonPlus *cmdBack = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    static constexpr int ActiveColour = 255;
    void showStep();
    void showIntervalControls(bool shown);
    void flipMode();
    void showModeColours();
    void copyNumber(QLineEdit *box);
    void save();
    void stopCollecting();

    QPointer<AutoPilot> m_autoPilot;
    ButtonPresses &m_presses;
    Prompter &m_prompter;
    int m_step = 0;
    bool m_collecting = false; // step 2 was shown and step 3 not yet
    int m_timeColour = 0;
    int m_beatsColour = ActiveColour;
};
