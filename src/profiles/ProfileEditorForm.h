#pragma once
// The profile editor window's fields and what the editor's parts (the file commands, the range
// editor, the test output, the library browser, the DDL import) ask of the editor. The parts work on
// this and never include the editor; ProfileEditorModel derives from it and answers it.
#include "profiles/RangeClipboard.h"
#include <QObject>
#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class ClsFixture;
class ProfileCommands;
class ProfilePatchLink;
class ProfileTestOutput;
class Prompter;
class ShowModel;

class ProfileEditorForm : public QObject
{
    Q_OBJECT
public:
    static constexpr int GridRows = 32;
    static constexpr int MaxCountRows = 32; // the count field sizes the grid for 1 .. 32
    static constexpr int CreateWindowWidthTwips = 9975;
    static inline const QString CustomNamePrompt = QStringLiteral("Enter Custom Channel Name");

    // The key codes the window's boxes report (profiles/ui/EditorKeyCodes.h makes them).
    enum Key { KeyTab = 9, KeyEnter = 13 };
    enum class NumericBox { BeamAngle, PanRange, TiltRange, StartChannel, EnterDmxValue };

    struct GridRow {
        QString label;    // column 0
        QString function; // column 1
    };

    // --- the window's fields ------------------------------------------------------------------------
    std::map<int, QString> txtFields; // 0 channel count, 1 fixture name; channel k's field at k + 1
    bool fieldsLocked = true;
    QString txtBeamAngle, txtPanRange, txtTiltRange;
    QString comboFixtureType; // its caption is the profile's fixture type
    QString Combo1Caption;
    bool Combo1Visible = false;
    QString imageFile;    // the picture Image1 shows (full path), empty for none
    QString imageToolTip; // "Version2" / "Version1" after a read
    std::vector<GridRow> LoadLightGrid;
    int gridRow = -1; // the grid's current row
    bool gridVisible = true;
    QString txtChannelProperty = CustomNamePrompt;
    bool txtChannelPropertyVisible = false;
    QString txtStartChannel = QStringLiteral("1");
    QString txtEnterDmxValue = QStringLiteral("0");
    bool txtEnterDmxValueVisible = false;
    bool rangeEditorVisible = false;
    std::vector<std::pair<QString, QString>> manufacturers; // key: folder path, caption: its name

    // --- menus that change with a show profile --------------------------------------------------------
    bool fileMenuVisible = true;
    bool clkCreateNewFixtureProfileVisible = true;
    bool clkLoadNewFixtureVisible = true;
    bool clkSaveFixtureToFileVisible = false;

    // --- window-level values ----------------------------------------------------------------------------
    bool profileOpen = false;
    QString openFolder, saveFolder;
    int32_t testChannel = 0;  // slot of the selected channel (channel k: k + 1), 0 for none
    int32_t currentRange = 2; // the range shown by the range editor
    int32_t lastTypedEnd = 0;
    bool testOutputOn = false;
    uint8_t testLevel = 0, testHigh = 0, testLow = 0;
    bool testValueTyped = false;
    RangeClipboard channelClipboard;
    // The window was opened by the main window only to run "Load New Fixture": a cancelled dialog
    // then closes it again. Never set when the operator chose the command in the editor itself.
    bool shownForLoadCommand = false;
    bool windowVisible = false; // the window reports it; the patch window asks

    // --- what the parts ask of the editor ------------------------------------------------------------------
    virtual ShowModel &show() const = 0;
    virtual Prompter &prompter() const = 0;
    // The profile being edited; an empty one is created on first use.
    virtual ClsFixture &currentProfile() = 0;
    virtual QString programFolder() const = 0;
    virtual QString fixturesFolder() const = 0;
    // A stored path relative to the images folder ("\Fixture Icons\x.BMP"), found in any case.
    virtual QString imagesFile(const QString &relative) const = 0;
    static bool isPicture(const QString &path);
    virtual ProfileCommands &commands() = 0;
    virtual ProfileTestOutput &testOutput() = 0;
    virtual ProfilePatchLink &patchLink() = 0;
    // Grid of n rows labelled "Channel k:"; the function names of kept rows stay.
    virtual void setGridRows(int n) = 0;
    virtual void txtFields_Change(int index, const QString &text) = 0;
    // The icon picture shows images\relative when that is a picture; otherwise it keeps its picture.
    virtual void showIcon(const QString &relative) = 0;
    virtual int channelCountFieldValue() const = 0;

signals:
    void changed();
    void unloadRequested();
    void countFieldFocusRequested();
    void windowWidthRequested(int twips);

protected:
    explicit ProfileEditorForm(QObject *parent) : QObject(parent) {}
};
