/*
 * Moves fixture profiles between files, the show's fixture objects and the editor form. A file
 * load first blanks the form with New_fixture_Click, then readIntoEditor fills both the form's
 * fields and the show's current profile; the patch loaders go on to open the patch window. Saving
 * collects the texts from the form and takes the rest from the current profile. A ProfileFailure
 * is handed up through the private helpers to the command that started them, which shows it as a
 * message.
 */
#include "profiles/ProfileCommands.h"
#include "core/ClsFixture.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "core/miscGlobalFunctions.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "profiles/DdlProfileImport.h"
#include "profiles/FixtureProfileFile.h"
#include "profiles/ProfileEditorForm.h"
#include "profiles/ProfileText.h"
#include <QFile>
#include <QFileInfo>

ProfileCommands::ProfileCommands(ProfileEditorForm &editor) : m_editor(editor) {}

// ---- blank profiles ------------------------------------------------------------------------------------

void ProfileCommands::New_fixture_Click()
{
    ProfileEditorForm &e = m_editor;
    // Cleared directly and not through txtFields_Change, so no changed() goes out while the form
    // is only half blank.
    e.txtFields[0].clear();
    e.txtFields[1].clear();
    e.fieldsLocked = false;
    // The size before the resize tells which rows are new: after a 4-channel profile kept is 4,
    // and rows 4 to 31 come back without a label. A longer grid is cut to GridRows.
    const int kept = int(e.LoadLightGrid.size());
    e.LoadLightGrid.resize(ProfileEditorForm::GridRows);
    for (int r = 0; r < ProfileEditorForm::GridRows; ++r) {
        if (r >= kept) // rows that come back get their label again
            e.LoadLightGrid[r].label = QStringLiteral("Channel %1:").arg(r + 1);
        e.LoadLightGrid[r].function.clear();
    }
    // The file loaders depend on this: txtFields_Change resizes the grid for a new channel count
    // only while a profile is open.
    e.profileOpen = true;
    // Only the show's pointer is let go. A fixture type opened by loadClass25IntoMe is not blanked
    // by this, and the next currentProfile() call creates an empty object.
    e.show().currentProfile.reset();
    emit e.countFieldFocusRequested();
    emit e.changed();
}

void ProfileCommands::clkCreateNewFixtureProfile_Click()
{
    New_fixture_Click();
    emit m_editor.windowWidthRequested(ProfileEditorForm::CreateWindowWidthTwips);
}

void ProfileCommands::Edit_Fixture_Click()
{
    m_editor.profileOpen = true;
    New_fixture_Click();
}

// ---- reading a file into the editor --------------------------------------------------------------------

bool ProfileCommands::takeChannels(const ProfileFileContent &content, ProfileFailure &failure)
{
    // Channel k sits at index k - 1 in the file content and the grid, its name is stored under k,
    // but its ranges are stored under slot k + 1. Channel 3 therefore fills grid row 2 and range
    // slot 4. The first failure ends the loop, and the channels before it stay in the form and the
    // profile.
    ProfileEditorForm &e = m_editor;
    ClsFixture &profile = e.currentProfile();
    for (int k = 1; k <= content.channelCount; ++k) {
        if (k > int(content.channels.size())) {
            failure = ProfileFailure::pastEnd(); // the file states more channels than it holds
            return false;
        }
        // A patch load does not call setGridRows itself, so its grid has at most the rows
        // New_fixture_Click made. A 40-channel file then fills 32 rows and fails at channel 33,
        // while an edit load has sized the grid to the file beforehand.
        if (k > int(e.LoadLightGrid.size())) {
            failure = ProfileFailure::subscript();
            return false;
        }
        const ProfileFileChannel &channel = content.channels[size_t(k - 1)];
        e.LoadLightGrid[size_t(k - 1)].function = channel.name;
        bool stored = profile.setChannel_prop(k, channel.name);
        // Once a setter refuses a value, stored turns false and both the && chain and the loop
        // stop, so no later range of this channel is written.
        for (int r = 1; stored && r <= FixtureProfileRecord::Ranges; ++r) {
            stored = profile.setProperties(r, k + 1, channel.rangeNames[size_t(r - 1)]) &&
                     profile.setFrom(r, k + 1, channel.from[size_t(r - 1)]) &&
                     profile.setToo(r, k + 1, channel.to[size_t(r - 1)]);
        }
        if (!stored) {
            failure = ProfileFailure::subscript();
            return false;
        }
    }
    return true;
}

bool ProfileCommands::takeMetadata(const ProfileFileContent &content, ProfileFailure &failure)
{
    ProfileEditorForm &e = m_editor;
    if (!content.hasMetadata) {
        failure = ProfileFailure::pastEnd();
        return false;
    }
    // The form takes the texts exactly as the file has them, before the conversion below. A number
    // that fails to convert is therefore still visible in its box when the message appears.
    e.txtBeamAngle = content.beamAngle;
    e.txtPanRange = content.panRange;
    e.txtTiltRange = content.tiltRange;
    e.comboFixtureType = content.fixtureType;
    ClsFixture &profile = e.currentProfile();
    // The two arrays are paired by index, so they must keep the same order.
    int16_t *targets[] = {&profile.beamAngle, &profile.panRange, &profile.tiltRange};
    const QString *texts[] = {&content.beamAngle, &content.panRange, &content.tiltRange};
    for (int i = 0; i < 3; ++i) {
        // A number outside the int16_t range, such as 40000, gives no value and ends the load as
        // an overflow; the numbers converted before it stay in the profile.
        const auto value = roundToInt<int16_t>(NumberText::leadingNumber(*texts[i]));
        if (!value) {
            failure = ProfileFailure::overflow();
            return false;
        }
        *targets[i] = *value;
    }
    profile.fixtureType = content.fixtureType;
    return true;
}

bool ProfileCommands::readIntoEditor(const QString &path, Loader loader, ProfileFailure &failure)
{
    // Expects a form just blanked by New_fixture_Click. A file that cannot be read returns before
    // any field is touched; a later failure leaves what was already taken in place.
    ProfileEditorForm &e = m_editor;
    const auto content = FixtureProfileFile::read(path, &failure);
    if (!content)
        return false;
    e.imageToolTip = content->isVersion2() ? QStringLiteral("Version2") : QStringLiteral("Version1");
    const int n = content->channelCount;
    // Sizes the grid for a count of 1 to 32 and emits changed() before the channel names are in.
    // The callers emit it again once the load has ended.
    e.txtFields_Change(0, QString::number(n));
    e.currentProfile().iconpath = content->iconFile;
    e.txtFields[1] = content->name;
    if (loader == Loader::Edit) {
        // Checked before setGridRows, which would treat a negative count as an empty grid instead
        // of reporting it.
        if (n < 0) {
            failure = ProfileFailure::subscript();
            return false;
        }
        // The grid follows the file, but no further than a profile object can hold.
        e.setGridRows(std::min(n, FixtureProfileFile::MaxReadChannels));
        e.currentProfile().ChannelsUsed = int16_t(n);
    }
    // Metadata is taken only when all channels were stored, because && skips the second call after
    // a failure.
    return takeChannels(*content, failure) && takeMetadata(*content, failure);
}

// ---- the loaders ---------------------------------------------------------------------------------------

void ProfileCommands::editfixture(const QString &filePath)
{
    ProfileEditorForm &e = m_editor;
    if (filePath.trimmed().isEmpty())
        return;
    e.show().setCurrentFilePath(filePath);
    e.openFolder = libParsePath::parsePath(filePath, 3);
    // Must come before the read: it drops the previous profile, so the file fills a new object and
    // not a fixture type that the show may still be using.
    New_fixture_Click();
    ProfileFailure failure;
    if (!readIntoEditor(filePath, Loader::Edit, failure)) {
        e.prompter().message(QStringLiteral("editfixture:") + failure.description);
        emit e.changed();
        return;
    }
    emit e.countFieldFocusRequested();
    if (!ProfileText::trimBlanks(e.currentProfile().iconpath).isEmpty())
        e.showIcon(e.currentProfile().iconpath);
    e.fieldsLocked = false;
    e.profileOpen = true;
    emit e.changed();
}

void ProfileCommands::loadNewFixture_Click()
{
    ProfileEditorForm &e = m_editor;
    // The flag counts for one run only. It is copied and cleared before the dialog, so a later
    // cancel in the same window does not close the editor.
    const bool closeOnCancel = e.shownForLoadCommand;
    e.shownForLoadCommand = false;
    e.profileOpen = true;
    const auto chosen = e.prompter().openFileName(QStringLiteral("Select Fixture to Load"), e.fixturesFolder(),
                                                  fixtureFilter());
    if (!chosen || chosen->trimmed().isEmpty()) {
        // Only a window opened just for this command goes away; an editor the operator was
        // working in keeps its unsaved profile.
        if (closeOnCancel)
            emit e.unloadRequested();
        return;
    }
    e.show().setCurrentFilePath(*chosen);
    e.openFolder = libParsePath::parsePath(*chosen, 3);
    // The lambda captures nothing, which lets it convert to the plain function pointer
    // FailureMessage; adding a capture would no longer compile.
    loadForPatch(*chosen, ProfilePatchLink::Opening::TopMost, [](const ProfileFailure &failure) {
        return QStringLiteral("LoadNEwFixture:") + failure.description + QString::number(failure.number);
    });
}

void ProfileCommands::loadFixtureSub(const QString &fileName)
{
    loadForPatch(fileName, ProfilePatchLink::Opening::PatchMode, [](const ProfileFailure &failure) {
        return QStringLiteral("Error Loading Fixture ") + failure.description;
    });
}

void ProfileCommands::loadForPatch(const QString &path, ProfilePatchLink::Opening how, FailureMessage message)
{
    ProfileEditorForm &e = m_editor;
    New_fixture_Click();
    ProfileFailure failure;
    if (!readIntoEditor(path, Loader::Patch, failure)) {
        // What was read before the failure stays in the editor; the patch window stays shut.
        e.prompter().message(message(failure));
        emit e.changed();
        return;
    }
    if (!e.currentProfile().iconpath.isEmpty())
        e.showIcon(e.currentProfile().iconpath);
    e.fieldsLocked = false;
    emit e.changed();
    // Comes last, so that the fields, the icon and the changed() signal are done before the patch
    // window opens.
    openPatchWindow(how);
}

void ProfileCommands::openPatchWindow(ProfilePatchLink::Opening how)
{
    // An empty or zero channel count means there is nothing to patch, so a blank, open profile is
    // started first.
    if (m_editor.channelCountFieldValue() <= 0)
        Edit_Fixture_Click();
    m_editor.patchLink().openPatchWindow(how);
}

void ProfileCommands::Load_Fixture_Click()
{
    openPatchWindow(ProfilePatchLink::Opening::TopMost);
    // From here on, typing a channel count stores the text but neither resizes the grid nor emits
    // changed(), until a command opens a profile again.
    m_editor.profileOpen = false;
}

// ---- saving and closing --------------------------------------------------------------------------------

void ProfileCommands::Save_Fixture_Click()
{
    ProfileEditorForm &e = m_editor;
    // The proposal is a file name, never a path: a "/" in the profile name would send the dialog to
    // another folder (or out of the library) and propose only what follows the last "/".
    QString proposed = e.txtFields[1];
    proposed = miscGlobalFunctions::makeSafeFileName(proposed);
    const auto chosen =
        e.prompter().saveFileName(QStringLiteral("Save Fixture"), e.saveFolder, fixtureFilter(), proposed);
    if (!chosen || chosen->trimmed().isEmpty())
        return;
    // A dotted profile name ("LED Bar 2.0") is no extension: saved without ".FIX" the profile would
    // be invisible to the loaders and to the layout's profile search.
    const QString path = miscGlobalFunctions::withExtension(*chosen, QStringLiteral("FIX"));
    if (path != *chosen) {
        // The dialog asked about the name as typed; the name with its extension is asked here.
        if (QFileInfo::exists(path) &&
            e.prompter().message(QFileInfo(path).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"),
                                 Prompter::Buttons::YesNo, Prompter::Icon::Warning) != Prompter::Answer::Yes)
            return;
    }
    e.show().setCurrentFilePath(path);
    e.saveFolder = libParsePath::parsePath(path, 3);

    // Texts come from the form, while the profile pointer gives the writer access to the stored
    // object, which the show owns. The pointer is only borrowed for the write call below.
    ProfileSaveData data;
    data.name = e.txtFields[1];
    // The count travels as typed and apart from the names: a new profile has 32 grid rows, so
    // channelNames can hold 32 entries while the count says 4.
    data.channelCountText = e.txtFields[0];
    for (const auto &row : e.LoadLightGrid)
        data.channelNames << row.function;
    data.beamAngle = e.txtBeamAngle;
    data.panRange = e.txtPanRange;
    data.tiltRange = e.txtTiltRange;
    data.fixtureType = e.comboFixtureType;
    data.profile = &e.currentProfile();
    ProfileFailure failure;
    if (!FixtureProfileFile::write(path, data, &failure))
        e.prompter().message(failure.description);
}

void ProfileCommands::Close_Editor_Click()
{
    m_editor.profileOpen = false;
    emit m_editor.unloadRequested();
}

// ---- fixture types of the show -------------------------------------------------------------------------

void ProfileCommands::loadClass25IntoMe(const std::shared_ptr<ClsFixture> &fixtureType)
{
    ProfileEditorForm &e = m_editor;
    if (!fixtureType)
        return;
    // New_fixture_Click must not run after this line: it resets currentProfile, and edits would
    // then go to a new object instead of the show's.
    e.show().currentProfile = fixtureType; // the show's own object: range edits reach it at once
    ClsFixture &p = *fixtureType;
    e.txtFields_Change(0, QString::number(p.ChannelsUsed));
    e.txtFields[1] = p.Name;
    for (int k = 1; k <= p.ChannelsUsed; ++k) {
        // A type with more channels than the grid has rows fills the rows there are and then stops
        // with the message. The early return also skips the menu changes at the end.
        if (k > int(e.LoadLightGrid.size()) || !ClsFixture::isChannelIndex(k)) {
            e.prompter().message(QStringLiteral("Error Loading Fixture Profile from Class:") +
                                 ProfileFailure::subscript().description);
            emit e.changed();
            return;
        }
        e.LoadLightGrid[size_t(k - 1)].function = ProfileText::trimBlanks(p.Channel_prop(k));
    }
    e.txtBeamAngle = QString::number(p.beamAngle);
    e.txtPanRange = QString::number(p.panRange);
    e.txtTiltRange = QString::number(p.tiltRange);
    e.comboFixtureType = ProfileText::trimBlanks(p.fixtureType);
    emit e.countFieldFocusRequested();
    if (!ProfileText::trimBlanks(p.iconpath).isEmpty())
        e.showIcon(p.iconpath);
    emit e.windowWidthRequested(ProfileEditorForm::CreateWindowWidthTwips);
    // More than a menu setting: Form_Unload reads this flag to decide whether to offer updating
    // the show's profile when the window closes.
    e.fileMenuVisible = false;
    e.clkCreateNewFixtureProfileVisible = false;
    e.clkLoadNewFixtureVisible = false;
    e.clkSaveFixtureToFileVisible = true;
    emit e.changed();
}

void ProfileCommands::upadteprofileclick_Click()
{
    ProfileEditorForm &e = m_editor;
    // The count field doubles as the test for a loaded profile, since New_fixture_Click and a
    // window reset both leave it empty.
    if (e.txtFields[0].isEmpty()) {
        e.prompter().message(QStringLiteral("Please load fixture profile first, then click update profile. "
                                            "Only same name fixtures profiles will be updated."));
        return;
    }
    // The profile goes into the show first; the icons are refreshed only after that.
    e.patchLink().updateShowProfile();
    e.show().setShowChanged(true);
    e.patchLink().refreshFixtureIcons();
}

// ---- DDL text profiles ---------------------------------------------------------------------------------

QString ProfileCommands::ddlFolder() const
{
    return Paths::resolveIn(m_editor.programFolder(), QStringLiteral("Fixtures/DDL's"));
}

bool ProfileCommands::importDDLClick_Click()
{
    ProfileEditorForm &e = m_editor;
    const QString folder = ddlFolder();
    // The dialog stays in the DDL folder, or in the folder below it last opened.
    const bool belowDdl = e.openFolder.left(folder.size()).compare(folder, Qt::CaseInsensitive) == 0;
    const auto chosen = e.prompter().openFileName(QStringLiteral("Import DDL Fixture Profile"),
                                                  belowDdl ? e.openFolder : folder,
                                                  QStringLiteral("DDL profiles (*.DDL *.ddl)"));
    // A cancel, or a file gone meanwhile, keeps the profile in the editor as it was.
    if (!chosen || chosen->trimmed().isEmpty() || !QFileInfo(*chosen).isFile())
        return false;
    e.show().setCurrentFilePath(*chosen);
    e.openFolder = libParsePath::parsePath(*chosen, 3);
    QFile file(*chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        e.prompter().message(QStringLiteral("importDDL:") + file.errorString());
        return false;
    }
    // The whole file is read before the form is blanked, so a file that cannot be opened costs the
    // operator nothing. Lines are split at '\n' alone, so a CRLF file hands each line to the
    // import with its '\r' still attached.
    const QString text = Cp1252::toUnicode(file.readAll());
    New_fixture_Click();
    DdlProfileImport(e).run(text.split(QLatin1Char('\n')));
    // True says that a file was read and handed to the import; it carries no result from run().
    return true;
}

void ProfileCommands::importDDLAndLoadFixture_Click()
{
    // After a cancel the patch window stays shut, so the profile already in the editor is not
    // patched by accident.
    if (importDDLClick_Click())
        Load_Fixture_Click();
}
