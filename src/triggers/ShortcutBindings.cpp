/*
 * Stores which key or MIDI message belongs to which button or page, in one file for keys and one
 * for MIDI. Each binding is kept in both directions: the key's section names the button for a
 * page, and the button's section names the key for that page. A writer therefore has to change
 * both sides, and assigning or deleting from the dialog then redraws the pages. File objects are
 * made per call from the show folder of the moment and share m_failure, which takeFailure reads
 * and empties.
 */
#include "triggers/ShortcutBindings.h"
#include "core/MidiLamps.h"
#include "pages/SequencePages.h"
#include "triggers/ShortcutNames.h"
#include <QDebug>
#include <exception>

bool ShortcutBindings::controlWing() const
{
    return m_pages.lamps().BrionneControlWing();
}

namespace {
const QString Trigger = QStringLiteral("Trigger");
const QString Proportional = QStringLiteral("Proportional");
const QString PageName = QStringLiteral("PageName");
const QString Channel = QStringLiteral("Channel");

// Removes section/key only while it still holds value: an entry that now belongs to another button
// or page stays.
void removeIfHolds(const ShortcutFile &file, const QString &section, const QString &key, const QString &value,
                   Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    // Callers compare key texts without regard to case, so a stored "f1" is matched by "F1"; names
    // and notes have to match exactly.
    if (file.read(section, key).compare(value, cs) == 0)
        file.remove(section, key);
}
} // namespace

// Without a show (or with a show name that would leave the Sequences folder) there is no file:
// nothing is bound and nothing is written.
ShortcutFile ShortcutBindings::keyboardFile() const
{
    const PageStore &store = m_pages.store();
    return ShortcutFile(store.hasShowFolder() ? store.showFolder() + QLatin1Char('/') + KeyboardFileName : QString(),
                        &m_failure);
}

ShortcutFile ShortcutBindings::midiFile() const
{
    const PageStore &store = m_pages.store();
    return ShortcutFile(store.hasShowFolder() ? store.showFolder() + QLatin1Char('/') + MidiFileName : QString(),
                        &m_failure);
}

QString ShortcutBindings::takeFailure() const
{
    QString failure;
    // The swap leaves m_failure empty, so a caller can clear old failures before its work and ask
    // again after it.
    failure.swap(m_failure);
    return failure;
}

QString ShortcutBindings::nameAt(int index) const
{
    // Slots count from 1. Index 0, or one past the last slot, gives an empty name instead of an
    // access out of range.
    return index >= 1 && index <= SequencePages::ButtonSlots ? m_pages.button(index).name : QString();
}

bool ShortcutBindings::openPage(const QString &page)
{
    // Entry 0 of the page buttons is passed over, and the first page with the name wins. It is
    // opened through the click handler.
    for (int i = 1; i <= m_pages.pageCount(); ++i)
        if (m_pages.pageButtons()[size_t(i)].name == page) {
            m_pages.cmdPages_Click(i);
            return true;
        }
    return false;
}

// --- keyboard lookups ------------------------------------------------------------------------------------

QString ShortcutBindings::getMyKeyboardShortcut(int index, const QString &name) const
{
    // A positive index takes the name from that slot and ignores the name argument; index 0 uses
    // the argument.
    return m_pages.store().getMyKeyboardShortcut(m_pages.currentPage, index > 0 ? nameAt(index) : name);
}

QString ShortcutBindings::flagOf(const ShortcutFile &file, const QString &section, const QString &prefix,
                                 int index) const
{
    // A blank key or note has no section, so the answer is empty without a read.
    if (section.trimmed().isEmpty())
        return {};
    // For a button "Wash" in slot 5 the entry read is "TriggerWash"; with index 0 it is the bare
    // prefix.
    return file.read(section.trimmed(), prefix + (index > 0 ? nameAt(index) : QString())).trimmed();
}

QString ShortcutBindings::getMyKeyboardShortcutLatch(const QString &keyText, int index) const
{
    return flagOf(keyboardFile(), keyText, Trigger, index);
}

QString ShortcutBindings::returnIfShortcutIsAssigned(const QString &keyText) const
{
    if (keyText.isEmpty())
        return {};
    // The page is the entry's name, so one key can start different buttons on different pages.
    return keyboardFile().read(keyText, m_pages.currentPage);
}

// --- keyboard writers ------------------------------------------------------------------------------------

void ShortcutBindings::assignKey(const QString &keyText, const QString &button, bool latch)
{
    const ShortcutFile file = keyboardFile();
    const QString &page = m_pages.currentPage;
    if (keyText.isEmpty() || page.isEmpty())
        return;
    if (!button.isEmpty()) {
        // Key F1 for button "Wash" on page "Main" gives three entries: section F1 gets Main=Wash
        // and TriggerWash=1, and section Wash gets Main=F1. The flag carries the button's name
        // because several buttons can share the key on different pages.
        file.write(keyText, page, button);
        file.write(keyText, Trigger + button, latch ? QStringLiteral("1") : QStringLiteral("0"));
        file.write(button, page, keyText);
        redrawPage();
        return;
    }
    // One page per key: the page that had the key loses its shown key.
    const QString previous = file.read(keyText, PageName);
    // If F1 moves from "Main" to "Chorus", Main's own entry goes only while it still says F1. The
    // new page's earlier key is not cleared here; saveKeyboard deletes it beforehand.
    if (!previous.isEmpty() && previous != page)
        removeIfHolds(file, previous, previous, keyText, Qt::CaseInsensitive);
    file.write(keyText, PageName, page);
    file.write(page, page, keyText);
    rebuildPageButtons();
}

void ShortcutBindings::deleteKey(const QString &keyText, const QString &button)
{
    const ShortcutFile file = keyboardFile();
    const QString &page = m_pages.currentPage;
    if (keyText.trimmed().isEmpty())
        return;
    // An empty button name means the page itself is the target, here as in assignKey.
    if (button.isEmpty()) {
        removeIfHolds(file, keyText, PageName, page);
        removeIfHolds(file, page, page, keyText, Qt::CaseInsensitive);
        rebuildPageButtons();
        return;
    }
    removeIfHolds(file, keyText, page, button);
    file.remove(keyText, Trigger);
    removeIfHolds(file, button, page, keyText, Qt::CaseInsensitive);
    // The named flag is shared by all pages that bind this key to this button. It is therefore
    // handed to removeUnusedFlag, and only after this page's own entry is gone.
    file.removeUnusedFlag(keyText.trimmed(), Trigger, button);
    redrawPage();
}

void ShortcutBindings::deleteKeyboardShortcut(const QString &buttonName)
{
    // Finds the key from the button's side. Nothing is redrawn here; in saveKeyboard the assignKey
    // that follows does that.
    const QString key = getMyKeyboardShortcut(0, buttonName);
    if (!ShortcutNames::isKeyName(key))
        return; // no key (a MIDI binding is not the keyboard file's)
    const ShortcutFile file = keyboardFile();
    const QString &page = m_pages.currentPage;
    removeIfHolds(file, key, page, buttonName);
    file.remove(key, Trigger);
    file.remove(buttonName, page);
    file.removeUnusedFlag(key.trimmed(), Trigger, buttonName);
}

// --- MIDI ------------------------------------------------------------------------------------------------

QString ShortcutBindings::returnIfMidiIsAssigned(const QString &noteText) const
{
    if (noteText.isEmpty())
        return {};
    return midiFile().read(noteText, m_pages.currentPage);
}

QString ShortcutBindings::getMyMIDIAssignmentLatch(const QString &noteText, int index) const
{
    return flagOf(midiFile(), noteText, Trigger, index);
}

QString ShortcutBindings::getMyMIDIAssignmentProprotional(const QString &noteText, int index) const
{
    return flagOf(midiFile(), noteText, Proportional, index);
}

void ShortcutBindings::midiAssign(QString &currentShortcut, const QString &name, const QString &channel,
                                  const QString &note, int proportional, int latch)
{
    const QString page = m_pages.currentPage;
    if (note.trimmed().isEmpty() || channel.trimmed().isEmpty() || page.isEmpty())
        return; // nothing learnt: nothing to bind
    // Note 60 on channel 1 becomes "60,1", the section name used throughout the MIDI file.
    const QString noteText = note.trimmed() + QLatin1Char(',') + channel.trimmed();
    // On the wing the caller's text is replaced by the binding stored now, so the old note cleared
    // below is the one actually on file.
    if (controlWing())
        currentShortcut = getMyKeyboardShortcut(0, name.isEmpty() ? page : name);
    const QString oldNote = ShortcutNames::midiField(currentShortcut, 1);
    const QString oldChannel = ShortcutNames::midiField(currentShortcut, 2);
    // The note's previous holder on this page, then the target's own old binding.
    m_pages.selectedButtonName = returnIfMidiIsAssigned(noteText);
    deleteOldMidiAssignment(oldNote, oldChannel, false);
    m_pages.selectedButtonName = name;
    deleteOldMidiAssignment(oldNote, oldChannel, false);

    const ShortcutFile file = midiFile();
    if (!name.isEmpty()) {
        file.write(noteText, page, name);
        file.write(noteText, Channel, channel.trimmed());
        file.write(name, page, noteText);
        file.write(noteText, Trigger + name, QString::number(latch));
        file.write(noteText, Proportional + name, QString::number(proportional));
        redrawPage();
        // Set again after the redraw, so the button just bound is the selected one whatever the
        // redraw did to the selection.
        m_pages.selectedButtonName = name;
        return;
    }
    // A page: its old message stops opening it, and a page that had this message loses it.
    if (!currentShortcut.isEmpty() && currentShortcut != noteText)
        removeIfHolds(file, currentShortcut, PageName, page);
    const QString previous = file.read(noteText, PageName);
    // The page that had this message loses its own entry only while that still names this message;
    // a newer binding stays.
    if (!previous.isEmpty() && previous != page)
        removeIfHolds(file, previous, previous, noteText);
    file.write(noteText, PageName, page);
    file.write(page, page, noteText);
    file.write(noteText, Channel, channel.trimmed());
    rebuildPageButtons();
}

void ShortcutBindings::deleteOldMidiAssignment(const QString &note, const QString &channel, bool deleteAll)
{
    const QString button = m_pages.selectedButtonName;
    const QString &page = m_pages.currentPage;
    if (button.isEmpty())
        return;
    // Without an old binding this is just ",", a section midiAssign never writes, so only the
    // button's side is removed.
    const QString noteText = note + QLatin1Char(',') + channel;
    const ShortcutFile file = midiFile();
    removeIfHolds(file, noteText, page, button);
    // Removed whatever note it holds: for the previous holder of a note, the note passed in is the
    // target's old one and would not match.
    file.remove(button, page);
    if (!deleteAll)
        return;
    file.removeUnusedFlag(noteText, Trigger, button);
    file.removeUnusedFlag(noteText, Proportional, button);
    // The channel belongs to the note, not to one button, so it stays while a page or a button on
    // any page still uses the note.
    if (file.read(noteText, PageName).isEmpty() && !file.anyPageNames(noteText))
        file.remove(noteText, Channel);
}

void ShortcutBindings::deleteMidi(const QString &noteText, const QString &target)
{
    const ShortcutFile file = midiFile();
    const QString &page = m_pages.currentPage;
    // A dialog without a learnt note passes ",", which has no note part and ends here.
    if (ShortcutNames::midiField(noteText, 1).isEmpty())
        return;
    if (target.isEmpty()) {
        removeIfHolds(file, noteText, PageName, page);
        removeIfHolds(file, page, page, noteText);
        rebuildPageButtons();
        return;
    }
    // The note's channel and flags stay in the file; midiAssign writes them afresh when the button
    // is bound to the note again.
    removeIfHolds(file, noteText, page, target);
    removeIfHolds(file, target, page, noteText);
    redrawPage();
}

// --- renames ---------------------------------------------------------------------------------------------

void ShortcutBindings::renameButtonShortcuts(const QString &oldName, const QString &newName, const QString &shortcut,
                                             const QString &oldPage)
{
    const QString text = shortcut.trimmed();
    if (text.isEmpty())
        return;
    // The form of the text decides the file: a key name goes to the keyboard file, anything else
    // is taken as a note and channel. The renames do not redraw the pages.
    if (ShortcutNames::isKeyName(text))
        renameKeyBinding(oldName, newName, text, oldPage);
    else
        renameMidiBinding(oldName, newName, text, oldPage);
}

// The binding's own latch flag goes with it (the flag is per key and name, whatever the page).
void ShortcutBindings::renameKeyBinding(const QString &oldName, const QString &newName, const QString &key,
                                        const QString &oldPage)
{
    const ShortcutFile file = keyboardFile();
    const QString &page = m_pages.currentPage;
    // Read before the old entries go. A missing flag counts as latch and is written out as "1"
    // under the new name.
    const QString stored = file.read(key, Trigger + oldName).trimmed();
    const QString latch = stored.isEmpty() ? QStringLiteral("1") : stored;
    // An old page name of one character or none counts as no page change, and only the current
    // page's entries are handled.
    if (oldPage.size() > 1) {
        file.remove(oldName, oldPage);
        removeIfHolds(file, key, oldPage, oldName);
    }
    // The removals must precede the writes: when only the page changed, both names are the same,
    // and a later removal would delete the new entry.
    file.remove(oldName, page);
    removeIfHolds(file, key, page, oldName);
    file.write(key, page, newName);
    file.write(key, Trigger + newName, latch);
    file.write(newName, page, key);
    // With an unchanged name the old flag is also the new one and has to stay.
    if (oldName != newName)
        file.removeUnusedFlag(key, Trigger, oldName);
}

// Unlike the key's, the latch and proportional flags of a note would fall back to their defaults
// under the new name: they are carried too.
void ShortcutBindings::renameMidiBinding(const QString &oldName, const QString &newName, const QString &note,
                                         const QString &oldPage)
{
    const ShortcutFile file = midiFile();
    const QString &page = m_pages.currentPage;
    // Both flags are read first, because the old name's entries may be gone by the end.
    const QString latch = file.read(note, Trigger + oldName);
    const QString proportional = file.read(note, Proportional + oldName);
    if (oldPage.size() > 1) {
        file.remove(oldName, oldPage);
        removeIfHolds(file, note, oldPage, oldName);
    }
    removeIfHolds(file, note, page, oldName);
    file.remove(oldName, page);
    file.write(note, page, newName);
    file.write(note, Channel, ShortcutNames::midiField(note, 2));
    file.write(newName, page, note);
    if (oldName == newName)
        return;
    // A flag that was not stored is not written either, so the new name keeps falling back to the
    // default as the old one did.
    if (!latch.isEmpty())
        file.write(note, Trigger + newName, latch);
    if (!proportional.isEmpty())
        file.write(note, Proportional + newName, proportional);
    file.removeUnusedFlag(note, Trigger, oldName);
    file.removeUnusedFlag(note, Proportional, oldName);
}

void ShortcutBindings::renamePageShortcuts(const QString &oldPage, const QString &newPage, const QString &shortcut)
{
    const QString text = shortcut.trimmed();
    if (text.isEmpty())
        return;
    if (ShortcutNames::isKeyName(text)) {
        const ShortcutFile file = keyboardFile();
        // Only the page's own binding moves here. Entries of its buttons are filed under the old
        // page name too, and renameButtonShortcuts moves those when given the old page. Removing
        // before writing also keeps the binding when both page names are equal.
        file.remove(text, PageName);
        file.remove(oldPage, oldPage);
        file.write(text, PageName, newPage);
        file.write(newPage, newPage, text);
        return;
    }
    const ShortcutFile file = midiFile();
    file.remove(text, PageName);
    // The channel is removed with the old entries and written back below from the text itself,
    // "60,1" giving "1".
    file.remove(text, Channel);
    file.remove(oldPage, oldPage);
    file.write(text, PageName, newPage);
    file.write(newPage, newPage, text);
    file.write(text, Channel, ShortcutNames::midiField(text, 2));
}

// --- redraws ---------------------------------------------------------------------------------------------

void ShortcutBindings::redrawPage()
{
    m_pages.getPageDataForCurrentPage();
}

// The page row shows each page's key in its caption; the page shown is shown again (which also
// registers its running buttons anew).
void ShortcutBindings::rebuildPageButtons()
{
    // By now the binding has been written, so an exception is logged and not passed on to the
    // caller. If loading the page row throws, the refresh of the current page is skipped.
    try {
        m_pages.loadPageButtons();
        m_pages.refreshCurrentPage();
    } catch (const std::exception &e) {
        qWarning().noquote() << "page buttons not rebuilt:" << e.what();
    }
}
