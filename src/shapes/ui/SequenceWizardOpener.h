#pragma once
// Answers SequenceWizardPort: opens the sequence wizard afresh beside the palette, and passes the
// palette's shape and RGB picks on to it while it runs (they take it to its playing step).
#include "core/HookRegistry.h"
#include "triggers/SequenceWizardPort.h"
#include <QObject>
#include <QPointer>

class Console;
class Main;
class frmSequenceWizard;

class SequenceWizardOpener : public QObject, public SequenceWizardPort
{
    Q_OBJECT
public:
    SequenceWizardOpener(Console &console, Main &main);
    ~SequenceWizardOpener() override;

    void openSequenceWizard() override;
    frmSequenceWizard *wizard() const;
    // A shape or RGB effect was picked in the palette.
    void paletteEffectPicked();

private:
    Console &m_console;
    Main &m_main;
    QPointer<frmSequenceWizard> m_wizard;
    HookRegistration m_registration;
};
