#pragma once
// The profile library browser of the profile editor: a manufacturer drop-down built from the
// folders of the Fixtures library (with the maker's "logo.jpg" when there is one), the profile
// files of the chosen maker, opening a file in the editor with one click, and patching it with the
// load button. It reads folders and file names only; the profile itself is read by ProfileCommands.
#include <QString>
#include <QStringList>
#include <cstdint>

class ProfileEditorForm;

class FixtureLibraryBrowser
{
public:
    static inline const QString ManufacturerCaption = QStringLiteral("Select Manufacturer");
    static inline const QString ManufacturerToolTip =
        QStringLiteral("Select the Brand Of fixture you want to patch/load here.");
    static inline const QString FileListToolTip = QStringLiteral("List of available Fixtures");
    static inline const QString LoadCaption = QStringLiteral("Select Current Fixture to Patch");
    static inline const QString LoadToolTip = QStringLiteral("Press here to Patch/load this Fixture");
    static inline const QString FilePattern = QStringLiteral("*.fix*"); // any letter case
    static inline const QString LogoName = QStringLiteral("logo.jpg");
    static constexpr uint32_t LoadEnabledColour = 65280; // green
    static constexpr uint32_t LoadDisabledColour = 255;  // red

    explicit FixtureLibraryBrowser(ProfileEditorForm &editor);

    // --- the controls ---------------------------------------------------------------------------------
    QString cmdSelectManufacturerCaption;
    QString cmdSelectManufacturerPicture; // the logo shown on the button, empty for none
    QString dirManufacturers;             // the folder list's folder
    QString fileFixturePath;              // the folder the file list shows
    QStringList fileFixtureFiles;         // its profile files, by name
    int fileFixtureListIndex = -1;        // the selected file, -1 for none
    bool cmdLoadITEnabled = false;
    uint32_t cmdLoadITColor = LoadDisabledColour;

    // The window loads: the folder list and the file list on the Fixtures folder, nothing picked.
    void reset();

    // --- handlers ---------------------------------------------------------------------------------------
    void cmdSelectManufacturer_ItemClick(const QString &text);
    void dirManufacturers_Change();
    void fileFixture_Click(int index);
    void cmdLoadIT_Click();

private:
    // The file list shows folder: its files matching the pattern, none selected.
    void showFolder(const QString &folder);
    void enableLoad(bool enabled);
    // The selected file's path, empty when it is no longer a file.
    QString selectedFile() const;

    ProfileEditorForm &m_editor;
};
