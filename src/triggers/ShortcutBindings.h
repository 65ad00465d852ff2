#pragma once
// The key and MIDI bindings of the show's buttons, pages and submaster controls, as the two trigger
// files keep them (see ShortcutNames for the names):
//
// keyboardShortcuts.ini            [key] <page> = button, [key] Trigger<button> = "1" latch / "0" bump,
//                                  [key] PageName = page, [button] <page> = key, [page] <page> = key
// MIDIShortcuts.ini                the same with [note,channel] sections, plus [note,channel] Channel
//                                  = channel and Proportional<target> = "1"/"0"
//
// A section is shared by every page: each change touches only the entries of the current page (and
// a flag only when no other page binds the same name), so a page's bindings never disturb another's.
// The lookups, the writers the assignment dialog calls, and the carrying of bindings to new names.
#include "pages/PagePorts.h"
#include "triggers/ShortcutFile.h"
#include <QString>

class SequencePages;

class ShortcutBindings : public ShortcutBindingPort
{
public:
    static inline const QString KeyboardFileName = QStringLiteral("keyboardShortcuts.ini");
    static inline const QString MidiFileName = QStringLiteral("MIDIShortcuts.ini");

    explicit ShortcutBindings(SequencePages &pages) : m_pages(pages) {}
    // frmTop.BrionneControlWing, as the console's wing lamps keep it.
    bool controlWing() const;

    ShortcutFile keyboardFile() const;
    ShortcutFile midiFile() const;
    // The first write to either file that failed since the last call (the save routine's message),
    // empty when all went through; taking it starts afresh.
    QString takeFailure() const;
    SequencePages &pages() const { return m_pages; }

    // Shows the page of that name (its page button is clicked); false when there is none.
    bool openPage(const QString &page);

    // --- keyboard lookups ------------------------------------------------------------------------------
    // The shortcut of the button at index (above 0) or of the named button or page on the current
    // page: its key, else its MIDI name; empty for none.
    QString getMyKeyboardShortcut(int index, const QString &name) const;
    // The latch flag of the key's binding to the button at index (0: the old "Trigger" entry), trimmed.
    QString getMyKeyboardShortcutLatch(const QString &keyText, int index) const;
    // The button of the current page that the key presses; empty for none.
    QString returnIfShortcutIsAssigned(const QString &keyText) const;

    // --- keyboard writers -------------------------------------------------------------------------------
    // Binds the key to the button (latch or bump) on the current page, or to the current page when
    // button is empty, and redraws.
    void assignKey(const QString &keyText, const QString &button, bool latch);
    // Removes that key's binding of the button (or of the current page) on the current page only.
    void deleteKey(const QString &keyText, const QString &button);
    void deleteKeyboardShortcut(const QString &buttonName) override;

    // --- MIDI lookups and writers -------------------------------------------------------------------------
    QString returnIfMidiIsAssigned(const QString &noteText) const;
    QString getMyMIDIAssignmentLatch(const QString &noteText, int index) const;
    QString getMyMIDIAssignmentProprotional(const QString &noteText, int index) const;
    // Binds note,channel to the target (a button, a submaster control) on the current page, or to
    // the current page when name is empty; the previous holder of the note and the target's old
    // binding (currentShortcut) go. Nothing is written without a note and a channel.
    void midiAssign(QString &currentShortcut, const QString &name, const QString &channel, const QString &note,
                    int proportional, int latch);
    void deleteOldMidiAssignment(const QString &note, const QString &channel, bool deleteAll) override;
    // Removes the note's binding of the target (or of the current page) on the current page; its
    // Channel and flag entries stay for a later binding of the same note.
    void deleteMidi(const QString &noteText, const QString &target);

    // --- renames ---------------------------------------------------------------------------------------------
    void renameButtonShortcuts(const QString &oldName, const QString &newName, const QString &shortcut,
                               const QString &oldPage) override;
    void renamePageShortcuts(const QString &oldPage, const QString &newPage, const QString &shortcut) override;

private:
    QString nameAt(int index) const;
    QString flagOf(const ShortcutFile &file, const QString &section, const QString &prefix, int index) const;
    void renameKeyBinding(const QString &oldName, const QString &newName, const QString &key, const QString &oldPage);
    void renameMidiBinding(const QString &oldName, const QString &newName, const QString &note, const QString &oldPage);
    void redrawPage();
    void rebuildPageButtons();

    SequencePages &m_pages;
    mutable QString m_failure;
};
