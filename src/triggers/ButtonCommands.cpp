/*
 * Carries out the menu commands for the selected page button by joining the page store's files,
 * the playbacks, the key and MIDI bindings and the press handling. The commands take their target
 * from the selected name or index in the pages object, so a selection has to be made before they
 * run. Rename and delete change the button's file first and its position and bindings after it,
 * then press the active page button again. Failures of file or settings changes come back as an
 * error text and are shown through the prompter.
 */
#include "triggers/ButtonCommands.h"
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "pages/SequencePages.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "triggers/ButtonPresses.h"
#include "triggers/MultiSequenceFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString Uqf = QStringLiteral(".UQF");

// One comma-separated part of a note, counted from 0: for "3,60", field 0 gives "3" and field 1
// gives "60". A field past the end gives an empty string.
QString noteField(const QString &note, int field)
{
    return note.section(QLatin1Char(','), field, field);
}
} // namespace

// Keeps references only, so the four objects must outlive this one.
ButtonCommands::ButtonCommands(SequencePages &pages, ButtonPresses &presses, ShowModel &show, HookRegistry &hooks)
    : m_pages(pages), m_presses(presses), m_show(show), m_hooks(hooks)
{
}

QString ButtonCommands::renamePrompt(int kind)
{
    switch (PageStore::Kind(kind)) {
    case PageStore::Kind::Sequence: return QStringLiteral("Please Enter New Name For Sequence Button");
    case PageStore::Kind::AutoPilot: return QStringLiteral("Please Enter New Name For Auto Pilot Button");
    case PageStore::Kind::Multi: return QStringLiteral("Please Enter New Name For Multi Sequence Button");
    case PageStore::Kind::Timeline: return QStringLiteral("Please Enter New Name For Timeline Schedule Button");
    }
    // Reached only when the int matches none of the four kinds, since the cast does not check it.
    return {};
}

QString ButtonCommands::deleteQuestion(int kind)
{
    switch (PageStore::Kind(kind)) {
    case PageStore::Kind::Sequence: return QStringLiteral("Would you like to delete the copy of the shortcut on this page");
    case PageStore::Kind::Multi: return QStringLiteral("Would you like delete the copy of this Multi Button on this page");
    // AutoPilot and Timeline buttons share this text with any number that is no kind.
    default: return QStringLiteral("Would you like delete the copy of the shortcut on this page");
    }
}

void ButtonCommands::report(const QString &text)
{
    m_pages.prompter().message(text);
}

// --- rename ------------------------------------------------------------------------------------------------

void ButtonCommands::clkRenameShortcut_Click()
{
    // Name and page are copied, so the steps below keep working on the same button even if a call
    // changes the selection.
    const QString oldName = m_pages.selectedButtonName;
    const QString page = m_pages.currentPage;
    PageStore &store = m_pages.store();
    double top = 0, left = 0;
    // Read while the button still has its old name; savePosition below puts the new name at the
    // same place.
    store.getButtonPosition(page, oldName, top, left);
    PageStore::Kind kind{};
    if (store.buttonFileKind(page, oldName, kind)) {
        const std::optional<QString> typed = m_pages.prompter().input(renamePrompt(int(kind)), QString(), oldName);
        // A cancelled prompt becomes an empty name, so cancelling, clearing the text and keeping
        // the old name all skip the rename but still reach the refresh at the end.
        const QString newName = typed.value_or(QString());
        if (!newName.isEmpty() && newName != oldName) {
            QString error;
            // The name check comes first and short-circuits, so no file is touched under a name
            // that fails it. Either step fills the same error text, and the return leaves position
            // and bindings with the old name.
            if (!PageStore::checkNewName(newName, &error) ||
                !renameFiles(oldName, newName, PageStore::extension(kind), &error)) {
                report(QStringLiteral("Error Renaming Button:") + error);
                return;
            }
            // Playback 0 means that none was found for this sequence, and then the current
            // playback stays as it is.
            if (kind == PageStore::Kind::Sequence)
                if (const int playback = m_pages.ports().playbacks().loadedPlayback(m_pages.buttonFile(oldName))) {
                    m_show.setCurrentPlayback(int16_t(playback));
                    m_pages.ports().playbacks().clearSequenceInChaser(playback);
                }
            m_pages.mouse().savePosition(newName, top, left);
            for (const QString &binding : store.bindingsOf(page, oldName))
                m_pages.ports().bindings().renameButtonShortcuts(oldName, newName, binding, QString());
        }
    }
    m_pages.ports().web().updateWebInterface();
    m_pages.pressActivePageButton();
    m_pages.groups().assignButtonsToGroups();
}

// A new name that another button file of the same kind has is refused: renaming never replaces a
// file. A sequence's preset events go with it.
bool ButtonCommands::renameFiles(const QString &oldName, const QString &newName, const QString &extension,
                                 QString *error)
{
    const PageStore &store = m_pages.store();
    const QString from = store.existingFile(m_pages.currentPage, oldName + extension);
    const QString taken = store.existingFile(m_pages.currentPage, newName + extension);
    // Finding the same file under both names is no clash, which lets a rename through that changes
    // only upper and lower case.
    if (!taken.isEmpty() && taken != from) {
        *error = QStringLiteral("File already exists: ") + taken;
        return false;
    }
    const QString folder = store.pageFolder(m_pages.currentPage);
    // The suffix is taken from the file as found, so its spelling on disk is kept: "Blue.asq"
    // renamed to "Red" becomes "Red.asq".
    const QString to = QDir(folder).filePath(newName + QFileInfo(from).suffix().prepend(QLatin1Char('.')));
    QFile file(from);
    // QFile::rename does not overwrite, so a file that already has the target name makes this fail
    // too.
    if (!file.rename(to)) {
        *error = file.errorString();
        return false;
    }
    if (extension == PageStore::extension(PageStore::Kind::Sequence)) {
        const QString events = store.existingFile(m_pages.currentPage, oldName + Uqf);
        // Preset events already stored under the new name are not replaced; the old ones then stay
        // where they are.
        if (!events.isEmpty() && store.existingFile(m_pages.currentPage, newName + Uqf).isEmpty())
            QFile::rename(events, QDir(folder).filePath(newName + Uqf));
    }
    return true;
}

// --- delete ------------------------------------------------------------------------------------------------

// The button's file goes to the trash first; its preset events go only once it has gone, and when
// the trash refuses, both stay and the operator is told.
void ButtonCommands::clkDeleteShortcut_Click()
{
    const QString name = m_pages.selectedButtonName;
    PageStore::Kind kind{};
    QString path;
    // Without a button file there is no question and nothing to trash, and only the button's
    // settings are dropped.
    if (m_pages.store().buttonFileKind(m_pages.currentPage, name, kind, &path)) {
        if (m_pages.prompter().message(deleteQuestion(int(kind)), Prompter::Buttons::YesNo) != Prompter::Answer::Yes) {
            m_pages.pressActivePageButton();
            return;
        }
        QString error;
        if (!deleteButtonFiles(int(kind), path, &error)) {
            report(QStringLiteral("Error Deleting Button: ") + error + QStringLiteral(". The button's files were kept."));
            m_pages.pressActivePageButton();
            return;
        }
    }
    dropButtonSettings(name);
    m_pages.ports().web().updateWebInterface();
    m_pages.pressActivePageButton();
}

bool ButtonCommands::deleteButtonFiles(int kind, const QString &path, QString *error)
{
    // The members are listed in the multi's own file, so this has to run while that file can still
    // be read.
    if (PageStore::Kind(kind) == PageStore::Kind::Multi)
        deleteHiddenMultiMembers(path);
    if (!m_pages.sendToRecycleBin(path, error))
        return false;
    if (PageStore::Kind(kind) == PageStore::Kind::Sequence) {
        // Cuts only the last suffix, so a button name with dots keeps them: "Blue.v2.ASQ" leads to
        // "Blue.v2.UQF".
        const QString base = QFileInfo(path).completeBaseName();
        const QString events = m_pages.store().existingFile(m_pages.currentPage, base + Uqf);
        if (!events.isEmpty())
            QFile::remove(events);
    }
    return true;
}

// The key, the place with group and bump flag, and the MIDI note of the button on this page.
void ButtonCommands::dropButtonSettings(const QString &name)
{
    ShortcutBindingPort &bindings = m_pages.ports().bindings();
    bindings.deleteKeyboardShortcut(name);
    QString error;
    // A failure here is reported but does not stop the MIDI note from being dropped.
    if (!m_pages.store().deletePagePosition(m_pages.currentPage, name, &error))
        report(QStringLiteral("Error Deleting Button: ") + error);
    const QString note = m_pages.store().midiShortcutOf(m_pages.currentPage, name);
    if (!note.isEmpty()) {
        // The call below passes only the two note fields and no button name, so the selection is
        // set to this button first.
        m_pages.selectedButtonName = name;
        bindings.deleteOldMidiAssignment(noteField(note, 0), noteField(note, 1), true);
    }
}

void ButtonCommands::deleteHiddenMultiMembers(const QString &multiPath)
{
    const QString show = m_pages.store().showFolder();
    for (const auto &member : MultiSequenceFile::read(multiPath, true)) {
        if (member->mySequenceType != 99)
            continue;
        const QString name = member->theName.trimmed();
        // A member whose name fails the check is passed over silently, before any path is built
        // from it.
        if (!PageStore::checkNewName(name, nullptr))
            continue;
        for (const QString &extension : {QStringLiteral(".ASQ"), Uqf}) {
            const QString file = Paths::resolveIn(show, name + extension);
            if (Paths::isInside(show, file) && QFileInfo(file).isFile())
                QFile::remove(file);
        }
    }
}

// --- the small commands -------------------------------------------------------------------------------------

void ButtonCommands::clkBumpOption_Click()
{
    const QString &name = m_pages.selectedButtonName;
    // Reads the stored flag and writes its opposite, so each click switches it over.
    const bool bump = !m_pages.store().bumpFlag(m_pages.currentPage, name);
    QString error;
    if (!m_pages.store().setBumpFlag(m_pages.currentPage, name, bump, &error))
        report(QStringLiteral("Error Saving Bump Button: ") + error);
}

void ButtonCommands::clkRefreshButtonSequecne_Click()
{
    m_pages.ports().playbacks().refreshPlaybackUsingSequence(m_pages.selectedButtonName);
}

void ButtonCommands::clkCreateNEwButton_Click()
{
    m_pages.ports().topBar().cmdButtonWizard_Click();
}

void ButtonCommands::clkViewPresetData_Click()
{
    // Button slots count from 1, so 0 or less means that no button is selected.
    const int index = m_pages.selectedButtonIndex;
    if (index < 1 || index > SequencePages::ButtonSlots)
        return;
    PresetDataViewer &viewer = m_pages.ports().presetData();
    const QString file = m_pages.store().showName() + QLatin1Char('\\') + m_pages.currentPage + QLatin1Char('\\') +
                         m_pages.selectedButtonName;
    if (!viewer.updateGridData(file)) {
        report(NoPresets);
        return;
    }
    const PageButtonState &b = m_pages.button(index);
    // A viewer that would pass the right edge is moved left until it ends there. With a window
    // 1000 wide, a viewer of 400 at left 700 would reach 1100, so it opens at 600.
    const bool pastRight = viewer.width() + b.left > m_pages.windowWidth;
    viewer.show(b.top, pastRight ? m_pages.windowWidth - viewer.width() : b.left);
}

void ButtonCommands::cmdEditButton_Click()
{
    const int index = m_pages.selectedButtonIndex;
    if (index < 1 || index > SequencePages::ButtonSlots)
        return;
    // Copied before any press, because a press can change the button's tag and the tests below
    // need the state from before it.
    const QString tag = m_pages.button(index).tag;
    const bool multi = tag.startsWith(QLatin1String("multi "));
    if (tag != QLatin1String("off") && tag != QLatin1String("on") && !multi)
        return;
    // A running sequence is not pressed, as a second press would switch it off; its playback just
    // becomes the current one.
    if (tag == QLatin1String("on")) {
        if (const int playback = m_pages.getButtonPlayback(m_pages.selectedButtonName))
            m_show.setCurrentPlayback(int16_t(playback));
    } else {
        // A plain button that is off, or a multi in any state but "multi off", has the page
        // released before the press.
        if (tag != QLatin1String("multi off"))
            m_presses.releaseAllOnPage(0);
        // Button 1 at height 0 is the same release press that an AutoPilot step sends.
        m_presses.cmdSequence_MouseUp(index, 1, 0, 0, 0);
    }
    if (multi)
        m_presses.currentMultiEditing = m_pages.selectedButtonName;
    m_hooks.get<ShowTopBarHooks>().cmdProgramingMode_Click();
    m_presses.endHold();
}
