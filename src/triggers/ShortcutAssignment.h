#pragma once
// The rules of the assignment dialog frmAssignKeyboardShortcut, window-free: it learns a key, a MIDI
// message or a control-wing key for a target (a button of the page shown, the page itself, or a
// submaster control such as "Sub,3"), and Save or Delete writes or removes the binding through
// ShortcutBindings. The window shows the fields below and turns its events into the calls.
//
// Nothing changes on disk before Save: a key learnt and then abandoned (the dialog closed) leaves
// both the target's old key and any other button's key as they were.
#include "triggers/ShortcutNames.h"
#include <QObject>
#include <QString>

class Prompter;
class ShortcutBindings;

class ShortcutAssignment : public QObject
{
    Q_OBJECT
public:
    static inline const QString Keyboard = QStringLiteral("keyboard");
    static inline const QString Midi = QStringLiteral("midi");
    static inline const QString CannotAssign =
        QStringLiteral("Cannot Assign to Wing, please try assignable buttons or faders");
    // A binding that could not be written: the save routine's message follows.
    static inline const QString NotSaved = QStringLiteral("Error Saving Shortcut: ");

    ShortcutAssignment(ShortcutBindings &bindings, Prompter &prompter) : m_bindings(bindings), m_prompter(prompter) {}

    // The six texts the openers hand over; read by Form_Load.
    void setParamaters(const QString &theShortcutName, const QString &theCurrentPage, const QString &theCurrentShortcut,
                       const QString &theMyMode, const QString &latch, const QString &proportional);
    // Lays the dialog out for its mode and starts from the design state of every control.
    void Form_Load();

    // A key on the dialog (virtual-key code). False when the key was not taken.
    bool keyDown(int keyCode);
    // A MIDI message while the dialog is shown (before the pages see it). True when the wing key
    // was saved at once: the dialog then closes.
    bool recieveMidi(int note, int channel, int velocity);
    // True when the binding was written (or removed); a failure is shown with the save routine's
    // message and the dialog stays, the binding in memory as learnt.
    bool cmdSaveShortcut_Click();
    bool cmdDeleteShortcut_Click();
    // Element 0 "Latch", 1 "Bump": checking one clears the other; clearing leaves the other alone.
    void chkBumpLatch_Click(int index, bool checked);

    bool midiMode() const { return m_mode == Midi; }
    // frmTop.BrionneControlWing, as the console's wing lamps keep it.
    bool controlWing() const;
    const QString &targetName() const { return m_name; }

    // --- what the controls show --------------------------------------------------------------------------
    QString caption = QStringLiteral("Assign Keyboard Shortcut");
    QString instructions = QStringLiteral("Press The Button or Move the Slider To Assign");
    QString saveCaption, deleteCaption;
    QString lblSequenceName;
    QString lblKey, lblNote, lblChannel;
    int keyFontSize = 0; // 0: the design size; 22 once a key was learnt
    bool keyVisible = true, noteVisible = false, boxesVisible = true, proportionalVisible = false;
    bool latchChecked = true, bumpChecked = false, proportionalChecked = false;

signals:
    // Where the pages put a button the wing learnt (frmSequenceShortcuts.autoAssignPosition, the
    // wing's own rule).
    void autoAssignPosition(const QString &buttonName);
    // Before the overwrite question (the window steps back so the question is seen).
    void beforeQuestion();

private:
    void layoutKeyboard();
    void layoutMidi();
    void setBoxesFromLatch();
    void showMidi(int note, int channel);
    void saveKeyboard();
    void deleteKeyboard();
    bool written();

    ShortcutBindings &m_bindings;
    Prompter &m_prompter;
    QString m_name, m_page, m_current, m_mode, m_latch, m_proportional;
    WingShift m_shift;
    // The button whose key the operator agreed to take over; it loses it at Save.
    QString m_overwrite;
};
