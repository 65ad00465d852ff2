#pragma once
// The button menu's commands on the button last pressed (selectedButtonName / selectedButtonIndex):
// rename and delete the button's file (to the trash), switch its bump flag, edit its sequence or
// multi on a playback, show its embedded preset events, let its playback take its channels again,
// and the group menu's "Create New Button". A renamed or deleted button carries or drops its key and
// MIDI bindings; every new name goes through the page store's one name check first.
#include <QString>

class ButtonPresses;
class HookRegistry;
class SequencePages;
class ShowModel;

class ButtonCommands
{
public:
    static inline const QString NoPresets = QStringLiteral(" No Presets Embedded Into This Sequence Button ");

    ButtonCommands(SequencePages &pages, ButtonPresses &presses, ShowModel &show, HookRegistry &hooks);

    void clkRenameShortcut_Click();
    void clkDeleteShortcut_Click();
    void clkBumpOption_Click();
    void clkRefreshButtonSequecne_Click();
    void cmdEditButton_Click();
    void clkViewPresetData_Click();
    void clkCreateNEwButton_Click();
    // The sequence and preset files of a multi button's own hidden members (type 99) in the show
    // folder go at once; a member name that would lead outside the show folder is passed over.
    void deleteHiddenMultiMembers(const QString &multiPath);

    static QString renamePrompt(int kind);
    static QString deleteQuestion(int kind);

private:
    bool renameFiles(const QString &oldName, const QString &newName, const QString &extension, QString *error);
    bool deleteButtonFiles(int kind, const QString &path, QString *error);
    void dropButtonSettings(const QString &name);
    void editInProgrammingMode();
    void report(const QString &text);

    SequencePages &m_pages;
    ButtonPresses &m_presses;
    ShowModel &m_show;
    HookRegistry &m_hooks;
};
