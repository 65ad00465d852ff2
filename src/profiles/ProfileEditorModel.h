#pragma once
// The state of the profile editor window (Light_Editor, "Fixture Editor") and the handlers of its
// grid, fields, vocabularies, icon and range clipboard. The window shows these members and turns
// clicks and keys into the calls below; the file commands live in ProfileCommands and the value
// range editor in RangeEditorModel, both reached from here.
//
// One instance lives as long as the console (a child of it), so later subsystems find the editor's
// fields with Console::find<ProfileEditorModel>(). Form_Load starts the window-level values afresh.
#include "core/HookRegistry.h"
#include "profiles/ProfilePatchLink.h"
#include "profiles/RangeClipboard.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class ClsFixture;
class FixtureLibraryBrowser;
class Prompter;
class ProfileCommands;
class ProfileTestOutput;
class RangeEditorModel;
class ShowModel;

class ProfileEditorModel : public QObject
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

    ProfileEditorModel(ShowModel &show, Prompter &prompter, HookRegistry &hooks, QString programFolder,
                       QObject *parent = nullptr);
    HookRegistry &hooks() const { return m_hooks; }
    ~ProfileEditorModel() override;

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
    // The DMX test value box set the bounds: a typed 0 then holds 0 instead of sweeping again.
    bool testBoundsSet = false;
    RangeClipboard channelClipboard;
    // The window was opened by the main window only to run "Load New Fixture": a cancelled dialog
    // then closes it again. Never set when the operator chose the command in the editor itself.
    bool shownForLoadCommand = false;
    bool windowVisible = false; // the window reports it; the patch window asks

    // --- what the editor works on ------------------------------------------------------------------------
    ShowModel &show() const { return m_show; }
    Prompter &prompter() const { return m_prompter; }
    // The profile being edited; an empty one is created on first use.
    ClsFixture &currentProfile();
    QString programFolder() const { return m_programFolder; }
    QString fixturesFolder() const;
    QString imagesFolder() const;
    // A stored path relative to the images folder ("\Fixture Icons\x.BMP"), found in any case.
    QString imagesFile(const QString &relative) const;
    static bool isPicture(const QString &path);

    ProfileCommands &commands() { return *m_commands; }
    RangeEditorModel &range() { return *m_range; }
    ProfileTestOutput &testOutput() { return *m_testOutput; }
    FixtureLibraryBrowser &browser() { return *m_browser; }
    // Answered by the patch subsystem on the console's hooks (the default until then).
    ProfilePatchLink &patchLink() { return m_hooks.get<ProfilePatchLink>(); }
    // Not owned; nullptr goes back to the default (no patch window).

    // --- start-up and vocabularies ------------------------------------------------------------------------
    void Form_Load();
    void Combo1_ItemClick(int index, const QString &caption);
    void Combo1_CloseUp();         // the caption back into the grid's current cell
    void Combo1_Commit(int flag);  // the same, flag 0 first writes the cell or field and hides the list
    void comboFixtureType_ItemClick(const QString &caption);
    void changeicon_Click();
    void Image1_Click() { changeicon_Click(); }
    void clkCopyChannelProperties_Click();
    void clkPasteChannelProperties_Click();

    // --- grid and fields ------------------------------------------------------------------------------------
    void LoadLightGrid_Click(int row);
    void LoadLightGrid_Scroll() { hideRangeEditor(); }
    void txtFields_Change(int index, const QString &text);
    void txtFields_GotFocus(int index);
    void numericKeyDown(NumericBox box, int keyCode);
    void numericKeyUp(NumericBox box, int keyCode);
    void txtEnterDmxValue_Click();
    void txtChannelProperty_Click();
    void txtChannelProperty_KeyUp(int keyCode);
    void Form_Unload();
    static void filterNumericKey(QString &box, int keyCode);
    // The text of a numeric box.
    QString &numericBoxText(NumericBox box);

    // Grid of n rows labelled "Channel k:"; the function names of kept rows stay.
    void setGridRows(int n);
    void setCurrentCell(const QString &text);
    void hideRangeEditor();
    // The icon picture shows images\relative when that is a picture; otherwise it keeps its picture.
    void showIcon(const QString &relative);
    int channelCountFieldValue() const;

signals:
    void changed();
    void unloadRequested();
    void countFieldFocusRequested();
    void windowWidthRequested(int twips);

private:
    void resetWindowValues();
    // The chosen picture at target (copied there unless it is the same file or the same bytes);
    // false when the operator keeps a different picture of that name or the copy failed.
    bool copyIntoFixtureIcons(const QString &chosen, const QString &target);
    void storeProfileNumber(NumericBox box);

    ShowModel &m_show;
    Prompter &m_prompter;
    HookRegistry &m_hooks;
    QString m_programFolder;
    std::unique_ptr<ProfileCommands> m_commands;
    std::unique_ptr<RangeEditorModel> m_range;
    std::unique_ptr<ProfileTestOutput> m_testOutput;
    std::unique_ptr<FixtureLibraryBrowser> m_browser;
};
