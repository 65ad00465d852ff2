#pragma once
// The value range editor beside the selected channel's grid row: one of the channel's 50 ranges at
// a time (start, end, name), walking, inserting and deleting ranges, the three kinds of range name
// (colour number, text, picture) and, while the test output runs, pointing it at the shown range.
// It works on the editor's selected channel (testChannel) and shown range (currentRange).
#include <QString>
#include <cstdint>
#include <optional>

class ClsFixture;
class ProfileEditorForm;

class RangeEditorModel
{
public:
    static constexpr uint32_t Black = 0x000000;
    static constexpr uint32_t White = 0xFFFFFF;
    enum class Focus { None, From, Too, Values };
    enum class Kind { Empty, Colour, Picture, Text };

    explicit RangeEditorModel(ProfileEditorForm &editor);

    // --- the controls (element 1 of each box) ---------------------------------------------------------
    QString from, too, values;
    uint32_t valuesForeColor = Black; // colour numbers, red in the low byte
    uint32_t valuesBackColor = White;
    bool valuesLocked = false;
    bool List1Visible = false;
    QString Propindextext;
    bool Image2Visible = false;
    QString Image2File;
    bool Shape2Visible = false;
    bool Shape2White = false;
    Focus focus = Focus::None;

    void reset();

    // --- handlers ------------------------------------------------------------------------------------------
    void Nextprop_Click();
    void Prevprop_Click();
    void insertButton_Click();
    void delButton_Click();
    void from_Change(const QString &text);
    void too_Change(const QString &text);
    void too_KeyUp();
    void values_Change(const QString &text);
    void values_Click() { List1Visible = true; }
    void values_MouseDown() { valuesForeColor = Black; }
    void values_KeyDown(int keyCode);
    void List1_Click(const QString &kind);

    // A channel row was clicked: range 1 of the channel in the boxes.
    void showFirstRange();
    // The shown range again after its contents changed underneath (a paste).
    void reloadShownRange();

    // How the editor reads a range name (colour: the fourth character from the end is a digit).
    static Kind kindOf(const QString &name);
    // The colour number a colour name stands for, nothing when it is not one.
    static std::optional<uint32_t> colourNumber(const QString &name);

private:
    bool channelSelected() const;
    int slot() const;
    ClsFixture &profile();
    void setBoxes(int r);
    void showRange();
    bool kindDisplay(bool fileNamePart);
    void testOutputStep();
    void refresh();
    void copyRange(int to, int from);

    ProfileEditorForm &m_editor;
};
