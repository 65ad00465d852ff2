/*
 * Builds the button and page menus with their shortcut entries and opens the one dialog in which
 * keys and MIDI notes are assigned. Each entry collects the present assignment from the bindings
 * or the page store and passes it to openAssignDialog. While a menu is open the selection may
 * move, so the button is remembered at opening and put back when the menu hides. Incoming MIDI
 * notes are offered to the dialog through recieveMidi, which takes them while the dialog is
 * visible.
 */
#include "triggers/ui/ShortcutCommands.h"
#include "core/Console.h"
#include "core/ui/Formontop.h"
#include "pages/SequencePages.h"
#include "triggers/ShortcutTriggers.h"
#include "triggers/ui/frmAssignKeyboardShortcut.h"
#include "platform/EngineLock.h"
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <utility>

ShortcutCommands::ShortcutCommands(Console &console, ShortcutTriggers &triggers)
    : QObject(&console), m_console(console), m_triggers(triggers)
{
    setObjectName(QStringLiteral("shortcutCommands"));
    buildMenus();
}

// The dialog and both menus are made without a parent, so no other object deletes them.
ShortcutCommands::~ShortcutCommands()
{
    delete m_dialog;
    delete m_buttonMenu;
    delete m_pageMenu;
}

void ShortcutCommands::buildMenus()
{
    m_buttonMenu = new QMenu();
    m_buttonMenu->setObjectName(QStringLiteral("clkMenu"));
    QAction *keys = m_buttonMenu->addAction(QStringLiteral("Assign/Delete  Keyboard Shortcut"));
    keys->setObjectName(QStringLiteral("clkKeyboardShortcuts"));
    connect(keys, &QAction::triggered, this, &ShortcutCommands::clkKeyboardShortcuts_Click);
    // This caption is provisional: showButtonMenu sets it again at each opening.
    QAction *midi = m_buttonMenu->addAction(MidiNoteCaption);
    midi->setObjectName(QStringLiteral("clkAssignMidiNote"));
    connect(midi, &QAction::triggered, this, &ShortcutCommands::clkAssignMidiNote_Click);

    m_pageMenu = new QMenu();
    m_pageMenu->setObjectName(QStringLiteral("clkPageMenu"));
    QAction *pageKeys = m_pageMenu->addAction(QStringLiteral("Assign/Delete Keyboard Shortcut"));
    pageKeys->setObjectName(QStringLiteral("clkAssignKeyboardShortcutPage"));
    connect(pageKeys, &QAction::triggered, this, &ShortcutCommands::clkAssignKeyboardShortcutPage_Click);
    QAction *pageMidi = m_pageMenu->addAction(QStringLiteral("Assign/Delete MIDI Shortcut"));
    pageMidi->setObjectName(QStringLiteral("clkAssignMidiShortcutForPage"));
    connect(pageMidi, &QAction::triggered, this, &ShortcutCommands::clkAssignMidiShortcutForPage_Click);
    // A choice is told (triggered) before its command runs, right after the menu hid; only a menu
    // closed without one leaves the page right-clicked current over the buttons of another page,
    // where a press would look for its sequence in the wrong page's folder.
    connect(m_pageMenu, &QMenu::triggered, this, [this] { m_pageMenuChosen = true; });
    connect(m_pageMenu, &QMenu::aboutToHide, this, EngineLock::asEnginePart([this] {
        // QMenu emits aboutToHide before triggered. The zero timer puts the check off until the
        // event loop runs again, when a choice has already set m_pageMenuChosen.
        QTimer::singleShot(0, this, [this] {
            if (m_pageMenuChosen)
                return;
            SequencePages &pages = m_triggers.bindings().pages();
            const auto &shown = pages.pageButtons();
            // Page buttons are used from entry 1 on: with a list of 4, indexes 1 to 3 are valid.
            // Any other index leaves currentPage as it is.
            if (pages.currentPageIndex >= 1 && size_t(pages.currentPageIndex) < shown.size())
                pages.currentPage = shown[size_t(pages.currentPageIndex)].name;
        });
    }));
    // The menu hides before its choice is told, so the choice finds the button right-clicked.
    connect(m_buttonMenu, &QMenu::aboutToHide, this, EngineLock::asEnginePart([this] {
        // The flag is read and cleared in one step, so each showButtonMenu is answered by one
        // restore. A later hide without a new opening cannot bring back an old button.
        if (!std::exchange(m_menuOnButton, false))
            return;
        SequencePages &pages = m_triggers.bindings().pages();
        pages.selectedButtonName = m_menuButtonName;
        pages.selectedButtonIndex = m_menuButtonIndex;
    }));
}

void ShortcutCommands::showButtonMenu()
{
    // The caption follows the control wing state at the time of opening, so a change between two
    // openings is picked up.
    if (QAction *midi = m_buttonMenu->findChild<QAction *>(QStringLiteral("clkAssignMidiNote")))
        midi->setText(m_triggers.bindings().controlWing() ? WingCaption : MidiNoteCaption);
    const SequencePages &pages = m_triggers.bindings().pages();
    // Name and index are copied before the popup, because popup() returns at once and presses can
    // change the selection while the menu is still open.
    m_menuButtonName = pages.selectedButtonName;
    m_menuButtonIndex = pages.selectedButtonIndex;
    m_menuOnButton = true;
    m_buttonMenu->popup(QCursor::pos());
}

void ShortcutCommands::showPageMenu()
{
    // Cleared before each opening; a choice left over from the last time would keep the page from
    // being put back.
    m_pageMenuChosen = false;
    m_pageMenu->popup(QCursor::pos());
}

void ShortcutCommands::clkKeyboardShortcuts_Click()
{
    const SequencePages &pages = m_triggers.bindings().pages();
    const int index = pages.selectedButtonIndex;
    // The button is looked up by its index here, with an empty name; the shortcut found then
    // serves as the key for the latch lookup.
    const QString current = m_triggers.bindings().getMyKeyboardShortcut(index, {});
    const QString latch = m_triggers.bindings().getMyKeyboardShortcutLatch(current, index);
    openAssignDialog(pages.selectedButtonName, pages.currentPage, current, QStringLiteral("keyboard"), latch, {});
}

void ShortcutCommands::clkAssignKeyboardShortcutPage_Click()
{
    const SequencePages &pages = m_triggers.bindings().pages();
    const QString current = pages.store().returnIfPageShortcutIsAssigned(pages.currentPage);
    // The empty button name marks this as a page assignment, and latch and proportional stay
    // empty. The page's key comes from the page store, not from the bindings as its MIDI note
    // does.
    openAssignDialog({}, pages.currentPage, current, QStringLiteral("keyboard"), {}, {});
}

void ShortcutCommands::clkAssignMidiNote_Click()
{
    ShortcutBindings &bindings = m_triggers.bindings();
    const SequencePages &pages = bindings.pages();
    const int index = pages.selectedButtonIndex;
    const QString current = bindings.getMyKeyboardShortcut(index, {});
    // Two lookups on purpose: the dialog shows the assignment found by index, while the latch and
    // proportional settings are read with the one found by name, where the index is 0.
    const QString own = bindings.getMyKeyboardShortcut(0, pages.selectedButtonName);
    openAssignDialog(pages.selectedButtonName, pages.currentPage, current, QStringLiteral("midi"),
                     bindings.getMyMIDIAssignmentLatch(own, index), bindings.getMyMIDIAssignmentProprotional(own, index));
}

void ShortcutCommands::clkAssignMidiShortcutForPage_Click()
{
    const SequencePages &pages = m_triggers.bindings().pages();
    // The page name goes in where a button's name stands otherwise, with index 0, so the same
    // lookup serves pages.
    const QString current = m_triggers.bindings().getMyKeyboardShortcut(0, pages.currentPage);
    openAssignDialog({}, pages.currentPage, current, QStringLiteral("midi"), {}, {});
}

frmAssignKeyboardShortcut *ShortcutCommands::openAssignDialog(const QString &name, const QString &page,
                                                              const QString &current, const QString &mode,
                                                              const QString &latch, const QString &proportional,
                                                              bool unloadFirst)
{
    // The check below has to see null after this delete, or no new dialog would be made; m_dialog
    // must therefore be a pointer that clears itself, such as QPointer.
    if (m_dialog && unloadFirst)
        delete m_dialog;
    if (!m_dialog) {
        // No parent window: the dialog's keys are learnt, never routed to the pages.
        m_dialog = new frmAssignKeyboardShortcut(m_triggers.bindings(), m_console.prompter());
        // Connected just when a dialog is made. Doing it on each opening would pass the signal on
        // several times from a dialog that is reused.
        connect(&m_dialog->model(), &ShortcutAssignment::autoAssignPosition, this, &ShortcutCommands::autoAssignPosition);
    }
    // The parameters have to be set before Form_Load, so that it loads with this button or page
    // and not with those of the last opening.
    m_dialog->setParamaters(name, page, current, mode, latch, proportional);
    m_dialog->Form_Load();
    Formontop::setFormOnTop(m_dialog, true);
    m_dialog->show();
    m_dialog->activateWindow();
    m_dialog->setFocus();
    return m_dialog;
}

// True means the dialog took the note, so the caller can keep it from triggering anything. With
// the dialog absent or hidden the result is false and the note is left to the caller.
bool ShortcutCommands::recieveMidi(int note, int channel, int velocity)
{
    if (!m_dialog || !m_dialog->isVisible())
        return false;
    m_dialog->recieveMidi(note, channel, velocity);
    return true;
}
