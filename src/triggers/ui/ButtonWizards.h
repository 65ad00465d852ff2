#pragma once
// Opens the button wizards: the "Task" chooser (the lower half of the pages' "Release All"), the
// multi-button wizard (the chooser, the main desk's save-multi) and the AutoPilot wizard (the
// chooser); the sequence wizard is asked of the shapes (SequenceWizardPort). Every opening starts a
// wizard afresh, so no run goes on half-finished; each is modeless, on top, its top at 45 % of the
// screen height and centred across it. Found with console.find<ButtonWizards>().
#include <QObject>
#include <QPointer>

class AutoPilot;
class ButtonPresses;
class Console;
class QWidget;
class frmAutoPilotWizard;
class frmMultiWizard;
class frmStartWizard;

class ButtonWizards : public QObject
{
    Q_OBJECT
public:
    ButtonWizards(Console &console, QWidget &main, ButtonPresses &presses, AutoPilot &autoPilot);

    void openStartWizard();
    // mode: "" for the pressed-buttons wizard, "multiPlaybackMode" for a multi from all playbacks.
    void showMultiWizard(const QString &mode);
    void openAutoPilotWizard();
    void openSequenceWizard();

    // The open wizards (null when closed).
    frmStartWizard *startWizard() const;
    frmMultiWizard *multiWizard() const;
    frmAutoPilotWizard *autoPilotWizard() const;

private:
    void startChosen(int option);
    void place(QWidget &window) const;
    template <class W> void dropOld(QPointer<W> &window);

    Console &m_console;
    QWidget &m_main;
    ButtonPresses &m_presses;
    AutoPilot &m_autoPilotRun;
    QPointer<frmStartWizard> m_start;
    QPointer<frmMultiWizard> m_multi;
    QPointer<frmAutoPilotWizard> m_autoPilot;
};
