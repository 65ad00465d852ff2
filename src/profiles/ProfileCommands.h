#pragma once
// The profile editor's file commands: start a blank profile, open a profile file for editing, load
// one for patching, save, close, and open or update a fixture type of the show. Each reports its
// own failures with its own prefix and never passes one to its caller.
#include "profiles/ProfileFailure.h"
#include "profiles/ProfilePatchLink.h"
#include <QString>
#include <memory>

class ClsFixture;
class ProfileEditorForm;
struct ProfileFileContent;

class ProfileCommands
{
public:
    explicit ProfileCommands(ProfileEditorForm &editor);

    void New_fixture_Click();
    void clkCreateNewFixtureProfile_Click();
    void Edit_Fixture_Click();
    void editfixture(const QString &filePath);
    void loadNewFixture_Click();
    void clkLoadNewFixture_Click() { loadNewFixture_Click(); }
    void loadFixtureSub(const QString &fileName);
    void Load_Fixture_Click();
    void Save_Fixture_Click();
    void clkSaveFixtureToFile_Click() { Save_Fixture_Click(); }
    void Close_Editor_Click();
    void loadClass25IntoMe(const std::shared_ptr<ClsFixture> &fixtureType);
    void upadteprofileclick_Click();
    // "Import DDL Profile": a DDL text profile into a blank profile; false when no file was read
    // (a cancelled dialog or a missing file change nothing).
    bool importDDLClick_Click();
    // "Import DDL and Load Fixture": the import, then the patch window for it.
    void importDDLAndLoadFixture_Click();
    // The folder of DDL profiles in the library.
    QString ddlFolder() const;

    static QString fixtureFilter() { return QStringLiteral("Fixture profiles (*.FIX *.fix)"); }

private:
    enum class Loader { Edit, Patch };
    bool readIntoEditor(const QString &path, Loader loader, ProfileFailure &failure);
    bool takeChannels(const ProfileFileContent &content, ProfileFailure &failure);
    bool takeMetadata(const ProfileFileContent &content, ProfileFailure &failure);
    using FailureMessage = QString (*)(const ProfileFailure &);
    // Reads path into a blank profile and, when all of it loaded, opens the patch window.
    void loadForPatch(const QString &path, ProfilePatchLink::Opening how, FailureMessage message);
    void openPatchWindow(ProfilePatchLink::Opening how);

    ProfileEditorForm &m_editor;
};
