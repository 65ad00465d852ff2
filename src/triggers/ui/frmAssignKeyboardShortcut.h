#pragma once
// "Assign Keyboard Shortcut": the small top-most dialog that learns a key, a MIDI message or a
// control-wing key for a button, a page or a submaster control, and saves or deletes the binding.
// Its rules are ShortcutAssignment's; the window shows them. It deletes itself when closed (after
// every Save and Delete), so each opening starts from the design state.
#include "triggers/ShortcutAssignment.h"
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class Prompter;
class ShortcutBindings;

class frmAssignKeyboardShortcut : public QWidget
{
    Q_OBJECT
public:
    frmAssignKeyboardShortcut(ShortcutBindings &bindings, Prompter &prompter, QWidget *parent = nullptr);

    ShortcutAssignment &model() { return m_model; }
    void setParamaters(const QString &theShortcutName, const QString &theCurrentPage, const QString &theCurrentShortcut,
                       const QString &theMyMode, const QString &latch, const QString &proportional);
    void Form_Load();
    // A MIDI message, before the pages' handlers see it.
    void recieveMidi(int note, int channel, int velocity);
    void cmdSaveShortcut_Click();
    void cmdDeleteShortcut_Click();
    // A key on the dialog as a virtual-key code (the key event's own path).
    void Form_KeyDown(int keyCode);

    QLabel *lblKey = nullptr;
    QLabel *lblNote = nullptr;
    QLabel *lblChannel = nullptr;
    QLabel *lblNoteLabel = nullptr;
    QLabel *lblChannelLbl = nullptr;
    QLabel *lblNameLable = nullptr;
    QLabel *lblSequenceName = nullptr;
    QLabel *lblInstructions = nullptr;
    QCheckBox *chkBumpLatch[2] = {nullptr, nullptr};
    QCheckBox *chkProportional = nullptr;
    QPushButton *cmdSaveShortcut = nullptr;
    QPushButton *cmdDeleteShortcut = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void sync();

    ShortcutAssignment m_model;
    int m_designFontSize = 0;
};
