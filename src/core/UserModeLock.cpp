/*
 * Keeps a list of named entries, each pairing an owner with a function that enables or disables
 * it. A mode change stores the new state and then runs the entries name by name, while a
 * registration replays the stored state, so windows may register before or after the mode is set.
 * The programming-mode button has a state of its own beside the common one.
 */
#include "core/UserModeLock.h"
#include "core/MainState.h"
#include <QAction>
#include <QVariant>

UserModeLock::UserModeLock(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("UserModeLock"));
}

QStringList UserModeLock::switchingOrder(bool enable)
{
    // The top bar's buttons have always been switched in this order (Tools and New swap places).
    const QStringList top = enable ? QStringList{TopTools, TopNew} : QStringList{TopNew, TopTools};
    return QStringList{SaveSequenceAsButton} + top +
           QStringList{TopSave,          TopPatch,         TopLoad,           TopBackUp,
                       PagesDeleteGroup, PagesDeletePage,  PagesDeleteButton, RemoveFixture,
                       PaletteDeleteGroup, PaletteDeletePreset, TopDeleteView, TopButtonWizard,
                       TopGroupButtons,  TopResetPage,     TopDefaultMode,    FogController};
}

// The function holds a plain pointer to the control; it is called later only after applyTo() has
// found the owner still alive.
void UserModeLock::registerControl(const QString &name, QObject *control)
{
    // Through the property, so that the lock needs no window library.
    if (control)
        add({name, control, [control](bool enable) { control->setProperty("enabled", enable); }});
}

void UserModeLock::registerAction(const QString &name, QAction *action)
{
    if (action)
        add({name, action, [action](bool enable) { action->setEnabled(enable); }});
}

void UserModeLock::registerLockable(const QString &name, QObject *owner, std::function<void(bool)> apply)
{
    if (owner && apply)
        add({name, owner, std::move(apply)});
}

void UserModeLock::add(Entry entry)
{
    // Asks whether a state has been set, not whether it is true, so a stored false also reaches a
    // late control. Before the first mode the control keeps its own state. This must precede the
    // push, which moves the entry away.
    if (const auto state = stateFor(entry.name))
        entry.apply(*state);
    m_entries.push_back(std::move(entry));
}

std::optional<bool> UserModeLock::stateFor(const QString &name) const
{
    return name == ProgrammingModeButton ? m_programmingModeEnabled : m_enabled;
}

void UserModeLock::applyTo(const QString &name, bool enable)
{
    // Entries of destroyed owners stay in the list and are skipped, since their QPointer has
    // become null.
    for (const Entry &entry : m_entries)
        if (entry.name == name && entry.owner)
            entry.apply(enable);
}

void UserModeLock::disableSaveMenu(bool enable)
{
    m_enabled = enable;
    // The outer walk is by name, so switchingOrder() decides the sequence and registration order
    // counts only among entries sharing a name.
    for (const QString &name : switchingOrder(enable))
        applyTo(name, enable);
}

void UserModeLock::setProgrammingModeEnabled(bool enable)
{
    m_programmingModeEnabled = enable;
    applyTo(ProgrammingModeButton, enable);
}

void UserModeLock::applyStartupMode(const QString &userMode)
{
    // Only the playback branch touches the programming-mode button, so once disabled it stays so
    // until setProgrammingModeEnabled(true).
    if (userMode == MainState::ModeUserOnly) {
        disableSaveMenu(false);
    } else if (userMode == MainState::ModePlaybackOnly) {
        disableSaveMenu(false);
        setProgrammingModeEnabled(false);
    } else {
        disableSaveMenu(true);
    }
}
