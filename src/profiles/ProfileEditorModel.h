#pragma once
// The state of the profile editor window (Light_Editor, "Fixture Editor") and the handlers of its
// grid, fields, vocabularies, icon and range clipboard. The window shows these members and turns
// clicks and keys into the calls below; the file commands live in ProfileCommands and the value
// range editor in RangeEditorModel, both reached from here. The fields themselves and what the parts
// ask of the editor are ProfileEditorForm's.
//
// One instance lives as long as the console (a child of it), so later subsystems find the editor's
// fields with Console::find<ProfileEditorModel>(). Form_Load starts the window-level values afresh.
#include "core/HookRegistry.h"
#include "profiles/ProfileEditorForm.h"
#include "profiles/ProfilePatchLink.h"
#include <QObject>
#include <QString>
#include <memory>

class ClsFixture;
class FixtureLibraryBrowser;
class Prompter;
class ProfileCommands;
class ProfileTestOutput;
class RangeEditorModel;
class ShowModel;

class ProfileEditorModel : public ProfileEditorForm
{
    Q_OBJECT
public:
    ProfileEditorModel(ShowModel &show, Prompter &prompter, HookRegistry &hooks, QString programFolder,
                       QObject *parent = nullptr);
    HookRegistry &hooks() const { return m_hooks; }
    ~ProfileEditorModel() override;

    // --- what the editor works on ------------------------------------------------------------------------
    ShowModel &show() const override { return m_show; }
    Prompter &prompter() const override { return m_prompter; }
    ClsFixture &currentProfile() override;
    QString programFolder() const override { return m_programFolder; }
    QString fixturesFolder() const override;
    QString imagesFolder() const;
    QString imagesFile(const QString &relative) const override;

    ProfileCommands &commands() override { return *m_commands; }
    RangeEditorModel &range() { return *m_range; }
    ProfileTestOutput &testOutput() override { return *m_testOutput; }
    FixtureLibraryBrowser &browser() { return *m_browser; }
    // Answered by the patch subsystem on the console's hooks (the default until then).
    ProfilePatchLink &patchLink() override { return m_hooks.get<ProfilePatchLink>(); }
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
    void txtFields_Change(int index, const QString &text) override;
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

    void setGridRows(int n) override;
    void setCurrentCell(const QString &text);
    void hideRangeEditor();
    void showIcon(const QString &relative) override;
    int channelCountFieldValue() const override;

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
