// The editor's vocabularies, the fixture-type defaults, the icon chooser and the range clipboard.
#include "ProfileTestKit.h"
#include "profiles/ProfileVocabulary.h"
#include "profiles/RangeEditorModel.h"
#include <QImage>

// Checks the editor's fixed word lists and the handlers that carry a chosen word, icon or set of
// ranges into the profile. The tests call the click and key handlers directly, then read the
// editor's and the profile's fields back. Dialog results are queued in the prompter before the
// click that uses them, and an empty queue counts as a cancel. State builds up within a test, so
// the order of its steps matters: the paste before any copy has to come first in the clipboard
// test.
TEST(ProfileVocabulary, ListsHoldTheNamesInOrderAndCase)
{
    const QStringList &functions = ProfileVocabulary::channelFunctions();
    // Asserted rather than expected, because the fixed indexes 14 and 48 below would read past the
    // end of a shorter list.
    ASSERT_EQ(functions.size(), 60);
    EXPECT_EQ(functions.first(), QStringLiteral("Custom Channel Name"));
    EXPECT_EQ(functions.mid(1, 4), (QStringList{"pan", "tilt", "panfine", "tiltfine"}));
    EXPECT_EQ(functions[14], QStringLiteral("strobe intensity"));
    EXPECT_EQ(functions[48], QStringLiteral("m speed"));
    EXPECT_EQ(functions.last(), QStringLiteral("other"));
    // Starts at 1 since entry 0, "Custom Channel Name", has capitals. Case matters for the rest:
    // the test output compares functions exactly, so a channel called "Dimmer" gets no opening
    // level.
    for (int i = 1; i < functions.size(); ++i)
        EXPECT_EQ(functions[i], functions[i].toLower());
    EXPECT_EQ(ProfileVocabulary::fixtureTypeNames(),
              (QStringList{"Moving Mirror", "Moving Yoke", "Mini Mac", "Strobe", "Color Changer", "Par 64", "LED",
                           "Fog Machine", "Laser", "Effect Light", "Other"}));
    EXPECT_EQ(ProfileVocabulary::rangeKinds(), (QStringList{"color", "text", "bitmap"}));
}

TEST(ProfileVocabulary, FixtureTypesGiveTheirDefaults)
{
    // Types are matched by exact case: "Moving Yoke" gives 20, 360 and 270, while "moving yoke"
    // leaves all three boxes alone.
    const struct {
        const char *type;
        const char *beam, *pan, *tilt;
    } cases[] = {{"Moving Mirror", "16", "190", "170"}, {"Moving Yoke", "20", "360", "270"},
                 {"Mini Mac", "20", "360", "270"},      {"Strobe", "40", "0", "0"},
                 {"Fog Machine", "0", "0", "0"},        {"Laser", "5", "0", "0"},
                 {"Effect Light", "100", "0", "0"},     {"Other", "0", "0", "0"},
                 {"moving yoke", "9", "9", "9"}}; // not in the list: fields unchanged
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        ProfileTestKit kit;
        // No listed type gives 9, so a box that was not written can be told from one set to 0.
        kit.editor.txtBeamAngle = kit.editor.txtPanRange = kit.editor.txtTiltRange = QStringLiteral("9");
        kit.editor.comboFixtureType_ItemClick(QString::fromLatin1(c.type));
        // The combo takes the clicked text even when the type is unknown and the other boxes stay.
        EXPECT_EQ(kit.editor.comboFixtureType, QString::fromLatin1(c.type));
        EXPECT_EQ(kit.editor.txtBeamAngle, QString::fromLatin1(c.beam));
        EXPECT_EQ(kit.editor.txtPanRange, QString::fromLatin1(c.pan));
        EXPECT_EQ(kit.editor.txtTiltRange, QString::fromLatin1(c.tilt));
    }
}

TEST(ProfileVocabulary, TypeIconIsTakenOnlyWhenItsPictureExists)
{
    ProfileTestKit kit;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Another letter case on disk than the stored name asks for.
    ASSERT_TRUE(picture.save(kit.path(QStringLiteral("images/Fixture Icons/strobe.bmp")), "BMP"));
    kit.editor.comboFixtureType_ItemClick(QStringLiteral("Strobe"));
    EXPECT_EQ(kit.editor.currentProfile().iconpath, QStringLiteral("\\Fixture Icons\\strobe.bmp"));
    EXPECT_FALSE(kit.editor.imageFile.isEmpty());

    // This test saves no picture for Laser, so the strobe icon taken by the click before has to
    // survive. That is why both clicks share one kit.
    kit.editor.comboFixtureType_ItemClick(QStringLiteral("Laser"));
    EXPECT_EQ(kit.editor.currentProfile().iconpath, QStringLiteral("\\Fixture Icons\\strobe.bmp"));
}

TEST(ProfileVocabulary, IconChooser)
{
    ProfileTestKit kit;
    // Marker values: the cancelled dialog and the unreadable file below must both leave this path
    // in place.
    kit.editor.currentProfile().iconpath = QStringLiteral("\\Fixture Icons\\before.BMP");
    kit.editor.imageFile = QStringLiteral("before");

    // Cancelled: nothing changes.
    kit.editor.changeicon_Click();
    EXPECT_EQ(kit.prompter.shown.back().title, QStringLiteral("Select Fixture Icon"));
    EXPECT_EQ(kit.editor.currentProfile().iconpath, QStringLiteral("\\Fixture Icons\\before.BMP"));
    EXPECT_EQ(kit.editor.imageFile, QStringLiteral("before"));

    // A file that is no picture: the path is remembered, the icon stays.
    writeAll(kit.path(QStringLiteral("notes.bmp")), "not a picture");
    kit.prompter.files.push_back(kit.path(QStringLiteral("notes.bmp")));
    kit.editor.changeicon_Click();
    // The chosen path is remembered before it is known to be a usable picture, so a failed choice
    // still moves it.
    EXPECT_EQ(kit.show.currentFilePath, kit.path(QStringLiteral("notes.bmp")));
    EXPECT_EQ(kit.editor.currentProfile().iconpath, QStringLiteral("\\Fixture Icons\\before.BMP"));

    // A picture outside the icon folder is stored as if it lay in it.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(kit.path(QStringLiteral("Head.bmp")), "BMP"));
    kit.prompter.files.push_back(kit.path(QStringLiteral("Head.bmp")));
    kit.editor.changeicon_Click();
    EXPECT_EQ(kit.editor.currentProfile().iconpath, QStringLiteral("\\Fixture Icons\\Head.bmp"));
    // The two fields differ on purpose: the profile holds a path inside the icon folder, while
    // imageFile names the file that was chosen.
    EXPECT_EQ(kit.editor.imageFile, kit.path(QStringLiteral("Head.bmp")));
}

TEST(ProfileVocabulary, ChoosingAChannelFunction)
{
    ProfileTestKit kit;
    // Grid rows count from 0, so row 2 is channel 3.
    kit.editor.LoadLightGrid[2].function = QStringLiteral("zoom");
    kit.editor.LoadLightGrid_Click(2);
    EXPECT_TRUE(kit.editor.Combo1Visible);
    EXPECT_EQ(kit.editor.Combo1Caption, QStringLiteral("zoom"));

    // Item numbers count from 1. In the grid, entry 1 is a command and not a name: it opens the
    // free-text box and leaves "zoom" in the cell.
    kit.editor.Combo1_ItemClick(1, QStringLiteral("Custom Channel Name"));
    EXPECT_EQ(kit.editor.LoadLightGrid[2].function, QStringLiteral("zoom"));
    EXPECT_TRUE(kit.editor.txtChannelPropertyVisible);
    EXPECT_FALSE(kit.editor.Combo1Visible);
    // Closing the list after that choice must not write the entry's text into the cell either.
    kit.editor.Combo1_CloseUp();
    EXPECT_EQ(kit.editor.LoadLightGrid[2].function, QStringLiteral("zoom"));

    // The free-text box: the prompt goes on click, typing follows into the cell, Enter ends it.
    kit.editor.txtChannelProperty_Click();
    EXPECT_TRUE(kit.editor.txtChannelProperty.isEmpty());
    kit.editor.txtChannelProperty = QStringLiteral("laser fan");
    // The handler copies the whole text of the box; the key only matters when it is Enter.
    kit.editor.txtChannelProperty_KeyUp('N');
    EXPECT_EQ(kit.editor.LoadLightGrid[2].function, QStringLiteral("laser fan"));
    kit.editor.txtChannelProperty_KeyUp(ProfileEditorModel::KeyEnter);
    EXPECT_FALSE(kit.editor.txtChannelPropertyVisible);
    // Enter also puts the prompt back, ready for the next custom name.
    EXPECT_EQ(kit.editor.txtChannelProperty, QStringLiteral("Enter Custom Channel Name"));

    kit.editor.Combo1_ItemClick(23, QStringLiteral("dimmer"));
    EXPECT_EQ(kit.editor.LoadLightGrid[2].function, QStringLiteral("dimmer"));

    // Field view: even entry 1 is written as a name.
    kit.editor.gridVisible = false;
    kit.editor.Combo1_ItemClick(1, QStringLiteral("Custom Channel Name"));
    // In this view the target is the text field at the selected slot, and entry 1 gets no special
    // treatment.
    EXPECT_EQ(kit.editor.txtFields[kit.editor.testChannel], QStringLiteral("Custom Channel Name"));
}

TEST(ProfileVocabulary, RangeClipboard)
{
    ProfileTestKit kit;
    ClsFixture &p = kit.editor.currentProfile();
    // All 50 ranges are filled, so a paste that stops early leaves a visible remainder.
    for (int r = 1; r <= 50; ++r) {
        p.setProperties(r, 3, QStringLiteral("target %1").arg(r));
        p.setFrom(r, 3, 1);
        p.setToo(r, 3, 2);
    }
    // Channel names are addressed by channel number, ranges by channel number plus one: channel 2
    // has its ranges in slot 3. The name is no part of the clipboard and must outlive both pastes.
    p.setChannel_prop(2, QStringLiteral("gobo"));

    // Pasting before any copy empties every range of the channel.
    kit.editor.LoadLightGrid_Click(1); // channel 2, slot 3
    kit.editor.clkPasteChannelProperties_Click();
    for (int r = 1; r <= 50; ++r) {
        ASSERT_TRUE(p.properties(r, 3).isEmpty());
        ASSERT_EQ(p.from(r, 3), 0);
        ASSERT_EQ(p.too(r, 3), 0);
    }
    EXPECT_EQ(p.Channel_prop(2), QStringLiteral("gobo"));

    p.setProperties(1, 2, QStringLiteral("a name that runs past thirty characters"));
    p.setFrom(1, 2, 5);
    p.setToo(1, 2, 250);
    // The last range shows that the copy runs through to range 50.
    p.setProperties(50, 2, QStringLiteral("last"));
    kit.editor.LoadLightGrid_Click(0);
    kit.editor.clkCopyChannelProperties_Click();
    kit.editor.LoadLightGrid_Click(1);
    kit.editor.clkPasteChannelProperties_Click();
    // The clipboard keeps 30 characters of a name, so these 39 are cut after the "c" of
    // "characters". The cut is silent: no message is expected below.
    EXPECT_EQ(p.properties(1, 3), QStringLiteral("a name that runs past thirty c"));
    EXPECT_EQ(p.from(1, 3), 5);
    // 250 also shows that the stored byte is unsigned; read as signed it would come back as -6.
    EXPECT_EQ(p.too(1, 3), 250);
    EXPECT_EQ(p.properties(50, 3), QStringLiteral("last"));
    EXPECT_TRUE(kit.prompter.messages().isEmpty());

    // A value a byte cannot hold refuses the copy; no channel selected touches nothing.
    p.setToo(4, 2, 400);
    kit.editor.LoadLightGrid_Click(0);
    kit.editor.clkCopyChannelProperties_Click();
    EXPECT_EQ(kit.prompter.messages().size(), 1);
    // Neither 400 nor its wrapped byte, 400 - 256 = 144, may reach the record.
    EXPECT_EQ(kit.editor.channelClipboard.record().rangeTo(4), 0);
    kit.editor.testChannel = 0;
    kit.editor.clkPasteChannelProperties_Click();
    // Pasting with no channel selected is reported as well, which takes the count from 1 to 2.
    EXPECT_EQ(kit.prompter.messages().size(), 2);
}
