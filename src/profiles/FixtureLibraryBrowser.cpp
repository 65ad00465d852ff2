/*
 * Keeps the state of the library's controls as plain members and hands the chosen file on to the
 * editor's commands. Choosing a maker lists its folder and turns the load button off; a click on a
 * listed file opens it in the editor and turns the button on; the load button then patches that
 * same file. The handlers that change what is shown emit the editor's changed signal.
 */
#include "profiles/FixtureLibraryBrowser.h"
#include "platform/Paths.h"
#include "profiles/ProfileCommands.h"
#include "profiles/ProfileEditorForm.h"
#include <QDir>
#include <QFileInfo>

FixtureLibraryBrowser::FixtureLibraryBrowser(ProfileEditorForm &editor) : m_editor(editor) {}

void FixtureLibraryBrowser::reset()
{
    cmdSelectManufacturerCaption = ManufacturerCaption;
    cmdSelectManufacturerPicture.clear();
    dirManufacturers = m_editor.fixturesFolder();
    showFolder(dirManufacturers);
    enableLoad(false);
}

void FixtureLibraryBrowser::showFolder(const QString &folder)
{
    fileFixturePath = folder;
    fileFixtureFiles = QDir(folder).entryList({FilePattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The index belongs to the list just replaced; kept, it would point at a different file of the
    // new folder.
    fileFixtureListIndex = -1;
}

void FixtureLibraryBrowser::enableLoad(bool enabled)
{
    cmdLoadITEnabled = enabled;
    cmdLoadITColor = enabled ? LoadEnabledColour : LoadDisabledColour;
}

void FixtureLibraryBrowser::cmdSelectManufacturer_ItemClick(const QString &text)
{
    cmdSelectManufacturerCaption = text;
    const QString folder = Paths::resolveIn(m_editor.fixturesFolder(), text);
    // A maker without a logo shows none, not the logo of the maker picked before.
    const QString logo = Paths::resolveIn(folder, LogoName);
    cmdSelectManufacturerPicture = QFileInfo(logo).isFile() ? logo : QString();
    // An empty text or a missing folder leaves the file list and the load button as they were,
    // though the caption and logo have already changed.
    if (!text.isEmpty() && QFileInfo(folder).isDir()) {
        showFolder(folder);
        enableLoad(false);
    }
    emit m_editor.changed();
}

void FixtureLibraryBrowser::dirManufacturers_Change()
{
    showFolder(dirManufacturers);
    emit m_editor.changed();
}

QString FixtureLibraryBrowser::selectedFile() const
{
    // The index is checked against the present list and the file against the disk on each call,
    // since a file can vanish after it was listed.
    if (fileFixtureListIndex < 0 || fileFixtureListIndex >= fileFixtureFiles.size())
        return {};
    const QString path = QDir(fileFixturePath).filePath(fileFixtureFiles[fileFixtureListIndex]);
    return QFileInfo(path).isFile() ? path : QString();
}

void FixtureLibraryBrowser::fileFixture_Click(int index)
{
    // An index outside the list counts as no selection.
    fileFixtureListIndex = index >= 0 && index < fileFixtureFiles.size() ? index : -1;
    const QString path = selectedFile();
    if (path.isEmpty())
        return; // gone since it was listed: ignored without a message
    m_editor.commands().editfixture(path);
    enableLoad(fileFixtureListIndex >= 0);
    emit m_editor.changed();
}

void FixtureLibraryBrowser::cmdLoadIT_Click()
{
    // A patch window still open from an earlier load goes first.
    m_editor.patchLink().unloadPatchWindow();
    const QString path = selectedFile();
    if (!path.isEmpty())
        m_editor.commands().loadFixtureSub(path);
}
