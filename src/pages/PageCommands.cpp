#include "pages/PageCommands.h"
#include "pages/SequencePages.h"
#include "platform/Prompter.h"
#include <QFile>
#include <QFileInfo>

namespace {
// The buttons of a page as its folder holds them, each name once. The page menu acts on the page
// right-clicked, which need not be the page whose buttons are on show.
QStringList buttonNamesOf(const PageStore &store, const QString &page)
{
    QStringList names;
    for (PageStore::Kind kind : PageStore::Kinds)
        for (const QString &name : store.listButtons(page, kind))
            if (!names.contains(name))
                names << name;
    return names;
}
} // namespace

void PageCommands::report(const QString &text)
{
    m_pages.prompter().message(text);
}

// The folder takes the new name first; only then do the bindings follow it, so a refused name
// leaves every binding where it was.
void PageCommands::clkRenamePage_Click()
{
    const QString oldPage = m_pages.currentPage;
    const std::optional<QString> typed = m_pages.prompter().input(RenamePrompt, QString(), QString());
    if (!typed || typed->isEmpty() || oldPage.isEmpty())
        return;
    const QString newPage = PageStore::pageFolderName(*typed);
    QString error;
    if (!m_pages.store().renamePage(oldPage, newPage, &error)) {
        report(QStringLiteral("Error Renameing Page: ") + error);
        return;
    }
    ShortcutBindingPort &bindings = m_pages.ports().bindings();
    // The page's key and its MIDI note both follow it.
    for (const QString &binding : m_pages.store().bindingsOf(oldPage, oldPage))
        bindings.renamePageShortcuts(oldPage, newPage, binding);
    carryButtonBindings(oldPage, newPage);
    m_pages.currentPage = newPage;
    try {
        m_pages.loadPageButtons();
    } catch (const std::exception &e) {
        report(QStringLiteral("Error Renameing Page: ") + QString::fromStdString(e.what()));
    }
    m_pages.refreshCurrentPage();
    m_pages.ports().web().updateWebInterface();
}

// Both a key and a MIDI note of a button go to the page's new name under the same button name.
void PageCommands::carryButtonBindings(const QString &oldPage, const QString &newPage)
{
    ShortcutBindingPort &bindings = m_pages.ports().bindings();
    // The folder has its new name already.
    for (const QString &name : buttonNamesOf(m_pages.store(), newPage)) {
        m_pages.selectedButtonName = name;
        m_pages.currentPage = oldPage;
        const QStringList held = m_pages.store().bindingsOf(oldPage, name);
        m_pages.currentPage = newPage;
        for (const QString &binding : held)
            bindings.renameButtonShortcuts(name, name, binding, oldPage);
    }
}

void PageCommands::clkDuplicatePage_Click()
{
    QString error;
    if (!m_pages.store().duplicatePage(m_pages.currentPage, &error)) {
        report(QStringLiteral("Error Duplicating Page:") + error);
        return;
    }
    try {
        m_pages.loadPageButtons();
    } catch (const std::exception &e) {
        report(QStringLiteral("Error Duplicating Page:") + QString::fromStdString(e.what()));
    }
    // The row was rebuilt: the page shown keeps its green page button.
    m_pages.refreshCurrentPage();
}

void PageCommands::clkDeletePage_Click()
{
    if (m_pages.prompter().message(DeleteQuestion, Prompter::Buttons::YesNo) == Prompter::Answer::Yes &&
        !m_pages.currentPage.isEmpty()) {
        deletePageShortcuts();
        QString error;
        if (!m_pages.store().deletePage(m_pages.currentPage, &error))
            report(QStringLiteral("Error Deleting Page: ") + error);
        try {
            m_pages.loadPageButtons();
            m_pages.cmdPages_Click(1);
        } catch (const std::exception &e) {
            report(QStringLiteral("Error Deleting Page: ") + QString::fromStdString(e.what()));
        }
    }
    m_pages.ports().web().updateWebInterface();
}

// The page's own binding stays; each button's key and MIDI note go, entry by entry.
void PageCommands::deletePageShortcuts()
{
    ShortcutBindingPort &bindings = m_pages.ports().bindings();
    for (const QString &name : buttonNamesOf(m_pages.store(), m_pages.currentPage)) {
        m_pages.selectedButtonName = name;
        bindings.deleteKeyboardShortcut(name);
        const QString note = m_pages.store().midiShortcutOf(m_pages.currentPage, name);
        if (!note.isEmpty())
            bindings.deleteOldMidiAssignment(note.section(QLatin1Char(','), 0, 0), note.section(QLatin1Char(','), 1, 1), true);
    }
}

void PageCommands::cmdLockorStack_Click()
{
    const QString &mode = m_pages.pageReleaseMode;
    m_pages.pageReleaseMode = mode == QLatin1String("Release")   ? QStringLiteral("Stack")
                              : mode == QLatin1String("Stack")   ? QStringLiteral("Default")
                              : mode == QLatin1String("Default") ? QStringLiteral("Release")
                                                                 : QStringLiteral("Default");
    QString error;
    if (!m_pages.store().setReleaseMode(m_pages.currentPage, m_pages.pageReleaseMode, &error))
        report(QStringLiteral("Error Saving Release Mode: ") + error);
    m_pages.showPageReleaseMode();
    m_pages.refreshCurrentPage();
}

// Forgets every place, group, bump flag and the stored mode; button files and bindings stay.
void PageCommands::cmdReset_Click()
{
    if (m_pages.prompter().message(ResetQuestion, Prompter::Buttons::OkCancel) != Prompter::Answer::Ok)
        return;
    const QString settings = m_pages.store().pageSettingFile(m_pages.currentPage);
    QFile file(settings);
    if (QFileInfo::exists(settings) && !file.remove()) {
        report(QStringLiteral("Error Cleaning Page: ") + file.errorString());
        return;
    }
    m_pages.refreshCurrentPage();
}
