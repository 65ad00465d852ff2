// The value range editor: walking the 50 ranges, insert and delete, typed ends, the kinds of
// range name and the test output step.
#include "ProfileTestKit.h"
#include "profiles/RangeEditorModel.h"
#include <QImage>

namespace {

// Drives the range editor through its click and change handlers on a channel whose 50 ranges all
// differ, so a range that is moved, lost or doubled shows by its name and numbers. RangeKit fills
// the profile first and then clicks the channel's row, which loads range 1 into the boxes. From
// there the editor's testChannel and currentRange decide which range a box change is stored in.
// Tests that alter a range directly in the profile do so before stepping onto it, because the step
// is what loads the boxes.
struct RangeKit : ProfileTestKit
{
    // Both references bind to the editor in the base class, which is built before these members.
    ClsFixture &p = editor.currentProfile();
    RangeEditorModel &range = editor.range();

    // Channel 1 (slot 2) with ranges named r1 .. r50 from 10·r to 10·r + 5 (values wrap in a byte).
    RangeKit()
    {
        // Range r starts at r and ends at r + 100: range 3 runs from 3 to 103, range 50 from 50 to
        // 150. Starts and ends share no value, so a mix-up between them shows.
        for (int r = 1; r <= 50; ++r) {
            p.setProperties(r, 2, QStringLiteral("r%1").arg(r));
            p.setFrom(r, 2, int16_t(r));
            p.setToo(r, 2, int16_t(r + 100));
        }
        editor.LoadLightGrid_Click(0);
    }
    // Goes forward only; a lower target does nothing. The target must be reachable: Next refuses
    // to go beyond 50 or to leave a range with a negative start, and the loop would then not end.
    void goTo(int r)
    {
        while (editor.currentRange < r)
            range.Nextprop_Click();
    }
};

} // namespace

TEST(RangeEditor, ClickOnARowShowsRangeOneOfItsChannel)
{
    RangeKit kit;
    // The selection is held as a slot, row plus 2: row 0 is channel 1 in slot 2. A selection of 0
    // means no channel.
    EXPECT_EQ(kit.editor.testChannel, 2);
    EXPECT_EQ(kit.editor.currentRange, 1);
    EXPECT_EQ(kit.range.from, QStringLiteral("1"));
    EXPECT_EQ(kit.range.too, QStringLiteral("101"));
    EXPECT_EQ(kit.range.values, QStringLiteral("r1"));
    EXPECT_EQ(kit.range.Propindextext, QStringLiteral("1"));
    EXPECT_TRUE(kit.editor.rangeEditorVisible);
    EXPECT_TRUE(kit.range.List1Visible);
    kit.editor.LoadLightGrid_Scroll();
    EXPECT_FALSE(kit.editor.rangeEditorVisible);
    // Scrolling hides the range editor but keeps the channel selected.
    EXPECT_EQ(kit.editor.testChannel, 2);
}

TEST(RangeEditor, NextAndPreviousStopAtTheEnds)
{
    RangeKit kit;
    for (int i = 0; i < 49; ++i)
        kit.range.Nextprop_Click();
    EXPECT_EQ(kit.editor.currentRange, 50);
    EXPECT_EQ(kit.range.values, QStringLiteral("r50"));
    kit.range.Nextprop_Click();
    EXPECT_EQ(kit.editor.currentRange, 50);
    // 49 clicks lead from 50 back to 1; the other 11 push against the lower end.
    for (int i = 0; i < 60; ++i)
        kit.range.Prevprop_Click();
    EXPECT_EQ(kit.editor.currentRange, 1);
    EXPECT_EQ(kit.range.values, QStringLiteral("r1"));
}

TEST(RangeEditor, InsertAndDeleteMoveTheRanges)
{
    struct Case {
        const char *what;
        int at;
        bool insert;
        int shownAfter;
        std::vector<std::pair<int, QString>> names; // range, expected name
    };
    // Insert moves the later ranges up and drops the last one, so r50 is gone and range 50 holds
    // r49. Delete moves them down and leaves range 50 as it was, so r50 then stands at both 49 and
    // 50. At 50 the display ends on 49, as if it stepped on and back with only the step back
    // taking effect.
    const std::vector<Case> cases = {
        {"insert at 3", 3, true, 3, {{2, "r2"}, {3, ""}, {4, "r3"}, {50, "r49"}}},
        {"delete at 3", 3, false, 3, {{2, "r2"}, {3, "r4"}, {48, "r49"}, {49, "r50"}, {50, "r50"}}},
        {"insert at 50", 50, true, 49, {{49, "r49"}, {50, ""}}},
        {"delete at 50", 50, false, 49, {{49, "r49"}, {50, "r50"}}},
        {"insert at 1", 1, true, 1, {{1, ""}, {2, "r1"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RangeKit kit;
        kit.goTo(c.at);
        if (c.insert)
            kit.range.insertButton_Click();
        else
            kit.range.delButton_Click();
        EXPECT_EQ(kit.editor.currentRange, c.shownAfter);
        for (const auto &[r, name] : c.names)
            EXPECT_EQ(kit.p.properties(r, 2), name) << "range " << r;
    }
    // Insert keeps the start and end at the place, like the moved copy.
    RangeKit kit;
    kit.goTo(3);
    kit.range.insertButton_Click();
    // Only the name is emptied. Range 3 keeps 3 to 103, the same numbers that moved on to range 4.
    EXPECT_EQ(kit.p.from(3, 2), 3);
    EXPECT_EQ(kit.p.from(4, 2), 3);
    EXPECT_EQ(kit.p.too(3, 2), 103);
}

TEST(RangeEditor, NegativeStartHoldsNextAndTheRefreshEndsOneLower)
{
    RangeKit kit;
    kit.goTo(3);
    // A negative start is stored, not refused, and it blocks Next until it is changed.
    kit.range.from_Change(QStringLiteral("-1"));
    EXPECT_EQ(kit.p.from(3, 2), -1);
    kit.range.Nextprop_Click();
    EXPECT_EQ(kit.editor.currentRange, 3);
    kit.range.insertButton_Click();
    // Same effect as inserting at 50: where Next cannot move, the refresh after an insert ends one
    // range lower.
    EXPECT_EQ(kit.editor.currentRange, 2);
}

TEST(RangeEditor, TypedEndFillsTheNextStartOnce)
{
    // An end from 1 to 254 offers end + 1 as the next start: 15 gives 16. After 255 no level is
    // left, and 0 and 300 offer nothing, so range 4 keeps its own start of 4.
    const struct {
        const char *typed;
        int startOfNext;
    } cases[] = {{"15", 16}, {"254", 255}, {"255", 4}, {"0", 4}, {"300", 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        RangeKit kit;
        kit.goTo(3);
        kit.range.too_Change(QString::fromLatin1(c.typed));
        kit.range.too_KeyUp();
        kit.range.Nextprop_Click();
        EXPECT_EQ(kit.editor.currentRange, 4);
        EXPECT_EQ(kit.range.from, QString::number(c.startOfNext));
        kit.range.Nextprop_Click();
        EXPECT_EQ(kit.p.from(5, 2), 5); // used up: range 5 keeps its start
    }
}

TEST(RangeEditor, BoxesStoreIntoTheShownRange)
{
    RangeKit kit;
    // Surrounding spaces are accepted, and 12.5 is stored as 12, not rounded up to 13.
    kit.range.from_Change(QStringLiteral(" 12.5 "));
    EXPECT_EQ(kit.p.from(1, 2), 12);
    kit.range.from_Change(QStringLiteral("256"));
    EXPECT_EQ(kit.p.from(1, 2), 12);
    // A refused value stays in the box, so the box shows 256 while the profile still holds 12.
    EXPECT_EQ(kit.range.from, QStringLiteral("256"));
    kit.range.values_Change(QStringLiteral("open"));
    EXPECT_EQ(kit.p.properties(1, 2), QStringLiteral("open"));
    EXPECT_FALSE(kit.range.List1Visible);

    // No channel selected: nothing reaches the profile.
    kit.editor.testChannel = 0;
    kit.range.from_Change(QStringLiteral("99"));
    kit.range.values_Change(QStringLiteral("lost"));
    // Without the selection check, this insert would empty the name "open" at range 1.
    kit.range.insertButton_Click();
    EXPECT_EQ(kit.p.from(1, 2), 12);
    EXPECT_EQ(kit.p.properties(1, 2), QStringLiteral("open"));
}

TEST(RangeEditor, KindsOfRangeName)
{
    // Endings are compared without regard to case. "Gobo 1000" counts as a colour although it is
    // no number, so code that converts a colour name has to cope with that.
    const struct {
        const char *name;
        RangeEditorModel::Kind kind;
    } cases[] = {{"", RangeEditorModel::Kind::Empty},        {"255", RangeEditorModel::Kind::Colour},
                 {"7", RangeEditorModel::Kind::Colour},       {"Gobo 1000", RangeEditorModel::Kind::Colour},
                 {"gobo1.bmp", RangeEditorModel::Kind::Picture}, {"Gobo1.BMP", RangeEditorModel::Kind::Picture},
                 {"star.ico", RangeEditorModel::Kind::Picture},  {"open", RangeEditorModel::Kind::Text}};
    for (const auto &c : cases)
        EXPECT_EQ(RangeEditorModel::kindOf(QString::fromLatin1(c.name)), c.kind) << c.name;
}

TEST(RangeEditor, ColourNameShowsItsColour)
{
    RangeKit kit;
    kit.p.setProperties(2, 2, QStringLiteral("16711680"));
    kit.range.Nextprop_Click();
    // 16711680 is 0xFF0000. Text and background get the same colour, which hides the digits until
    // a mouse press turns the text black.
    EXPECT_EQ(kit.range.valuesForeColor, 0xFF0000u);
    EXPECT_EQ(kit.range.valuesBackColor, 0xFF0000u);
    kit.range.values_MouseDown();
    EXPECT_EQ(kit.range.valuesForeColor, RangeEditorModel::Black);

    // Choosing a colour: red gives the name 255 and a locked box; a cancel changes nothing.
    kit.prompter.colours.push_back(QColor(255, 0, 0));
    kit.range.List1_Click(QStringLiteral("color"));
    // Red sits in the lowest byte, so pure red is 255; by the same order the 16711680 above is
    // blue.
    EXPECT_EQ(kit.p.properties(2, 2), QStringLiteral("255"));
    EXPECT_EQ(kit.range.valuesBackColor, 255u);
    EXPECT_TRUE(kit.range.valuesLocked);
    kit.prompter.colours.push_back(std::nullopt);
    kit.range.List1_Click(QStringLiteral("color"));
    EXPECT_EQ(kit.p.properties(2, 2), QStringLiteral("255"));

    kit.range.List1_Click(QStringLiteral("text"));
    EXPECT_TRUE(kit.p.properties(2, 2).isEmpty());
    EXPECT_EQ(kit.range.valuesBackColor, RangeEditorModel::White);
}

TEST(RangeEditor, PictureRangesShowTheirPicture)
{
    RangeKit kit;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(kit.path(QStringLiteral("images/gobo1.bmp")), "BMP"));
    // The stored name differs in case from the file on disk; the picture must be found anyway, and
    // the path shown uses the spelling on disk.
    kit.p.setProperties(2, 2, QStringLiteral("Gobo1.BMP"));
    kit.range.Nextprop_Click();
    EXPECT_TRUE(kit.range.Image2Visible);
    EXPECT_EQ(kit.range.Image2File, kit.path(QStringLiteral("images/gobo1.bmp")));

    // Choosing a bitmap; a cancelled dialog changes nothing.
    kit.range.List1_Click(QStringLiteral("bitmap"));
    EXPECT_EQ(kit.prompter.shown.back().title, QStringLiteral("Set Bitmap"));
    EXPECT_EQ(kit.p.properties(2, 2), QStringLiteral("Gobo1.BMP"));
    kit.prompter.files.push_back(kit.path(QStringLiteral("images/gobo1.bmp")));
    kit.range.List1_Click(QStringLiteral("bitmap"));
    // The choice stores the bare file name in the file's own spelling, without its folder.
    EXPECT_EQ(kit.p.properties(2, 2), QStringLiteral("gobo1.bmp"));
    EXPECT_TRUE(kit.range.Shape2White);
}

TEST(RangeEditor, TestOutputFollowsTheShownRange)
{
    RangeKit kit;
    // Set directly instead of through the switch-on click, so no opening levels are written first.
    kit.editor.testOutputOn = true;
    kit.editor.txtStartChannel = QStringLiteral("10");
    kit.p.setFrom(2, 4, 20);
    kit.p.setToo(2, 4, 40);
    kit.editor.LoadLightGrid_Click(2); // channel 3
    kit.range.Nextprop_Click();
    EXPECT_EQ(kit.editor.currentRange, 2);
    // Channel 3 with start 10 lands on output 10 + 3 - 1 = 12. Showing a range sends its end, 40,
    // and makes 20 to 40 the sweep's bounds.
    EXPECT_EQ(kit.show.channelValues[12], 40);
    EXPECT_EQ(kit.editor.testLow, 20);
    EXPECT_EQ(kit.editor.testHigh, 40);

    // "Gobo 1000" reads as a colour that is no number: the output is not moved to it.
    kit.p.setProperties(3, 4, QStringLiteral("Gobo 1000"));
    // An end of 90 makes a wrong move visible, since the output must stay at 40.
    kit.p.setToo(3, 4, 90);
    kit.range.Nextprop_Click();
    EXPECT_EQ(kit.editor.currentRange, 3);
    EXPECT_EQ(kit.show.channelValues[12], 40);
}

TEST(RangeEditor, NumericBoxesKeepOnlyDigits)
{
    using Box = ProfileEditorModel::NumericBox;
    ProfileTestKit kit;
    // Follows the order of real typing: key down, changed text, key up. The box and the text
    // passed in must belong together, because the handlers find the text by the box alone.
    auto type = [&](Box box, QString &text, const QString &after, int key) {
        kit.editor.numericKeyDown(box, key);
        text = after;
        kit.editor.numericKeyUp(box, key);
    };
    type(Box::BeamAngle, kit.editor.txtBeamAngle, QStringLiteral("9"), 57);
    EXPECT_EQ(kit.editor.txtBeamAngle, QStringLiteral("9"));
    type(Box::BeamAngle, kit.editor.txtBeamAngle, QStringLiteral("99"), 105); // keypad 9
    EXPECT_EQ(kit.editor.txtBeamAngle, QStringLiteral("99"));
    EXPECT_EQ(kit.editor.currentProfile().beamAngle, 99);
    // One character that is no digit empties the whole box, and the profile's value falls to 0
    // with it.
    type(Box::BeamAngle, kit.editor.txtBeamAngle, QStringLiteral("99x"), 'X');
    EXPECT_TRUE(kit.editor.txtBeamAngle.isEmpty());
    EXPECT_EQ(kit.editor.currentProfile().beamAngle, 0);
    // 32000 is the highest range accepted; one more empties the box.
    type(Box::PanRange, kit.editor.txtPanRange, QStringLiteral("32001"), 49);
    EXPECT_TRUE(kit.editor.txtPanRange.isEmpty());
    type(Box::PanRange, kit.editor.txtPanRange, QStringLiteral("32000"), 48);
    EXPECT_EQ(kit.editor.currentProfile().panRange, 32000);
    type(Box::StartChannel, kit.editor.txtStartChannel, QStringLiteral("479"), 57);
    EXPECT_EQ(kit.editor.txtStartChannel, QStringLiteral("479"));
    // 479 is the last start accepted. Beyond it the box goes back to 1 and is not emptied like the
    // others.
    type(Box::StartChannel, kit.editor.txtStartChannel, QStringLiteral("480"), 48);
    EXPECT_EQ(kit.editor.txtStartChannel, QStringLiteral("1"));

    kit.editor.txtEnterDmxValue = QStringLiteral("256");
    kit.editor.txtEnterDmxValue_Click();
    EXPECT_TRUE(kit.editor.txtEnterDmxValue.isEmpty());
    kit.editor.txtEnterDmxValue = QStringLiteral("128");
    kit.editor.txtEnterDmxValue_Click();
    EXPECT_TRUE(kit.editor.testValueTyped);
    // Equal bounds leave the sweep no room, which is how a typed level is held.
    EXPECT_EQ(kit.editor.testHigh, 128);
    EXPECT_EQ(kit.editor.testLow, 128);
}
