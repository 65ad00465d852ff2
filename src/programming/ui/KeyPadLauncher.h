#pragma once
// Opens the one numeric keypad aimed at a target: the main desk's time boxes and the submaster
// page's groups ask through KeyPadOpener, the playback windows' step grids through the programming
// half. The keypad is made on first use and kept; each opening starts with an empty value.
#include "core/HookRegistry.h"
#include "core/KeyPadOpener.h"
#include "programming/KeyPadTargets.h"
#include <QObject>
#include <QPointer>

class frmKeyPad;

class KeyPadLauncher : public QObject, public KeyPadOpener
{
    Q_OBJECT
public:
    // window: the keypad's owner (the main window); it stays above it.
    KeyPadLauncher(const KeyPadTargets::Links &links, PlaybackProgramming &programming, HookRegistry &hooks,
                   QWidget &window);

    QWidget *showKeyPad(const QString &textBoxName, int index) override;
    // The keypad for a time or link cell of a step, at the pointer.
    frmKeyPad *showForStepCell(int playback, int step, int column);
    frmKeyPad *open(const KeyPadTargets::Target &target);
    frmKeyPad *keyPad() const;

private:
    KeyPadTargets m_targets;
    QWidget &m_window;
    QPointer<frmKeyPad> m_keyPad;
    HookRegistration m_registration;
};
