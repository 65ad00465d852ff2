#pragma once
// The commands that open the assignment dialog: the button menu's "Assign/Delete  Keyboard Shortcut"
// and "Assign/Delete Midi Note." (or "Assign/Delete to Control Wing" while the wing is connected),
// the page menu's "Assign/Delete Keyboard Shortcut" and "Assign/Delete MIDI Shortcut", and the
// openers of later windows (the submaster page, the wing). While the dialog is shown the MIDI engine
// hands it every message first (recieveMidi). A child of the console, found with find<>().
#include "triggers/ui/frmAssignKeyboardShortcut.h"
#include <QObject>
#include <QPointer>
#include <QString>

class Console;
class QMenu;
class ShortcutTriggers;

class ShortcutCommands : public QObject
{
    Q_OBJECT
public:
    static inline const QString MidiNoteCaption = QStringLiteral("Assign/Delete Midi Note.");
    static inline const QString WingCaption = QStringLiteral("Assign/Delete to Control Wing");

    ShortcutCommands(Console &console, ShortcutTriggers &triggers);
    ~ShortcutCommands() override;

    void clkKeyboardShortcuts_Click();
    void clkAssignKeyboardShortcutPage_Click();
    void clkAssignMidiNote_Click();
    void clkAssignMidiShortcutForPage_Click();

    // Opens the dialog for a target (unloadFirst: a dialog still open is closed first, so the new
    // one starts from its design state). Top-most, modeless, with the focus.
    frmAssignKeyboardShortcut *openAssignDialog(const QString &name, const QString &page, const QString &current,
                                                const QString &mode, const QString &latch,
                                                const QString &proportional, bool unloadFirst = true);
    // The dialog while it is open, else nullptr.
    frmAssignKeyboardShortcut *assignDialog() const { return m_dialog; }
    // A MIDI message for the dialog when it is shown; false when no dialog is shown.
    bool recieveMidi(int note, int channel, int velocity);

    // The button menu (clkMenu) and the page menu (clkPageMenu); other commands add their items.
    QMenu *clkMenu() const { return m_buttonMenu; }
    QMenu *clkPageMenu() const { return m_pageMenu; }
    void showButtonMenu();
    void showPageMenu();

signals:
    // frmSequenceShortcuts.autoAssignPosition: where a button the wing learnt goes (the wing's rule).
    void autoAssignPosition(const QString &buttonName);

private:
    void buildMenus();

    Console &m_console;
    ShortcutTriggers &m_triggers;
    QPointer<frmAssignKeyboardShortcut> m_dialog;
    QMenu *m_buttonMenu = nullptr;
    QMenu *m_pageMenu = nullptr;
    // The page menu makes the page right-clicked the current page; a menu closed without a choice
    // gives the current page back to the page shown.
    bool m_pageMenuChosen = false;
    // The button the button menu was opened on: its choice acts on it, though an AutoPilot, a timer,
    // the remote or a MIDI note pressed another button (and so selected it) while the menu was open.
    QString m_menuButtonName;
    int m_menuButtonIndex = 0;
    bool m_menuOnButton = false;
};
